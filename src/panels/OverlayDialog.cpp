#include "panels/OverlayDialog.h"

#include "app/AppState.h"
#include "panels/DialogFrame.h"

#include <algorithm>

namespace dialogs {

QString changedHeadline(const QString& currentFileName) {
    if (currentFileName.isEmpty()) return QStringLiteral("The document has been changed...");
    return QStringLiteral("File \"%1\" has changed...").arg(currentFileName);
}

DialogSpec saveQuestion(const QString& overlayWord, const QString& currentFileName) {
    DialogSpec spec;
    spec.word = overlayWord;
    const bool readOnly = overlayWord == words::kWantSaveRO;
    spec.section = readOnly ? QStringLiteral("wantsaveRO") : QStringLiteral("Message");
    spec.message = readOnly ? kReadOnlyQuestion : kSaveQuestion;
    spec.warning = readOnly;
    spec.headline = changedHeadline(currentFileName);
    spec.title = QStringLiteral("Closing Quillbox");
    spec.buttons = 3;
    spec.initialFocus = 0;
    return spec;
}

DialogSpec overwriteQuestion() {
    DialogSpec spec;
    spec.word = words::kWantOverwrite;
    spec.message = kOverwriteQuestion;
    spec.buttons = 2;
    spec.overwriteLayout = true;
    // Nothing is selected at first: Enter alone must not overwrite a file.
    spec.initialFocus = -1;
    return spec;
}

DialogSpec message(const QString& text) {
    DialogSpec spec;
    spec.word = words::kMessage;
    spec.message = text;
    spec.warning = true;
    spec.buttons = 1;
    spec.initialFocus = 0;
    spec.closesItself = true;
    return spec;
}

bool answersWithButtons(const DialogSpec& spec) {
    return spec.kind == DialogKind::Buttons && spec.buttons > 0;
}

}  // namespace dialogs

DialogKeyAnswer answerDialogKey(const DialogSpec& spec, int focus, int key) {
    using A = DialogKeyAnswer;
    if (key == Qt::Key_Escape) return {A::Dismiss, spec.buttons >= 3 ? 2 : 1};
    if (!dialogs::answersWithButtons(spec)) return {};
    const int last = spec.buttons - 1;
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            // With nothing selected yet, either arrow selects the first button.
            return {A::Move, focus < 0 ? 0 : std::min(moveButtonFocus(focus, key), last)};
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (focus < 0) return {};
            return {A::Press, focus};
        case Qt::Key_Y:
            return {A::Press, 0};
        case Qt::Key_N:
            return {A::Press, 1};
        default:
            return {};
    }
}
