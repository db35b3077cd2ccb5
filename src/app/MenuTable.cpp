/*
 * Keeps the entries of seven menus in one constant list of rows and answers three questions about
 * them: which parts of the browser menu to show in a given place, what a menu is called, and which
 * menu belongs to a document kind. Rows are identified by their command id and submenus by their
 * path text, and the browser layout refers to them in the same way. The functions share no
 * changing state: each works from the constant rows and its own arguments, so they can be called
 * in any order.
 */
#include "app/MenuTable.h"

#include "app/AppState.h"
#include "app/CommandIds.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {
using namespace menuflag;
using M = MenuId;

// A row gives the menu, the submenu path, the title, the shortcut, the command and, where needed,
// flags joined with "|". An empty path means the top level; "/" separates nested submenus, as in
// "Options/Line size". Shortcuts are parsed as Qt's portable key text and hold per menu:
// Ctrl+Alt+Z is CopyCell in Table but SaveAndViewWithPageglass in TextEditor. Titles do not
// identify a row, since two Browser rows are both titled "/". Where a title repeats its key, as
// "Grid Inspector      F3" does, both columns have to change together.
constexpr MenuEntry kEntries[] = {
    // 1. Text-editor menu
    {M::TextEditor, "", "Open file", "F5", cmd::OpenFile},
    {M::TextEditor, "", "Save", "Ctrl+S", cmd::Save, kStartsDisabled},
    {M::TextEditor, "", "Save as ...", "", cmd::SaveAs},
    {M::TextEditor, "", "Restore this version", "", cmd::RestoreVersion, kHidden},
    {M::TextEditor, "", "Copy", "Ctrl+C", cmd::Copy},
    {M::TextEditor, "", "Paste", "Ctrl+V", cmd::Paste},
    {M::TextEditor, "", "Undo", "Ctrl+Z", cmd::Undo},
    {M::TextEditor, "", "Cut", "Ctrl+X", cmd::Cut},
    {M::TextEditor, "", "Select all", "Ctrl+A", cmd::SelectAll},
    {M::TextEditor, "", "Back file", "Ctrl+Alt+A", cmd::BackFile},
    {M::TextEditor, "", "Next file", "Ctrl+Alt+D", cmd::NextFile},
    {M::TextEditor, "", "List mode", "F4", cmd::ListMode},
    {M::TextEditor, "Additional", "Additional functions", "Ctrl+Alt+F", cmd::AdditionalFunctions},
    {M::TextEditor, "Additional", "Popup menu", "Ctrl+Alt+P", cmd::PopupMenu},
    {M::TextEditor, "Additional", "Virtual keyboard", "Ctrl+Alt+K", cmd::VirtualKeyboard},
    {M::TextEditor, "Additional", "Show/Hide list of tegs", "F6", cmd::TagList},
    {M::TextEditor, "Additional", "Read mode", "", cmd::ReadMode},
    {M::TextEditor, "Additional", "New file", "Ctrl+N", cmd::NewFile, kHidden},
    {M::TextEditor, "Additional", "Print", "Ctrl+P", cmd::Print, kHidden},
    {M::TextEditor, "Additional", "Convert TXT-file to Kiva-file", "", cmd::ConvertToKiva, kHidden},
    // F3 stays the quick search's find-next in the text.
    {M::TextEditor, "Additional", "File Inspector", "", cmd::FileInspector},
    {M::TextEditor, "Additional", "Encode text to picture", "", cmd::EncodeTextPicture},
    {M::TextEditor, "Additional", "Minimize to tray", "F11", cmd::MinimizeToTray, kHidden},
    {M::TextEditor, "Additional", "Minimize in line", "F12", cmd::MinimizeInLine, kHidden},
    {M::TextEditor, "Additional", "\"Back to past\"", "", cmd::BackToPast, kHidden},
    {M::TextEditor, "Additional", "Find and Replace", "Ctrl+F", cmd::FindReplace, kHidden},
    {M::TextEditor, "", "Edit with Tagsmith", "", cmd::EditWithTagsmith, kHidden},
    {M::TextEditor, "", "View with Pageglass", "Ctrl+Alt+X", cmd::ViewWithPageglass, kHidden},
    {M::TextEditor, "", "Save and view with Pageglass", "Ctrl+Alt+Z", cmd::SaveAndViewWithPageglass, kHidden},
    {M::TextEditor, "", "Options", "", cmd::Options, kHidden},
    {M::TextEditor, "", "About", "", cmd::About, kHidden},
    {M::TextEditor, "Modes", "Next mode", "Ctrl+Alt+Q", cmd::NextMode, kHiddenSubmenu},
    {M::TextEditor, "Modes", "Next mode", "", cmd::NextModeHideOverlay, kHiddenSubmenu},
    {M::TextEditor, "Modes", "TextEditor", "", cmd::ShowTextMode, kHiddenSubmenu},
    {M::TextEditor, "Modes", "MosaEditor", "", cmd::ShowTableMode, kHiddenSubmenu},
    {M::TextEditor, "Modes", "HEXEditor", "", cmd::ShowHexMode, kHiddenSubmenu},

    // 2. Table menu
    {M::Table, "", "Open file", "F5", cmd::OpenFile},
    {M::Table, "", "Save", "Ctrl+S", cmd::Save, kStartsDisabled},
    {M::Table, "", "Save as ...", "", cmd::SaveAs},
    {M::Table, "", "Restore this version", "", cmd::RestoreVersion, kHidden},
    {M::Table, "", "Copy cell", "Ctrl+Alt+Z", cmd::CopyCell},
    {M::Table, "", "Paste cell", "Ctrl+Alt+S", cmd::PasteCell},
    {M::Table, "", "Cut cell", "Ctrl+Alt+X", cmd::CutCell},
    {M::Table, "", "Undo editing text", "Ctrl+Z", cmd::UndoCellText},
    {M::Table, "", "Redo editing text", "Ctrl+Y", cmd::RedoCellText},
    {M::Table, "", "Back file", "Ctrl+Alt+A", cmd::BackFile},
    {M::Table, "", "Next file", "Ctrl+Alt+D", cmd::NextFile},
    {M::Table, "", "List mode", "F4", cmd::ListMode},
    {M::Table, "Additional", "Convert XLS to Mosa", "", cmd::ConvertXlsToMosa},
    {M::Table, "Additional", "Show thumbnail images", "", cmd::ShowThumbnails, kChecked},
    {M::Table, "Additional", "Popup menu", "Ctrl+Alt+P", cmd::PopupMenu},
    {M::Table, "Additional", "Virtual keyboard", "Ctrl+Alt+K", cmd::VirtualKeyboard},
    {M::Table, "Additional", "New file", "Ctrl+N", cmd::NewFile, kHidden},
    {M::Table, "Additional", "Print", "Ctrl+P", cmd::Print, kHidden},
    {M::Table, "Additional", "Information about file", "Ctrl+I", cmd::FileInformation, kHidden},
    {M::Table, "Additional", "Minimize to tray", "F11", cmd::MinimizeToTray, kHidden},
    {M::Table, "Additional", "Minimize in line", "F12", cmd::MinimizeInLine, kHidden},
    {M::Table, "Additional", "HexEditor", "", cmd::ShowHexMode, kHidden},
    {M::Table, "Additional", "\"Back to past\"", "", cmd::BackToPast, kHidden},
    {M::Table, "Additional", "ZebViewer", "", cmd::ShowZebMode, kHidden},
    {M::Table, "Navigation menu", "Home X-coordinats          Alt+Home", "Alt+Home", cmd::HomeX},
    {M::Table, "Navigation menu", "Home Y-coordinats          Ctrl+Home", "Ctrl+Home", cmd::HomeY},
    {M::Table, "Navigation menu", "End Y-coordinats          Ctrl+End", "Ctrl+End", cmd::EndY},
    {M::Table, "Navigation menu", "Reload", "", cmd::Reload},
    {M::Table, "Editing table", "Delete column", "Shift+Del", cmd::DeleteColumn},
    {M::Table, "Editing table", "Delete line", "Ctrl+Del", cmd::DeleteLine},
    {M::Table, "Editing table", "Insert column", "Shift+Ins", cmd::InsertColumn},
    {M::Table, "Editing table", "Insert line", "Ctrl+Ins", cmd::InsertLine},
    {M::Table, "Editing table", "Move line up", "Ctrl+F1", cmd::MoveLineUp},
    {M::Table, "Editing table", "Move line down", "Ctrl+F2", cmd::MoveLineDown},
    {M::Table, "Editing table", "Move column left", "Shift+F1", cmd::MoveColumnLeft},
    {M::Table, "Editing table", "Move column right", "Shift+F2", cmd::MoveColumnRight},
    {M::Table, "Editing table", "View as text", "", cmd::ViewAsText},
    {M::Table, "Editing table", "Insert image", "Ctrl+Alt+I", cmd::InsertImage},
    {M::Table, "Editing table", "Add new line", "Ctrl+Alt+L", cmd::AddNewLine},
    {M::Table, "Editing table", "Grid Inspector", "", cmd::GridInspector, kHidden},
    {M::Table, "Editing table", "Grid markup", "Ctrl+F3", cmd::GridMarkup, kHidden},
    {M::Table, "", "Grid Inspector      F3", "F3", cmd::GridInspector},
    {M::Table, "Modes", "Next mode", "Ctrl+Alt+Q", cmd::NextMode, kHiddenSubmenu},
    {M::Table, "Modes", "Next mode", "", cmd::NextModeHideOverlay, kHiddenSubmenu},
    {M::Table, "Modes", "TextEditor", "", cmd::ShowTextMode, kHiddenSubmenu},
    {M::Table, "Modes", "MosaEditor", "", cmd::ShowTableMode, kHiddenSubmenu},
    {M::Table, "Modes", "HEXEditor", "", cmd::ShowHexMode, kHiddenSubmenu},

    // 3. Hex menu
    {M::Hex, "", "Open file", "F5", cmd::OpenFile},
    {M::Hex, "", "List mode", "F4", cmd::ListMode},
    {M::Hex, "", "Save", "Ctrl+S", cmd::Save, kStartsDisabled},
    {M::Hex, "", "Copy", "Ctrl+C", cmd::Copy},
    {M::Hex, "", "Paste", "Ctrl+V", cmd::Paste},
    {M::Hex, "", "Cut", "Ctrl+X", cmd::Cut},
    {M::Hex, "", "Undo", "Ctrl+Z", cmd::Undo},
    {M::Hex, "", "Redo", "Ctrl+Y", cmd::Redo},
    {M::Hex, "", "Go to", "", cmd::HexGoTo},
    {M::Hex, "Options/Line size", "16 bytes on line", "", cmd::HexLineSize16, kChecked},
    {M::Hex, "Options/Line size", "32 bytes on line", "", cmd::HexLineSize32, kCheckable},
    {M::Hex, "Options/Line size", "64 bytes on line", "", cmd::HexLineSize64, kCheckable},
    {M::Hex, "Options/Width colum", "1 byte on column", "", cmd::HexColumn1, kCheckable},
    {M::Hex, "Options/Width colum", "2 bytes on column", "", cmd::HexColumn2, kChecked},
    {M::Hex, "Options/Width colum", "4 bytes on column", "", cmd::HexColumn4, kCheckable},
    {M::Hex, "Options/Caret style", "Block", "", cmd::HexCaretBlock, kChecked},
    {M::Hex, "Options/Caret style", "Left line", "", cmd::HexCaretLeftLine, kCheckable},
    {M::Hex, "Options/Caret style", "Bottom line", "", cmd::HexCaretBottomLine, kCheckable},
    {M::Hex, "Options/OffsetDisplay", "None", "", cmd::HexOffsetNone, kCheckable},
    {M::Hex, "Options/OffsetDisplay", "Hex", "", cmd::HexOffsetHex, kChecked},
    {M::Hex, "Options/OffsetDisplay", "Dec", "", cmd::HexOffsetDec, kCheckable},
    {M::Hex, "Options/OffsetDisplay", "Octal", "", cmd::HexOffsetOctal, kCheckable},
    {M::Hex, "Options/Translation", "Ansi", "", cmd::HexTranslationAnsi, kChecked},
    {M::Hex, "Options/Translation", "ASCII", "", cmd::HexTranslationAscii, kCheckable},
    {M::Hex, "Options/Translation", "Dos8", "", cmd::HexTranslationDos8, kCheckable},
    {M::Hex, "Options/Translation", "EBCDIC", "", cmd::HexTranslationEbcdic, kCheckable},
    {M::Hex, "Options/Translation", "Mac", "", cmd::HexTranslationMac, kCheckable},
    {M::Hex, "Options/Grid", "None", "", cmd::HexGridNone, kChecked},
    {M::Hex, "Options/Grid", "1 px", "", cmd::HexGrid1, kCheckable},
    {M::Hex, "Options/Grid", "2 px", "", cmd::HexGrid2, kCheckable},
    {M::Hex, "Options/Grid", "3 px", "", cmd::HexGrid3, kCheckable},
    {M::Hex, "", "Minimize to tray", "F11", cmd::MinimizeToTray, kHidden},
    {M::Hex, "", "Minimize in line", "F12", cmd::MinimizeInLine, kHidden},
    {M::Hex, "Modes", "Next mode", "Ctrl+Alt+Q", cmd::NextMode, kHiddenSubmenu},
    {M::Hex, "Modes", "TextEditor", "", cmd::HexTextEditorItem, kHiddenSubmenu},
    {M::Hex, "Modes", "MosaEditor", "", cmd::ShowTableMode, kHiddenSubmenu},

    // 4. Tray menu
    {M::Tray, "", "Open new window Quillbox", "Ctrl+Alt+W", cmd::OpenNewWindow},
    {M::Tray, "", "Duplicate in new window", "Ctrl+Alt+N", cmd::DuplicateInNewWindow},
    {M::Tray, "", "Minimize to tray", "F11", cmd::MinimizeToTray},
    {M::Tray, "", "Minimize in line", "F12", cmd::MinimizeInLine},
    {M::Tray, "TransparencyValue", "100 %", "", cmd::Transparency100, kChecked},
    {M::Tray, "TransparencyValue", "90 %", "", cmd::Transparency90, kCheckable},
    {M::Tray, "TransparencyValue", "80 %", "", cmd::Transparency80, kCheckable},
    {M::Tray, "TransparencyValue", "75 %", "", cmd::Transparency75, kCheckable},
    {M::Tray, "TransparencyValue", "50 %", "", cmd::Transparency50, kCheckable},
    {M::Tray, "TransparencyValue", "25 %", "", cmd::Transparency25, kCheckable},
    {M::Tray, "", "Always on top", "Ctrl+Alt+A", cmd::AlwaysOnTop, kCheckable},
    {M::Tray, "", "Always on top and Transparency", "", cmd::AlwaysOnTopAndTransparency},
    {M::Tray, "", "Exit", "", cmd::Exit},
    {M::Tray, "", "Popup menu", "", cmd::PopupMenu, kHidden},
    {M::Tray, "", "Maximize in normal", "", cmd::MaximizeInNormal, kHidden},
    {M::Tray, "Modes", "TextEditor", "", cmd::ShowTextMode, kHiddenSubmenu},
    {M::Tray, "Modes", "MosaEditor", "", cmd::ShowTableMode, kHiddenSubmenu},
    {M::Tray, "Modes", "HEXEditor", "", cmd::ShowHexMode, kHiddenSubmenu},
    {M::Tray, "Modes", "ZebViewer", "", cmd::ShowZebMode, kHiddenSubmenu},

    // 5. Browser menu
    {M::Browser, "", "Open Quillbox's directory", "", cmd::OpenProgramDir},
    {M::Browser, "", "/", "", cmd::OpenRootDir},
    {M::Browser, "", "1", "", cmd::RecentDir1},
    {M::Browser, "", "2", "", cmd::RecentDir2},
    {M::Browser, "", "3", "", cmd::RecentDir3},
    {M::Browser, "", "4", "", cmd::RecentDir4},
    {M::Browser, "", "5", "", cmd::RecentDir5},
    {M::Browser, "", "/", "", cmd::FurtherDir8, kHidden},
    {M::Browser, "", "Show a detailed history", "", cmd::ShowDetailedHistory, kHidden},
    {M::Browser, "", "Favorites", "", cmd::Favorites, kHidden},
    {M::Browser, "", "\"Back to past\"", "", cmd::BackToPast},
    {M::Browser, "Operations", "Create directory", "", cmd::CreateDirectory},
    {M::Browser, "Operations", "Delete directory", "", cmd::DeleteDirectory},
    {M::Browser, "Operations", "Copy directory", "", cmd::CopyDirectory},
    {M::Browser, "Operations", "Paste directory", "", cmd::PasteDirectory},
    {M::Browser, "", "Open in a new window", "", cmd::OpenInNewWindow},
    {M::Browser, "File type", "Read only", "", cmd::FilterReadOnly, kChecked},
    {M::Browser, "File type", "Hidden", "", cmd::FilterHidden, kChecked},
    // Files here have no system or archive mark: those two filters would change nothing.
    {M::Browser, "File type", "System", "", cmd::FilterSystem, kChecked | kHidden},
    {M::Browser, "File type", "Archive", "", cmd::FilterArchive, kChecked | kHidden},
    {M::Browser, "", "Delete file", "", cmd::DeleteFile},
    {M::Browser, "", "Export to Text Editor", "", cmd::ExportToTextEditor},
    {M::Browser, "", "Adress", "", cmd::CommandBarAddress, kChecked},
    {M::Browser, "", "Go to ...", "", cmd::CommandBarGoTo, kCheckable},
    {M::Browser, "", "Command", "", cmd::CommandBarCommand, kCheckable},
    {M::Browser, "", "Add bookmark", "", cmd::AddBookmark},
    {M::Browser, "", "Delete bookmark", "", cmd::DeleteBookmark},
    {M::Browser, "Automatic change of the register", "All capital - ab", "", cmd::CaseModeLower, kCheckable},
    {M::Browser, "Automatic change of the register", "Start with the big letters - Aa", "", cmd::CaseModeAsIs,
     kChecked},
    {M::Browser, "Automatic change of the register", "Start with the big letters, the remaining capital - Ab",
     "", cmd::CaseModeFirstUpper, kCheckable},
    {M::Browser, "Automatic change of the register", "All big letters - AB", "", cmd::CaseModeUpper,
     kCheckable},
    {M::Browser, "Style editing cells", "Usual style of editing cells", "", cmd::EditingStyleUsual, kChecked},
    {M::Browser, "Style editing cells", "Editing cells in Excel style", "", cmd::EditingStyleExcel,
     kCheckable},
    {M::Browser, "Style editing cells", "21", "", cmd::EditingStyleColumn, kCheckable},
    {M::Browser, "", "Copy", "Ctrl+C", cmd::Copy},
    {M::Browser, "", "Paste", "Ctrl+V", cmd::Paste},
    {M::Browser, "", "Cut", "Ctrl+X", cmd::Cut},
    {M::Browser, "", "Select all", "Ctrl+A", cmd::SelectAll},
    {M::Browser, "", "Move cell to left", "", cmd::MoveCellToLeft},
    {M::Browser, "", "Ignore style of cell", "", cmd::IgnoreCellStyle, kCheckable},
    {M::Browser, "", "Open directory in Windows Exploer", "", cmd::OpenDirectoryInFileManager},
    {M::Browser, "", "Save the current file in this directory", "", cmd::SaveCurrentFileHere},

    // 6. Picture menu
    {M::Picture, "", "Open file", "F5", cmd::OpenFile},
    {M::Picture, "", "Save as", "", cmd::SaveAs},
    {M::Picture, "", "Back file", "Ctrl+Alt+A", cmd::BackFile},
    {M::Picture, "", "Next file", "Ctrl+Alt+D", cmd::NextFile},
    {M::Picture, "", "List mode", "F4", cmd::ListMode},
    {M::Picture, "", "Go to the Text editor", "", cmd::GoToTextEditor},
    {M::Picture, "", "Next mode", "Ctrl+Alt+Q", cmd::NextModeHideOverlay},
    {M::Picture, "", "Down", "", cmd::PictureDown},
    {M::Picture, "", "Up", "", cmd::PictureUp},
    {M::Picture, "", "Zoom -", "", cmd::ZoomOut},
    {M::Picture, "", "Zoom +", "", cmd::ZoomIn},
    {M::Picture, "", "Stretched", "", cmd::Stretched, kCheckable},
    {M::Picture, "", "Centered", "", cmd::Centered, kCheckable},
    {M::Picture, "", "To decode a file", "", cmd::DecodeFile},
    {M::Picture, "", "Print", "Ctrl+P", cmd::Print},

    // 7. Gutter menu
    {M::Gutter, "Line spacing", "1", "", cmd::LineSpacing1, kCheckable},
    {M::Gutter, "Line spacing", "2", "", cmd::LineSpacing2, kCheckable},
    {M::Gutter, "Line spacing", "3", "", cmd::LineSpacing3, kCheckable},
    {M::Gutter, "Line spacing", "4", "", cmd::LineSpacing4, kCheckable},
    {M::Gutter, "Line spacing", "5", "", cmd::LineSpacing5, kChecked},
    {M::Gutter, "Line spacing", "6", "", cmd::LineSpacing6, kCheckable},
    {M::Gutter, "Gutter/Style of border ", "Middle", "", cmd::GutterBorderMiddle, kStartsDisabled},
    {M::Gutter, "Gutter/Style of border ", "None", "", cmd::GutterBorderNone, kStartsDisabled},
    {M::Gutter, "Gutter/Style of border ", "Right", "", cmd::GutterBorderRight, kStartsDisabled},
    {M::Gutter, "Gutter/Count digit", "1", "", cmd::GutterDigits1, kCheckable},
    {M::Gutter, "Gutter/Count digit", "2", "", cmd::GutterDigits2, kCheckable},
    {M::Gutter, "Gutter/Count digit", "3", "", cmd::GutterDigits3, kChecked},
    {M::Gutter, "Gutter/Count digit", "4", "", cmd::GutterDigits4, kCheckable},
    {M::Gutter, "Gutter/Count digit", "5", "", cmd::GutterDigits5, kCheckable},
    {M::Gutter, "Gutter", "Gradient", "", cmd::GutterGradient, kCheckable | kStartsDisabled},
    {M::Gutter, "Gutter", "Leading zeros", "", cmd::GutterLeadingZeros, kCheckable},
    {M::Gutter, "Gutter/Left offset", "0", "", cmd::GutterLeftOffset0, kChecked},
    {M::Gutter, "Gutter/Left offset", "1", "", cmd::GutterLeftOffset1, kCheckable},
    {M::Gutter, "Gutter/Right offset", "0", "", cmd::GutterRightOffset0, kChecked},
    {M::Gutter, "Gutter/Right offset", "1", "", cmd::GutterRightOffset1, kCheckable},
    {M::Gutter, "Gutter", "Number line", "", cmd::GutterNumberLine, kChecked},
    {M::Gutter, "Gutter", "Zero start", "", cmd::GutterZeroStart, kCheckable},
    {M::Gutter, "", "Hide selection", "", cmd::HideSelection, kCheckable | kStartsDisabled},
    {M::Gutter, "Insert caret", "Vertical line", "", cmd::CaretVerticalLine, kChecked},
    {M::Gutter, "Insert caret", "Block", "", cmd::CaretBlock, kCheckable},
    {M::Gutter, "Insert caret", "Half block", "", cmd::CaretHalfBlock, kCheckable},
    {M::Gutter, "Insert caret", "Horizontal line", "", cmd::CaretHorizontalLine, kCheckable},
    {M::Gutter, "Highlighter", "HTML", "", cmd::HighlighterHTML, kCheckable},
    {M::Gutter, "Highlighter", "Pascal", "", cmd::HighlighterPascal, kCheckable},
    {M::Gutter, "Highlighter", "Bat", "", cmd::HighlighterBat, kCheckable},
    {M::Gutter, "Highlighter", "Links", "", cmd::HighlighterLinks, kChecked},
    {M::Gutter, "Highlighter", "Dfm", "", cmd::HighlighterDfm, kCheckable},
    {M::Gutter, "Highlighter", "JavaScripts", "", cmd::HighlighterJavaScripts, kCheckable},
    {M::Gutter, "Highlighter", "CSS", "", cmd::HighlighterCSS, kCheckable},
    {M::Gutter, "Highlighter", "PHP", "", cmd::HighlighterPHP, kCheckable},
    {M::Gutter, "Other", "AutoCorrect", "", cmd::AutoCorrect, kChecked},
};

}  // namespace

