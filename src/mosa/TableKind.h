#pragma once

#include "app/AppContext.h"
#include "files/DocumentKind.h"

class TablePage;
class TextDocument;

// The program's own tables (.mosa), drawn as a page. The table's text is kept for
// the text editor too, decoded only when it is shown there.
class TableKind : public DocumentKind {
public:
    TableKind(AppContext& app, TextDocument& text, TablePage& table)
        : app_(app), text_(text), table_(table) {}

    QString name() const override { return QStringLiteral("table"); }
    bool takes(const FileProbe& file) const override { return file.ext == u".mosa"; }
    Result<DocumentRead> read(const FileProbe& file) override;
    Status show(DocumentRead&& read) override;
    bool isShown(const AppState& state) const override;
    Result<bool> save(DocumentFiles& files, const SaveRequest& request) override;
    Result<bool> saveAs(DocumentFiles& files, const QString& target, const QString& ext,
                        bool overwrite) override;
    VersionCopyWay versionCopyWay() const override { return VersionCopyWay::TablePage; }

    // The page becomes the view, holding a table (a .mosa or an INI table).
    static void showTablePage(AppContext& app);
    // "Save as" of whatever the page holds: a table, an INI table, or its picture.
    static Result<bool> saveTablePageAs(TablePage& table, DocumentFiles& files, const QString& target,
                                        const QString& ext);

private:
    AppContext& app_;
    TextDocument& text_;
    TablePage& table_;
};
