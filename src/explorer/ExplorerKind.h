#pragma once

#include "app/AppContext.h"
#include "explorer/ExplorerListing.h"
#include "files/DocumentKind.h"
#include "mosa/MosaFile.h"

class TablePage;
class TextDocument;

// How the explorer lists: which entries, whether pictures get previews.
struct ExplorerSettings {
    ListingFilter filter{true, true};  // hidden and read-only files are listed at start
    bool showThumbnails = true;
};

// A folder, listed on a table page made from the template _explorer.mosa in the
// program directory. The page is a view, not a document: it has nothing to save
// and no version copies.
class ExplorerKind : public DocumentKind {
public:
    ExplorerKind(AppContext& app, TextDocument& text, TablePage& table, const ExplorerSettings& settings)
        : app_(app), text_(text), table_(table), settings_(settings) {}

    static QString templatePath(const QString& programDir);

    QString name() const override { return QStringLiteral("explorer"); }
    bool takes(const FileProbe& file) const override;
    Result<DocumentRead> read(const FileProbe& file) override;
    Status show(DocumentRead&& read) override;
    void opened(AppState& state) override;
    bool isShown(const AppState& state) const override;
    Result<bool> save(DocumentFiles& files, const SaveRequest& request) override;
    Result<bool> saveAs(DocumentFiles& files, const QString& target, const QString& ext,
                        bool overwrite) override;

private:
    // The page every listing is written on, read afresh for each; a page that
    // cannot be read gives a plain one and says why in `notice`.
    mosafile::Loaded OpenExplorerTemplate(QString* notice) const;

    AppContext& app_;
    TextDocument& text_;
    TablePage& table_;
    const ExplorerSettings& settings_;
};
