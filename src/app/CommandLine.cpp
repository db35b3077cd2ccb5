/*
 * Sorts the raw arguments into one action: start the editor, print help or version, convert,
 * compare, or report a usage error. readCommandLine walks them once from the left, skips what Qt
 * reads itself, returns at the first option that decides the action, and otherwise hands what it
 * collected to parseStartArgs. The raw bytes are kept beside the decoded names because the last
 * check needs them as they were given.
 */
#include "app/CommandLine.h"

#include "core/MessageText.h"
#include "core/OwnFileText.h"

#include <cstring>

namespace {

CommandLine usageError(QString error) {
    CommandLine c;
    c.action = CommandLine::Action::UsageError;
    c.error = std::move(error);
    return c;
}

bool isSwitch(const QString& a) { return a == u"/onlyread" || a == u"/ess"; }

// Options every Qt program takes (the toolkit reads them itself): 1 when a value
// follows, 0 when not, -1 for anything else. "--name" is the same as "-name".
int qtOption(QByteArrayView arg) {
    // Dropping one dash turns "--" into "-", which matches nothing here, so the end-of-options
    // mark still reaches its own branch in readCommandLine.
    if (arg.startsWith("--")) arg = arg.sliced(1);
    static const char* const kWithValue[] = {
        "-platform", "-platformpluginpath", "-platformtheme", "-plugin",   "-qwindowgeometry", "-qwindowicon",
        "-qwindowtitle", "-session",        "-display",       "-geometry", "-style",           "-stylesheet",
    };
    static const char* const kAlone[] = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};
    for (const char* o : kWithValue) {
        const qsizetype n = qsizetype(std::strlen(o));
        if (arg == o) return 1;
        // The value is part of this argument, so nothing more is skipped. Asking for "=" right
        // after the name keeps "-platform" from matching "-platformtheme".
        if (arg.size() > n && arg.startsWith(o) && arg[n] == '=') return 0;  // "-style=fusion"
    }
    for (const char* o : kAlone) {
        if (arg == o) return 0;
    }
    if (arg.startsWith("-qmljsdebugger=")) return 0;
    return -1;
}

}  // namespace

// The text repeats rules that the parser and the converter apply, so a new option or format has to
// be added here as well.
const char* usageText() {
    return "Usage: quillbox [/onlyread] [/ess] [--] [FILE]\n"
           "\n"
           "Quillbox: a desktop editor for text, table documents (.mosa), INI files and more.\n"
           "\n"
           "  FILE        open FILE at start (the first argument only)\n"
           "  /onlyread   read-only view: the editor fills the window\n"
           "  /ess        plain layout: no skin and no settings files\n"
           "  --          the arguments after it are file names, even when they start with \"-\"\n"
           "  --convert IN OUT   convert IN to OUT without a display\n"
           "              (IN.mosa to OUT.mosa, .html, .htm, .txt, .png, .bmp or .pdf)\n"
           "              (IN.ini or IN.inf to OUT.ini through the INI table, or to OUT.mosa)\n"
           "              (a sheet of IN.xls, .xlsx, .ods or .csv to OUT.mosa; IN.zeb to .png or .bmp)\n"
           "  --diff OLD NEW     print what changed from OLD to NEW (lines, table cells or INI keys);\n"
           "              exit 0 when the same, 1 when different, 2 when one cannot be read\n"
           "  --help      show this help and exit\n"
           "  --version   show the version and exit\n";
}

CommandLine readCommandLine(const QList<QByteArray>& arguments) {
    QList<QByteArray> rest;  // switches and file names, "--" removed
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray& a = arguments[i];
        // Switches such as "/ess" start with a slash and are collected like file names. A lone "-"
        // is refused as an unknown option unless "--" came before it.
        if (optionsEnded || !a.startsWith('-')) {
            rest.append(a);
        } else if (const int value = qtOption(a); value >= 0) {
            // With "-style fusion" the value 1 steps over "fusion", which would otherwise be taken
            // for the file to open. If the value is missing at the end, i passes the size and the
            // loop ends.
            i += value;  // left to the toolkit, with its value
        } else if (a == "--") {
            optionsEnded = true;
        } else if (a == "--help" || a == "-h") {
            CommandLine c;
            c.action = CommandLine::Action::Help;
            return c;
        } else if (a == "--version") {
            CommandLine c;
            c.action = CommandLine::Action::Version;
            return c;
        } else if (a == "--convert") {
            // Even a Qt option in front is an error. This lets IN and OUT be taken from places 1
            // and 2, and they may start with "-".
            if (i != 0) return usageError(QStringLiteral("--convert must be the first argument"));
            if (arguments.size() != 3) return usageError(QStringLiteral("--convert needs IN and OUT"));
            CommandLine c;
            c.action = CommandLine::Action::Convert;
            c.convertIn = QString::fromLocal8Bit(arguments[1]);
            c.convertOut = QString::fromLocal8Bit(arguments[2]);
            return c;
        } else if (a == "--diff") {
            if (i != 0) return usageError(QStringLiteral("--diff must be the first argument"));
            if (arguments.size() != 3) return usageError(QStringLiteral("--diff needs OLD and NEW"));
            CommandLine c;
            c.action = CommandLine::Action::Diff;
            c.diffOld = QString::fromLocal8Bit(arguments[1]);
            c.diffNew = QString::fromLocal8Bit(arguments[2]);
            return c;
        } else {
            return usageError(QStringLiteral("unknown option \"%1\"").arg(escapedBytesForMessage(a)));
        }
    }

    QStringList decoded;
    // The order of rest is kept, so the first entry of both lists is the same argument in the
    // check below.
    for (const QByteArray& a : rest) decoded.append(QString::fromLocal8Bit(a));
    CommandLine c;
    c.start = parseStartArgs(decoded);
    // A name that is not UTF-8 cannot be given to the file functions without losing
    // bytes, so it would open some other file or none; say which name it was.
    if (!rest.isEmpty() && !isSwitch(decoded.first()) && !isValidUtf8(rest.first())) {
        // The action stays Start, with no file but with a message. The name is shown from its raw
        // bytes, since decoding has already lost some of them.
        c.start.filePath.clear();
        c.start.startMessage = QStringLiteral("Cannot open \"%1\": the file name is not valid UTF-8")
                                   .arg(escapedBytesForMessage(rest.first()));
    }
    return c;
}
