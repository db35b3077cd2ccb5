// The hand-off file that running copies share, and the launcher entry it keeps up.
// Input: "program dir<TAB>executable<TAB>file to hand over" NUL Quillbox.txt
// [NUL launcher entry file].
// Properties: every step answers and no field holds a line break; after ensure() the
// file names this installation and a second ensure() changes nothing; a file put in
// the slot is taken out once, as it was put; a name with a line break is refused and
// changes nothing; the launcher entry changes in its title line only, every other
// byte stays, and a second registration leaves it as it is.
#include "FuzzSupport.h"

#include "app/HandOffFile.h"
#include "core/OwnFileText.h"

namespace {

QStringList linesOf(const QString& path) {
    Result<OwnLines> read = readOwnLines(path);
    FUZZ_CHECK(read.ok(), read.message());
    for (const QString& l : read->lines) FUZZ_CHECK(!fuzz::holdsLineBreak(l), l);
    return read->lines;
}

void checkLauncher(const QString& dir, const QByteArray& entryBytes) {
    const QString entry = dir + QStringLiteral("/entry.desktop");
    fuzz::writeFile(entry, entryBytes);
    fuzz::writeFile(dir + QStringLiteral("/kickoff.ini"), "[sets]\r\n1=" + entry.toUtf8() + "\r\n");
    const QStringList before = linesOf(entry);
    handoff::registerWithLauncher(dir);
    const QStringList after = linesOf(entry);
    FUZZ_CHECK(after.size() == before.size(), QString::number(after.size()));
    bool titleSeen = false;
    for (qsizetype i = 0; i < before.size(); ++i) {
        const bool title = !titleSeen && before[i].startsWith(QLatin1String("title=Quillbox"));
        titleSeen = titleSeen || title;
        const QString expected = title ? handoff::launcherTitleLine(before[i]) : before[i];
        FUZZ_CHECK(after[i] == expected, QStringLiteral("line %1: %2").arg(i).arg(after[i]));
    }
    const QByteArray once = fuzz::readFile(entry);
    // Byte for byte, too: the mark, the line ends and the encoding stay, unless the
    // encoding had to change to keep every character.
    if (decodeOwnFile(entryBytes).encoding == decodeOwnFile(once).encoding) {
        FUZZ_CHECK(fuzz::changedWithinOneLine(entryBytes, once), QString::fromLatin1(once.left(200).toHex(' ')));
    }
    handoff::registerWithLauncher(dir);
    FUZZ_CHECK(fuzz::readFile(entry) == once, entry);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QByteArray> parts = fuzz::splitInput(data, size, 3);
    if (parts.size() < 2) return 0;
    const QString programDir = fuzz::param(parts[0], 0);
    const QString executable = fuzz::param(parts[0], 1);
    const QString slot = fuzz::param(parts[0], 2);
    if (programDir.isEmpty() || executable.isEmpty()) return 0;

    const QString dir = fuzz::scratchDir();
    const QString file = handoff::path(dir);
    if (fuzz::holdsLineBreak(programDir) || fuzz::holdsLineBreak(executable)) {
        // A line break would break the file: refused, and the file stays as it was.
        fuzz::writeFile(file, parts[1]);
        FUZZ_CHECK(!handoff::ensure(dir, programDir, executable).ok(), programDir + u'|' + executable);
        FUZZ_CHECK(fuzz::readFile(file) == parts[1], file);
        return 0;
    }
    fuzz::writeFile(file, parts[1]);

    // Whatever the slot held is handed out as one line, and the slot is empty after.
    Result<QString> old = handoff::consumeFileSlot(dir);
    FUZZ_CHECK(old.ok(), old.message());
    FUZZ_CHECK(!fuzz::holdsLineBreak(old.value()), old.value());
    Result<QString> none = handoff::consumeFileSlot(dir);
    FUZZ_CHECK(none.ok() && none->isEmpty(), none.ok() ? none.value() : none.message());

    fuzz::writeFile(file, parts[1]);
    const QStringList before = linesOf(file);
    Result<handoff::EnsureResult> ensured = handoff::ensure(dir, programDir, executable);
    FUZZ_CHECK(ensured.ok(), ensured.message());
    QStringList lines = linesOf(file);
    QString shownDir = programDir;
    if (shownDir.endsWith(u'/') && shownDir.size() > 1) shownDir.chop(1);
    FUZZ_CHECK(lines.value(1) == handoff::kVersion && lines.value(2) == shownDir && lines.value(3) == executable,
               lines.join(u'|'));
    // The slots and any further lines are someone else's: they stay.
    for (qsizetype i = 4; i < before.size(); ++i) FUZZ_CHECK(lines.value(i) == before[i], QString::number(i));
    const QByteArray settled = fuzz::readFile(file);
    Result<handoff::EnsureResult> again = handoff::ensure(dir, programDir, executable);
    FUZZ_CHECK(again.ok() && !again->registerWithLauncher, QStringLiteral("second ensure"));
    FUZZ_CHECK(fuzz::readFile(file) == settled, QStringLiteral("second ensure rewrote the file"));

    if (fuzz::holdsLineBreak(slot)) {
        FUZZ_CHECK(!handoff::putFileSlot(dir, slot).ok(), slot);
        FUZZ_CHECK(fuzz::readFile(file) == settled, QStringLiteral("a refused slot changed the file"));
    } else if (handoff::putFileSlot(dir, slot).ok()) {
        Result<QString> taken = handoff::consumeFileSlot(dir);
        FUZZ_CHECK(taken.ok(), taken.message());
        if (slot != handoff::kEmptyFileSlot) FUZZ_CHECK(taken.value() == slot, taken.value());
        Result<QString> empty = handoff::consumeFileSlot(dir);
        FUZZ_CHECK(empty.ok() && empty->isEmpty(), QStringLiteral("slot taken twice"));
    }

    if (parts.size() == 3) checkLauncher(dir, parts[2]);
    return 0;
}
