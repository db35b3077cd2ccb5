/*
 * Checks which document kind a file is given to, and that opening and saving go through that kind.
 * A probe is built from a file's name and bytes and offered to the registered kinds in order; the
 * first that takes it wins, so the order of registration matters. DemoKind is put in front of the
 * text kind and driven through open, a failed open and save, to show that reading and showing are
 * separate steps.
 */
#include "files/DocumentRead.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct DocumentKindsTest : ::testing::Test, StartedShell {
    // Writes the file and asks the registry which kind takes it, without opening it. The ini
    // editor setting is read here, when the probe is made, so a test must set it before the call.
    QString kindOf(const QString& name, const QByteArray& bytes) {
        const FileProbe probe(file(name, bytes), false, shell.state().iniEditorOn == 1);
        DocumentKind* kind = shell.files.kinds().kindFor(probe);
        return kind ? kind->name() : QStringLiteral("none");
    }
};

// A kind of its own, registered in front of the others as a new kind would be: it
// takes ".demo" files and records what the open and Save ask of it.
class DemoKind : public DocumentKind {
public:
    explicit DemoKind(AppContext& app) : app_(app) {}
    QString name() const override { return QStringLiteral("demo"); }
    bool takes(const FileProbe& file) const override { return file.ext == u".demo"; }
    Result<DocumentRead> read(const FileProbe& file) override {
        // Failing here, before anything is shown, is what lets an open go wrong without touching
        // the document on screen. read() therefore leaves the application state alone; show() is
        // the step that changes it.
        if (file.head().startsWith("bad")) return Result<DocumentRead>::failure(QStringLiteral("bad demo"));
        DocumentRead read;
        read.path = file.path;
        read.notice = QString::fromLatin1(file.head());
        return read;
    }
    Status show(DocumentRead&& read) override {
        shown = read.notice;
        // isShown() compares this word, so leaving it unset would keep the shell from finding this
        // kind as the shown one.
        app_.state().docKind = QStringLiteral("demo");
        return Status::success();
    }
    bool isShown(const AppState& state) const override { return state.docKind == u"demo"; }
    Result<bool> save(DocumentFiles&, const SaveRequest&) override {
        // Writes nothing to disk: the count tells the test that Save reached this kind.
        ++saves;
        return true;
    }
    QString shown;
    int saves = 0;

private:
    AppContext& app_;
};

}  // namespace

TEST_F(DocumentKindsTest, EachFileGoesToTheFirstKindThatTakesIt) {
    struct Case {
        const char* name;
        QByteArray bytes;
        int iniEditorOn;
        const char* kind;
    };
    const Case cases[] = {
        {"t.mosa", "2\r\n2\r\nongrid\r\nTable\r\n", 1, "table"},
        {"T.MOSA", "2\r\n2\r\nongrid\r\nTable\r\n", 1, "table"},
        {"a.bin", QByteArray("MZ\0\0\x01\x02", 6), 1, "hex"},
        {"a.txt", QByteArray("a\0b", 3), 1, "hex"},  // binary whatever its name says
        {"s.ini", "[a]\r\nb=c\r\n", 1, "ini"},
        {"s.ini", "[a]\r\nb=c\r\n", 0, "text"},
        {"s.inf", "[a]\r\nb=c\r\n", 1, "ini"},
        {"notes.txt", "text\n", 1, "text"},
        {"n.kiva", "not a kiva document\n", 1, "kiva"},  // it says so, and shows the text
        {"p.zeb", "Zeb,1.0\n", 1, "zeb"},
        {"f.ttf", "no font", 1, "font"},
        {"f.otf", "no font", 1, "font"},
        {"pic.PNG", QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), 1, "picture"},
        {"pic.jpeg", QByteArray("\xFF\xD8\xFF\xE0\0\0", 6), 1, "picture"},
        {"noext", "text\n", 1, "text"},
    };
    for (const Case& c : cases) {
        // The same s.ini stands in the list twice, with the setting on and off, and goes to "ini"
        // first and to "text" after.
        shell.state().iniEditorOn = c.iniEditorOn;
        EXPECT_EQ(kindOf(QString::fromLatin1(c.name), c.bytes), QString::fromLatin1(c.kind)) << c.name;
    }
}

TEST_F(DocumentKindsTest, ANewKindIsOneRegistrationAndOpenAndSaveGoThroughIt) {
    DocumentKinds& kinds = shell.files.kinds();
    auto owned = std::make_unique<DemoKind>(shell);
    // Taken before the pointer is moved into the registry, which then owns the kind. After the
    // move `owned` is empty, and this reference is the way to look at what the kind recorded.
    DemoKind& demo = *owned;
    // In front of the text kind, which takes every file that reaches it.
    kinds.add(std::move(owned), kinds.named(QStringLiteral("text")));

    const QString kept = file(QStringLiteral("kept.txt"), "kept\n");
    ASSERT_TRUE(shell.files.OpenSelectedFile(kept));
    EXPECT_EQ(shell.files.shownKind()->name(), "text");

    // A read that fails leaves the open document, its name and its kind.
    EXPECT_FALSE(shell.files.OpenSelectedFile(file(QStringLiteral("z.demo"), "bad")));
    // Still empty, so show() was not called after the failed read.
    EXPECT_TRUE(demo.shown.isEmpty());
    EXPECT_EQ(shell.state().currentFile, kept);
    EXPECT_EQ(shell.files.shownKind()->name(), "text");

    ASSERT_TRUE(shell.files.OpenSelectedFile(file(QStringLiteral("y.demo"), "hello")));
    EXPECT_EQ(demo.shown, "hello");
    // Compares addresses: it must be this very object and not another kind of the same name.
    EXPECT_EQ(shell.files.shownKind(), &demo);
    EXPECT_EQ(shell.state().currentExt, ".demo");
    ASSERT_TRUE(shell.files.SaveDocument());
    EXPECT_EQ(demo.saves, 1);
    EXPECT_FALSE(shell.view().saveEnabled);
}
