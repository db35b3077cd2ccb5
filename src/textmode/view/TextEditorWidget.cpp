#include "textmode/view/TextEditorWidget.h"

#include "app/CommandIds.h"
#include "textmode/TextTokens.h"
#include "textmode/view/CustomLexers.h"
#include "textmode/view/EditorAccessible.h"

#include <Qsci/qscilexerbatch.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerpascal.h>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>

namespace {

// The control as it is created.
constexpr QRgb kActiveLine = qRgb(240, 240, 250);
constexpr QRgb kSelection = qRgb(192, 192, 255);
constexpr QRgb kGutterText = qRgb(69, 67, 151);
constexpr int kFontPixels = 18;
constexpr int kGutterFontPixels = 12;
constexpr int kGutterMarginPixels = 4;  // beside the digits, so they do not touch the text
constexpr int kTextMargin = 2;          // between the gutter and the text
constexpr QRgb kNoticeText = qRgb(255, 0, 0);
constexpr int kNoticeX = 10;  // the notice's text inside it
constexpr int kNoticeY = 7;
constexpr int kNoticeOffset = 10;  // right of the caret and above its line

QFont courierNew() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

// QScintilla takes a font's size in points: a size in pixels would reach it as none.
void setPixelHeight(QFont& f, int pixels, const QWidget& on) {
    f.setPointSizeF(pixels * 72.0 / std::max(1, on.logicalDpiY()));
}

// A PHP page as PHP code from its first line: the HTML lexer's PHP part on its own.
class PhpLexer : public QsciLexerHTML {
public:
    using QsciLexerHTML::QsciLexerHTML;
    const char* language() const override { return "PHP"; }
    const char* lexer() const override { return "phpscript"; }
};

QsciLexer* makeLexer(const QString& word, QObject* parent) {
    if (word == u"HTML") return new QsciLexerHTML(parent);
    if (word == u"Pascal") return new QsciLexerPascal(parent);
    if (word == u"Bat") return new QsciLexerBatch(parent);
    if (word == u"Links") return new LinksLexer(parent);
    if (word == u"Dfm") return new DfmLexer(parent);
    if (word == u"JavaScripts") return new QsciLexerJavaScript(parent);
    if (word == u"CSS") return new QsciLexerCSS(parent);
    if (word == u"PHP") return new PhpLexer(parent);
    return nullptr;
}

QColor fromBgr(quint32 bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

}  // namespace

void TextEditorWidget::registerCommands(CommandRegistry& c) {
    c.add(cmd::Copy, [this] { copy(); });
    c.add(cmd::Paste, [this] { paste(); });
    c.add(cmd::Undo, [this] { undo(); });
    c.add(cmd::Redo, [this] { redo(); });
    c.add(cmd::Cut, [this] { cut(); });
    c.add(cmd::SelectAll, [this] { selectAll(true); });
}

TextEditorWidget::TextEditorWidget(QWidget* parent) : QsciScintilla(parent) {
    EditorAccessible::install();
    setUtf8(true);
    // No annotations are used. Shown, they make the control lay out every inserted
    // line at once to place them under wrapped lines: seconds for a text of a few
    // megabytes, where wrapping alone is left for idle time.
    setAnnotationDisplay(AnnotationHidden);
    setMarginLineNumbers(0, true);
    // The horizontal scroll bar follows the longest line instead of a fixed width.
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
    caretPeriod_ = int(SendScintilla(SCI_GETCARETPERIOD));
    layoutCache_ = int(SendScintilla(SCI_GETLAYOUTCACHE));
    setCaretLineVisible(true);
    setCaretLineBackgroundColor(QColor(kActiveLine));
    setSelectionBackgroundColor(QColor(kSelection));
    setEdgeMode(EdgeNone);
    setEdgeColor(fromBgr(16769762));
    SendScintilla(SCI_SETHOTSPOTACTIVEUNDERLINE, 1);
    SendScintilla(SCI_SETHOTSPOTSINGLELINE, 1);
    connect(this, &QsciScintilla::textChanged, this, [this] {
        if (!loading_) emit userEdited();
    });
    // More lines may need a wider gutter: the largest number is never cut.
    connect(this, &QsciScintilla::linesChanged, this, [this] { fitGutterWidth(); });
    // A large text is told of its changes before they happen (see finishLoad).
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int, int type, const char*, int, int, int, int, int, int, int) {
                if (loading_ || editQueued_ || !(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE))) return;
                if (SendScintilla(SCI_GETMODEVENTMASK) & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)) return;
                editQueued_ = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (!std::exchange(editQueued_, false)) return;
                        emit textChanged();
                        emit linesChanged();
                    },
                    Qt::QueuedConnection);
            });
    // Where the caret is, for assistive technology, counted cheaply (EditorAccessible).
    connect(this, &QsciScintilla::cursorPositionChanged, this, [this] {
        if (!QAccessible::isActive()) return;
        QAccessibleTextCursorEvent moved(this, EditorAccessible::offsetOf(this, SendScintilla(SCI_GETCURRENTPOS)));
        QAccessible::updateAccessibility(&moved);
    });
    connect(this, &QsciScintillaBase::SCN_SAVEPOINTREACHED, this, [this] {
        if (!loading_) emit savePointReached();
    });
    connect(this, &QsciScintillaBase::SCN_CHARADDED, this, [this](int c) { autoCorrect(c); });
    connect(this, &QsciScintillaBase::SCN_HOTSPOTRELEASECLICK, this, [this](int position, int modifiers) {
        if (!(modifiers & SCMOD_CTRL)) linkReleased(position);
    });
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & SC_UPDATE_V_SCROLL || updated & SC_UPDATE_CONTENT) fillGutterLabels();
        // A caret drawn by hand follows the caret.
        const CaretShape caret = settings_.insertCaret;
        if (caret == CaretShape::HalfBlock || caret == CaretShape::HorizontalLine) viewport()->update();
    });

    // While the scroll bar's slider is dragged, a hint beside it names the lines that
    // come on screen, from the top one to the bottom one.
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int) { showScrollHint(); });
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [] { QToolTip::hideText(); });

    applyHighlighter();
    applyLook();
}

