#include "app/Convert.h"

#include "core/ProfileFile.h"
#include "mosa/MosaFile.h"

#include <QDate>
#include <QFileInfo>

FunctionTexts readFunctionTexts(const ProfileFile& options) {
    FunctionTexts texts;
    const QString maker = QStringLiteral("Maker");
    texts.email = options.readString(maker, QStringLiteral("Mail"), QStringLiteral("quillbox@example.org"));
    texts.webPage = options.readString(maker, QStringLiteral("WebPage"), QStringLiteral("https://example.org/quillbox"));
    return texts;
}

int runConversion(const QString& input, const QString& output, const FunctionTexts& texts, QString* error) {
    const QString inExt = QFileInfo(input).suffix().toLower();
    const QString outExt = QFileInfo(output).suffix().toLower();
    if (inExt != u"mosa" || outExt != u"mosa") {
        *error = QStringLiteral("%1: cannot convert a .%2 file to .%3 (supported: .mosa to .mosa)")
                     .arg(input, inExt, outExt);
        return 2;
    }
    QString functionError;
    Result<mosafile::Loaded> loaded = OpenMosaFile(input, texts, &functionError);
    if (!loaded) {
        *error = loaded.message();
        return 1;
    }
    if (!functionError.isEmpty()) {
        // The document itself is whole; only a computed value could not be made.
        *error = QStringLiteral("%1: %2").arg(input, functionError);
    }
    if (Status s = SaveMosaFile(loaded->document, output, QDate::currentDate(), loaded->encoding); !s) {
        *error = s.message();
        return 1;
    }
    return 0;
}
