#pragma once

#include "app/AppContext.h"
#include "files/DocumentKind.h"

class HexDocument;
class TextDocument;

// Any file the text editor cannot hold whole or faithfully (binary, or larger
// than it takes), shown byte by byte.
class HexKind : public DocumentKind {
public:
    HexKind(AppContext& app, TextDocument& text, HexDocument& hex) : app_(app), text_(text), hex_(hex) {}

    QString name() const override { return QStringLiteral("hex"); }
    bool takes(const FileProbe& file) const override { return !file.hexReason().isEmpty(); }
    Result<DocumentRead> read(const FileProbe& file) override;
    Status show(DocumentRead&& read) override;
    bool isShown(const AppState& state) const override { return state.docKind == words::kHex; }
    Result<bool> save(DocumentFiles& files, const SaveRequest& request) override;
    Result<bool> saveAs(DocumentFiles& files, const QString& target, const QString& ext,
                        bool overwrite) override;
    // Hex data under a name without an extension is taken for a program.
    QString bareNameExtension() const override { return QStringLiteral(".exe"); }

private:
    AppContext& app_;
    TextDocument& text_;
    HexDocument& hex_;
};
