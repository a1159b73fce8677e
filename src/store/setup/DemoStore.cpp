#include "store/setup/DemoStore.h"

namespace store {

void fillDemoStore(const QString&)
{
}

}  // namespace store
