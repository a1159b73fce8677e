#pragma once

#include <QString>

// Runs the program on the working folder `pasta` until its main window closes. The exit
// status is 0 only when someone signed in: a start-up that stopped (no store, no database,
// no file server, no data folder, nobody signed in) fails for whoever started it.
int runProgram(const QString& pasta);
