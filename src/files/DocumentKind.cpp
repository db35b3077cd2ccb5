/*
 * Gathers the facts by which a file's document kind is chosen, and searches an ordered list of
 * kinds for the first match. A probe takes cheap facts at construction and keeps each costlier
 * read after the first request. The lookups lend pointers that the list still owns.
 */
#include "files/DocumentKind.h"

#include "files/DocumentRead.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

FileProbe::FileProbe(const QString& p, bool keepTables, bool ini)
    : path(p), keepTextTables(keepTables), iniTables(ini) {
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    // Only the last suffix counts: "A.tar.GZ" gives ".gz".
    ext = suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix.toLower();
    if (info.isFile()) size = info.size();
}

const QByteArray& FileProbe::head() const {
    if (!head_) {
        QFile file(path);
        // A folder or missing file keeps size -1 and is not opened; the empty result is kept too,
        // so a failed read is not retried.
        head_ = size >= 0 && file.open(QIODevice::ReadOnly) ? file.read(kHeadBytes) : QByteArray();
    }
    return *head_;
}

const QString& FileProbe::hexReason() const {
    if (!hexReason_) hexReason_ = hexReasonFor(path);
    return *hexReason_;
}

Result<bool> DocumentKind::saveAs(DocumentFiles&, const QString&, const QString&, bool) {
    return Result<bool>::failure(QStringLiteral("This view cannot be saved under another name yet"));
}

void DocumentKinds::add(std::unique_ptr<DocumentKind> kind, const DocumentKind* before) {
    // A null or unknown `before` matches nothing, so find_if gives end() and the kind is appended.
    auto at =
        std::find_if(kinds_.begin(), kinds_.end(), [before](const auto& k) { return k.get() == before; });
    kinds_.insert(at, std::move(kind));
}

DocumentKind* DocumentKinds::kindFor(const FileProbe& file) const {
    for (const auto& kind : kinds_) {
        // A kind with a broad test must stand after narrower ones, or they are not reached.
        if (kind->takes(file)) return kind.get();
    }
    return nullptr;
}

DocumentKind* DocumentKinds::shown(const AppState& state) const {
    for (const auto& kind : kinds_) {
        if (kind->isShown(state)) return kind.get();
    }
    return nullptr;
}

DocumentKind* DocumentKinds::named(const QString& name) const {
    for (const auto& kind : kinds_) {
        if (kind->name() == name) return kind.get();
    }
    return nullptr;
}

DocumentKind* DocumentKinds::kindForSavingTextAs(const QString& ext) const {
    for (const auto& kind : kinds_) {
        // The base class answers false, so only kinds that override makesFromText can match.
        if (kind->makesFromText(ext)) return kind.get();
    }
    return nullptr;
}