TextEditorWidget::~TextEditorWidget() {
    // The control's wrapper keeps its own record of the first document: it gets it back.
    if (ownDocument_) {
        SendScintilla(SCI_SETDOCPOINTER, 0UL, ownDocument_);
        SendScintilla(SCI_RELEASEDOCUMENT, 0UL, ownDocument_);
    }
}

// A document without a style byte per character: for a very large text, colouring
// would cost as much memory again as the text itself. The control's own document
// stays alive meanwhile, since its wrapper still refers to it, and comes back for
// the next ordinary text.
void TextEditorWidget::useUnstyledDocument(bool unstyled) {
    if (unstyled ? unstyled_ : !otherDocument_) return;
    if (!unstyled) return showDocument(nullptr, false);
    void* document =
        reinterpret_cast<void*>(SendScintilla(SCI_CREATEDOCUMENT, 0UL, long(SC_DOCUMENTOPTION_STYLES_NONE)));
    showDocument(document, true);
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, document);  // the view holds it now
}

void TextEditorWidget::showDocument(void* document, bool unstyled) {
    // Kept by the document, not the view: taken over to the other one.
    const long codePage = SendScintilla(SCI_GETCODEPAGE);
    const long tabWidth = SendScintilla(SCI_GETTABWIDTH);
    if (!ownDocument_) {
        ownDocument_ = SendScintillaPtrResult(SCI_GETDOCPOINTER);
        SendScintilla(SCI_ADDREFDOCUMENT, 0UL, ownDocument_);
    }
    // The view lets go of the document it showed; one that is not the control's
    // own goes with it.
    SendScintilla(SCI_SETDOCPOINTER, 0UL, document ? document : ownDocument_);
    otherDocument_ = document;
    unstyled_ = unstyled;
    SendScintilla(SCI_SETCODEPAGE, static_cast<unsigned long>(codePage));
    SendScintilla(SCI_SETTABWIDTH, static_cast<unsigned long>(tabWidth));
    // The lexer belongs to the document too: it is set again on the one now shown.
    shownHighlighter_ = QStringLiteral("-");
    applyHighlighter();
}

// Scintilla's interface for filling a document apart from any view, as its
// ILoader.h declares it (the header is not installed with the library). It keeps
// the library's name: a class of this file's own would let the compiler conclude
// that no object of it exists and turn the calls into errors.
namespace Scintilla {
class ILoader {
public:
    virtual int Release() = 0;
    virtual int AddData(const char* data, std::ptrdiff_t length) = 0;
    virtual void* ConvertToDocument() = 0;

protected:
    ~ILoader() = default;
};
}  // namespace Scintilla

namespace {

using ScintillaLoaderInterface = Scintilla::ILoader;

// The calls go to the library's own class behind that interface, whose type
// information is not ours: the sanitizer's type check cannot follow them.
#if defined(__clang__) || defined(__GNUC__)
#define QB_FOREIGN_INTERFACE __attribute__((no_sanitize("vptr")))
#else
#define QB_FOREIGN_INTERFACE
#endif

// A document filled on any thread while the view shows another; Scintilla keeps
// no view and no notices on it, so one thread at a time may add to it. Lines too
// long to edit go in cut into rows, as setDocumentUtf8 shows them.
class ScintillaLoader final : public TextLoader {
public:
    ScintillaLoader(ScintillaLoaderInterface* loader, bool unstyled)
        : loader_(loader), unstyled_(unstyled), cutter_([this](QByteArrayView utf8) { return addData(utf8); }) {}
    QB_FOREIGN_INTERFACE ~ScintillaLoader() override {
        if (loader_) loader_->Release();
    }
    bool add(QByteArrayView utf8) override { return cutter_.add(utf8); }
    bool unstyled() const { return unstyled_; }
    // The document, with one reference that is now the caller's, and where its long
    // lines were cut; null when the last of the text could not go in.
    QB_FOREIGN_INTERFACE void* takeDocument(RowBreaks& rows) {
        const bool whole = cutter_.finish();
        rows = cutter_.takeBreaks();
        if (!whole) return nullptr;
        return std::exchange(loader_, nullptr)->ConvertToDocument();
    }

private:
    QB_FOREIGN_INTERFACE bool addData(QByteArrayView utf8) {
        // Pieces well under 2 GB, whichever width the library gives the length.
        constexpr qsizetype kStep = qsizetype(1) << 30;
        for (qsizetype at = 0; at < utf8.size(); at += kStep) {
            const qsizetype n = std::min(kStep, utf8.size() - at);
            if (loader_->AddData(utf8.data() + at, std::ptrdiff_t(n)) != 0) return false;  // SC_STATUS_OK
        }
        return true;
    }

