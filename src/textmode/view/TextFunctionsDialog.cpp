/*
 * Leads the user through lists in the overlay panel and carries out the picked function on the
 * editor's text. A picked entry comes back through the panel's signal and either opens another
 * list or starts a run. A run gathers its input from the editor and the settings, has the function
 * compute its output, and writes that back as one undoable step; the picture function writes a
 * file instead. Text positions here are byte offsets into the UTF-8 text, as Scintilla counts
 * them, not QString indexes.
 */
#include "textmode/view/TextFunctionsDialog.h"

#include "app/CommandIds.h"
#include "panels/view/OverlayPanel.h"
#include "textmode/SystemLists.h"
#include "textmode/TextFunctionsCipher.h"

#include <Qsci/qsciscintilla.h>
#include <QDir>

#include <algorithm>

namespace {

const QString kCipherSection = QStringLiteral("Cipher");
const QString kCipherKey = QStringLiteral("Key");

// The bytes go in with their length: a text may hold NUL characters (the cipher
// makes them), which a NUL-terminated hand-over would cut off.
void replaceBytes(QsciScintilla& editor, qsizetype start, qsizetype end, const QByteArray& utf8) {
    // The target is a range of its own in Scintilla, so the selection need not be moved to make
    // the change. With start equal to end the bytes are simply inserted.
    editor.SendScintilla(QsciScintilla::SCI_SETTARGETRANGE, static_cast<unsigned long>(start), long(end));
    editor.SendScintilla(QsciScintilla::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()),
                         utf8.constData());
}

QByteArray editorBytes(QsciScintilla& editor) {
    const long length = editor.SendScintilla(QsciScintilla::SCI_GETLENGTH);
    const auto* bytes =
        reinterpret_cast<const char*>(editor.SendScintilla(QsciScintilla::SCI_GETCHARACTERPOINTER));
    // The bytes are copied at once because Scintilla's pointer holds only until the text next
    // changes.
    return QByteArray(bytes, length);
}

// The break follows the editor's line-end mode, not the breaks the text happens to contain.
QString lineBreakOf(const QsciScintilla& editor) {
    switch (editor.eolMode()) {
        case QsciScintilla::EolWindows:
            return QStringLiteral("\r\n");
        case QsciScintilla::EolMac:
            return QStringLiteral("\r");
        case QsciScintilla::EolUnix:
            break;
    }
    return QStringLiteral("\n");
}

}  // namespace

void replaceWholeText(QsciScintilla& editor, const QString& text) {
    // The splice names a start, a count of bytes to go and the bytes to come: start 3 with 1
    // removed replaces the range from 3 to 4.
    const textfn::ByteSplice splice = textfn::spliceBetween(editorBytes(editor), text.toUtf8());
    // With nothing to remove and nothing to insert, the editor is left untouched and no undo step
    // is opened.
    if (splice.removed == 0 && splice.inserted.isEmpty()) return;
    editor.beginUndoAction();
    replaceBytes(editor, splice.start, splice.start + splice.removed, splice.inserted);
    editor.endUndoAction();
}

void replaceSelectedText(QsciScintilla& editor, const QString& text) {
    const long start = editor.SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART);
    const long end = editor.SendScintilla(QsciScintilla::SCI_GETSELECTIONEND);
    // The new selection's end is counted in these bytes, not in characters: "é" put in at offset
    // 10 is two bytes, so 10 to 12 is selected.
    const QByteArray utf8 = text.toUtf8();
    editor.beginUndoAction();
    replaceBytes(editor, start, end, utf8);
    editor.endUndoAction();
    // The changed text stays selected, for the next function.
    editor.SendScintilla(QsciScintilla::SCI_SETSEL, static_cast<unsigned long>(start),
                         long(start + utf8.size()));
}

// The panel becomes the QObject parent and deletes this object with itself. The context and the
// editor are only referenced, so they must live as long as this object is used.
TextFunctionsDialog::TextFunctionsDialog(AppContext& app, QsciScintilla& editor, OverlayPanel& overlay)
    : QObject(&overlay), app_(app), editor_(editor), overlay_(overlay) {
    connect(&overlay_, &OverlayPanel::choiceChosen, this, [this](int, const QString& entry) {
        // The panel shows other dialogs too, so a choice counts only while the dialog's word is
        // one of the chooser's.
        if (textfn::isChooserWord(overlay_.dialog().word)) chosen(entry);
    });
}

void TextFunctionsDialog::registerCommands(CommandRegistry& commands) {
    commands.add(cmd::AdditionalFunctions, [this] { toggle(); });
}

void TextFunctionsDialog::toggle() {
    if (overlay_.isUp()) {
        overlay_.dismiss();
        return;
    }
    showList(textfn::ChooserList::Functions);
}

