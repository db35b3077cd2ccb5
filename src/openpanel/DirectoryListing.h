#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// One directory's names, as a file chooser shows them: subdirectories and files
// apart, each sorted without case, hidden (dot) entries left out.
struct DirectoryListing {
    QString dir;
    QStringList dirs;
    QStringList files;
    QString error;  // why the directory could not be read; the lists are then empty
};

// Which names a listing keeps besides the ordinary ones.
struct ListingFilter {
    bool hidden = false;   // names that start with "."
    bool readOnly = true;  // files without a write permission bit (a stat per file when false)
};

// Reads the names without a stat per file where the directory tells the type.
DirectoryListing listDirectory(const QString& dir, const ListingFilter& filter = ListingFilter());

// Lists directories on a worker thread, so that a large or slow directory never
// holds the window; only the listing asked for last is delivered.
class DirectoryReader : public QObject {
    Q_OBJECT
public:
    explicit DirectoryReader(QObject* parent = nullptr) : QObject(parent) {}
    void read(const QString& dir);
    bool busy() const { return pending_ > 0; }

signals:
    void listed(const DirectoryListing& listing);

private:
    int generation_ = 0;
    int pending_ = 0;
};
