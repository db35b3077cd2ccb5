#pragma once

#include "app/AppContext.h"
#include "files/DocumentKind.h"

class TextDocument;

// Plain text in the text editor: any file no other kind takes and the editor can
// hold. A large UTF-8 text is read straight into the editor off the window thread.
class TextKind : public DocumentKind {
public:
    TextKind(AppContext& app, TextDocument& text) : app_(app), text_(text) {}

    QString name() const override { return QStringLiteral("text"); }
    bool takes(const FileProbe& file) const override;
    Result<DocumentRead> read(const FileProbe& file) override;
    Status show(DocumentRead&& read) override;
    bool isShown(const AppState& state) const override;
    Result<bool> save(DocumentFiles& files, const SaveRequest& request) override;
    Result<bool> saveAs(DocumentFiles& files, const QString& target, const QString& ext,
                        bool overwrite) override;
    QString bareNameExtension() const override { return QStringLiteral(".txt"); }
    VersionCopyWay versionCopyWay() const override { return VersionCopyWay::EditorText; }

private:
    AppContext& app_;
    TextDocument& text_;
};