    ScintillaLoaderInterface* loader_;
    bool unstyled_;
    LongLineCutter cutter_;
};

}  // namespace

std::unique_ptr<TextLoader> TextEditorWidget::createLoader(qint64 bytes) {
    const bool unstyled = bytes >= unstyledFrom_;
    // Room for the whole text and then some: the buffer grows (into a second,
    // larger copy of itself) whenever what goes in fills the room left, and the
    // first edits and searches should not make it grow either.
    // The breaks between the rows of long lines take a byte each.
    constexpr qint64 kRoomAfter = 64 * 1024;
    const qint64 room = std::max<qint64>(0, bytes) + std::max<qint64>(0, bytes) / kLongLineRowChars + kRoomAfter;
    auto* loader = reinterpret_cast<ScintillaLoaderInterface*>(
        SendScintilla(SCI_CREATELOADER, static_cast<unsigned long>(room),
                      long(unstyled ? SC_DOCUMENTOPTION_STYLES_NONE : 0)));
    if (!loader) return nullptr;
    return std::make_unique<ScintillaLoader>(loader, unstyled);
}

void TextEditorWidget::showLoaded(std::unique_ptr<TextLoader> loader, LineEnd lineEnd) {
    auto* built = dynamic_cast<ScintillaLoader*>(loader.get());
    if (!built) return;
    RowBreaks rows;
    void* document = built->takeDocument(rows);
    if (!document) return;
    loading_ = true;
    const bool unstyled = built->unstyled();
    loader.reset();
    rows_ = std::move(rows);
    showDocument(document, unstyled);
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, document);  // the view holds it now
    finishLoad(lineEnd);
}

QByteArray TextEditorWidget::documentUtf8() const {
    // The control keeps UTF-8 (setUtf8 above); the pointer is valid until the next change.
    const long length = SendScintilla(SCI_GETLENGTH);
    const auto* bytes = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
    if (!rows_.empty()) return rows_.text(QByteArrayView(bytes, length));
    return QByteArray(bytes, length);
}

void TextEditorWidget::copy() {
    if (rows_.empty()) return QsciScintilla::copy();
    const long from = SendScintilla(SCI_GETSELECTIONSTART), to = SendScintilla(SCI_GETSELECTIONEND);
    if (from == to) return;
    const auto* bytes = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
    const QByteArray text = rows_.textBetween(QByteArrayView(bytes, SendScintilla(SCI_GETLENGTH)), from, to);
    QApplication::clipboard()->setText(QString::fromUtf8(text));
}

void TextEditorWidget::goToTextLine(int line) {
    const int shown = int(rows_.shownLine(std::max(0, line)));
    setCursorPosition(shown, 0);
    ensureLineVisible(shown);
}

void TextEditorWidget::setDocumentText(const QString& text, LineEnd lineEnd) {
    setDocumentUtf8(text.toUtf8(), lineEnd);
}

void TextEditorWidget::setDocumentUtf8(const QByteArray& utf8, LineEnd lineEnd) {
    loading_ = true;
    // A view-only editor refuses new text as it refuses typing.
    const bool readOnly = isReadOnly();
    setReadOnly(false);
    useUnstyledDocument(utf8.size() >= unstyledFrom_);
    // A new document is not an edit: recording it for undo would keep one more
    // copy of the whole text until the next load. The control keeps UTF-8, so
    // the bytes go in as they are.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    // Nor is it told as a change: the notice carries the whole text, which the
    // control's wrapper turns into a UTF-16 copy (twice the file, for nothing).
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    // Given with its length: a text may hold NUL characters, where SCI_SETTEXT stops.
    // A line too long to edit is shown cut into rows (see LongLineRows).
    ShownText shown = cutLongLines(utf8);
    rows_ = std::move(shown.breaks);
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(shown.shown.size()), shown.shown.constData());
    setReadOnly(readOnly);
    finishLoad(lineEnd);  // notices and undo back on
}

