#include "files/VersionKeeper.h"

#include "app/Settings.h"
#include "core/AtomicWrite.h"
#include "core/FileRead.h"
#include "core/OwnFileText.h"
#include "files/DocumentKind.h"
#include "files/DocumentRead.h"
#include "files/FileTypes.h"
#include "files/VersionStore.h"
#include "mosa/MosaFile.h"
#include "mosa/TablePage.h"
#include "textmode/TextDocument.h"

#include <QDate>
#include <QFileInfo>
#include <QPointer>

#include <utility>

namespace {
constexpr int kFirstTickMs = 500;
constexpr int kTickMs = 60000;
}  // namespace

VersionKeeper::VersionKeeper(AppContext& app, TextDocument& text, TablePage& table, QObject* parent)
    : QObject(parent), app_(app), text_(text), table_(table) {
    versionPool_.setMaxThreadCount(1);
    connect(&versionTimer_, &QTimer::timeout, this, [this] {
        versionTimer_.setInterval(kTickMs);
        WriteVersion();
    });
}

VersionKeeper::~VersionKeeper() {
    versionPool_.waitForDone();
}

void VersionKeeper::startVersionTimer() {
    if (!versionTimer_.isActive()) versionTimer_.start(kFirstTickMs);
}

void VersionKeeper::WriteVersion() {
    const AppState& state = app_.state();
    // While the version list is up the page holds the list, not the document: no
    // copy is made of it; nor of a copy opened from the store.
    if (state.statusWord == words::kBackToPast || state.versionStoreDir.isEmpty() || app_.showsVersionCopy())
        return;
    // While a long job shows its progress the text may be half changed: the copy
    // waits for the next tick.
    if (app_.status().gaugeVisible) return;
    const QString store = state.versionStoreDir;
    if (!storeInUse(store)) return;
    const QDateTime now = QDateTime::currentDateTime();
    // The kind of the document says what its copy is.
    const DocumentKind* kind = shownKind_ ? shownKind_() : nullptr;
    const VersionCopyWay way = kind ? kind->versionCopyWay() : VersionCopyWay::None;
    const bool textKind = way == VersionCopyWay::EditorText;
    const bool tableKind = way == VersionCopyWay::TablePage || way == VersionCopyWay::IniTable;
    const bool text = textKind && state.currentExt != u".mosa";
    const bool table = way == VersionCopyWay::TablePage && state.currentExt == u".mosa" &&
                       state.statusWord != u"viewfile - options user";
    const bool untitled = state.currentFile.isEmpty();
    const bool iniTable = way == VersionCopyWay::IniTable && !untitled;
    // A copy that failed is written again at the next tick, changed or not.
    if (copyFailed_->exchange(false))
        lastTextCopy_.valid = lastTableGeneration_.valid = lastOwnCopy_.valid = false;
    QPointer<VersionKeeper> self(this);
    auto failed = copyFailed_;
    auto report = [self, failed](const Result<QString>& written) {
        if (!written) failed->store(true);
        QMetaObject::invokeMethod(
            self,
            [self, ok = written.ok(), reason = written.message()] {
                if (self) self->versionCopyWritten(ok, reason);
            },
            Qt::QueuedConnection);
    };
    const QString original = untitled ? QString() : state.currentFile;

    if (way == VersionCopyWay::OwnBytes) {
        // A kind with bytes of its own (a Kiva document: its text and properties as
        // the file a save writes); an unchanged document is not copied again.
        const QByteArray bytes = kind->versionCopyBytes();
        const quint64 hash = qHash(bytes);
        const bool unchanged = lastOwnCopy_.valid && lastOwnCopy_.document == state.currentFile &&
                               lastOwnCopy_.generation == hash;
        if (!bytes.isNull() && !unchanged && !untitled) {
            const QString name = state.currentFileName;
            versionPool_.start([store, now, name, bytes, original, report] {
                report(versionstore::writeCopy(store, now, name, bytes, original));
            });
            lastOwnCopy_ = {state.currentFile, hash, true};
        }
    } else if ((text || (untitled && textKind)) && text_.hasEditor()) {
        // The edit count tells whether anything changed since the last copy: an
        // unchanged document is neither converted nor compared.
        const bool unchanged = lastTextCopy_.valid && lastTextCopy_.document == state.currentFile &&
                               lastTextCopy_.generation == text_.editGeneration();
        if (!unchanged) {
            if (untitled) setCurrentFileNameForCopy(false);
            const QString name = state.currentFileName;
            if (const QString source = text_.unchangedSource(); !source.isEmpty() && source == original) {
                // Unchanged since it was read from the file it is still named by,
                // and so is that file: the copy is the file itself, read by the
                // writer; the window takes nothing.
                versionPool_.start([store, now, name, source, original, report] {
                    report(versionstore::writeCopyOfFile(store, now, name, source, kMaxTextFileBytes, original));
                });
            } else {
                // Only a copy of the control's bytes is taken here; converting them
                // to the document's encoding is the writer's work.
                const QByteArray content = text_.utf8();
                const TextFormat format = text_.textFormat;
                versionPool_.start([store, now, name, content, format, original, report] {
                    // UTF-8 goes as it is (no UTF-16 and encoded copies of a large text).
                    const bool asItIs = format.encoding == "UTF-8" && isValidUtf8(content);
                    const QByteArray bytes = asItIs ? (format.byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + content
                                                    : encodeTextDocument(QString::fromUtf8(content), format).bytes;
                    report(versionstore::writeCopy(store, now, name, bytes, original));
                });
            }
            lastTextCopy_ = {state.currentFile, text_.editGeneration(), true};
        }
    } else if (iniTable) {
        // An INI table is copied in INI form, as a save would write it.
        const bool unchanged = lastTableGeneration_.valid &&
                               lastTableGeneration_.document == state.currentFile &&
                               lastTableGeneration_.generation == table_.generation();
        if (!unchanged) {
            const QByteArray bytes = initable::encodeIni(table_.mosa, table_.iniSource).encoded.bytes;
            const QString name = state.currentFileName;
            versionPool_.start([store, now, name, bytes, original, report] {
                report(versionstore::writeCopy(store, now, name, bytes, original));
            });
            lastTableGeneration_ = {state.currentFile, table_.generation(), true};
        }
    } else if (table || (untitled && tableKind && state.mosaOpen == u"1")) {
        // As for a text, the table's change count says whether anything changed
        // since the last copy: an unchanged table is neither copied nor written out.
        const bool unchanged = lastTableGeneration_.valid &&
                               lastTableGeneration_.document == state.currentFile &&
                               lastTableGeneration_.generation == table_.generation();
        if (!unchanged) {
            if (untitled) setCurrentFileNameForCopy(true);
            writeTableCopy(store, now, original, report);
            lastTableGeneration_ = {state.currentFile, table_.generation(), true};
        }
    }

    if (firstVersionRun_) {
        firstVersionRun_ = false;
        // options.ini [Other] BackToPastLimitMB: the store's size limit; none or 0 for the default.
        const qint64 limitMB = app_.settings().options.readInteger(QStringLiteral("Other"),
                                                                   QStringLiteral("BackToPastLimitMB"), 0);
        versionPool_.start([store, limitMB] {
            versionstore::cutBack(
                store, limitMB > 0 ? limitMB * 1024 * 1024 : versionstore::defaultStoreLimit(store));
        });
    }
}

bool VersionKeeper::storeInUse(const QString& store) {
    // A missing store is made by the writer, and one that cannot be is reported
    // there, tick after tick.
    if (versionstore::isMarkedStore(store) || !QFileInfo(store).isDir()) return true;
    if (store == storeRefused_ || store == storeAsked_) return false;
    if (Result<bool> prepared = versionstore::prepareStore(store); !prepared || prepared.value()) return true;
    // Asked when nothing else is: another question put away by this one would
    // count as its Cancel. Until then no copy is written.
    AppState& state = app_.state();
    if (!state.overlay.isEmpty()) return false;
    storeAsked_ = store;
    state.overlay = kStoreQuestion;
    app_.refresh();
    emit storeQuestionRequested(store);
    return false;
}

void VersionKeeper::answerStoreQuestion(bool use) {
    const QString store = std::exchange(storeAsked_, QString());
    AppState& state = app_.state();
    if (state.overlay == kStoreQuestion) state.overlay.clear();
    if (store.isEmpty()) return;
    if (use) {
        if (Status adopted = versionstore::adoptStore(store); !adopted) {
            storeRefused_ = store;
            app_.showMessage(QStringLiteral("Back to past: ") + adopted.message());
            return;
        }
        storeRefused_.clear();
        if (store == state.versionStoreDir) WriteVersion();
        return;
    }
    storeRefused_ = store;
    app_.setStatusText(QStringLiteral("Back to past is off for this run: ") + versionstore::foreignStoreMessage(store));
    app_.startStatusTimer();
}

void VersionKeeper::writeTableCopy(const QString& store, const QDateTime& now, const QString& original,
                                   const std::function<void(const Result<QString>&)>& report) {
    const QString name = app_.state().currentFileName;
    const QString document = app_.state().currentFile;
    auto last = lastTableCopy_;
    if (const QByteArray& file = table_.unchangedFileBytes(); !file.isNull()) {
        // The table is still as it was read: its copy is the file itself, with no
        // copy of the document taken and nothing written out again.
        versionPool_.start([file, store, now, name, original, document, last, report] {
            *last = {document, QByteArray()};
            const Result<QString> written = versionstore::writeCopy(store, now, name, file, original);
            report(written);
        });
        return;
    }
    // The table is written as a save writes it, with today's date, from a copy
    // taken now: the writing itself runs in the background, so a large table never
    // holds up the window. A table whose bytes are those of its last copy gets no
    // new copy; the comparison runs there too.
    auto snapshot = std::make_shared<MosaDocument>(table_.mosa);
    const OwnEncoding encoding = table_.mosaEncoding;
    versionPool_.start([snapshot, store, now, name, encoding, original, document, last, report] {
        const QByteArray bytes = SaveMosa(*snapshot, QDate::currentDate(), encoding);
        if (last->document != document) *last = {document, QByteArray()};
        if (bytes == last->bytes) return;
        const Result<QString> written = versionstore::writeCopy(store, now, name, bytes, original);
        // Only a copy that is on disk counts: a failed one is tried again.
        if (written) last->bytes = bytes;
        report(written);
    });
}

void VersionKeeper::versionCopyWritten(bool ok, const QString& reason) {
    if (ok) {
        versionFailing_ = false;
        return;
    }
    // The message stays up until the user dismisses it; the failures of the
    // following ticks (each tried again) do not pile up more of them.
    const QString text = QStringLiteral("Back to past: ") + reason;
    app_.status().status = text;
    app_.refresh();
    if (versionFailing_) return;
    versionFailing_ = true;
    app_.showMessage(text);
}

void VersionKeeper::setCurrentFileNameForCopy(bool table) {
    // A document without a file is numbered, one number per copy in this run.
    ++untitledCount_;
    app_.state().currentFileName =
        QString::number(untitledCount_) + (table ? QStringLiteral(".mosa") : QString());
}
