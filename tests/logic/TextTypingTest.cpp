#include "support/RecordingApp.h"
#include "support/TestSupport.h"
#include "textmode/LinkOpening.h"
#include "textmode/TextTokens.h"
#include "textmode/TextTyping.h"

#include <gtest/gtest.h>

namespace {

// Keeps the text before the correction's start and appends the replacement: a start of 5 and "<br"
// turn "text <rb" into "text <br". Whatever followed the start is dropped, so this fits only
// corrections that reach the end of the text.
QString corrected(const QString& before) {
    const std::optional<Correction> fix = findCorrection(before);
    return fix ? before.left(fix->start) + fix->replacement : QString("(none)");
}

QStringList linkTexts(const QByteArray& line) {
    QStringList found;
    // Span offsets count UTF-8 bytes, so the line is cut as bytes first and decoded afterwards.
    for (const TokenSpan& s : findLinks(line)) found << QString::fromUtf8(line.mid(s.start, s.length));
    return found;
}

}  // namespace

TEST(AutoCorrect, EachPairReplacesWhatWasTyped) {
    const std::pair<const char*, const char*> cases[] = {
        {"<rb", "<br"},
        {"font color=", "font color = "},
        {"<ahref", "<a href = "},
        {"<ahref=", "<ahref = "},
        {"<a href=", "<a href = "},
        {"fontcolor", "font color"},
        {"fontcolor=", "font color = "},
        {"text <rb", "text <br"},
        {"<p><rb", "<p><br"},
        {"xfontcolor", "(none)"},  // inside another word
        {"fontcolors", "(none)"},
        {"plain words", "(none)"},
        {"", "(none)"},
    };
    for (const auto& [typed, result] : cases) EXPECT_EQ(corrected(typed), result) << typed;
    // The first seven cases are bare typed texts, as many as there are pairs; a new pair fails
    // here until the count is raised.
    EXPECT_EQ(autoCorrectPairs().size(), 7);
    EXPECT_TRUE(endsWordForCorrection(u' '));
    EXPECT_TRUE(endsWordForCorrection(u'>'));
    EXPECT_FALSE(endsWordForCorrection(u'b'));
}

TEST(AutoComplete, TheListHasItsEntriesInOrderAndCompletesTheToken) {
    const QStringList& entries = autoCompleteEntries();
    ASSERT_EQ(entries.size(), 32);
    EXPECT_EQ(entries.first(), "font color = ");
    EXPECT_EQ(entries[22], "");
    EXPECT_EQ(entries.last(), "align=right");
    // The token is what follows the last break, and "<", "(", "." and a space all act as breaks
    // here.
    EXPECT_EQ(completionToken("<ta"), "ta");
    EXPECT_EQ(completionToken("x(font"), "font");
    EXPECT_EQ(completionToken("a.b"), "b");
    EXPECT_EQ(completionToken("end "), "");
    EXPECT_EQ(completionsFor("ta"), QStringList{"table>"});
    // Matches come in the order of the list, not of the alphabet: "/tr>" stands before "/td>".
    EXPECT_EQ(completionsFor("/t"), QStringList({"/table>", "/tr>", "/td>"}));
    EXPECT_EQ(completionsFor("TA"), QStringList());  // case-sensitive
    EXPECT_EQ(completionsFor("").size(), 31);        // the empty entry offers nothing
}

TEST(TypedWord, LettersInLowerCaseAndTheSlashUntilABreak) {
    TypedWord w;
    for (int k : {Qt::Key_T, Qt::Key_D}) w.key(k);  // with Shift or without, the same keys
    EXPECT_EQ(w.text(), "td");
    // The completion is the rest of the chosen tag after the typed word: "td>" less "td" leaves
    // ">".
    EXPECT_EQ(tagCompletion("td>", w), ">");
    // A digit and the Shift key neither extend the word nor end it.
    w.key(Qt::Key_1);
    w.key(Qt::Key_Shift);
    EXPECT_EQ(w.text(), "td");
    w.key(Qt::Key_Space);
    EXPECT_EQ(w.text(), "");
    w.key(Qt::Key_Slash);
    w.key(Qt::Key_B);
    EXPECT_EQ(w.text(), "/b");
    EXPECT_EQ(tagCompletion("/b>", w), ">");
    // Backspace drops the whole word, not its last letter: "/b" becomes empty rather than "/".
    w.key(Qt::Key_Backspace);
    EXPECT_EQ(w.text(), "");
    w.key(Qt::Key_A);
    w.key(Qt::Key_Return);
    EXPECT_EQ(w.text(), "");
    EXPECT_EQ(tagCompletion("", w), "");  // no tag chosen: nothing
}

