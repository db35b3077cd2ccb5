/*
 * Decides whether a link target or a local file may go to the desktop's opener, and returns the
 * URL to open or a message with the reason for refusal. Web and mail addresses are judged by their
 * form alone. Everything else is reduced to a local path and must pass the file check, which looks
 * at existence, permissions and then the MIME type by name and by content. A file has to clear two
 * tests: none of its guessed types runs something, and its main type is a known kind of document.
 */
#include "core/SystemOpen.h"

#include "core/MessageText.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>

namespace {

// Types that run something when opened: programs, libraries, launchers, scripts
// and packages. Most script types also inherit application/x-executable.
const char* const kRunnable[] = {
    "application/x-executable",
    "application/x-sharedlib",
    "application/x-pie-executable",
    "application/x-desktop",
    "application/x-shellscript",
    "application/x-ms-dos-executable",
    "application/x-msdownload",
    "application/vnd.microsoft.portable-executable",
    "application/x-msi",
    "application/x-ms-shortcut",
    "application/x-bat",
    "application/x-java-archive",
    "application/x-java-jnlp-file",
    "application/ecmascript",
    "application/javascript",
    "text/javascript",
    "application/x-php",
    "application/x-perl",
    "text/x-python",
    "application/x-ruby",
    "application/vnd.flatpak.ref",
    "application/vnd.flatpak.repo",
    "application/vnd.flatpak",
    "application/x-iso9660-appimage",
    "application/vnd.appimage",
    "application/vnd.debian.binary-package",
    "application/x-rpm",
    "application/x-redhat-package-manager",
};

// Documents the desktop shows in a viewer or an editor.
const char* const kDocuments[] = {
    "text/plain",
    "application/pdf",
    "application/postscript",
    "application/xhtml+xml",
    "application/xml",
    "application/rtf",
    "application/epub+zip",
    "application/msword",
    "application/vnd.ms-excel",
    "application/vnd.ms-powerpoint",
};
// Families matched by the start of the type name, such as "image/png", since their members need
// not share a parent type that inheritsAny could find.
const char* const kDocumentPrefixes[] = {
    "image/",
    "audio/",
    "video/",
    "application/vnd.oasis.opendocument.",
    "application/vnd.openxmlformats-officedocument.",
};

// `inherits` holds for the type itself and for its ancestors, so listing a parent covers its
// descendants: "text/plain" also admits "text/html".
bool inheritsAny(const QMimeType& type, const auto& names) {
    for (const char* name : names) {
        if (type.inherits(QString::fromLatin1(name))) return true;
    }
    return false;
}

bool runsSomething(const QMimeType& type) {
    return type.isValid() && inheritsAny(type, kRunnable);
}

// Not sufficient alone: a shell script's type descends from text/plain too and would count as a
// document here. The caller must rule out runnable types as well.
bool isDocument(const QMimeType& type) {
    if (inheritsAny(type, kDocuments)) return true;
    for (const char* prefix : kDocumentPrefixes) {
        if (type.name().startsWith(QLatin1String(prefix))) return true;
    }
    return false;
}

// The two-argument `arg` fills both places in one pass, so a "%2" inside the file name is not
// mistaken for the place of the reason.
Status refused(const QString& path, const QString& why) {
    return Status::failure(QStringLiteral("\"%1\" is not opened: %2").arg(escapedForMessage(path), why));
}

}  // namespace

Status checkDocumentForSystemOpen(const QString& path) {
    const QFileInfo link(path);
    // `exists` follows symbolic links, so a link whose target is gone is reported as missing.
    if (!link.exists()) {
        return Status::failure(QStringLiteral("The file \"%1\" does not exist").arg(escapedForMessage(path)));
    }
    // A symbolic link opens what it points at; both names are judged.
    const QFileInfo file(link.canonicalFilePath());
    if (!file.isFile()) return refused(path, QStringLiteral("it is not a document file"));
    constexpr QFile::Permissions kExecute =
        QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther | QFileDevice::ExeUser;
    // One execute bit is enough to refuse, whether it belongs to the owner, the group or others.
    if (file.permissions() & kExecute) return refused(path, QStringLiteral("it is marked executable"));

    const QMimeDatabase db;
    const QMimeType byBoth = db.mimeTypeForFile(file);
    // The combined guess may settle on the name or on the content and hide a disagreement between
    // them, so each is also asked separately. The last entry takes the link's own name: a link
    // "a.desktop" to "notes.txt" is refused for its name even though the target is plain text.
    const QMimeType guesses[] = {byBoth, db.mimeTypeForFile(file, QMimeDatabase::MatchContent),
                                 db.mimeTypeForFile(file.fileName(), QMimeDatabase::MatchExtension),
                                 db.mimeTypeForFile(link.fileName(), QMimeDatabase::MatchExtension)};
    for (const QMimeType& type : guesses) {
        if (runsSomething(type)) {
            return refused(path, QStringLiteral("it is a program, script or launcher (%1)").arg(type.name()));
        }
    }
    // Only the combined guess counts here. A type on neither list, such as an unknown binary
    // format, is refused too.
    if (!isDocument(byBoth)) {
        return refused(path,
                       QStringLiteral("only pages, pictures, sound, video, PDF, office and text documents "
                                      "are handed to the system (this is %1)")
                           .arg(byBoth.name()));
    }
    return Status::success();
}

Result<QUrl> systemOpenTarget(const QString& target, const QString& baseDir) {
    const QString t = target.trimmed();
    if (t.isEmpty()) return Result<QUrl>::failure(QStringLiteral("The link names nothing to open"));
    // At least two characters must precede the colon, so "C:\a.txt" has no scheme and is handled
    // as a path. A file name such as "notes:1.txt" does match, and is refused below as an unknown
    // scheme.
    static const QRegularExpression kScheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QString scheme = kScheme.match(t).captured(1).toLower();

    QString path;
    if (scheme == u"http" || scheme == u"https" || scheme == u"mailto") {
        const QUrl url(t, QUrl::StrictMode);
        const bool web = scheme != u"mailto";
        if (!url.isValid() || (web && url.host().isEmpty()) || (!web && url.path().isEmpty())) {
            return Result<QUrl>::failure(
                QStringLiteral("\"%1\" is not a valid address").arg(escapedForMessage(t)));
        }
        return url;
    }
    if (scheme == u"file") {
        const QUrl url(t);
        if (!url.isLocalFile() || !url.host().isEmpty()) {
            return Result<QUrl>::failure(
                QStringLiteral("\"%1\" is not a local file").arg(escapedForMessage(t)));
        }
        path = url.toLocalFile();
    } else if (!scheme.isEmpty()) {
        // Other schemes hand the address to whatever handles them, which may run it.
        return Result<QUrl>::failure(
            QStringLiteral("\"%1\" is not opened: only http, https and mailto addresses and documents are")
                .arg(escapedForMessage(t)));
    } else {
        path = t;
        path.replace(u'\\', u'/');
        // The two parts are simply joined, which is why `baseDir` must end with "/".
        if (!QFileInfo(path).isAbsolute()) path = baseDir + path;
    }
    if (Status s = checkDocumentForSystemOpen(path); !s) return s;
    // The path is made absolute without resolving links, so the opener receives the link's own
    // name. That is why the check above judges this name as well as the target's.
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}
