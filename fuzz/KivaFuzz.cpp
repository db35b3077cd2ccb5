// Kiva documents: reading, writing and reading again.
// Input: the file's bytes.
// Properties: a file that reads passes the head check; a document that reads is
// written (or refused only for characters Windows-1251 lacks), reads back equal,
// and is written again to the same bytes. The Kiva document made of the input as
// plain text goes the same round.
#include "FuzzSupport.h"

#include "kiva/KivaFile.h"

namespace {

QString hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.left(96).toHex(' '));
}

void roundTrip(const kiva::KivaDocument& doc, const QByteArray& input) {
    const Result<QByteArray> written = kiva::WriteKiva(doc);
    if (!written) {
        FUZZ_CHECK(written.message().contains(QLatin1String("Windows-1251")),
                   written.message() + u'\n' + hex(input));
        return;
    }
    FUZZ_CHECK(kiva::isKivaHead(written.value()), hex(written.value()));
    const Result<kiva::KivaDocument> again = kiva::ReadKiva(written.value());
    FUZZ_CHECK(again.ok(), again.message() + u'\n' + hex(input));
    FUZZ_CHECK(again->properties == doc.properties, QStringLiteral("properties\nin: %1").arg(hex(input)));
    FUZZ_CHECK(again->lines == doc.lines, QStringLiteral("text: %1 lines, back %2\nin: %3")
                                              .arg(doc.lines.size())
                                              .arg(again->lines.size())
                                              .arg(hex(input)));
    const Result<QByteArray> second = kiva::WriteKiva(again.value());
    FUZZ_CHECK(second.ok() && second.value() == written.value(), hex(input));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Result<kiva::KivaDocument> doc = kiva::ReadKiva(bytes);
    if (doc) {
        FUZZ_CHECK(kiva::isKivaHead(bytes), hex(bytes));
        roundTrip(doc.value(), bytes);
        // What the property editor stores: one line of whatever was typed.
        kiva::KivaDocument edited = doc.value();
        edited.properties[0] = kiva::oneLine(QString::fromUtf8(bytes.left(200)));
        roundTrip(edited, bytes);
    } else {
        FUZZ_CHECK(!doc.message().isEmpty(), hex(bytes));
    }
    roundTrip(kiva::kivaFromText(QString::fromUtf8(bytes)), bytes);
    return 0;
}
