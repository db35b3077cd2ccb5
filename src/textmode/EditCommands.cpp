#include "textmode/EditCommands.h"

#include "app/AppState.h"

namespace editcommands {

Target targetFor(const QString& docKind, Focus focus) {
    // A field with the focus takes the commands whatever document is behind it.
    if (focus == Focus::CellEditor) return Target::CellEditor;
    if (focus == Focus::LineField) return Target::LineField;
    if (docKind == words::kText) return Target::TextEditor;
    if (docKind == words::kMosa) return Target::Table;
    if (docKind == words::kHex) return Target::Hex;
    return Target::None;
}

QString pastedText(const QString& clipboard, const QString& caseMode, const QString& lineEnd) {
    QString text = clipboard;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    if (lineEnd != u"\n") text.replace(u'\n', lineEnd);
    if (caseMode == u"AB") return text.toUpper();
    if (caseMode == u"ab") return text.toLower();
    if (caseMode == u"Ab") {
        text = text.toLower();
        // The first character, as a whole character: a letter beyond the basic
        // plane is two code units.
        if (!text.isEmpty()) {
            const qsizetype n = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
            text.replace(0, n, text.left(n).toUpper());
        }
    }
    return text;
}

}  // namespace editcommands
