/*
 * Words a failure of the XML reader for the user, and looks up attributes of the element the
 * reader stands on.
 */
#include "sheets/SheetXml.h"

#include "core/MessageText.h"

namespace sheetxml {

QString errorText(const QString& part, const QXmlStreamReader& reader) {
    const QString what = reader.error() == QXmlStreamReader::PrematureEndOfDocumentError
                             ? QStringLiteral("is cut short")
                             : QStringLiteral("is not well-formed XML");
    // The texts go in with a single arg call, so a "%1" inside a part name or an error text is not
    // taken for a placeholder.
    return QStringLiteral("the part %1 %2 (line %3: %4)")
        .arg(escapedForMessage(part), what, QString::number(reader.lineNumber()), reader.errorString());
}

// The prefix is not compared, since a document may choose its own; a plain "id" next to "r:id" is
// passed over, and the first match wins.
QString namespacedAttribute(const QXmlStreamReader& reader, QStringView localName) {
    const QXmlStreamAttributes attributes = reader.attributes();
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.name() == localName && !attribute.namespaceUri().isEmpty()) {
            return attribute.value().toString();
        }
    }
    return {};
}

}  // namespace sheetxml
