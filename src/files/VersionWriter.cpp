// The version timer, its copies and the version list.
#include "app/Shell.h"
#include "core/AtomicWrite.h"
#include "files/VersionStore.h"
#include "mosa/MosaFile.h"

#include <QDate>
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
            QThreadPool::globalInstance()->start([path, content, format, report] {
                report(writeFileAtomically(path, encodeTextDocument(content, format).bytes));
            });
            lastCopyOf_ = state.currentFile;
            lastCopyText_ = content;
        }
    } else if (table || (untitled && state.docKind == words::kMosa && state.mosaOpen == u"1")) {
        // The table is written as a save writes it, with today's date, without
        // touching the document's own properties.
        const QString date = mosa.DocumentProperties[MosaDocument::DateChanged];
        const QByteArray bytes = SaveMosa(mosa, QDate::currentDate(), mosaEncoding);
        mosa.DocumentProperties[MosaDocument::DateChanged] = date;
        if (!(lastCopyOf_ == state.currentFile && lastCopyBytes_ == bytes)) {
            if (untitled) setCurrentFileNameForCopy(true);
            const QString path = QDir(store).filePath(versionstore::copyName(now, state.currentFileName));
            QThreadPool::globalInstance()->start([path, bytes, report] { report(writeFileAtomically(path, bytes)); });
            lastCopyOf_ = state.currentFile;
            lastCopyBytes_ = bytes;
        }
    }

    if (firstVersionRun_) {
        firstVersionRun_ = false;
        QThreadPool::globalInstance()->start([store] { versionstore::cutBack(store); });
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
