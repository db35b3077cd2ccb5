/*
 * Runs a chosen function on a copy of the text and settings and tells the caller what to replace;
 * the editor itself is not touched here. runTextFunction hands the work to the matching conversion
 * and wraps the result as a whole text, a new selection, or nothing with a possible message.
 * savePicture stands apart because its result is a file. spliceBetween cuts the step from an old
 * text to a new one down to the bytes that differ.
 */
#include "textmode/TextFunctionRun.h"

#include "core/AtomicWrite.h"
#include "core/CodePage.h"
#include "textmode/TextFunctionsCipher.h"
#include "textmode/TextFunctionsCodePage.h"
#include "textmode/TextFunctionsLines.h"
#include "textmode/TextFunctionsNumbers.h"

#include <QBuffer>

#include <algorithm>

namespace textfn {
namespace {

TextFunctionOutput whole(QString text) {
    return {TextFunctionOutput::WholeText, std::move(text), {}};
}

TextFunctionOutput selection(const TextFunctionInput& in, QString (*change)(const QString&)) {
    // Without a selection these change nothing.
    if (in.selection.isEmpty()) return {};
    return {TextFunctionOutput::Selection, change(in.selection), {}};
}

// A failed conversion leaves the target at Nothing, so the text stays and only the message reaches
// the user.
TextFunctionOutput converted(const Result<QString>& result) {
    if (!result) return {TextFunctionOutput::Nothing, {}, result.message()};
    return whole(result.value());
}

// In UTF-8 a continuation byte has the bits 10xxxxxx: 0x98 masked with 0xC0 gives 0x80, while the
// lead byte 0xD0 gives 0xC0 and the ASCII byte 0x41 gives 0x40.
bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

TextFunctionOutput runTextFunction(TextFunction function, const TextFunctionInput& in) {
    switch (function) {
        case TextFunction::Transliterate:
            return whole(transliterate(in.text));
        case TextFunction::EncipherAddition:
        case TextFunction::DecipherAddition: {
            // Without a key the text would come out unchanged, so no replacement is asked for.
            if (in.cipherKey.isEmpty()) return {};
            QString text = in.text;
            if (function == TextFunction::EncipherAddition)
                addKey(text, in.cipherKey);
            else
                subtractKey(text, in.cipherKey);
            return whole(text);
        }
        case TextFunction::EncipherPicture:
            return {};
        case TextFunction::ConvertCodePage: {
            QString text = in.text;
            if (!convertCodePage(in.codePage, text)) return {};
            return whole(text);
        }
        case TextFunction::HexToInteger:
            return converted(hexToDecimal(in.text));
        case TextFunction::RomanNumber:
            return converted(romanInterpretation(in.text));
        case TextFunction::SystemDirectory:
            return whole(in.text + in.systemDir);
        case TextFunction::RunningPrograms:
            // The sources of programs, volumes and fonts are called only when their own function
            // runs. Each has to hold something callable, since calling an empty std::function
            // throws.
            return whole(withLinesAdded(in.text, in.programs(), in.lineBreak));
        case TextFunction::Volumes:
            return whole(withLinesAdded(in.text, in.volumes(), in.lineBreak));
        case TextFunction::Fonts:
            return whole(withLinesAdded(in.text, in.fonts(), in.lineBreak));
        case TextFunction::Letters:
            return whole(in.text + letterRows(in.lineBreak));
        case TextFunction::AnsiSymbols:
            return whole(in.text + ansiSymbols());
        case TextFunction::SortLines:
            return whole(sortLines(in.text));
        case TextFunction::MirrorLines:
            return whole(mirrorLines(in.text));
        case TextFunction::UpperCase:
            return selection(in, toUpperCase);
        case TextFunction::LowerCase:
            return selection(in, toLowerCase);
        case TextFunction::Trim:
            return selection(in, trimmed);
        case TextFunction::Password:
            return whole(in.text + password(in.random));
    }
    return {};
}

QByteArray cipherKeyBytes(const QString& setting) {
    return cp1251::encode(setting);
}

// The picture is encoded in memory first, so a failure to encode leaves a file already at `path`
// as it was.
Status savePicture(const QString& text, int columns, const QString& path) {
    const QImage picture = accsPicture(text, columns);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "BMP")) {
        return Status::failure(QStringLiteral("%1: the picture could not be encoded").arg(path));
    }
    return writeFileAtomically(path, bytes);
}

// Keeps the longest common start and end and replaces what lies between. "abcd" to "abXd" has head
// 2 and tail 1, which gives start 2, removed 1 and inserted "X". Equal texts give an empty splice
// at the end.
ByteSplice spliceBetween(const QByteArray& before, const QByteArray& after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    // Stepping back matters for И (D0 98) against Й (D0 99): the shared D0 gives head 1, which
    // falls to 0 so that the whole letter is replaced.
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head]) ++head;
    // Back to the start of a character: a shared lead byte is no shared character.
    while (head > 0 && head < before.size() && isContinuation(before[head])) --head;
    // The limit of shorter - head keeps the two kept ends from overlapping: "aa" to "aaa" has head
    // 2, so tail stays 0 and one "a" is inserted at 2.
    qsizetype tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    // The kept end starts with a whole character too.
    while (tail > 0 && isContinuation(before[before.size() - tail])) --tail;
    return {head, before.size() - head - tail, after.mid(head, after.size() - head - tail)};
}

}  // namespace textfn
