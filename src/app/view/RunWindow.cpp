/*
 * Creates the shell before the window that refers to it, so the window is destroyed first.
 */
#include "app/view/RunWindow.h"

#include "app/Shell.h"
#include "app/view/MainWindow.h"

#include <QApplication>

int runWindow(const StartArgs& args, const StartEnvironment& env) {
    Shell shell;
    MainWindow window(shell);
    window.startUp(args, env);
    window.show();
    return QApplication::exec();
}
