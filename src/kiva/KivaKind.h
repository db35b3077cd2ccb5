#pragma once

#include "app/AppContext.h"
#include "files/DocumentKind.h"
#include "kiva/KivaDocument.h"

class TextDocument;
class TextKind;

// Kiva documents (.kiva): a text in the text editor and its descriptive properties,
// stored together as a web page. A .kiva file that is not one opens as plain text,
// with a message, and is then saved as the text it is.
class KivaKind : public DocumentKind {
public:
    KivaKind(AppContext& app, TextDocument& text, TextKind& asText)
        : app_(app), text_(text), asText_(asText) {}

    QString name() const override { return QStringLiteral("kiva"); }
    bool takes(const FileProbe& file) const override { return file.ext == u".kiva"; }
    Result<DocumentRead> read(const FileProbe& file) override;
    Status show(DocumentRead&& read) override;
    bool isShown(const AppState& state) const override;
    Result<bool> save(DocumentFiles& files, const SaveRequest& request) override;
    Result<bool> saveAs(DocumentFiles& files, const QString& target, const QString& ext,
                        bool overwrite) override;
    bool makesFromText(const QString& ext) const override { return ext == u".kiva"; }
    // A name without an extension saves the text, as for any text.
    QString bareNameExtension() const override { return QStringLiteral(".txt"); }
    VersionCopyWay versionCopyWay() const override { return VersionCopyWay::OwnBytes; }
    QByteArray versionCopyBytes() const override;

    // The properties of the Kiva document on screen; null when none is.
    kiva::KivaProperties* properties();
    // The file-information window changed a property.
    void propertiesEdited();

private:
    // The document on screen as the file a save writes; the message says why not.
    Result<QByteArray> fileBytes(bool stamp) const;

    AppContext& app_;
    TextDocument& text_;
    TextKind& asText_;
    // The Kiva document on screen: its file and its properties. Empty while the
    // text on screen is not a Kiva document's.
    QString documentPath_;
    mutable kiva::KivaProperties properties_;
};
