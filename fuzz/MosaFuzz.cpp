// Feeds arbitrary bytes to the table loader, the function readers and the saver.
// A loaded document saved twice must give the same bytes: what the program writes
// reads back as it was written.
#include "mosa/CellFunctions.h"
#include "mosa/MosaFile.h"

#include <QDate>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const FunctionTexts texts{QStringLiteral("A"), QStringLiteral("m@x"), QStringLiteral("w"), QStringLiteral("C")};

    MosaDocument scratch;
    (void)scratch.resize(6, 6);
    (void)ReadEditorFormula(scratch, QString::fromUtf8(bytes), texts);
    scratch.setFunctionText({2, 2}, QString::fromUtf8(bytes));
    (void)ReadCellFunction(scratch, {2, 2}, texts);

    Result<mosafile::Loaded> loaded = LoadMosa(bytes, QStringLiteral("fuzz.mosa"));
    if (!loaded) return 0;
    MosaDocument& doc = loaded->document;
    (void)ReadFunctions(doc, texts);
    ApplyDataTypes(doc);
    doc.layOut(800, 600);
    doc.CountPages();
    const QDate date(2026, 1, 1);
    const QByteArray first = SaveMosa(doc, date, loaded->encoding);
    Result<mosafile::Loaded> again = LoadMosa(first, QStringLiteral("again.mosa"));
    if (!again) std::abort();
    const QByteArray second = SaveMosa(again->document, date, again->encoding);
    if (second != first) std::abort();
    (void)SaveMosaFromGrid(doc);
    return 0;
}
