/*
 * Carries a control's settings onto its Qt widget. Place, size, enabled state and focus pass
 * straight through to the widget. The hint, the given accessible name, the font and the cursor are
 * also kept in the wrapper, so later changes can be worked out from them. Text goes through
 * Cp932ToScreen and ScreenToCp932 in both directions.
 */
#include "Control.h"

#include "AccessibleNames.h"
#include "Cp932.h"
#include "ScreenGraphics.h"
#include "WidgetColors.h"

#include <QApplication>
#include <QWidget>

namespace {

// How long a tooltip stays, as the desktop the program was made for shows it.
constexpr int ToolTipMilliseconds = 2500;

} // namespace

void TControl::SetBounds(int left, int top, int width, int height) {
    widget_->setGeometry(left, top, width, height);
}

int TControl::Left() const {
    return widget_->x();
}

int TControl::Top() const {
    return widget_->y();
}

int TControl::Width() const {
    return widget_->width();
}

int TControl::Height() const {
    return widget_->height();
}

void TControl::SetHint(const std::string& hint) {
    // The hint feeds both the tooltip and the last fallback of the accessible name, so both are
    // refreshed.
    hint_ = hint;
    ShowToolTip();
    RefreshAccessibleName();
}

void TControl::SetShowHint(bool show) {
    showHint_ = show;
    ShowToolTip();
}

void TControl::ShowToolTip() {
    // With ShowHint off, an empty QString clears any tooltip set earlier; the duration is set
    // either way.
    widget_->setToolTip(showHint_ ? Cp932ToScreen(hint_) : QString());
    widget_->setToolTipDuration(ToolTipMilliseconds);
}

void TControl::SetAccessibleName(const std::string& name) {
    accessibleName_ = name;
    RefreshAccessibleName();
}

std::string TControl::AccessibleName() const {
    // An empty given name counts as unset, so setting "" brings back the caption, or else the
    // hint.
    if (!accessibleName_.empty()) return accessibleName_;
    if (std::string caption = SpokenCaption(); !caption.empty())
        return CaptionWithoutMarker(caption);
    return hint_;
}

void TControl::SetAccessibleDescription(const std::string& description) {
    widget_->setAccessibleDescription(Cp932ToScreen(description));
}

void TControl::RefreshAccessibleName() {
    ShowAccessibleName(AccessibleName());
}

void TControl::ShowAccessibleName(const std::string& name) {
    widget_->setAccessibleName(Cp932ToScreen(name));
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    widget_->setFont(FontOnScreen(font));
    WidgetColors& colors = WidgetColors::Of(widget_);
    // The font's colour goes on all three text roles, whichever of them the widget's kind draws
    // with.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        colors.Set(role, font.Color);
}

void TControl::SetMinimumContrast(double ratio, TColor fallback) {
    WidgetColors& colors = WidgetColors::Of(widget_);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        colors.SetMinimumContrast(role, ratio, fallback);
}

TFont TControl::Font() const {
    // Without a font of its own, the widget's inherited font is read back, its colour taken as
    // clWindowText.
    if (font_) return *font_;
    // Inherited from the form, which names the face its own way.
    const QFont inherited = widget_->font();
    TFont font = FontFromScreen(inherited, clWindowText);
    font.Name = ScreenToCp932(WindowsFace(inherited.family()));
    return font;
}

void TControl::SetCursor(TCursor cursor) {
    // cursor_ still holds the previous cursor here, so a change from crDefault to crDefault leaves
    // the widget alone.
    if (cursor == crHandPoint)
        widget_->setCursor(Qt::PointingHandCursor);
    else if (cursor_ != crDefault)
        widget_->unsetCursor();
    cursor_ = cursor;
}

bool TControl::Enabled() const {
    return widget_->isEnabled();
}

void TControl::SetEnabled(bool enabled) {
    widget_->setEnabled(enabled);
}

void TControl::SetFocus() {
    widget_->setFocus();
}

bool TControl::Focused() const {
    return widget_->hasFocus();
}
