#include "WidgetColors.h"

#include "ScreenGraphics.h"

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace {

// The widget's property that leads to its colours.
constexpr char ColorsProperty[] = "kelvaneColors";

constexpr QPalette::ColorGroup Groups[] = {QPalette::Active, QPalette::Inactive,
                                           QPalette::Disabled};

} // namespace

WidgetColors::WidgetColors(QWidget* widget) : QObject(widget), widget_(widget) {
    widget->setProperty(ColorsProperty, QVariant::fromValue(static_cast<void*>(this)));
    widget->installEventFilter(this);
}

WidgetColors& WidgetColors::Of(QWidget* widget) {
    if (void* colors = widget->property(ColorsProperty).value<void*>())
        return *static_cast<WidgetColors*>(colors);
    return *new WidgetColors(widget);
}

void WidgetColors::Set(QPalette::ColorRole role, TColor color) {
    colors_[role] = color;
    Show();
}

std::optional<TColor> WidgetColors::Get(QPalette::ColorRole role) const {
    const auto given = colors_.find(role);
    if (given == colors_.end()) return std::nullopt;
    return given->second;
}

void WidgetColors::SetMinimumContrast(QPalette::ColorRole role, double ratio, TColor fallback) {
    minimumContrast_[role] = {ratio, fallback};
    Show();
}

// A window hears of a new application palette; the widgets in it only see their own palette
// change as the window's reaches them. Either way the colours are looked up anew, once for each
// new palette (showing them changes the widget's palette too).
bool WidgetColors::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_ && (event->type() == QEvent::ApplicationPaletteChange ||
                               event->type() == QEvent::PaletteChange)) {
        if (QApplication::palette(widget_) != shownFrom_) Show();
    }
    return QObject::eventFilter(watched, event);
}

// A palette made afresh holds only the roles given here: the others go on coming from the
// parent and the application, and so follow them.
void WidgetColors::Show() {
    const QPalette desktop = QApplication::palette(widget_);
    shownFrom_ = desktop;
    const QPalette inherited = widget_->palette();
    QPalette own;
    own.setResolveMask(0);
    for (QPalette::ColorGroup group : Groups) {
        for (const auto& [role, color] : colors_)
            own.setColor(group, role, ColorOnScreen(color, desktop, group));
        for (const auto& [role, minimum] : minimumContrast_) {
            const QPalette::ColorRole groundRole = widget_->backgroundRole();
            const QColor ground = colors_.count(groundRole) ? own.color(group, groundRole)
                                                            : inherited.color(group, groundRole);
            const QColor color =
                colors_.count(role) ? own.color(group, role) : inherited.color(group, role);
            if (ContrastRatio(color, ground) < minimum.ratio)
                own.setColor(group, role,
                             ReadableOn(ColorOnScreen(minimum.fallback, desktop, group), ground,
                                        minimum.ratio));
        }
    }
    widget_->setPalette(own);
}
