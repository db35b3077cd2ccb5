/*
 * Shows information about the open file on two tabs, "tags" and "other", inside the overlay.
 * open() gathers the facts, colours and pictures once, opens the dialog and fills the first tab;
 * showTab() then rebuilds rows_, which paint() draws. Tags can be edited in two ways: a table's
 * properties have standing line editors that write on each keystroke, while Kiva properties share
 * one field that is placed on the clicked row and stored on Enter. The row number links rows_, the
 * editors and kivaRows_, so their order must stay the same.
 */
#include "panels/view/FileInfoPanel.h"

#include "app/Appearance.h"
#include "app/CommandIds.h"
#include "app/Settings.h"
#include "core/Picture.h"
#include "mosa/TablePage.h"
#include "textmode/TextDocument.h"

#include <QLineEdit>
#include <QPainter>

#include <algorithm>

namespace {
const QString kTags = QStringLiteral("tags");
const QString kOther = QStringLiteral("other");

// The order of the tag rows in the table's properties.
constexpr MosaDocument::Property kTagProperties[] = {
    MosaDocument::Caption, MosaDocument::Author,      MosaDocument::Company,    MosaDocument::WebPage,
    MosaDocument::Email,   MosaDocument::DateCreated, MosaDocument::DateChanged};
constexpr int kEditableTags = 5;  // the two dates are the save's own

// A .mosa table carries its own encoding; any other document takes the name from the text's
// format.
QString encodingName(const AppState& state, const TextDocument& text, const TablePage& table) {
    if (state.docKind == words::kMosa && state.currentExt == u".mosa")
        return table.mosaEncoding == OwnEncoding::Utf8 ? QStringLiteral("UTF-8")
                                                       : QStringLiteral("windows-1251");
    QString name = QString::fromLatin1(text.textFormat.encoding);
    if (text.textFormat.byteOrderMark) name += QStringLiteral(" (with byte order mark)");
    return name;
}
}  // namespace

FileInfoPanel::FileInfoPanel(AppContext& app, TextDocument& text, TablePage& table, OverlayPanel& overlay)
    : QObject(&overlay), app_(app), text_(text), table_(table), overlay_(overlay) {}

void FileInfoPanel::registerCommands(CommandRegistry& commands) {
    // open() returns false for a type it has no window for, and the status line then says whether
    // a file is missing or its type is not covered.
    commands.add(cmd::FileInformation, [this] {
        if (open()) return;
        const AppState& state = app_.state();
        app_.setStatusText(state.currentFile.isEmpty()
                               ? QStringLiteral("No file is open: there is no information about it")
                               : QStringLiteral("There is no information about files of the type \"%1\"")
                                     .arg(state.currentExt));
        app_.startStatusTimer();
    });
}

bool FileInfoPanel::open() {
    const AppState& state = app_.state();
    const QString word = fileinfo::overlayWordFor(state.currentExt);
    if (word.isEmpty()) return false;
    // Asked anew at each opening. Without a source, the pointer last given to setKivaProperties()
    // stays in use.
    if (kivaSource) {
        kiva_ = kivaSource();
        hideKivaField();
    }
    // This assigns the whole structure, so the version, encoding and counts must be filled in
    // after it.
    facts_ = fileinfo::readFacts(state.currentFile, app_.status().fileType, state.currentExt);
    facts_.formatVersion = state.formatVersion;
    facts_.encoding = encodingName(state, text_, table_);
    fileinfo::countText(text_.text(), facts_);
    const Settings& settings = app_.settings();
    colors_ = readPanelColors(settings);
    box_ =
        colorFromBgr(settings.color.readColor(QStringLiteral("Form"), QStringLiteral("Colorfon"), 0xFFFFFF));
    background_ = colorFromBgr(
        settings.color.readColor(QStringLiteral("CreateDialog"), QStringLiteral("Fon"), 14211288));
    const QString skinDir = state.skinDir;
    tagsPicture_ = readPicture(skinDir + QStringLiteral("b_panel_tags_na.bmp"));
    otherPicture_ = readPicture(skinDir + QStringLiteral("b_panel_other_na.bmp"));
    DialogSetup setup;
    setup.kind = DialogKind::Info;
    setup.word = word;
    const QWidget* window = overlay_.parentWidget();
    // Leaves 20 pixels of the window free: a window 500 high asks for 480, which is then kept
    // between the two limits. kLeastPanelHeight must not exceed the full height, or std::clamp has
    // no defined result.
    panelHeight_ = window ? std::clamp(window->height() - 20, kLeastPanelHeight, int(kPanel.height()))
                          : kPanel.height();
    setup.panelSize = QSize(kPanel.width(), panelHeight_);
    setup.buttons = 0;
    overlay_.openDialog(setup, this);
    firstOther_ = true;
    // Stays after openDialog: closing() clears the tab and its editors, so a closing set off there
    // would undo a tab filled earlier.
    showTab(fileinfo::opensOnTags(state.currentExt) ? kTags : kOther);
    return true;
}

