/*
 * Opens a zip archive over bytes in memory with libzip and unpacks single entries on request. open
 * builds an index from normalized name to entry number, and contains and read go through the same
 * key, so spelling differences that key removes cannot make them disagree. read checks the limit
 * twice, against the declared size before unpacking and against the bytes that really arrive.
 * Failures come back as text built from libzip's error, copied before the error object or file is
 * released.
 */
#include "sheets/ZipEntries.h"

#include "core/FileRead.h"
#include "core/MessageText.h"

#include <zip.h>

#include <algorithm>

namespace {

constexpr qint64 kReadChunkBytes = 64 * 1024;

QString zipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString entryText(const QString& name) {
    return QStringLiteral("the entry \"%1\"").arg(escapedForMessage(name));
}

}  // namespace

// Closes the archive without writing anything back and frees the source it took over.
void ZipEntries::Discard::operator()(zip* archive) const {
    zip_discard(archive);
}

QString ZipEntries::key(const QString& name) {
    QString k = name.toLower();
    k.replace(u'\\', u'/');
    while (k.startsWith(u'/')) k.remove(0, 1);
    return k;
}

Result<ZipEntries> ZipEntries::open(QByteArray bytes) {
    ZipEntries entries;
    entries.bytes_ = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. The source points straight into bytes_, so those
    // bytes must outlive the archive; moving the object keeps them in place.
    zip_source_t* source =
        zip_source_buffer_create(entries.bytes_.constData(), quint64(entries.bytes_.size()), 0, &error);
    if (source == nullptr) {
        const QString why = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return Result<ZipEntries>::failure(QStringLiteral("the zip archive cannot be read (%1)").arg(why));
    }
    zip* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive == nullptr) {
        const int code = zip_error_code_zip(&error);
        zip_error_fini(&error);
        // A failed open leaves the source with the caller; after a successful one it belongs to
        // the archive.
        zip_source_free(source);
        if (code == ZIP_ER_NOZIP) {
            return Result<ZipEntries>::failure(
                QStringLiteral("it is not a zip archive, or the archive is cut short"));
        }
        return Result<ZipEntries>::failure(
            QStringLiteral("the zip archive is damaged (%1)").arg(zipErrorText(code)));
    }
    zip_error_fini(&error);
    entries.archive_.reset(archive);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive, quint64(i), ZIP_FL_ENC_GUESS);
        // Of two entries whose names give the same key, the later one replaces the earlier.
        if (name != nullptr) entries.entries_.insert(key(QString::fromUtf8(name)), quint64(i));
    }
    return entries;
}

bool ZipEntries::contains(const QString& name) const {
    return entries_.contains(key(name));
}

Result<QByteArray> ZipEntries::read(const QString& name, qint64 maxBytes) const {
    const auto found = entries_.constFind(key(name));
    if (found == entries_.cend()) {
        return Result<QByteArray>::failure(QStringLiteral("the zip archive has no %1").arg(name));
    }
    const QString tooLarge =
        QStringLiteral("%1 unpacks to more than %2").arg(entryText(name), byteCountText(maxBytes));
    zip_stat_t stat;
    zip_stat_init(&stat);
    qint64 declared = 0;
    // The size is optional in the answer; without it `declared` stays 0 and only the loop below
    // enforces the limit.
    if (zip_stat_index(archive_.get(), *found, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
        if (stat.size > quint64(maxBytes)) return Result<QByteArray>::failure(tooLarge);
        declared = qint64(stat.size);
    }
    zip_file_t* file = zip_fopen_index(archive_.get(), *found, 0);
    if (file == nullptr) {
        const int code = zip_error_code_zip(zip_get_error(archive_.get()));
        if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD) {
            return Result<QByteArray>::failure(
                QStringLiteral("%1 is protected by a password").arg(entryText(name)));
        }
        return Result<QByteArray>::failure(
            QStringLiteral("%1 cannot be unpacked (%2)").arg(entryText(name), zipErrorText(code)));
    }
    // The declared size only sizes the first buffer: the count that matters is the one read.
    QByteArray data;
    data.reserve(std::min(declared, maxBytes));
    char chunk[kReadChunkBytes];
    for (;;) {
        const zip_int64_t got = zip_fread(file, chunk, sizeof chunk);
        if (got < 0) {
            const QString why = QString::fromUtf8(zip_file_strerror(file));
            zip_fclose(file);
            return Result<QByteArray>::failure(
                QStringLiteral("%1 cannot be unpacked (%2)").arg(entryText(name), why));
        }
        if (got == 0) break;
        // Checked before appending, so `data` never grows past the limit; an entry of exactly
        // maxBytes is accepted.
        if (data.size() + got > maxBytes) {
            zip_fclose(file);
            return Result<QByteArray>::failure(tooLarge);
        }
        data.append(chunk, qsizetype(got));
    }
    zip_fclose(file);
    return data;
}
