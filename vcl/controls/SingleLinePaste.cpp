#include "SingleLinePaste.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace {

QString FirstLine(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == u'\r' || text.at(i) == u'\n') return text.left(i);
    return text;
}

// The field keeps one step of undo for a run of inserted characters; moving the caret ends the
// run. The caret goes away and comes back (the selection with it), so that the paste is a step of
// its own, apart from the typing before it and after it.
void EndUndoStep(QLineEdit* field) {
    if (field->text().isEmpty()) return;
    const int start = field->selectionStart();
    const int length = static_cast<int>(field->selectedText().size());
    const bool caretAtStart = start >= 0 && field->cursorPosition() == start;
    const int caret = field->cursorPosition();
    field->setCursorPosition(caret == 0 ? 1 : caret - 1);
    if (start < 0)
        field->setCursorPosition(caret);
    else if (caretAtStart)
        field->setSelection(start + length, -length);
    else
        field->setSelection(start, length);
}

bool Pastes(const QKeyEvent& key) {
    return key.matches(QKeySequence::Paste);
}

bool Undoes(const QKeyEvent& key) {
    return key.key() == Qt::Key_Backspace &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

} // namespace

void PasteFirstLine(QLineEdit* field, QClipboard::Mode mode) {
    if (field->isReadOnly()) return;
    const QString text = FirstLine(QApplication::clipboard()->text(mode));
    if (text.isEmpty() && !field->hasSelectedText()) return;
    EndUndoStep(field);
    field->insert(text);
    EndUndoStep(field);
}

SingleLinePaste::SingleLinePaste(QLineEdit* field) : QObject(field), field_(field) {
    field_->installEventFilter(this);
}

bool SingleLinePaste::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_ || forwarding_) return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (Pastes(*key)) {
            PasteFirstLine(field_);
            return true;
        }
        if (Undoes(*key)) {
            if (!field_->isReadOnly()) field_->undo();
            return true;
        }
        return false;
    }
    case QEvent::ShortcutOverride: // the field's own keys come before the window's shortcuts
        if (Pastes(*static_cast<QKeyEvent*>(event)) || Undoes(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::ContextMenu: {
        // The menu's paste entry is the one connected to the field's own paste; Qt connects it by
        // the slot's name, so only that name can undo the connection.
        QMenu* menu = field_->createStandardContextMenu();
        for (QAction* entry : menu->actions())
            if (QObject::disconnect(entry, SIGNAL(triggered(bool)), field_, SLOT(paste())))
                QObject::connect(entry, &QAction::triggered, field_,
                                 [field = field_] { PasteFirstLine(field); });
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::MiddleButton || !QApplication::clipboard()->supportsSelection())
            return false;
        if (!field_->isReadOnly()) {
            field_->deselect();
            PasteFirstLine(field_, QClipboard::Selection);
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData() || !drop->mimeData()->hasText()) return false;
        QMimeData cut;
        cut.setText(FirstLine(drop->mimeData()->text()));
        QDropEvent cutDrop(drop->position(), drop->possibleActions(), &cut, drop->buttons(),
                           drop->modifiers());
        forwarding_ = true;
        QApplication::sendEvent(field_, &cutDrop);
        forwarding_ = false;
        drop->setDropAction(cutDrop.dropAction());
        drop->setAccepted(cutDrop.isAccepted());
        return true;
    }
    default:
        return false;
    }
}