// The old editors go first, because paint() leaves out the values of as many rows as there are
// editors. Table edits are already in the document by then, but text in an open Kiva field is
// dropped.
void FileInfoPanel::showTab(const QString& tab) {
    removeEditors();
    tab_ = tab;
    if (tab == kOther) {
        // The counts are those of the moment the window opened: shown once.
        rows_ = fileinfo::otherRows(facts_, firstOther_);
        // Cleared only once this tab has been shown, so a window that opens on the tags still
        // shows the counts at the first change to "other".
        firstOther_ = false;
    } else {
        fillTags();
    }
    overlay_.update();
}

// Kiva properties take precedence over the table's. With neither, the labels stand beside empty
// values.
void FileInfoPanel::fillTags() {
    rows_.clear();
    if (kiva_) {
        fillKivaTags();
        return;
    }
    const QStringList labels = fileinfo::tagLabels();
    const bool table = app_.state().docKind == words::kMosa && app_.state().currentExt == u".mosa";
    for (int i = 0; i < labels.size(); ++i) {
        // The index into kTagProperties is not checked, so tagLabels() must not return more labels
        // than that array's seven entries, and in the same order.
        const QString value =
            table ? table_.mosa.DocumentProperties.at(std::size_t(kTagProperties[i])) : QString();
        rows_ << fileinfo::Row{labels.at(i), value};
        if (!table || i >= kEditableTags) continue;
        // The table's own properties are edited in place and saved with it.
        auto* edit = new QLineEdit(value, &overlay_);
        edit->setObjectName(QStringLiteral("InfoTag%1").arg(i));
        edit->setFrame(false);
        edit->setGeometry(kValueX, kRowTop + kRowHeight * i - 1, kPanel.width() - kValueX - 40, 18);
        // textEdited reports the user's typing but not text set by the program, so filling a field
        // does not mark the document as modified.
        connect(edit, &QLineEdit::textEdited, this,
                [this, i](const QString& text) { propertyEdited(i, text); });
        edit->show();
        editors_ << edit;
    }
}

void FileInfoPanel::propertyEdited(int row, const QString& value) {
    // Property lines are lines of the file: a line break would split one in two.
    QString line = value;
    // Each character is replaced on its own, so a "\r\n" pair becomes two spaces.
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    table_.mosa.DocumentProperties.at(std::size_t(kTagProperties[row])) = line;
    rows_[row].value = line;
    table_.noteChange();
    app_.markModified();
    app_.enableSaveIfModified();
    app_.refresh();
}

// The editors are deleted at once, so this must not run from inside one of their own signals. The
// Kiva field is only hidden and used again.
void FileInfoPanel::removeEditors() {
    qDeleteAll(editors_);
    editors_.clear();
    hideKivaField();
}

// The properties stay the caller's and must live as long as they are set here; null goes back to
// the ordinary tags. The field is hidden because its row refers to the old list. A closed panel
// has an empty tab_, so nothing is refilled then.
void FileInfoPanel::setKivaProperties(kiva::KivaProperties* properties) {
    kiva_ = properties;
    hideKivaField();
    if (tab_ == kTags) showTab(kTags);
}

