#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

// The quick find of files in the open-file panel: names under a directory tree
// that match a mask made from what was typed.
namespace quickfind {

inline const QString kRestingText = QStringLiteral("Quick find");

// Where to search and for what. `valid` is false when there is nothing to search
// for (an empty field, or its resting text).
struct Request {
    bool valid = false;
    QString directory;  // ends in '/'
    QString mask;
};

// Splits the typed text into a directory (the current one when it names none) and
// a mask: "rep" gives rep*.*, "rep.txt" rep*.txt, ".txt" *.txt, and a text ending
// in '/' every entry (*.*) of that directory's tree.
Request parse(const QString& text, const QString& currentDir);

// Wildcards without regard to case: '*' any run of characters, '?' one. A mask
// ending in ".*" also lets through names without an extension.
bool matches(const QString& name, const QString& mask);

struct Hit {
    QString directory;  // ends in '/'
    QString name;
    QString path() const { return directory + name; }
    // The line the result list shows.
    QString line() const { return name + QStringLiteral("     ( ") + directory + QStringLiteral(" )"); }
};

// Walks the tree depth first: the entries of a directory that match (names in
// order without case), then each of its subdirectories in the same way. Hidden
// directories and links to directories are not entered, so no link leads into a
// loop. `found` gets each hit; `stop` is asked between entries.
void walk(const Request& request, const std::function<void(const Hit&)>& found,
          const std::function<bool()>& stop);

}  // namespace quickfind

// Runs the quick find on a worker thread and hands its hits over in the order
// found, a batch at a time, so the window never waits for a large tree. A new
// search stops the one running: only the newest one's hits arrive.
class FileQuickFinder : public QObject {
    Q_OBJECT
public:
    explicit FileQuickFinder(QObject* parent = nullptr);
    ~FileQuickFinder() override;

    void start(const quickfind::Request& request);
    void stop();
    bool running() const { return running_; }
    int count() const { return count_; }

signals:
    void found(const QList<quickfind::Hit>& hits);
    // The search went through to its end (not when it was stopped).
    void finished(int count);

private:
    struct Run;
    void drain();

    std::shared_ptr<Run> run_;
    QTimer drainTimer_;
    bool running_ = false;
    int count_ = 0;
};