TEST(LinkTokens, LinksAreFoundWhereTheyStandInTheLine) {
    // Punctuation after a link stays out of it, as does a bracket opened before it, while the
    // closing bracket of "Foo_(bar)" belongs to the address. A scheme with nothing after it, one
    // glued to a letter and a mail host without a dot are no links.
    const std::pair<QByteArray, QStringList> cases[] = {
        {"see http://example.com/a?b=1.", {"http://example.com/a?b=1"}},
        {"(www.example.org)", {"www.example.org"}},
        {"write to ivan@example.ru, please", {"ivan@example.ru"}},
        {"ftp://files.example.com/x and HTTPS://A.B/c", {"ftp://files.example.com/x", "HTTPS://A.B/c"}},
        {"<a href=\"https://x.y/z\">", {"https://x.y/z"}},
        {"mailto:a@b.c", {"mailto:a@b.c"}},
        {"Смотри https://пример.рф/путь дальше", {"https://пример.рф/путь"}},
        {"https://en.wikipedia.org/wiki/Foo_(bar)", {"https://en.wikipedia.org/wiki/Foo_(bar)"}},
        {"no links here", {}},
        {"xhttp://a.b", {}},
        {"user@localhost", {}},
        {"http:// nothing", {}},
    };
    for (const auto& [line, links] : cases) EXPECT_EQ(linkTexts(line), links) << line.constData();
    const QByteArray cyrillic = "Смотри https://a.b";
    ASSERT_EQ(findLinks(cyrillic).size(), 1);
    // The seven characters before the link take 13 bytes in UTF-8, so a start counted in
    // characters would fail here.
    EXPECT_EQ(findLinks(cyrillic).first().start, QByteArray("Смотри ").size());
}

TEST(LinkTokens, OnlyWebAndMailAddressesAndExistingDocumentsGoToTheSystem) {
    Sandbox box;
    const QString dir = box.path("docs/");
    writeBytes(dir + "notes.txt", "text\n");
    // This file exists, so its refusal below cannot come from a missing path, as that of
    // "missing.txt" can.
    writeBytes(dir + "run.desktop", "[Desktop Entry]\nType=Application\nExec=true\n");
    struct Case {
        QString link;
        QString opened;  // empty: refused
    };
    // The bare "notes.txt" is refused even though a file of that name stands in the folder passed
    // along.
    const Case cases[] = {
        {"https://example.com/a", "https://example.com/a"},
        {"http://example.com", "http://example.com"},
        {"www.example.org", "http://www.example.org"},
        {"ivan@example.ru", "mailto:ivan@example.ru"},
        {"mailto:ivan@example.ru", "mailto:ivan@example.ru"},
        {"file://" + dir + "notes.txt", "file://" + dir + "notes.txt"},
        {"file://" + dir + "missing.txt", ""},
        {"file://" + dir + "run.desktop", ""},
        {"ftp://files.example.com/x", ""},
        {"news:comp.lang.pascal", ""},
        {"notes.txt", ""},
    };
    for (const Case& c : cases) {
        const Result<QUrl> url = linkOpenTarget(c.link, dir);
        // A refused link becomes a null string, which QString compares as equal to the empty one
        // in the table.
        EXPECT_EQ(url.ok() ? url.value().toString() : QString(), c.opened) << c.link.toStdString();
        if (!url.ok()) {
            EXPECT_FALSE(url.message().isEmpty());
        }
    }

    RecordingApp app;
    app.appState.currentDir = dir;
    QList<QUrl> opened;
    // Records the address instead of handing it to the system, so the test starts no other
    // program.
    auto opener = [&opened](const QUrl& u) { opened << u; };
    openTextLink(app, "ftp://files.example.com/x", opener);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(app.messages.size(), 1);
    openTextLink(app, "www.example.org", opener);
    EXPECT_EQ(opened, QList<QUrl>{QUrl("http://www.example.org")});
    // Still the one message from the refused link: a link that opens adds none.
    EXPECT_EQ(app.messages.size(), 1);
}

TEST(DfmTokens, FormFileLinesAreStyledAndBracesRunOn) {
    // Writes each span as its text, "=" and its style number, so "==5" is an equals sign in style
    // 5. Blanks appear as spans of their own.
    auto styles = [](const QByteArray& line, bool& inComment) {
        QStringList out;
        for (const TokenSpan& s : tokenizeDfmLine(line, inComment))
            out << QString::fromUtf8(line.mid(s.start, s.length)) + "=" + QString::number(s.style);
        return out;
    };
    using namespace dfmstyle;
    // One flag serves all the calls below, and each line starts in the state the line before it
    // left.
    bool inComment = false;
    EXPECT_EQ(styles("object Form1: TForm1", inComment),
              QStringList({"object=1", " =0", "Form1=2", ":=5", " =0", "TForm1=2"}));
    // The doubled quote and the #13 between quoted parts do not split the string; it stays one
    // token.
    EXPECT_EQ(styles("  Caption = 'It''s'#13'x'", inComment),
              QStringList({"  =0", "Caption=2", " =0", "==5", " =0", "'It''s'#13'x'=4"}));
    EXPECT_EQ(styles("Left = -192", inComment), QStringList({"Left=2", " =0", "==5", " =0", "-192=3"}));
    EXPECT_EQ(styles("Data = {0A54", inComment), QStringList({"Data=2", " =0", "==5", " =0", "{0A54=6"}));
    EXPECT_TRUE(inComment);
    // Only the flag left by the line before makes this comment text; the closing brace still
    // belongs to the comment and then clears the flag.
    EXPECT_EQ(styles("4269}", inComment), QStringList({"4269}=6"}));
    EXPECT_FALSE(inComment);
    EXPECT_EQ(styles("END", inComment), QStringList({"END=1"}));
}
