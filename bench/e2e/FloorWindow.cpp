// The start-up floor for the end-to-end benchmark: an empty Qt window, nothing
// else. Starting it costs what any Qt program pays before its own work begins.
#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    // An optional WxH matches the window of the program it stands beside.
    int width = 800, height = 600;
    if (argc > 1) std::sscanf(argv[1], "%dx%d", &width, &height);
    window.resize(width, height);
    window.show();
    return app.exec();
}