void TextEditorWidget::finishLoad(LineEnd lineEnd) {
    // The control's wrapper counts the characters from the start of the text up to
    // every insertion and deletion it is told of (for assistive technology): in a
    // large text, a quarter of a second per keystroke near the end of 30 MB. Such a
    // text is told of its changes just before they happen and says it changed once
    // they are done. (A notice passes the mask on any of its flags, so the mask
    // holds nothing else: the insertion's "by the user" flag would let it through.)
    const bool large = SendScintilla(SCI_GETLENGTH) >= quietChangesFrom_;
    SendScintilla(SCI_SETMODEVENTMASK,
                  static_cast<unsigned long>(large ? SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE : SC_MODEVENTMASKALL));
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    setEolMode(lineEnd == LineEnd::CrLf ? EolWindows : lineEnd == LineEnd::Cr ? EolMac : EolUnix);
    setModified(false);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_GOTOPOS, 0UL);
    typedWord_.clear();
    editQueued_ = false;
    loading_ = false;
    // The rows of a cut line are numbered by the widget, and only the first of them;
    // they are as wide as a row, which the scroll bar must reach. A new text has no
    // labels of the last one to clear.
    labelsWritten_ = false;
    applyGutter();
    const long digit = SendScintilla(SCI_TEXTWIDTH, STYLE_DEFAULT, "0");
    SendScintilla(SCI_SETSCROLLWIDTH, static_cast<unsigned long>(rows_.empty() ? 1 : digit * kLongLineRowChars));
}

QString TextEditorWidget::scrollHint() const {
    // The slider's place is the first line on screen, counted in screen lines.
    const long top = verticalScrollBar()->sliderPosition();
    const long onScreen = std::max<long>(1, SendScintilla(SCI_LINESONSCREEN));
    const long last = std::max(0, lines() - 1);
    const long first = std::min(last, SendScintilla(SCI_DOCLINEFROMVISIBLE, top));
    const long bottom = std::clamp(SendScintilla(SCI_DOCLINEFROMVISIBLE, top + onScreen - 1), first, last);
    return QStringLiteral("Lines %1 - %2").arg(rows_.textLine(first) + 1).arg(rows_.textLine(bottom) + 1);
}

void TextEditorWidget::showScrollHint() {
    QScrollBar* bar = verticalScrollBar();
    // Left of the slider, level with it.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    const QRect slider = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    const QString hint = scrollHint();
    const int width = QFontMetrics(QToolTip::font()).horizontalAdvance(hint) + 16;
    QToolTip::showText(bar->mapToGlobal(QPoint(-width, slider.center().y())), hint, bar);
}

QVariant TextEditorWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
        case Qt::ImSurroundingText:
        case Qt::ImCursorPosition:
        case Qt::ImAnchorPosition:
        case Qt::ImTextBeforeCursor:
        case Qt::ImTextAfterCursor:
            break;
        default:
            return QsciScintilla::inputMethodQuery(query);
    }
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    auto characters = [this, start](long position) {
        return QVariant(int(SendScintilla(SCI_COUNTCHARACTERS, static_cast<unsigned long>(start), position)));
    };
    auto text = [this](long from, long to) {
        QByteArray bytes(to - from + 1, '\0');
        SendScintilla(SCI_GETTEXTRANGE, static_cast<unsigned long>(from), to, bytes.data());
        bytes.chop(1);
        return QVariant(QString::fromUtf8(bytes));
    };
    switch (query) {
        case Qt::ImSurroundingText:
            return text(start, end);
        case Qt::ImCursorPosition:
            return characters(caret);
        case Qt::ImAnchorPosition:
            return characters(std::clamp(SendScintilla(SCI_GETANCHOR), start, end));
        case Qt::ImTextBeforeCursor:
            return text(start, caret);
        default:  // Qt::ImTextAfterCursor
            return text(caret, end);
    }
}

void TextEditorWidget::undo() {
    stepOnce(SCI_UNDO);
}

void TextEditorWidget::redo() {
    stepOnce(SCI_REDO);
}

void TextEditorWidget::stepOnce(unsigned int message) {
    if (!SendScintilla(message == SCI_UNDO ? SCI_CANUNDO : SCI_CANREDO)) return;
    const long eventMask = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    loading_ = true;  // the save point's notice comes after the change's, below
    SendScintilla(message);
    loading_ = false;
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(eventMask));
    emit textChanged();
    emit linesChanged();
    if (!SendScintilla(SCI_GETMODIFY)) emit savePointReached();
}

void TextEditorWidget::setSavePoint() {
    loading_ = true;  // the document was just saved: nothing to report back
    setModified(false);
    loading_ = false;
}

void TextEditorWidget::contextMenuEvent(QContextMenuEvent* event) {
    // The menu opens on the button's release, where the stroke is told apart.
    event->accept();
}

