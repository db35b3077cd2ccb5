#include "openpanel/FileQuickFind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <algorithm>
#include <cstring>

namespace quickfind {

Request parse(const QString& text, const QString& currentDir) {
    Request r;
    if (text.isEmpty() || text == kRestingText) return r;
    const qsizetype slash = text.lastIndexOf(u'/');
    const QString dirPart = text.left(slash + 1);
    const QString name = text.mid(slash + 1);
    QString dir = dirPart.isEmpty() ? currentDir : QDir(currentDir).absoluteFilePath(dirPart);
    if (dir.isEmpty()) return r;
    if (!dir.endsWith(u'/')) dir += u'/';
    r.directory = dir;
    if (name.isEmpty()) {
        r.mask = QStringLiteral("*.*");
    } else {
        const qsizetype dot = name.lastIndexOf(u'.');
        const QString ext = dot >= 0 ? name.mid(dot) : QStringLiteral(".*");
        QString stem = name.startsWith(u'.') ? QStringLiteral("*") : name.left(dot >= 0 ? dot : name.size());
        if (stem.isEmpty()) stem = QStringLiteral("*");
        // "**" would mean no more than "*".
        r.mask = (stem == u"*" ? stem : stem + u'*') + ext;
    }
    r.valid = true;
    return r;
}

namespace {
bool wildcard(QStringView name, QStringView mask) {
    // Backtracking over the last '*' only: linear enough for names and masks.
    qsizetype n = 0, m = 0, starM = -1, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() &&
            (mask[m] == u'?' || QChar::toLower(mask[m].unicode()) == QChar::toLower(name[n].unicode()))) {
            ++n, ++m;
        } else if (m < mask.size() && mask[m] == u'*') {
            starM = m++;
            starN = n;
        } else if (starM >= 0) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == u'*') ++m;
    return m == mask.size();
}
}  // namespace

bool matches(const QString& name, const QString& mask) {
    if (wildcard(name, mask)) return true;
    // As the masks were always read: "*.*" and "rep*.*" take names without a dot too.
    return mask.endsWith(QLatin1String(".*")) && !name.contains(u'.') &&
           wildcard(name, QStringView(mask).chopped(2));
}

namespace {
struct Entry {
    QString name;
    bool enter = false;  // a directory to search in
    dev_t device = 0;
    ino_t inode = 0;
};

bool lessWithoutCase(const Entry& a, const Entry& b) {
    const int c = a.name.compare(b.name, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a.name < b.name;
}

QList<Entry> readEntries(const QString& dir) {
    QList<Entry> out;
    DIR* d = ::opendir(QFile::encodeName(dir).constData());
    if (!d) return out;  // a directory that cannot be read has nothing to find
    const int fd = ::dirfd(d);
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        Entry entry;
        entry.name = QFile::decodeName(e->d_name);
        // Only a real directory is entered, and never a hidden one; a link is not
        // followed (lstat), as a junction was not.
        if (e->d_name[0] != '.' && (e->d_type == DT_DIR || e->d_type == DT_UNKNOWN)) {
            struct stat st {};
            if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
                entry.enter = true;
                entry.device = st.st_dev;
                entry.inode = st.st_ino;
            }
        }
        out.append(entry);
    }
    ::closedir(d);
    std::sort(out.begin(), out.end(), lessWithoutCase);
    return out;
}

struct Walker {
    const Request& request;
    const std::function<void(const Hit&)>& found;
    const std::function<bool()>& stop;
    QSet<QPair<quint64, quint64>> seen;  // a bind mount may show a directory inside itself

    bool walkDir(const QString& dir) {
        const QList<Entry> entries = readEntries(dir);
        for (const Entry& e : entries) {
            if (stop()) return false;
            if (matches(e.name, request.mask)) found(Hit{dir, e.name});
        }
        for (const Entry& e : entries) {
            if (!e.enter) continue;
            if (stop()) return false;
            const QPair<quint64, quint64> id(quint64(e.device), quint64(e.inode));
            if (seen.contains(id)) continue;
            seen.insert(id);
            if (!walkDir(dir + e.name + u'/')) return false;
        }
        return true;
    }
};
}  // namespace

void walk(const Request& request, const std::function<void(const Hit&)>& found,
          const std::function<bool()>& stop) {
    if (!request.valid) return;
    Walker w{request, found, stop, {}};
    struct stat st {};
    if (::stat(QFile::encodeName(request.directory).constData(), &st) == 0)
        w.seen.insert(QPair<quint64, quint64>(quint64(st.st_dev), quint64(st.st_ino)));
    w.walkDir(request.directory);
}

}  // namespace quickfind

// What the worker thread and the window share for one search.
struct FileQuickFinder::Run {
    std::atomic<bool> stopped{false};
    std::atomic<bool> done{false};
    QMutex mutex;
    QList<quickfind::Hit> pending;  // found, not yet handed over
};

FileQuickFinder::FileQuickFinder(QObject* parent) : QObject(parent) {
    // Hits are handed over a batch at a time: a list filled one name per event
    // would keep the window busier than the search.
    drainTimer_.setInterval(50);
    connect(&drainTimer_, &QTimer::timeout, this, &FileQuickFinder::drain);
}

FileQuickFinder::~FileQuickFinder() {
    stop();
}

void FileQuickFinder::start(const quickfind::Request& request) {
    stop();
    count_ = 0;
    if (!request.valid) return;
    auto run = std::make_shared<Run>();
    run_ = run;
    running_ = true;
    // The thread holds only the shared run: when the finder goes first, the thread
    // sees the stop, ends, and cleans up after itself.
    QThread* worker = QThread::create([run, request] {
        quickfind::walk(
            request,
            [&run](const quickfind::Hit& hit) {
                const QMutexLocker lock(&run->mutex);
                run->pending.append(hit);
            },
            [&run] { return run->stopped.load(); });
        run->done = true;
    });
    connect(worker, &QThread::finished, this, [this, run] {
        if (run != run_) return;  // an older search, stopped since
        drain();
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
    drainTimer_.start();
}

void FileQuickFinder::stop() {
    if (run_) run_->stopped = true;
    run_.reset();
    running_ = false;
    drainTimer_.stop();
}

void FileQuickFinder::drain() {
    if (!run_) return;
    const std::shared_ptr<Run> run = run_;
    // Done is read first: every hit of a finished walk is then in `pending`.
    const bool done = run->done;
    QList<quickfind::Hit> hits;
    {
        const QMutexLocker lock(&run->mutex);
        hits.swap(run->pending);
    }
    count_ += int(hits.size());
    if (!hits.isEmpty()) emit found(hits);
    // A receiver of `found` may have started another search meanwhile.
    if (!done || run != run_) return;
    running_ = false;
    drainTimer_.stop();
    run_.reset();
    emit finished(count_);
}
