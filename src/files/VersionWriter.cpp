// The version timer, its copies and the version list.
#include "app/Shell.h"
#include "core/AtomicWrite.h"
#include "files/VersionStore.h"
#include "mosa/MosaFile.h"

#include <QDate>

#include <memory>
#include <QDir>
#include <QPointer>
#include <QThreadPool>

namespace {
constexpr int kFirstTickMs = 500;
constexpr int kTickMs = 60000;
}  // namespace

void Shell::startVersionTimer() {
    if (versionTimer_.isActive()) return;
    if (!versionTimer_.property("connected").toBool()) {
        versionTimer_.setProperty("connected", true);
        connect(&versionTimer_, &QTimer::timeout, this, [this] {
            versionTimer_.setInterval(kTickMs);
            WriteVersion();
        });
    }
    versionTimer_.start(kFirstTickMs);
}

void Shell::WriteVersion() {
    // While the version list is up the page holds the list, not the document: no
    // copy is made of it.
    if (state.statusWord == words::kBackToPast || state.versionStoreDir.isEmpty()) return;
    const QString store = state.versionStoreDir;
    const QDateTime now = QDateTime::currentDateTime();
    const bool text = state.docKind == words::kText && state.currentExt != u".mosa";
    const bool table = state.docKind == words::kMosa && state.currentExt == u".mosa" &&
                       state.statusWord != u"viewfile - options user";
    const bool untitled = state.currentFile.isEmpty();
    QPointer<Shell> self(this);
    auto report = [self](const Status& s) {
        if (s || !self) return;
        QMetaObject::invokeMethod(self, [self, message = s.message()] {
            if (self) self->setStatusText(QStringLiteral("Back to past: ") + message);
        }, Qt::QueuedConnection);
    };

    if ((text || (untitled && state.docKind == words::kText)) && textEditor_) {
        const QString content = textEditor_->documentText();
        // A document that has not changed since its last copy gets no new one.
        if (!(lastCopyOf_ == state.currentFile && lastCopyText_ == content && !lastCopyText_.isNull())) {
            if (untitled) setCurrentFileNameForCopy(false);
            const QString path = QDir(store).filePath(versionstore::copyName(now, state.currentFileName));
            const TextFormat format = textFormat;
            versionPool_.start([path, content, format, report] {
                report(writeFileAtomically(path, encodeTextDocument(content, format).bytes));
            });
            lastCopyOf_ = state.currentFile;
            lastCopyText_ = content;
        }
    } else if (table || (untitled && state.docKind == words::kMosa && state.mosaOpen == u"1")) {
        // The table is written as a save writes it, with today's date, from a copy
        // taken now: the writing itself runs in the background, so a large table
        // never holds up the window. An unchanged table (same bytes as its last
        // copy) gets no new copy; the comparison runs there too.
        auto snapshot = std::make_shared<MosaDocument>(mosa);
        if (untitled) setCurrentFileNameForCopy(true);
        const QString path = QDir(store).filePath(versionstore::copyName(now, state.currentFileName));
        const OwnEncoding encoding = mosaEncoding;
        const bool sameDocument = lastCopyOf_ == state.currentFile;
        lastCopyOf_ = state.currentFile;
        auto last = lastTableCopy_;
        if (!sameDocument) last->clear();
        versionPool_.start([snapshot, path, encoding, last, report] {
            const QByteArray bytes = SaveMosa(*snapshot, QDate::currentDate(), encoding);
            if (bytes == *last) return;
            *last = bytes;
            report(writeFileAtomically(path, bytes));
        });
    }

    if (firstVersionRun_) {
        firstVersionRun_ = false;
        versionPool_.start([store] { versionstore::cutBack(store); });
    }
}

void Shell::setCurrentFileNameForCopy(bool table) {
    // A document without a file is numbered, one number per copy in this run.
    ++untitledCount_;
    state.currentFileName = QString::number(untitledCount_) + (table ? QStringLiteral(".mosa") : QString());
}

Status Shell::ShowVersionList() {
    showTableMode();
    state.statusWord = words::kBackToPast;
    const QString store = state.versionStoreDir;
    mosa = versionstore::buildVersionList(store, versionstore::listCopies(store));
    (void)ReadFunctions(mosa, functionTexts);
    mosa.currentCell = {1, 1};
    currentCellMarker = true;
    view.pageArea = true;
    view.focus = QStringLiteral("page");
    emit pageChanged();
    emit changed();
    return Status::success();
}
