#pragma once

#include "app/AppContext.h"

// The document is again as its file holds it (its edits were undone back to the
// last save): the marks say so, as after a save.
inline void markBackAtSavePoint(AppContext& app) {
    app.state().modified = 0;
    app.status().saved = QStringLiteral("Saved");
    app.view().saveEnabled = false;
    app.showDocumentTitle(true);
}
