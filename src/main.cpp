#include "app/Convert.h"
#include "app/Shell.h"
#include "app/view/MainWindow.h"
#include "core/ProfileFile.h"
#include "core/ProgramDirs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QDir>

#include <cstdio>
#include <memory>
#include <cstring>

namespace {

constexpr const char* kUsage =
    "Usage: quillbox [/onlyread] [/ess] [FILE]\n"
    "\n"
    "Quillbox: a desktop editor for text, table documents (.mosa), INI files and more.\n"
    "\n"
    "  FILE        open FILE at start (the first argument only)\n"
    "  /onlyread   read-only view: the editor fills the window\n"
    "  /ess        plain layout: no skin and no settings files\n"
    "  --convert IN OUT   convert IN to OUT without a display\n"
    "              (IN.mosa to OUT.mosa, or to a picture of the page: OUT.png, OUT.bmp)\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
    // These answer without a display, so they run before the application object.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("Quillbox 3.01");
            return 0;
        }
    }

    if (argc >= 2 && std::strcmp(argv[1], "--convert") == 0) {
        if (argc != 4) {
            std::fputs("usage: quillbox --convert IN OUT\n", stderr);
            return 2;
        }
        // Pictures need fonts, which need a GUI application; no display is needed.
        std::unique_ptr<QGuiApplication> gui;
        const QString target = QString::fromLocal8Bit(argv[3]).toLower();
        if (target.endsWith(QLatin1String(".png")) || target.endsWith(QLatin1String(".bmp"))) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
            gui = std::make_unique<QGuiApplication>(argc, argv);
        }
        QString error;
        const FunctionTexts texts =
            readFunctionTexts(ProfileFile(programdirs::programDir() + QStringLiteral("options.ini")));
        const int status = runConversion(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), texts, &error);
        if (!error.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(error));
        return status;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillbox"));
    QApplication::setApplicationVersion(QStringLiteral("3.01"));

    StartEnvironment env;
    env.programDir = programdirs::programDir();
    env.systemDir = programdirs::systemDir();
    env.dataDir = programdirs::defaultDataDir();
    env.executable = QCoreApplication::applicationFilePath();
    env.defaultVersionStoreDir = programdirs::defaultVersionStoreDir();
    env.homeDir = QDir::homePath();

    Shell shell;
    MainWindow window(shell);
    window.startUp(parseStartArgs(QCoreApplication::arguments().mid(1)), env);
    window.show();
    return QApplication::exec();
}