void FileInfoPanel::fillKivaTags() {
    kivaRows_ = fileinfo::kivaTagRows(*kiva_);
    for (const fileinfo::KivaTagRow& row : std::as_const(kivaRows_))
        rows_ << fileinfo::Row{row.label, row.value};
}

// Translates the row on screen into the index within the Kiva properties, as the two need not
// agree; -1 means that no field is open.
int FileInfoPanel::kivaFieldSlot() const {
    return kivaFieldRow_ < 0 ? -1 : kivaRows_.at(kivaFieldRow_).slot;
}

// Expects a row that exists and is editable, which press() checks. The single field moves from row
// to row, and setText replaces whatever was typed in the previous one without storing it.
void FileInfoPanel::placeKivaField(int row) {
    if (!kivaField_) {
        kivaField_ = new QLineEdit(&overlay_);
        kivaField_->setObjectName(QStringLiteral("KivaPropertyField"));
    }
    kivaFieldRow_ = row;
    kivaField_->setText(kivaRows_.at(row).value);
    kivaField_->setGeometry(kValueX, kRowTop + kRowHeight * row,
                            overlay_.width() - kFieldRightMargin - kValueX, kRowHeight);
    kivaField_->show();
    kivaField_->setFocus();
    overlay_.update();
}

// Needs an open field, since slot -1 would index far outside the properties; key() makes sure of
// that. The value goes into the properties and both row lists before hideKivaField() resets the
// row they are indexed by. The signal comes last, so listeners find the new value and a closed
// field.
void FileInfoPanel::storeKivaField() {
    const int slot = kivaFieldSlot();
    const QString value = kiva::oneLine(kivaField_->text());
    (*kiva_)[size_t(slot)] = value;
    kivaRows_[kivaFieldRow_].value = value;
    rows_[kivaFieldRow_].value = value;
    hideKivaField();
    emit kivaPropertiesEdited();
}

void FileInfoPanel::hideKivaField() {
    // Also covers a field that was never created, because placeKivaField() creates it before it
    // sets a row.
    if (kivaFieldRow_ < 0) return;
    kivaFieldRow_ = -1;
    kivaField_->hide();
    // The keys go back to the panel, whose Esc then closes it.
    if (overlay_.isVisible()) overlay_.setFocus();
    overlay_.update();
}

// Returns whether the key was used up. With no field open every key is left to the overlay, so the
// first Esc abandons the edit and the next one is the panel's.
bool FileInfoPanel::key(int key) {
    if (kivaFieldRow_ < 0) return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        storeKivaField();
        return true;
    }
    if (key == Qt::Key_Escape) {
        hideKivaField();
        return true;
    }
    return false;
}

void FileInfoPanel::closing() {
    removeEditors();
    // An empty tab keeps setKivaProperties() from building rows and editors for a closed panel.
    tab_.clear();
}

QRect FileInfoPanel::tabRect(const QString& tab) const {
    const int top = overlay_.look().stripHeight + 20;
    const QSize tagsSize = tagsPicture_.isNull() ? QSize(110, 24) : tagsPicture_.size();
    const QSize otherSize = otherPicture_.isNull() ? QSize(110, 24) : otherPicture_.size();
    if (tab == kTags) return QRect(QPoint(19, top), tagsSize);
    // "Other" starts where "tags" ends: without pictures that is 19 + 110 = 129.
    return QRect(QPoint(19 + tagsSize.width(), top), otherSize);
}

QRect FileInfoPanel::closeRect() const {
    const Settings& s = app_.settings();
    const int left = s.coord.readInteger(QStringLiteral("Print"), QStringLiteral("ButtonLeft"), 590);
    const int topI = s.coord.readInteger(QStringLiteral("Message"), QStringLiteral("ButtonTopI"), 40);
    // Measured from the bottom of the actual panel, so the button moves up with a shortened one:
    // height 400 and the default 40 put its top at 360.
    return QRect(QPoint(left, panelHeight_ - topI), buttonSize(overlay_.skin().cancel));
}

