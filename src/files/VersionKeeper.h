#pragma once

#include "app/AppContext.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

class TablePage;
class TextDocument;

// "Back to past": copies of the open document into the version store, once a
// minute after the first half second, written in the background.
class DocumentKind;

class VersionKeeper : public QObject {
    Q_OBJECT
public:
    // `overlay` while "Use folder X for version copies?" is up.
    static inline const QString kStoreQuestion = QStringLiteral("usestore");

    VersionKeeper(AppContext& app, TextDocument& text, TablePage& table, QObject* parent = nullptr);
    ~VersionKeeper() override;

    // Which kind the document on screen is, and so how its copy is made; without
    // it the keeper copies nothing.
    void setShownKind(std::function<const DocumentKind*()> shownKind) { shownKind_ = std::move(shownKind); }
    void startVersionTimer();
    QTimer& versionTimer() { return versionTimer_; }
    void WriteVersion();
    // A new document without a file was numbered `n`: the next copy of a document
    // without a file counts on from there.
    void setUntitledCount(int n) { untitledCount_ = n; }
    // Waits until every copy the timer started is on disk.
    void waitForVersionWrites() { versionPool_.waitForDone(); }
    // The answer to "use this folder for copies?": Yes marks it as the store and
    // writes the copy that waited; No keeps copies off for this run.
    void answerStoreQuestion(bool use);

signals:
    // The store is a folder this program did not make and that holds files: no
    // copy is written until the user agrees to use it.
    void storeQuestionRequested(const QString& dir);

private:
    // False while the store is somebody's folder the user has not agreed to use;
    // asks once, when no other question is up.
    bool storeInUse(const QString& store);
    void setCurrentFileNameForCopy(bool table);
    void writeTableCopy(const QString& store, const QDateTime& now, const QString& original,
                        const std::function<void(const Result<QString>&)>& report);
    void versionCopyWritten(bool ok, const QString& reason);

    AppContext& app_;
    TextDocument& text_;
    TablePage& table_;
    QTimer versionTimer_;
    QThreadPool versionPool_;  // one thread: copies are written one after another
    bool firstVersionRun_ = true;
    QString storeAsked_;    // the folder the question is up for
    QString storeRefused_;  // the folder the user did not give: no copies this run
    int untitledCount_ = 0;
    // The copy last handed to the writer, of a text and of a table: which document
    // at which change count.
    struct CopyMark {
        QString document;
        quint64 generation = 0;
        bool valid = false;
    } lastTextCopy_, lastTableGeneration_, lastOwnCopy_;
    std::function<const DocumentKind*()> shownKind_;
    // Set by the writer when a copy could not be written, read at the next tick.
    std::shared_ptr<std::atomic<bool>> copyFailed_ = std::make_shared<std::atomic<bool>>(false);
    bool versionFailing_ = false;  // a failure is on screen; cleared by the next good copy
    // The last table copy written: which document and its bytes. Only the writer's
    // one thread reads or sets it; the window thread just hands the pointer on.
    struct TableCopyMark {
        QString document;
        QByteArray bytes;
    };
    std::shared_ptr<TableCopyMark> lastTableCopy_ = std::make_shared<TableCopyMark>();
};