void TextEditorWidget::keyPressEvent(QKeyEvent* event) {
    emit keyPressed();
    const int key = event->key();
    if (key == Qt::Key_Insert && event->modifiers() == Qt::NoModifier && tagSource_) {
        // The rest of the chosen tag goes in at the caret, as typed: the clipboard
        // keeps what the user put there.
        const QString rest = tagCompletion(tagSource_(), typedWord_);
        if (!rest.isEmpty() && !isReadOnly()) {
            replaceSelectedText(rest);
            typedWord_.key(key);
            event->accept();
            return;
        }
    }
    // Copied through copy(), which leaves out the breaks between the rows of a long line.
    if (event->matches(QKeySequence::Copy)) {
        copy();
        event->accept();
        return;
    }
    // The control's own keys for undo and redo come the same way as the menu's.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
        (key == Qt::Key_Backspace && event->modifiers() == Qt::AltModifier)) {
        if (!isReadOnly()) event->matches(QKeySequence::Redo) ? redo() : undo();
        event->accept();
        return;
    }
    typedWord_.key(key);
    if (key == Qt::Key_Space && event->modifiers() == Qt::ShiftModifier) {
        autoComplete();
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

void TextEditorWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint inEditor = viewport()->mapTo(this, event->position().toPoint());
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        // Ctrl and a press move the window, as its title would.
        QWindow* w = window()->windowHandle();
        if (!w || !w->startSystemMove()) windowDrag_ = event->globalPosition().toPoint() - window()->pos();
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton) {
        gutterPress_ = pressInGutter(inEditor.x());
        if (gutterPress_) {
            emit gutterMenuRequested(event->globalPosition().toPoint());
        } else {
            strokeStart_ = event->position().toPoint();
        }
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) emit touched();
    QsciScintilla::mousePressEvent(event);
}

void TextEditorWidget::wheelEvent(QWheelEvent* event) {
    emit touched();
    QsciScintilla::wheelEvent(event);
}

void TextEditorWidget::mouseMoveEvent(QMouseEvent* event) {
    if (windowDrag_) {
        window()->move(event->globalPosition().toPoint() - *windowDrag_);
        return;
    }
    QsciScintilla::mouseMoveEvent(event);
}

void TextEditorWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (windowDrag_ && event->button() == Qt::LeftButton) {
        windowDrag_.reset();
        return;
    }
    if (event->button() == Qt::RightButton) {
        if (std::exchange(gutterPress_, false)) return;
        const QPoint end = event->position().toPoint();
        const EditorStroke kind = strokeStart_ ? classifyStroke(*strokeStart_, end) : EditorStroke::Menu;
        strokeStart_.reset();
        emit stroke(kind, event->globalPosition().toPoint());
        return;
    }
    QsciScintilla::mouseReleaseEvent(event);
}

void TextEditorWidget::setHighlighter(const QString& word) {
    highlighter_ = word;
    applyHighlighter();
}

void TextEditorWidget::setLongLines(LongLines mode) {
    if (mode == longLines_) return;
    longLines_ = mode;
    const bool ordinary = mode == LongLines::None;
    // Tracking the widest line and colouring it both lay the whole line out again.
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, ordinary ? 1 : 0);
    // Drawing a long line walks it from its start, so every caret blink would cost
    // as much as a scroll; and a long line away from the caret would be laid out
    // again for each repaint unless the lines on screen keep their layout.
    SendScintilla(SCI_SETCARETPERIOD, ordinary ? caretPeriod_ : 0);
    SendScintilla(SCI_SETLAYOUTCACHE, ordinary ? layoutCache_ : SC_CACHE_PAGE);
    setReadOnly(mode == LongLines::ViewOnly);
    applyHighlighter();
    applyLook();
}

void TextEditorWidget::applyHighlighter() {
    const QString word = longLines_ == LongLines::None && !unstyled() ? highlighter_ : QString();
    if (word == shownHighlighter_ && (lexer() != nullptr) == !word.isEmpty()) return;
    shownHighlighter_ = word;
    QsciLexer* old = lexer();
    setLexer(makeLexer(word, this));
    delete old;
    // A new lexer brings its own fonts and colours: the settings go on it again.
    applyLook();
}

void TextEditorWidget::applySettings(const EditorSettings& settings) {
    if (settings == settings_) return;
    settings_ = settings;
    applyLook();
}

void TextEditorWidget::setGutterColors(const QColor& background, const QColor& border) {
    gutterBackground_ = background;
    gutterBorder_ = border;
    applyGutter();
}

