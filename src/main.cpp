/*
 * Runs the program in one of three ways after reading the command line: answer at once and exit,
 * convert one file, or open the window. An application object is made only where it is needed:
 * none for help, version and diff, a QGuiApplication for some conversions, a QApplication for the
 * window.
 */
#include "app/CommandLine.h"
#include "app/Convert.h"
#include "app/view/RunWindow.h"
#include "compare/DocumentDiff.h"
#include "core/ProfileFile.h"
#include "core/ProgramDirs.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QByteArray(argv[i]));
    // Done before any application object exists, because Qt takes the options it knows out of
    // argv.
    const CommandLine line = readCommandLine(arguments);

    // These answer without a display, so they run before the application object.
    switch (line.action) {
        case CommandLine::Action::Help:
            std::fputs(usageText(), stdout);
            return 0;
        case CommandLine::Action::Version:
            std::puts("Quillbox 3.01");
            return 0;
        case CommandLine::Action::UsageError:
            std::fprintf(stderr, "quillbox: %s\n\n", line.error.toLocal8Bit().constData());
            std::fputs(usageText(), stderr);
            return 2;
        case CommandLine::Action::Diff: {
            QString out, error;
            // The output is printed even when there is also an error; the status becomes the exit
            // code.
            const int status = documentdiff::runDiff(line.diffOld, line.diffNew, &out, &error);
            std::fputs(out.toLocal8Bit().constData(), stdout);
            if (!error.isEmpty()) std::fprintf(stderr, "quillbox: %s\n", qPrintable(error));
            return status;
        }
        case CommandLine::Action::Convert:
        case CommandLine::Action::Start:
            break;
    }

    if (line.action == CommandLine::Action::Convert) {
        // Pictures and PDF pages need fonts, which need a GUI application; no display is needed.
        std::unique_ptr<QGuiApplication> gui;
        // Lower case only for comparing the endings; runConversion gets the name as typed.
        const QString target = line.convertOut.toLower();
        if (target.endsWith(QLatin1String(".png")) || target.endsWith(QLatin1String(".bmp")) ||
            target.endsWith(QLatin1String(".pdf"))) {
            // A platform already chosen in the environment wins. The variable has to be set before
            // the constructor, which loads the platform plugin.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
            gui = std::make_unique<QGuiApplication>(argc, argv);
        }
        QString error;
        const FunctionTexts texts =
            readFunctionTexts(ProfileFile(programdirs::programDir() + QStringLiteral("options.ini")));
        const int status = runConversion(line.convertIn, line.convertOut, texts, &error);
        if (!error.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(error));
        return status;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillbox"));
    QApplication::setApplicationVersion(QStringLiteral("3.01"));

    return runWindow(line.start, currentStartEnvironment());
}