// The span looks straight into the constant array, which lives for the whole run, so a caller may
// keep it. Row order carries meaning: menuShortcutCommand returns the first match, and the cell
// editor's layout lists its items in this order.
std::span<const MenuEntry> menuTable() { return kEntries; }

// Builds the show-or-hide list of the browser menu from the name of the place where it is opened.
// The names are compared exactly, case included, and one that is not tested here gets the general
// layout of the last branch. The result has two lists, items by command id and submenus by path
// text, each entry with its own visible flag. A command that is not listed gets no verdict:
// FurtherDir8, for one, appears only in the "mosaedit" layout.
BrowserMenuLayout browserMenuLayout(const QString& context) {
    using Group = std::initializer_list<const char*>;
    // An initializer_list does not own its elements, but one initialised straight from braces
    // keeps its array alive as long as the variable itself. The groups can therefore be handed to
    // the helpers below during this call, but must not be stored or returned.
    const Group directoryItems = {cmd::OpenProgramDir, cmd::OpenRootDir, cmd::RecentDir1, cmd::RecentDir2,
                                  cmd::RecentDir3,     cmd::RecentDir4,  cmd::RecentDir5};
    // This group and the directory group get the same value wherever they are set: shown for
    // "explorer" and the general menu, hidden for "favorites" and "lastfiles". They stay two
    // groups because they act on different things, folders to go to and the file at hand.
    const Group fileItems = {cmd::OpenInNewWindow, cmd::DeleteFile, cmd::OpenDirectoryInFileManager,
                             cmd::SaveCurrentFileHere};
    // Both rows carry kHidden in the table, yet "lastfiles" and the general layout list them as
    // visible, so a layout has to win over that flag for them to appear.
    const Group historyItems = {cmd::ShowDetailedHistory, cmd::Favorites};
    // Visible in the "favorites" layout alone; the other four layouts list both as hidden.
    const Group bookmarkItems = {cmd::AddBookmark, cmd::DeleteBookmark};
    // The last four ids are also in the cell editor's own list below, which shows them while the
    // three command bar rows stay hidden there.
    const Group editingItems = {cmd::CommandBarAddress,
                                cmd::CommandBarGoTo,
                                cmd::CommandBarCommand,
                                cmd::Copy,
                                cmd::Paste,
                                cmd::Cut,
                                cmd::SelectAll};
    // Declared before the helpers, which capture it by reference and append to it. Nothing removes
    // or merges entries, so naming a command twice in one branch would leave two rows for it,
    // possibly with opposite flags; a branch must put each command in one group only.
    BrowserMenuLayout l;
    // Adds one row per command, all with the same flag. Hidden commands are recorded with false
    // instead of being left out, so a caller that reuses one menu can take away what an earlier
    // context showed.
    auto set = [&l](Group commands, bool visible) {
        // The id is not looked up in the table, so an id that no Browser row has would be added
        // just the same, with no sign of it here.
        for (const char* c : commands) l.items.append({c, visible});
    };
    // One flag decides for a whole submenu: rows inside it, such as DeleteDirectory or
    // FilterHidden, get no item of their own in any layout.
    auto setMenus = [&l](bool visible) {
        // These texts equal the path column of the Browser rows; a path renamed there has to be
        // renamed here too.
        for (const char* m : {"Operations", "File type"}) l.submenus.append({m, visible});
    };
    // Only where the editing items are offered.
    auto setStyleMenu = [&l](bool visible) {
        // A pair of its own, because it does not follow the folder pair: "explorer" shows
        // "Operations" and "File type" but hides these two. Both texts must match the path column
        // letter for letter.
        l.submenus.append({"Style editing cells", visible});
        l.submenus.append({"Automatic change of the register", visible});
    };
    // This branch works from the table instead of the groups above. A top-level Browser row added
    // later is thus hidden here without further work, while the other branches leave it unlisted
    // until it is put into a group.
    if (context == u"mosaedit") {
        // Over the open cell editor: only what acts on the cell and its text.
        const Group cellItems = {cmd::Copy, cmd::Paste, cmd::Cut, cmd::SelectAll, cmd::MoveCellToLeft,
                                 cmd::IgnoreCellStyle};
        // As the table stands, this lists 27 top-level Browser rows: the six cell commands as
        // visible and the other 21 as hidden.
        for (const MenuEntry& e : menuTable()) {
            // Rows with a path are skipped because their submenus are hidden whole below. The menu
            // test matters as well: ids such as cmd::Copy also occur in other menus and would
            // otherwise be listed several times.
            if (e.menu != MenuId::Browser || *e.path) continue;
            // Compared by characters, not by address, since equal literals may be stored in
            // different places. For cmd::Copy the first probe matches and gives true; for
            // cmd::DeleteFile none of the six does, so that row is listed with false.
            const bool cell = std::any_of(cellItems.begin(), cellItems.end(),
                                          [&e](const char* c) { return std::strcmp(c, e.command) == 0; });
            l.items.append({e.command, cell});
        }
        // The loop passed over the submenu rows, so hiding them rests on this call and the next;
        // together they name the four submenus of the browser menu.
        setMenus(false);
        setStyleMenu(false);
        // Has to leave here: further down, "mosaedit" matches none of the tests and would reach
        // the general branch, which would append a second, mostly visible set of rows.
        return l;
    }
    // Eleven items come out visible, seven for directories and four for files, and fourteen
    // hidden. BackToPast and FurtherDir8 are not listed for this context.
    if (context == u"explorer") {
        // Over the explorer's page: the folders and the file picked on it.
        set(directoryItems, true);
        set(fileItems, true);
        // Only this layout and the general one show these two submenus. Showing "File type"
        // settles nothing about the rows in it: FilterSystem and FilterArchive carry kHidden in
        // the table, and no layout names them.
        setMenus(true);
        set(historyItems, false);
        set(bookmarkItems, false);
        set(editingItems, false);
        set({cmd::MoveCellToLeft, cmd::IgnoreCellStyle, cmd::ExportToTextEditor}, false);
        setStyleMenu(false);
        // Leaves early for the same reason as the cell editor's branch: the chain below does not
        // test for "explorer", so its last branch would add to this layout.
        return l;
    }
    // From here one branch of the chain runs and ends at the shared return. This one lists two
    // items as visible and fourteen as hidden; the editing group and the two style submenus are
    // not part of its layout.
    if (context == u"favorites") {
        // Over the favorites page: the bookmark items; nothing about files or folders.
        set(bookmarkItems, true);
        set(directoryItems, false);
        set(fileItems, false);
        set({cmd::ExportToTextEditor}, false);
        setMenus(false);
        set(historyItems, false);
    } else if (context == u"lastfiles") {
        // Over the file panel's result list: the ways into the history.
        set(historyItems, true);
        set({cmd::BackToPast, cmd::ExportToTextEditor}, true);
        set(directoryItems, false);
        set(fileItems, false);
        // Together with setStyleMenu below, this hides the four submenus. What stays visible is
        // four commands: ShowDetailedHistory, Favorites, BackToPast and ExportToTextEditor.
        setMenus(false);
        set(bookmarkItems, false);
        set(editingItems, false);
        setStyleMenu(false);
    } else {
        // Anywhere else (the "AF" label, the title bar) the menu is the general one;
        // the history and favorites pages are reached from it, and the bookmark
        // items, which act on the favorites page's rows, are not offered.
        set(historyItems, true);
        set(bookmarkItems, false);
        set(directoryItems, true);
        set(fileItems, true);
        set({cmd::ExportToTextEditor, cmd::BackToPast}, true);
        set(editingItems, true);
        set({cmd::MoveCellToLeft, cmd::IgnoreCellStyle}, true);
        // With the next call all four submenus are visible, next to 24 visible items and the two
        // hidden bookmark commands. The style pair is appended first here, while the other layouts
        // that list both pairs begin with "Operations", so a submenu has to be found by its name
        // and not by its position.
        setStyleMenu(true);
        setMenus(true);
    }
    return l;
}

