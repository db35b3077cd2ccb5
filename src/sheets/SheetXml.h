#pragma once

#include <QString>
#include <QXmlStreamReader>

// The XML parts of .xlsx and .ods archives, read with QXmlStreamReader.
namespace sheetxml {

// Why a part could not be read: "the part content.xml is not well-formed XML (line 3: ...)".
QString errorText(const QString& part, const QXmlStreamReader& reader);

// The value of the attribute with this local name in any namespace but none ("r:id").
QString namespacedAttribute(const QXmlStreamReader& reader, QStringView localName);

}  // namespace sheetxml
