#pragma once
// The colours a form gives one widget, kept as given and shown in the widget's palette: a fixed
// colour as it is, a desktop colour looked up in the application's palette for every colour
// group (so a disabled control greys out), and looked up again whenever that palette changes, as
// it does when the user switches the desktop's colour scheme while the program runs. Roles not
// given stay the widget's natural ones and follow the palette as Qt's own do. Used inside the
// framework only.

#include "Color.h"

#include <QObject>
#include <QPalette>
#include <map>
#include <optional>

class QWidget;

class WidgetColors : public QObject {
  public:
    // The widget's colours, made on first use; they belong to the widget and go with it.
    static WidgetColors& Of(QWidget* widget);

    void Set(QPalette::ColorRole role, TColor color);
    std::optional<TColor> Get(QPalette::ColorRole role) const;
    // Where the colour of `role` contrasts with the widget's ground by less than `ratio`, the
    // desktop colour `fallback` takes its place, made lighter or darker where it too falls short.
    void SetMinimumContrast(QPalette::ColorRole role, double ratio, TColor fallback);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit WidgetColors(QWidget* widget);
    void Show();

    struct MinimumContrast {
        double ratio;
        TColor fallback;
    };
    QWidget* widget_;
    std::map<QPalette::ColorRole, TColor> colors_;
    std::map<QPalette::ColorRole, MinimumContrast> minimumContrast_;
    QPalette shownFrom_; // the application's palette the colours were last looked up in
};
