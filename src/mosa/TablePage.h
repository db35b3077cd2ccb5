#pragma once

#include "app/AppContext.h"
#include "inieditor/IniTable.h"
#include "mosa/CellFunctions.h"
#include "mosa/MosaDocument.h"
#include "mosa/MosaFile.h"
#include "mosa/PageRenderer.h"
#include "tableeditor/TableEditState.h"

#include <QObject>

class PageScroll;

// The table document on the page and what is done with it as a document: loading,
// reloading, the actions of its cells and the marks drawn over it.
class TablePage : public QObject {
    Q_OBJECT
public:
    explicit TablePage(AppContext& app, QObject* parent = nullptr);

    MosaDocument mosa;
    OwnEncoding mosaEncoding = OwnEncoding::Cp1251;
    bool currentCellMarker = false;
    // The red page limits of the print preview are drawn over the page.
    bool printGuides = false;
    FunctionTexts functionTexts;
    TableEditState tableEdit;
    // For an INI or INF file on the page: the file's lines and format, so that a
    // save writes back every line the table did not change as it was.
    initable::Source iniSource;

    // Reads a table document into the page; on failure the page keeps what it showed.
    Status loadTableFile(const QString& path);
    // A table read whole from `path` goes on the page (its pictures are found beside
    // it); `fileBytes` are what was read, kept while the table is as it was read.
    void show(mosafile::Loaded&& table, const QString& path, const QString& functionError,
              const QByteArray& fileBytes = QByteArray());
    // An INI file's table goes on the page.
    void showIni(initable::Loaded&& ini);
    // `document` replaces the page's table (the version list), entered at its first cell.
    void showInstead(MosaDocument&& document);
    // Reads the table file again, as it is on disk now; the current cell stays.
    Status reload(const QString& path);
    // Runs the action of the current cell (a second click on it).
    void runCellAction(PageScroll& scroll);
    PageMarks pageMarks() const;

    // Goes up with every change of the table and with every other table on the
    // page: the version keeper compares it to know whether there is anything new.
    quint64 generation() const { return generation_; }
    void noteChange();
    // The bytes of the file the table was read from, while it is unchanged since;
    // null otherwise.
    const QByteArray& unchangedFileBytes() const { return fileBytes_; }

signals:
    void pageChanged();          // another table is on the page: drawn again from its top-left
    void pageRedrawRequested();  // the same table changed: drawn again where it is

private:
    void enterPage();
    void foldRows(const CellRef& current, int count);

    AppContext& app_;
    quint64 generation_ = 0;
    QByteArray fileBytes_;
};