void TextEditorWidget::applyLook() {
    const EditorSettings& s = settings_;
    QFont font = courierNew();
    if (s.textSize > 0)
        font.setPointSize(s.textSize);
    else
        font.setPixelSize(kFontPixels);
    font.setBold(s.bold);
    font.setItalic(s.italic);
    font.setUnderline(s.underline);
    font.setStrikeOut(s.strikeout);
    const QColor paper = fromBgr(s.background);
    const std::optional<QColor> ink = s.textColor ? std::optional(fromBgr(*s.textColor)) : std::nullopt;
    if (QsciLexer* current = lexer()) {
        current->setDefaultFont(font);
        current->setDefaultPaper(paper);
        if (ink) current->setDefaultColor(*ink);
        for (int style = 0; style < 128; ++style) {
            if (current->description(style).isEmpty()) continue;
            // The lexer's own emphasis (keywords bold, links underlined) on the chosen font.
            const QFont own = current->defaultFont(style);
            QFont f = font;
            f.setBold(s.bold || own.bold());
            f.setItalic(s.italic || own.italic());
            f.setUnderline(s.underline || own.underline());
            current->setFont(f, style);
            current->setPaper(paper, style);
        }
        if (ink) current->setColor(*ink, 0);
        // The lexer's changes reach the control by its signals; the area below the
        // text takes the default style's paper.
        SendScintilla(SCI_STYLESETBACK, STYLE_DEFAULT, long(s.background));
    } else {
        setFont(font);
        setPaper(paper);
        setColor(ink.value_or(QColor(Qt::black)));
    }
    if (shownHighlighter_ == u"Links") SendScintilla(SCI_STYLESETHOTSPOT, linkstyle::kLink, 1L);
    SendScintilla(SCI_SETEXTRAASCENT, s.lineSpacing / 2);
    SendScintilla(SCI_SETEXTRADESCENT, s.lineSpacing - s.lineSpacing / 2);
    switch (s.insertCaret) {
        case CaretShape::VerticalLine:
            SendScintilla(SCI_SETCARETSTYLE, CARETSTYLE_LINE);
            break;
        case CaretShape::Block:
            SendScintilla(SCI_SETCARETSTYLE, CARETSTYLE_BLOCK);
            break;
        // Scintilla draws neither: the widget paints them over the text.
        case CaretShape::HalfBlock:
        case CaretShape::HorizontalLine:
            SendScintilla(SCI_SETCARETSTYLE, CARETSTYLE_INVISIBLE);
            break;
    }
    setFrameShape(s.border ? (s.border3D ? QFrame::Panel : QFrame::Box) : QFrame::NoFrame);
    setFrameShadow(s.border3D ? QFrame::Sunken : QFrame::Plain);
    setLineWidth(s.border3D ? 2 : 1);
    // Words wrap at the window's edge, so only the vertical bar is needed; a text with
    // very long lines is not wrapped (laying such a line out is what makes it slow),
    // nor is a very large text (wrapping lays out every line of it).
    const bool wrap = longLines_ == LongLines::None && !unstyled();
    setWrapMode(wrap ? WrapWord : WrapNone);
    SendScintilla(SCI_SETHSCROLLBAR, wrap ? 0L : 1L);
    setCaretLineVisible(true);
    setCaretLineBackgroundColor(QColor(kActiveLine));
    setSelectionBackgroundColor(QColor(kSelection));
    applyGutter();
    viewport()->update();
}

void TextEditorWidget::applyGutter() {
    const EditorSettings& s = settings_;
    QFont gutterFont = courierNew();
    setPixelHeight(gutterFont, kGutterFontPixels, *this);
    setMarginsFont(gutterFont);
    setMarginsForegroundColor(QColor(kGutterText));
    setMarginsBackgroundColor(gutterBackground_);
    // Scintilla numbers lines from 1 without padding; other numbering is written into
    // the margin for the lines on screen.
    const bool ownNumbers = !s.numberLine || s.leadingZeros || s.zeroStart || !rows_.empty();
    SendScintilla(SCI_SETMARGINTYPEN, 0, ownNumbers ? long(SC_MARGIN_RTEXT) : long(SC_MARGIN_NUMBER));
    gutterDigitsShown_ = 0;
    fitGutterWidth();
    SendScintilla(SCI_SETMARGINLEFT, 0UL, long(kTextMargin + s.rightOffset));
    // Clearing the labels walks every line of the text (and keeps a place for a label
    // on each): done only when some were written.
    if (labelsWritten_) {
        SendScintilla(SCI_MARGINTEXTCLEARALL);
        labelsWritten_ = false;
    }
    fillGutterLabels();
}

void TextEditorWidget::fitGutterWidth() {
    const EditorSettings& s = settings_;
    const int digitCount = gutterDigitsFor(s, lineCount());
    if (digitCount == gutterDigitsShown_) return;
    gutterDigitsShown_ = digitCount;
    const QByteArray digits(digitCount, '0');
    const long digitsWidth = SendScintilla(SCI_TEXTWIDTH, STYLE_LINENUMBER, digits.constData());
    // The gutter reaches under the gutter-width handle, which marks its edge.
    const int handleEdge = gutterHandleOffset(s.gutterDigits) + kGutterHandleWidth;
    setMarginWidth(
        0, std::max(int(digitsWidth) + kGutterMarginPixels + s.leftOffset + s.rightOffset, handleEdge));
}

QString TextEditorWidget::gutterLabel(int line) const {
    if (rows_.continues(line)) return {};
    return gutterLineLabel(settings_, int(rows_.textLine(line)));
}

