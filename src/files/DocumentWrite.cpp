// How documents reach their files.
#include "app/Shell.h"
#include "files/KeepCopy.h"

WriteOptions Shell::documentWriteOptions() const {
    WriteOptions options;
    options.keepCurrentContent = [store = state.versionStoreDir](const QString& file) {
        return versionstore::keepFileCopy(store, file, QDateTime::currentDateTime());
    };
    return options;
}

void Shell::noteWriteInPlace(const WriteOutcome& outcome, const QString& path) {
    if (!outcome.inPlace) return;
    const QString note =
        QStringLiteral("Saved in place (%1); the earlier content is in the version store: %2")
            .arg(outcome.whyInPlace, path);
    // Another note of this save (a change of encoding) stays beside it.
    const bool plain = status.status == QStringLiteral("Save the file: ") + path;
    status.status = plain ? note : note + QStringLiteral(". ") + status.status;
    statusTimer_.stop();
    emit changed();
}
