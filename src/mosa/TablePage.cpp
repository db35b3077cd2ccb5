/*
 * Holds the table shown on the page and swaps, folds or scrolls it on request. Each way of putting
 * a table on the page first calls noteChange(), then replaces the document and its INI source,
 * sets the current cell and at the end emits pageChanged, so listeners see a finished state.
 * Folding changes the same table and asks only for a redraw. Cell actions read the current cell's
 * action and either move the scroll offsets they are given, fold rows, or open something through
 * the application or the system.
 */
#include "mosa/TablePage.h"

#include "core/SystemOpen.h"
#include "mosa/PageScroll.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

TablePage::TablePage(AppContext& app, QObject* parent) : QObject(parent), app_(app) {}

// Must accompany every change of the table: the kept file bytes stand for the table only as long
// as nothing has changed, so they are dropped as the number goes up.
void TablePage::noteChange() {
    ++generation_;
    fileBytes_ = QByteArray();
}

void TablePage::enterPage() {
    // Entering the page: the first cell is current and marked.
    mosa.currentCell = {1, 1};
    currentCellMarker = true;
    tableEdit = TableEditState();
}

Status TablePage::loadTableFile(const QString& path) {
    QString functionError;
    Result<mosafile::Loaded> loaded = OpenMosaFile(path, functionTexts, &functionError);
    if (!loaded) return loaded.status();
    show(std::move(loaded.value()), path, functionError);
    return Status::success();
}

// A function error does not stop the table from being shown; its message comes last, when the page
// already holds the new table.
void TablePage::show(mosafile::Loaded&& table, const QString& path, const QString& functionError,
                     const QByteArray& fileBytes) {
    noteChange();
    // Set after noteChange(), which would otherwise clear the bytes just stored.
    fileBytes_ = fileBytes;
    mosa = std::move(table.document);
    mosaEncoding = table.encoding;
    // Emptied because lines kept from an INI file shown earlier do not belong to this table.
    iniSource = initable::Source();
    enterPage();
    PageRenderer::loadCellPictures(mosa, QFileInfo(path).absolutePath());
    emit pageChanged();
    if (!functionError.isEmpty()) app_.showMessage(QStringLiteral("%1: %2").arg(path, functionError));
}

void TablePage::showIni(initable::Loaded&& ini) {
    noteChange();
    mosa = std::move(ini.document);
    iniSource = std::move(ini.source);
    // Should the table be saved as a table, it keeps the INI file's encoding.
    mosaEncoding = iniSource.format.encoding == "UTF-8" ? OwnEncoding::Utf8 : OwnEncoding::Cp1251;
    (void)ReadFunctions(mosa, functionTexts);
    enterPage();
    emit pageChanged();
}

// Sets the cell and its marker itself instead of calling enterPage(), so tableEdit and
// mosaEncoding stay as they were.
void TablePage::showInstead(MosaDocument&& document) {
    noteChange();
    mosa = std::move(document);
    iniSource = initable::Source();
    (void)ReadFunctions(mosa, functionTexts);
    mosa.currentCell = {1, 1};
    currentCellMarker = true;
    emit pageChanged();
}

Status TablePage::reload(const QString& path) {
    // The file as it is on disk now: a fresh load, never mixed with what was shown.
    const CellRef current = mosa.currentCell;
    // A failed load returns before show() is called, so the old table and its current cell remain.
    if (Status s = loadTableFile(path); !s) return s;
    // The page is drawn when the events are next run, with the cell put back.
    if (mosa.isDataCell(current)) mosa.currentCell = current;
    return Status::success();
}

// Collected anew on each call, so a changed text style setting is seen at the next painting.
PageMarks TablePage::pageMarks() const {
    PageMarks marks;
    marks.currentCell = mosa.currentCell;
    marks.currentCellMarker = currentCellMarker;
    marks.printGuides = printGuides;
    marks.multiSelection = tableEdit.multiSelection;
    marks.textStyleSetting = app_.settings().options.readString(
        QStringLiteral("EditorMosa"), QStringLiteral("TextStyle"), QStringLiteral("Normal"));
    return marks;
}

