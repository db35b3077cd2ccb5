/*
 * Colours links and form files in a QScintilla editor. The control asks for a byte range through
 * styleText; both lexers hand it to styleLines, which widens it to whole lines, has each line
 * tokenised and turns the spans into style runs. A link depends on its own line alone, while a
 * form file's comment can run over several lines, so DfmLexer keeps one flag per line in the
 * control's line state and relies on the line before having been styled first.
 */
#include "textmode/view/CustomLexers.h"

#include "textmode/TextTokens.h"

#include <Qsci/qsciscintilla.h>

namespace {

// The lines from the one holding `start` to the one holding `end`, each styled from
// its first byte: a link or a string is never cut in two.
template <class StyleLine>
void styleLines(QsciLexerCustom& lexer, int start, int end, StyleLine styleLine) {
    QsciScintilla* e = lexer.editor();
    // A lexer that is not attached to an editor has nothing to style.
    if (!e) return;
    const long firstLine = e->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, start);
    const long lastLine = e->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, end);
    for (long line = firstLine; line <= lastLine; ++line) {
        const long from = e->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
        const long to = e->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line + 1);
        // An answer below the line's own start means there is no next line; the end of the text
        // then closes this one.
        const long stop = to < from ? e->SendScintilla(QsciScintillaBase::SCI_GETLENGTH) : to;
        QByteArray bytes(stop - from, '\0');
        if (stop > from) {
            // The control's own buffer, without a copy of the whole text.
            const auto* text = reinterpret_cast<const char*>(
                e->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, from, stop - from));
            bytes = QByteArray(text, stop - from);
        }
        // Each setStyling call goes on where the last one stopped, so the runs must cover the line
        // from its first byte without a hole.
        lexer.startStyling(int(from));
        qsizetype at = 0;
        for (const TokenSpan& span : styleLine(line, bytes)) {
            // Bytes between spans get style 0, the default of both lexers. On a line of 12 bytes
            // with a link at 4 of length 6, the runs are 4 default, 6 link and 2 default. This
            // needs spans in ascending order that do not overlap.
            if (span.start > at) lexer.setStyling(int(span.start - at), 0);
            lexer.setStyling(int(span.length), span.style);
            at = span.start + span.length;
        }
        if (bytes.size() > at) lexer.setStyling(int(bytes.size() - at), 0);
    }
}

}  // namespace

LinksLexer::LinksLexer(QObject* parent) : QsciLexerCustom(parent) {}

QString LinksLexer::description(int style) const {
    switch (style) {
        case linkstyle::kDefault:
            return QStringLiteral("Default");
        case linkstyle::kLink:
            return QStringLiteral("Link");
    }
    // An empty description tells QScintilla that the style number is not in use.
    return {};
}

QColor LinksLexer::defaultColor(int style) const {
    return style == linkstyle::kLink ? QColor(0, 0, 255) : QsciLexerCustom::defaultColor(style);
}

QFont LinksLexer::defaultFont(int style) const {
    QFont f = QsciLexerCustom::defaultFont(style);
    if (style == linkstyle::kLink) f.setUnderline(true);
    return f;
}

void LinksLexer::styleText(int start, int end) {
    styleLines(*this, start, end, [](long, const QByteArray& bytes) { return findLinks(bytes); });
}

DfmLexer::DfmLexer(QObject* parent) : QsciLexerCustom(parent) {}

QString DfmLexer::description(int style) const {
    // Indexed by the dfmstyle values, so the order here must follow them; a new style also needs
    // the bound of 7 below raised.
    static const char* const kNames[] = {"Default", "Key",    "Identifier", "Number",
                                         "String",  "Symbol", "Comment"};
    return style >= 0 && style < 7 ? QString::fromLatin1(kNames[style]) : QString();
}

QColor DfmLexer::defaultColor(int style) const {
    // Identifiers, symbols and default text keep the base class's colour.
    switch (style) {
        case dfmstyle::kKey:
            return QColor(0, 0, 128);
        case dfmstyle::kNumber:
            return QColor(0, 0, 255);
        case dfmstyle::kString:
            return QColor(0, 0, 255);
        case dfmstyle::kComment:
            return QColor(0, 128, 128);
    }
    return QsciLexerCustom::defaultColor(style);
}

QFont DfmLexer::defaultFont(int style) const {
    QFont f = QsciLexerCustom::defaultFont(style);
    if (style == dfmstyle::kKey) f.setBold(true);
    if (style == dfmstyle::kComment) f.setItalic(true);
    return f;
}

void DfmLexer::styleText(int start, int end) {
    QsciScintilla* e = editor();
    // The lambda runs only once styleLines has found an editor, so a null `e` is never used.
    styleLines(*this, start, end, [e](long line, const QByteArray& bytes) {
        // A "{ }" block open at the end of the line before goes on here.
        bool inComment = line > 0 && e->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, line - 1) != 0;
        QList<TokenSpan> spans = tokenizeDfmLine(bytes, inComment);
        // By now the tokeniser has changed inComment to the state at the line's end, which is what
        // the next line reads. Storing it before the call would pass on the state at the start
        // instead.
        e->SendScintilla(QsciScintillaBase::SCI_SETLINESTATE, line, long(inComment));
        return spans;
    });
}
