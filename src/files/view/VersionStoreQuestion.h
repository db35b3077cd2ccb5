#pragma once

#include "panels/OverlayDialog.h"

#include <QObject>

class OverlayPanel;
class VersionKeeper;

// "Use folder X for version copies?" in the overlay panel, for a store folder this
// program did not make; put away unanswered, it counts as No.
class VersionStoreQuestion : public QObject {
    Q_OBJECT
public:
    VersionStoreQuestion(VersionKeeper& versions, OverlayPanel& overlay);
    static DialogSetup question(const QString& dir);

private:
    VersionKeeper& versions_;
    OverlayPanel& overlay_;
};
