#pragma once

#include "app/StartArgs.h"

// Composes the application object and its window, starts them with `args` and
// runs the event loop until the window closes. A QApplication must exist.
int runWindow(const StartArgs& args, const StartEnvironment& env);
