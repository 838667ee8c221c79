#include "Edit.h"

#include "Application.h"
#include "Cp932.h"
#include "ScreenGraphics.h"
#include "ShortCut.h"
#include "SingleLinePaste.h"
#include "SingleLineValidator.h"
#include "WidgetColors.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStringListModel>
#include <functional>
#include <limits>

namespace {

class KeyFilter : public QObject {
  public:
    explicit KeyFilter(TEdit& edit, QCompleter*& completer) : edit_(edit), completer_(completer) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (completer_ && watched == completer_->popup()) return CompletionKey(*key);
        if (edit_.OnKeyDown) {
            TShortCut code = KeyToShortCut(key->keyCombination());
            if (code) {
                bool swallow = false;
                RunEventHandler([&] {
                    edit_.OnKeyDown(&edit_, code);
                    swallow = code == 0;
                });
                if (swallow) return true;
            }
        }
        return KeyPress(*key);
    }

  private:
    // Enter in the completion list takes the entry chosen there, if any, and is then the box's
    // Enter: the box's key-press event runs with it, as when the list is closed.
    bool CompletionKey(const QKeyEvent& key) {
        if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
        QAbstractItemView* list = completer_->popup();
        const QModelIndex chosen = list->currentIndex();
        if (chosen.isValid())
            static_cast<QLineEdit*>(edit_.Widget())->setText(chosen.data().toString());
        list->hide();
        return KeyPress(key);
    }

    bool KeyPress(const QKeyEvent& key) {
        if (!edit_.OnKeyPress) return false;
        char ch;
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
            ch = 13;
        else if (key.text().size() == 1 && key.text().at(0).unicode() < 0x80)
            ch = static_cast<char>(key.text().at(0).unicode());
        else
            return false; // not a character of a single byte: the box takes it as usual
        bool swallow = false;
        RunEventHandler([&] {
            edit_.OnKeyPress(&edit_, ch);
            swallow = ch == 0;
        });
        return swallow;
    }

    TEdit& edit_;
    QCompleter*& completer_;
};

// The box's widget tells of a click once it has taken the release itself: the press has placed
// the caret, a drag has made the selection. The second press of a double click comes as a
// double-click event, not as a press, so a double click is one click.
class EditWidget : public QLineEdit {
  public:
    std::function<void()> OnClick;

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        QLineEdit::mousePressEvent(event);
        pressed_ = event->button() == Qt::LeftButton;
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLineEdit::mouseReleaseEvent(event);
        if (!pressed_ || event->button() != Qt::LeftButton) return;
        pressed_ = false;
        if (rect().contains(event->position().toPoint()) && OnClick) OnClick();
    }

  private:
    bool pressed_ = false;
};

} // namespace

TEdit::TEdit() : TControl(new EditWidget), edit_(static_cast<QLineEdit*>(Widget())) {
    edit_->setMaxLength(std::numeric_limits<int>::max()); // no limit of its own
    edit_->setValidator(new SingleLineValidator(edit_));  // a pasted line break ends the paste
    new SingleLinePaste(edit_);                           // as one step of undo
    keyFilter_ = std::make_unique<KeyFilter>(*this, completer_);
    edit_->installEventFilter(keyFilter_.get());
    static_cast<EditWidget*>(edit_)->OnClick = [this] {
        if (OnClick) RunEventHandler([this] { OnClick(this); });
    };
}

TEdit::~TEdit() {
    if (edit_) {
        edit_->removeEventFilter(keyFilter_.get());
        static_cast<EditWidget*>(edit_)->OnClick = nullptr;
    }
}

// The list offers the entries that begin with the typed text, without regard to letter case, in
// the order given.
void TEdit::SetCompletions(const std::vector<std::string>& entries) {
    QStringList screen;
    screen.reserve(static_cast<qsizetype>(entries.size()));
    for (const std::string& entry : entries)
        screen << QString::fromStdString(entry);
    if (!completer_) {
        completer_ = new QCompleter(new QStringListModel(edit_), edit_);
        completer_->setCaseSensitivity(Qt::CaseInsensitive);
        completer_->setModelSorting(QCompleter::UnsortedModel);
        completer_->setCompletionMode(QCompleter::PopupCompletion);
        completer_->setMaxVisibleItems(8);
        edit_->setCompleter(completer_);
        completer_->popup()->installEventFilter(keyFilter_.get());
    }
    static_cast<QStringListModel*>(completer_->model())->setStringList(screen);
}

std::string TEdit::Text() const {
    return ScreenToCp932(edit_->text());
}

std::string TEdit::TextUtf8() const {
    return edit_->text().toStdString();
}

void TEdit::SetText(const std::string& text) {
    edit_->setText(Cp932ToScreen(text));
}

void TEdit::SetTextUtf8(const std::string& utf8) {
    edit_->setText(QString::fromStdString(utf8));
}

bool TEdit::ReadOnly() const {
    return edit_->isReadOnly();
}

// The box sets its own pointer when it turns read-only; a pointer the form chose stays.
void TEdit::SetReadOnly(bool readOnly) {
    edit_->setReadOnly(readOnly);
    if (Cursor() != crDefault) SetCursor(Cursor());
}

TBorderStyle TEdit::BorderStyle() const {
    return edit_->hasFrame() ? TBorderStyle::Single : TBorderStyle::None;
}

void TEdit::SetBorderStyle(TBorderStyle style) {
    edit_->setFrame(style == TBorderStyle::Single);
}

void TEdit::SetColor(TColor color) {
    WidgetColors::Of(edit_).Set(QPalette::Base, color);
    edit_->setAutoFillBackground(true);
}