void TextEditorWidget::fillGutterLabels() {
    if (SendScintilla(SCI_GETMARGINTYPEN, 0) != SC_MARGIN_RTEXT || !settings_.numberLine) return;
    // Only the lines on screen: a long document would otherwise carry a label per line.
    const long first = SendScintilla(SCI_DOCLINEFROMVISIBLE, SendScintilla(SCI_GETFIRSTVISIBLELINE));
    const long last = std::min<long>(
        lines() - 1, SendScintilla(SCI_DOCLINEFROMVISIBLE, SendScintilla(SCI_GETFIRSTVISIBLELINE) +
                                                               SendScintilla(SCI_LINESONSCREEN) + 1));
    for (long line = first; line <= last; ++line) {
        const QByteArray label = gutterLabel(int(line)).toLatin1();
        SendScintilla(SCI_MARGINSETTEXT, line, label.constData());
        labelsWritten_ = true;
        SendScintilla(SCI_MARGINSETSTYLE, line, long(STYLE_LINENUMBER));
    }
}

void TextEditorWidget::paintEvent(QPaintEvent* event) {
    QsciScintilla::paintEvent(event);
    QPainter p(viewport());
    // The gutter's border line, in the skin's colour.
    const int gutterRight = marginWidth(0) - 1;
    if (gutterRight > 0) {
        p.setPen(gutterBorder_);
        p.drawLine(gutterRight, 0, gutterRight, viewport()->height());
    }
    const CaretShape caret = settings_.insertCaret;
    if ((caret != CaretShape::HalfBlock && caret != CaretShape::HorizontalLine) || !hasFocus()) return;
    const long pos = SendScintilla(SCI_GETCURRENTPOS);
    const int x = int(SendScintilla(SCI_POINTXFROMPOSITION, 0UL, pos));
    const int y = int(SendScintilla(SCI_POINTYFROMPOSITION, 0UL, pos));
    const int lineHeight = int(SendScintilla(SCI_TEXTHEIGHT, SendScintilla(SCI_LINEFROMPOSITION, pos)));
    const int width = std::max(2, int(SendScintilla(SCI_TEXTWIDTH, STYLE_DEFAULT, "0")));
    const int textHeight = lineHeight - settings_.lineSpacing;
    const int top = y + settings_.lineSpacing / 2;
    const QRect box = caret == CaretShape::HalfBlock
                          ? QRect(x, top + textHeight / 2, width, textHeight - textHeight / 2)
                          : QRect(x, top + textHeight - 2, width, 2);
    p.setCompositionMode(QPainter::CompositionMode_Difference);
    p.fillRect(box, Qt::white);
}

QString TextEditorWidget::lineBeforeCaret() const {
    const long pos = SendScintilla(SCI_GETCURRENTPOS);
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, SendScintilla(SCI_LINEFROMPOSITION, pos));
    if (pos <= lineStart) return {};
    const auto* bytes =
        reinterpret_cast<const char*>(SendScintilla(SCI_GETRANGEPOINTER, lineStart, pos - lineStart));
    return QString::fromUtf8(bytes, pos - lineStart);
}

void TextEditorWidget::autoCorrect(int typed) {
    if (!settings_.autoCorrect || loading_ || typed < 0 || typed > 0xFFFF ||
        !endsWordForCorrection(QChar(typed)))
        return;
    const long pos = SendScintilla(SCI_GETCURRENTPOS);
    long lineStart = 0;
    QString before;
    if (typed == '\n' || typed == '\r') {
        // Enter: the line it ended.
        const long line = SendScintilla(SCI_LINEFROMPOSITION, pos) - 1;
        if (line < 0) return;
        lineStart = SendScintilla(SCI_POSITIONFROMLINE, line);
        const long end = SendScintilla(SCI_GETLINEENDPOSITION, line);
        before = QString::fromUtf8(
            reinterpret_cast<const char*>(SendScintilla(SCI_GETRANGEPOINTER, lineStart, end - lineStart)),
            end - lineStart);
    } else {
        lineStart = SendScintilla(SCI_POSITIONFROMLINE, SendScintilla(SCI_LINEFROMPOSITION, pos));
        before = lineBeforeCaret();
        before.chop(1);  // the character just typed
    }
    const std::optional<Correction> fix = findCorrection(before);
    if (!fix) return;
    const long from = lineStart + long(before.left(fix->start).toUtf8().size());
    const QByteArray replacement = fix->replacement.toUtf8();
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_SETTARGETSTART, from);
    SendScintilla(SCI_SETTARGETEND, from + long(before.mid(fix->start, fix->length).toUtf8().size()));
    SendScintilla(SCI_REPLACETARGET, long(replacement.size()), replacement.constData());
    // A replacement that ends in a blank takes the place of the blank just typed.
    if (typed == ' ' && replacement.endsWith(' ')) {
        const long caret = SendScintilla(SCI_GETCURRENTPOS);
        SendScintilla(SCI_DELETERANGE, caret - 1, 1L);
    }
    SendScintilla(SCI_ENDUNDOACTION);
    emit textCorrected();
}

