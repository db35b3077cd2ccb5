#pragma once

#include <Qsci/qscilexercustom.h>

// The two highlighters QScintilla has no lexer for. Each styles whole lines with the
// tokeniser of the logic (textmode/TextTokens).

class LinksLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    explicit LinksLexer(QObject* parent = nullptr);
    const char* language() const override { return "Links"; }
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    void styleText(int start, int end) override;
};

class DfmLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    explicit DfmLexer(QObject* parent = nullptr);
    const char* language() const override { return "Dfm"; }
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    void styleText(int start, int end) override;
};