// Folds the n rows below the current one, or unfolds them when the first of them is already
// folded. The caller keeps n within the table. Folded rows get height 0 and the rows after them
// move up: with row 2 current, n = 3 and rows of height 20 from y = 65, rows 3 to 5 give removed =
// 60, and row 6 goes from 125 to 65, where row 3 began.
void TablePage::foldRows(const CellRef& current, int n) {
    noteChange();
    const bool folded = mosa.cellGeometry({current.column, current.row + 1}).folded;
    if (!folded) {
        int removed = 0;
        for (int r = current.row + 1; r <= current.row + n; ++r) removed += mosa.cellGeometry({1, r}).height;
        for (int r = current.row + 1; r <= mosa.rowCount(); ++r) {
            const CellGeometry g = mosa.cellGeometry({1, r});
            const bool inFold = r <= current.row + n;
            mosa.setRowLayout(r, g.y - removed, inFold ? 0 : g.height);
            if (inFold) mosa.setRowFolded(r, true);
        }
    } else {
        // Positions come back from savedY instead of being added up again; rows past the fold keep
        // their present height.
        for (int r = current.row + 1; r <= mosa.rowCount(); ++r) {
            const CellGeometry g = mosa.cellGeometry({1, r});
            mosa.setRowLayout(r, g.savedY, r <= current.row + n ? g.savedHeight : g.height);
            if (r <= current.row + n) mosa.setRowFolded(r, false);
        }
    }
    emit pageRedrawRequested();
}

void TablePage::runCellAction(PageScroll& scroll) {
    const CellRef current = mosa.currentCell;
    // Cell and action are held as local copies because openDocument() below may put another table
    // on the page.
    const CellAction a = mosa.cellAction(current);
    AppState& state = app_.state();
    // Numbers outside the document are brought to its nearest edge.
    const int lastColumn = std::max(1, mosa.columnCount() - 1), lastRow = std::max(1, mosa.rowCount() - 1);
    // Text that is not a number gives 0 from toInt() and so ends at column 1; the row helper works
    // the same way.
    auto column = [&](const QString& t) { return std::clamp(t.toInt(), 1, lastColumn); };
    auto row = [&](const QString& t) { return std::clamp(t.toInt(), 1, lastRow); };
    const QString& name = a.actionName;
    // Scroll offsets are zero or negative, and 25 is the depth of the number bands. A row at y =
    // 425 gives 25 - 425 = -400, which puts it just under the band; min() stops a row near the top
    // from giving a positive offset.
    if (name == u"gotoy") {
        scroll.scrollY = std::min(0, 25 - mosa.cellGeometry({current.column, row(a.actionArg1)}).y);
    } else if (name == u"gotox") {
        scroll.scrollX = std::min(0, 25 - mosa.cellGeometry({column(a.actionArg1), current.row}).x);
    } else if (name == u"gotop") {
        scroll.scrollY = std::min(0, 25 - mosa.cellGeometry({current.column, row(a.actionArg2)}).y);
        scroll.scrollX = std::min(0, 25 - mosa.cellGeometry({column(a.actionArg1), current.row}).x);
    } else if (name == u"list") {
        // Limited to the rows that exist below: with last row 9 and current row 7, an argument of
        // 5 becomes 2. Zero folds nothing.
        const int n = std::clamp(a.actionArg1.toInt(), 0, lastRow - current.row);
        if (n > 0) foldRows(current, n);
    } else if (name == u"readydir" || name == u"readydisc") {
        // A folder or a volume of the explorer's page: listed in its place.
        QString dir = a.actionArg1;
        if (dir.startsWith(QLatin1String("file://"))) dir = QUrl(dir, QUrl::StrictMode).toLocalFile();
        app_.report(app_.openDocument(dir, OpenRoute::Selected));
        app_.refresh();
    } else if (name == u"openfile" || a.clickName == u"openfile") {
        QString file = name == u"openfile" ? a.actionArg1 : a.clickArg;
        // A file address carries any path, commas and brackets included (the version list).
        if (file.startsWith(QLatin1String("file://"))) file = QUrl(file, QUrl::StrictMode).toLocalFile();
        file.replace(u'\\', u'/');
        // Joined without a separator, so currentDir has to end with one.
        if (!QFileInfo(file).isAbsolute()) file = state.currentDir + file;
        if (!QFileInfo(file).isFile()) {
            app_.showMessage(QStringLiteral("The file \"%1\" does not exist").arg(file));
            return;
        }
        // In this state the file is opened as a version copy, and the return skips the switch to
        // editing below.
        if (state.statusWord == words::kBackToPast) {
            app_.report(app_.openDocument(file, OpenRoute::VersionCopy));
            app_.refresh();
            return;
        }
        if (Status s = app_.openDocument(file, OpenRoute::Path); !s) {
            app_.showMessage(s.message());
            return;
        }
        if (state.currentFile == file) app_.setStatusForEditing();  // not while the save question is up
        app_.refresh();
    } else if (name == u"openurl" || a.clickName == u"openurl") {
        // The cell's action comes before its click setting when both could name a target.
        const QString target = name == u"openurl" ? a.actionArg1 : a.clickArg;
        // The system's opener runs launchers and scripts: only what runs nothing goes there.
        const Result<QUrl> url = systemOpenTarget(target, state.currentDir);
        if (url)
            QDesktopServices::openUrl(url.value());
        else
            app_.showMessage(url.message());
    }
}