void TextEditorWidget::autoComplete() {
    if (isReadOnly()) return;
    const QString token = completionToken(lineBeforeCaret());
    QStringList choices = completionsFor(token);
    long typed = long(token.toUtf8().size());
    if (choices.isEmpty()) {
        // Nothing starts so: the whole list, to be inserted at the caret.
        choices = completionsFor(QString());
        typed = 0;
    }
    if (choices.size() == 1) {
        const long pos = SendScintilla(SCI_GETCURRENTPOS);
        setSelection(int(SendScintilla(SCI_LINEFROMPOSITION, pos - typed)),
                     int(SendScintilla(SCI_GETCOLUMN, pos - typed)),
                     int(SendScintilla(SCI_LINEFROMPOSITION, pos)), int(SendScintilla(SCI_GETCOLUMN, pos)));
        replaceSelectedText(choices.first());
        return;
    }
    // Entries hold blanks: the list's items are separated by a character no entry has.
    SendScintilla(SCI_AUTOCSETSEPARATOR, long('\n'));
    SendScintilla(SCI_AUTOCSETIGNORECASE, 0L);
    SendScintilla(SCI_AUTOCSETORDER, long(SC_ORDER_CUSTOM));
    SendScintilla(SCI_AUTOCSETCHOOSESINGLE, 0L);
    SendScintilla(SCI_AUTOCSETDROPRESTOFWORD, 0L);
    const QByteArray list = choices.join(u'\n').toUtf8();
    SendScintilla(SCI_AUTOCSHOW, static_cast<unsigned long>(typed), list.constData());
}

void TextEditorWidget::linkReleased(int position) {
    if (shownHighlighter_ != u"Links") return;
    const long line = SendScintilla(SCI_LINEFROMPOSITION, position);
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, line);
    const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, line);
    const QByteArray bytes(
        reinterpret_cast<const char*>(SendScintilla(SCI_GETRANGEPOINTER, lineStart, lineEnd - lineStart)),
        lineEnd - lineStart);
    for (const TokenSpan& link : findLinks(bytes)) {
        if (position - lineStart >= link.start && position - lineStart < link.start + link.length) {
            emit linkClicked(QString::fromUtf8(bytes.mid(link.start, link.length)));
            return;
        }
    }
}

QPoint TextEditorWidget::caretPoint() const {
    auto* self = const_cast<TextEditorWidget*>(this);  // SendScintilla is not const; these only read
    const long pos = self->SendScintilla(SCI_GETCURRENTPOS);
    const int line = int(self->SendScintilla(SCI_LINEFROMPOSITION, pos));
    const QPoint caret(int(self->SendScintilla(SCI_POINTXFROMPOSITION, 0UL, pos)),
                       int(self->SendScintilla(SCI_POINTYFROMPOSITION, 0UL, pos)) +
                           int(self->SendScintilla(SCI_TEXTHEIGHT, line)));
    const QRect shown = viewport()->rect();
    const QPoint inside(std::clamp(caret.x(), shown.left(), shown.right()),
                        std::clamp(caret.y(), shown.top(), shown.bottom()));
    return viewport()->mapTo(this, inside);
}

void TextEditorWidget::showCorrectionNotice(const QColor& background) {
    // Made at its first showing, not with every editor at start.
    if (!notice_) {
        notice_ = new QLabel(QStringLiteral("Text correcting"), this);
        notice_->setObjectName(QStringLiteral("TextCorrectingNotice"));
        QFont noticeFont(QStringLiteral("MS Sans Serif"));
        noticeFont.setPointSize(8);
        notice_->setFont(noticeFont);
        notice_->setContentsMargins(kNoticeX, kNoticeY, kNoticeX, kNoticeY);
        notice_->setAutoFillBackground(true);
        noticeTimer_ = new QTimer(this);
        noticeTimer_->setSingleShot(true);
        noticeTimer_->setInterval(kNoticeMs);
        connect(noticeTimer_, &QTimer::timeout, notice_, &QWidget::hide);
    }
    QPalette p = notice_->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, QColor(kNoticeText));
    notice_->setPalette(p);
    notice_->adjustSize();
    const long pos = SendScintilla(SCI_GETCURRENTPOS);
    const QPoint caret(int(SendScintilla(SCI_POINTXFROMPOSITION, 0UL, pos)),
                       int(SendScintilla(SCI_POINTYFROMPOSITION, 0UL, pos)));
    const int lineHeight = int(SendScintilla(SCI_TEXTHEIGHT, SendScintilla(SCI_LINEFROMPOSITION, pos)));
    QPoint at = viewport()->mapTo(this, caret + QPoint(kNoticeOffset, -lineHeight - kNoticeOffset));
    at.setY(std::max(0, at.y()));
    at.setX(std::min(at.x(), std::max(0, width() - notice_->width())));
    notice_->move(at);
    notice_->show();
    notice_->raise();
    noticeTimer_->start();
}
