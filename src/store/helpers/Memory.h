#pragma once

namespace store {

// Hands the heap memory the process no longer uses back to the system, then lets the
// user interface catch up with its pending events.
void liberamemoria();

}  // namespace store