void FileInfoPanel::paint(QPainter& p, QSize surface) {
    const QColor& fixed = colors_.fixed;
    const QColor& text = colors_.text;
    // Inside the frame the window has its own background.
    if (!overlay_.plain())
        p.fillRect(QRect(15, overlay_.look().stripHeight + 1, surface.width() - 30,
                         surface.height() - overlay_.look().stripHeight - 25),
                   background_);
    for (const QString& tab : {kTags, kOther}) {
        const QImage& picture = tab == kTags ? tagsPicture_ : otherPicture_;
        const QRect r = tabRect(tab);
        if (!picture.isNull()) {
            p.drawImage(r.topLeft(), picture);
        } else {
            p.setPen(text);
            p.setBrush(fixed);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.drawText(r, Qt::AlignCenter, tab == kTags ? QStringLiteral("Tags") : QStringLiteral("Other"));
        }
        if (tab == tab_) {
            p.setPen(QPen(text, 2));
            p.drawLine(r.bottomLeft() + QPoint(2, 0), r.bottomRight() - QPoint(2, 0));
        }
    }
    // On a shortened panel the box ends at least 10 pixels above the close button instead of
    // running under it.
    const int infoHeight = std::min(kInfoHeight, closeRect().top() - 10 - kInfoTop);
    const QRect content(20, kInfoTop, surface.width() - 40, infoHeight);
    p.fillRect(content, box_);
    // Both corners belong to the rectangle, hence the -1; the label column covers x from 20 to
    // 275, 256 pixels.
    p.fillRect(QRect(QPoint(20, kInfoTop), QPoint(275, kInfoTop + infoHeight - 1)), fixed);
    p.setPen(colors_.pole);
    p.setBrush(Qt::NoBrush);
    p.drawRect(content.adjusted(0, 0, -1, -1));
    QFont font = p.font();
    font.setPointSize(8);
    p.setFont(font);
    p.setPen(text);
    const int ascent = p.fontMetrics().ascent();
    for (int i = 0; i < rows_.size(); ++i) {
        // drawText takes the baseline, so the ascent is added to the row's top.
        const int y = kRowTop + kRowHeight * i + ascent;
        p.drawText(kLabelX, y, rows_.at(i).label);
        // Table editors fill the rows from 0 without gaps, so their count is enough to tell which
        // values they cover.
        if (i < editors_.size() || i == kivaFieldRow_) continue;  // an editor stands there
        p.drawText(kValueX, y,
                   p.fontMetrics().elidedText(rows_.at(i).value, Qt::ElideRight, surface.width() - 320));
    }
    paintPictureButton(p, overlay_.skin().cancel, closeRect(), closeState_, QStringLiteral("Cansel"),
                       overlay_.look());
}

OverlayContent::PressResult FileInfoPanel::press(QPoint pos) {
    if (closeRect().contains(pos)) return Close;
    for (const QString& tab : {kTags, kOther}) {
        if (tabRect(tab).contains(pos)) {
            showTab(tab);
            return Taken;
        }
    }
    // The test against kRowTop must come before the division: one pixel above the first row, -1 /
    // kRowHeight rounds to 0 and would pick that row.
    if (kiva_ && tab_ == kTags && pos.y() >= kRowTop && pos.x() >= kPressLeft &&
        pos.x() <= overlay_.width() - kPressRightMargin) {
        const int row = (pos.y() - kRowTop) / kRowHeight;
        if (row < kivaRows_.size() && kivaRows_.at(row).editable) {
            placeKivaField(row);
            return Taken;
        }
    }
    // Unlike the About panel, a click beside everything does not close this one.
    return Ignored;
}

void FileInfoPanel::hover(QPoint pos) {
    const ButtonState state = closeRect().contains(pos) ? ButtonState::Active : ButtonState::Normal;
    // The mouse moves far more often than the state changes, so the repaint is left out while it
    // stays the same.
    if (state == closeState_) return;
    closeState_ = state;
    overlay_.update();
}