// Gives a fixed lower-case name for a menu. The pointer leads to a string literal, so it stays
// valid for the whole run and must not be freed or written to.
const char* menuName(MenuId menu) {
    // There is no default label, so a compiler with switch warnings on can report a MenuId that
    // was added without a name.
    switch (menu) {
    case MenuId::TextEditor: return "text editor";
    case MenuId::Table: return "table";
    case MenuId::Hex: return "hex";
    case MenuId::Tray: return "tray";
    case MenuId::Browser: return "browser";
    case MenuId::Picture: return "picture";
    case MenuId::Gutter: return "gutter";
    }
    // Reached only when `menu` holds a value that no case lists, such as one made by a cast. The
    // caller then gets an empty text, not a null pointer, and can still build a string from it.
    return "";
}

// Picks the menu that goes with a document kind and reports whether there is one. `menu` must
// point to a valid MenuId, since it is written without a test. On false it keeps its former value,
// so the caller has to check the result before using it.
bool contextMenuFor(const QString& docKind, MenuId* menu) {
    // Six document kinds share four menus: a template gets the text menu, and the graphic and zeb
    // kinds both get the picture menu. Tray, Browser and Gutter are never chosen here. A new kind
    // yields false until it is added to one of these tests.
    if (docKind == words::kText || docKind == words::kTemplate) *menu = MenuId::TextEditor;
    else if (docKind == words::kMosa) *menu = MenuId::Table;
    else if (docKind == words::kHex) *menu = MenuId::Hex;
    else if (docKind == words::kGraphic || docKind == words::kZeb) *menu = MenuId::Picture;
    else return false;
    return true;
}
