#pragma once

#include "app/AppContext.h"
#include "files/DocumentKind.h"

class TablePage;
class TextDocument;
class TextKind;

// INI and INF files shown as a table while the INI editor is on. A file the INI
// reader cannot take whole opens as text, with a message, so nothing of it is lost.
class IniTableKind : public DocumentKind {
public:
    IniTableKind(AppContext& app, TextDocument& text, TablePage& table, TextKind& asText)
        : app_(app), text_(text), table_(table), asText_(asText) {}

    QString name() const override { return QStringLiteral("ini"); }
    bool takes(const FileProbe& file) const override;
    Result<DocumentRead> read(const FileProbe& file) override;
    Status show(DocumentRead&& read) override;
    bool isShown(const AppState& state) const override;
    Result<bool> save(DocumentFiles& files, const SaveRequest& request) override;
    Result<bool> saveAs(DocumentFiles& files, const QString& target, const QString& ext,
                        bool overwrite) override;
    VersionCopyWay versionCopyWay() const override { return VersionCopyWay::IniTable; }

    // Writes the INI table on the page to `path`; its lines become the file's.
    // `switchedToUtf8` says whether the write had to turn the file into UTF-8.
    static Result<WriteOutcome> writeIniTable(TablePage& table, const QString& path,
                                              const WriteOptions& options, bool* switchedToUtf8);

private:
    AppContext& app_;
    TextDocument& text_;
    TablePage& table_;
    TextKind& asText_;
};