void TextFunctionsDialog::showList(textfn::ChooserList list) {
    const textfn::ChooserPage page = textfn::chooserPage(list);
    // Kept in step with the list on show, because chosen() reads the next entry against it.
    list_ = list;
    DialogSetup setup;
    setup.kind = DialogKind::Choices;
    setup.word = page.word;
    setup.message = page.title;
    setup.choices = page.entries;
    overlay_.openDialog(setup);
}

void TextFunctionsDialog::chosen(const QString& entry) {
    const textfn::ChooserStep step = textfn::chooseEntry(list_, entry);
    switch (step.kind) {
        case textfn::ChooserStep::Nothing:
            return;
        case textfn::ChooserStep::ShowList:
            showList(step.list);
            return;
        case textfn::ChooserStep::Run:
            // The panel goes before the function runs, so the function's messages come after the
            // closing. A step that does not close leaves the panel alone here.
            if (step.closes) overlay_.closeOverlay();
            run(step.function, step.codePage);
            return;
    }
}

void TextFunctionsDialog::run(textfn::TextFunction function, const QString& codePage) {
    using textfn::TextFunction;
    // Checked ahead of everything else: on a read-only text the remembered code page keeps its
    // value and no picture is written either.
    if (editor_.isReadOnly()) {
        app_.setStatusText(QStringLiteral("The text is read-only: it is left as it is"));
        return;
    }
    if (function == TextFunction::ConvertCodePage) codePage_ = codePage;
    // The picture leaves the editor's text as it is and needs the width of the view, so it does
    // not go through runTextFunction().
    if (function == TextFunction::EncipherPicture) {
        saveAsPicture();
        return;
    }
    const textfn::TextFunctionOutput out = textfn::runTextFunction(function, input(function, codePage));
    // An error does not end the run: the target alone decides whether text is written back.
    if (!out.error.isEmpty()) app_.showMessage(out.error);
    if (out.target == textfn::TextFunctionOutput::WholeText) replaceWholeText(editor_, out.text);
    if (out.target == textfn::TextFunctionOutput::Selection) replaceSelectedText(editor_, out.text);
    // The change came in pieces (what went, what came): the status line shows the
    // count of lines after the last of them.
    if (out.target != textfn::TextFunctionOutput::Nothing) app_.refresh();
}

textfn::TextFunctionInput TextFunctionsDialog::input(textfn::TextFunction function, const QString& codePage) {
    textfn::TextFunctionInput in;
    const QByteArray bytes = editorBytes(editor_);
    in.text = QString::fromUtf8(bytes);
    const long start = editor_.SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART);
    const long end = editor_.SendScintilla(QsciScintilla::SCI_GETSELECTIONEND);
    // The selection is cut from the bytes before decoding, since its offsets are byte offsets.
    // After a leading "é", byte offset 2 is QString index 1, so cutting in.text would take the
    // wrong stretch.
    in.selection = QString::fromUtf8(bytes.mid(start, end - start));
    in.lineBreak = lineBreakOf(editor_);
    in.codePage = codePage;
    in.systemDir = app_.state().windowsDir;
    if (function == textfn::TextFunction::EncipherAddition ||
        function == textfn::TextFunction::DecipherAddition) {
        in.cipherKey = textfn::cipherKeyBytes(
            app_.settings().options.readString(kCipherSection, kCipherKey, textfn::kDefaultCipherKey));
    }
    // These lists are handed over as calls, so they are gathered only if the function asks for
    // them.
    in.programs = [] { return textfn::runningPrograms(); };
    in.volumes = [] { return textfn::accessibleVolumes(); };
    in.fonts = [] { return textfn::systemFonts(); };
    return in;
}

int TextFunctionsDialog::visibleColumns() const {
    // One "W" in the default style stands for a column: a view 800 pixels wide with a "W" of 8
    // gives 100 columns. The inner max avoids dividing by zero, the outer one keeps at least one
    // column.
    const int charWidth =
        int(editor_.SendScintilla(QsciScintilla::SCI_TEXTWIDTH, QsciScintilla::STYLE_DEFAULT, "W"));
    return std::max(1, editor_.viewport()->width() / std::max(1, charWidth));
}

void TextFunctionsDialog::saveAsPicture() {
    // Beside the document, not wherever the program happened to be started.
    const AppState& s = app_.state();
    // The name is joined on directly, so the directory must end in a separator; homePath() brings
    // none, hence the added slash.
    const QString dir = s.currentDir.isEmpty() ? QDir::homePath() + u'/' : s.currentDir;
    const QString name = s.currentFileName.isEmpty() ? QStringLiteral("text") : s.currentFileName;
    // The ending is added to the full file name: "notes.txt" gives "notes.txt.bmp".
    const QString path = dir + name + QStringLiteral(".bmp");
    const Status saved = textfn::savePicture(QString::fromUtf8(editorBytes(editor_)), visibleColumns(), path);
    if (!saved) {
        app_.showMessage(saved.message());
        return;
    }
    app_.setStatusText(QStringLiteral("The picture is written to %1").arg(path));
}
