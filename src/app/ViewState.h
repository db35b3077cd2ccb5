#pragma once

#include "core/LongLines.h"

#include <QString>

// What the window shows, decided by the logic and mirrored by the widgets.
struct ViewState {
    bool textEditor = true;
    bool gutterHandle = true;
    bool linesLabel = true;
    bool hexEditor = false;
    bool pageArea = false;
    bool overlayPanel = false;
    bool pictureView = false;
    bool commandBar = true;

    bool saveEnabled = false;           // both "Save" items
    bool zebViewerItem = false;
    bool tagsmithItem = false;
    bool pageglassItems = false;
    bool htmlTagListItem = false;
    bool kivaConvertItem = false;
    QString highlighter;  // the text editor's highlighter word, empty for none
    LongLines textLongLines = LongLines::None;  // how much of the editor a long-lined text gives up
    QString hexNote;                            // why the file opened in hex mode rather than as text

    QString focus = QStringLiteral("text");  // text, page, hex, cellEditor
    bool plainLayoutApplied = false;         // the plain layout is on screen
    QString commandBarText;
    QString fileBrowserDir;  // where the file browser and the open panel start
};

// The status strip's texts.
struct StatusBarModel {
    QString status = QStringLiteral("Status: Waiting");  // Label2
    QString saved = QStringLiteral("Saved");             // Label6
    QString fileType = QStringLiteral("All files");      // Label7
    QString attribute = QStringLiteral("File attributes");  // Label3
    QString lines = QStringLiteral("Lines:");            // Label4
    bool gaugeVisible = false;
    int gaugePercent = 0;
    QString gaugeText;  // drawn on the gauge: the job and "%p%" for its percentage
};

// The status labels that show hover help.
enum class StatusLabel { Status, Saved, FileType, Attribute, Lines, AutoFunctions };
