#pragma once

#include "app/AppContext.h"
#include "app/CommandRegistry.h"

class DocumentFiles;
class TablePage;

// The version list as a table page, a copy from the store opened from it as a
// copy (the title names its original and time, Save does not write it), and
// "Restore this version", which puts the copy back over its original.
class VersionCopies {
public:
    VersionCopies(AppContext& app, DocumentFiles& files, TablePage& table);

    void registerCommands(CommandRegistry& commands);

    Status ShowVersionList();
    Status openVersionCopy(const QString& copyPath);
    bool showsVersionCopy() const;
    QString versionCopyTitle() const;
    // The original as it is now goes into the store, then the copy is written over it.
    Status restoreVersion();

private:
    AppContext& app_;
    DocumentFiles& files_;
    TablePage& table_;
    QString versionListOrigin_;  // the document open when the version list was shown
    struct VersionCopyView {
        QString copyPath;
        QString original;  // empty when it is not known
        QString stamp;     // the copy's date and time as shown
    } versionCopy_;
};
