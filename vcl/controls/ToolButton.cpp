/*
 * Wraps a flat, unfocusable QToolButton whose click runs its bound action, else its menu item's
 * drop-down, else OnClick. What it shows is recomputed by Refresh from the caption, image index,
 * style and the bar's ShowCaptions and Images, so each setter ends by calling it. MnemonicWatch, a
 * filter on the button, tells Click whether the click came from the caption's Alt+letter, so that
 * a menu dropped that way opens with its first entry highlighted.
 */
#include "ToolButton.h"

#include "AccessibleNames.h"
#include "Action.h"
#include "Application.h"
#include "Cp932.h"
#include "ImageList.h"
#include "MenuItem.h"
#include "ToolBar.h"

#include <QIcon>
#include <QShortcutEvent>
#include <QToolButton>
#include <utility>

namespace {

// The caption's Alt+letter reaches a button as a shortcut event, which the button answers with a
// click a moment later; a mouse press meanwhile makes that click the mouse's.
class MnemonicWatch : public QObject {
  public:
    explicit MnemonicWatch(bool& keyboardClick) : keyboardClick_(keyboardClick) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // An ambiguous shortcut is not counted as a keyboard click.
        if (event->type() == QEvent::Shortcut)
            keyboardClick_ = !static_cast<QShortcutEvent*>(event)->isAmbiguous();
        else if (event->type() == QEvent::MouseButtonPress)
            keyboardClick_ = false;
        return false;
    }

  private:
    bool& keyboardClick_;
};

} // namespace

// keyboardClick_ comes before mnemonicWatch_ in member order, so the reference the watch keeps
// points at an initialised member.
TToolButton::TToolButton()
    : TControl(new QToolButton), button_(static_cast<QToolButton*>(Widget())),
      mnemonicWatch_(std::make_unique<MnemonicWatch>(keyboardClick_)) {
    button_->setAutoRaise(true);          // flat until the mouse is over it
    button_->setFocusPolicy(Qt::NoFocus); // Tab passes tool buttons by
    button_->resize(DefaultWidth, DefaultHeight);
    button_->installEventFilter(mnemonicWatch_.get());
    // The connection's context is the QToolButton, so it ends when that widget is destroyed.
    QObject::connect(button_, &QToolButton::clicked, button_, [this] { Click(); });
}

TToolButton::~TToolButton() {
    if (button_) button_->removeEventFilter(mnemonicWatch_.get());
    // Unregisters from the action, so the action never calls back into a destroyed button.
    SetAction(nullptr);
}

void TToolButton::SetAction(TAction* action) {
    // The old action's client goes first; otherwise that action would keep calling ActionChanged
    // on this button.
    if (action_) action_->RemoveClient(actionClient_);
    action_ = action;
    if (!action_) return RefreshAccessibleName();
    actionClient_ = action_->AddClient([this] { ActionChanged(); });
    ActionChanged();
}

void TToolButton::ActionChanged() {
    imageIndex_ = action_->ImageIndex();
    SetHint(action_->Hint());
    SetEnabled(action_->Enabled());
    Refresh();
}

void TToolButton::SetMenuItem(TMenuItem* item) {
    menuItem_ = item;
}

void TToolButton::DropDown(bool fromKeyboard) {
    if (!menuItem_) return;
    // Held down while the pop-up runs, as Popup returns only when the menu closes.
    button_->setDown(true);
    menuItem_->Popup(button_->mapToGlobal(QPoint(0, button_->height())), fromKeyboard);
    button_->setDown(false);
}

void TToolButton::SetHighlighted(bool on) {
    button_->setAutoRaise(!on);
}

void TToolButton::SetCaption(const std::string& caption) {
    caption_ = caption;
    Refresh();
}

void TToolButton::SetStyle(TToolButtonStyle style, int separatorWidth) {
    style_ = style;
    if (style == TToolButtonStyle::Separator) {
        ShowAsSeparator(button_);
        // Disabled so a separator takes no click; its width changes, its height stays.
        button_->setEnabled(false);
        button_->resize(separatorWidth, button_->height());
    }
    Refresh();
}

void TToolButton::SetImageIndex(int index) {
    imageIndex_ = index;
    Refresh();
}

void TToolButton::SetBar(const TToolBar* bar) {
    bar_ = bar;
    Refresh();
}

std::string TToolButton::SpokenCaption() const {
    if (style_ == TToolButtonStyle::Separator) return {};
    if (action_) return action_->Caption();
    return !bar_ || bar_->ShowCaptions() ? caption_ : std::string();
}

void TToolButton::Refresh() {
    RefreshAccessibleName();
    const bool captions = bar_ && bar_->ShowCaptions();
    if (style_ == TToolButtonStyle::Separator) {
        button_->setText({});
        button_->setIcon({});
        return;
    }
    // Caption mode shows text only, picture mode the picture only; with no bar there is neither
    // text nor picture.
    button_->setToolButtonStyle(captions ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    button_->setText(captions ? Cp932ToScreen(caption_) : QString());
    const TImageList* images = bar_ ? bar_->Images() : nullptr;
    button_->setIcon(images && !captions ? images->Icon(imageIndex_) : QIcon());
    button_->setIconSize(QSize(16, 16)); // layout pixels: the icon draws 32 on twice the density
}

void TToolButton::Click() {
    if (style_ == TToolButtonStyle::Separator) return;
    // For a menu, std::exchange clears the flag as it reads it, so the next mouse click is not
    // taken for the keyboard's.
    if (action_)
        action_->Execute();
    else if (menuItem_)
        DropDown(std::exchange(keyboardClick_, false));
    else if (OnClick)
        RunEventHandler([this] { OnClick(this); });
}
