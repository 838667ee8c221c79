#pragma once
// Base of the framework's components, and of the controls: a control stands for the Qt widget
// behind it. The widget belongs to its parent widget; the wrapper only points to it. A control
// keeps what the forms set on it (its hint, whether hints show, its own font) and shows it.

#include "Font.h"

#include <functional>
#include <optional>
#include <string>

class QWidget;

class TComponent {
  public:
    virtual ~TComponent() = default;
};

// The event of a click or of a command, with the component that raised it.
using TNotifyEvent = std::function<void(TComponent* Sender)>;

// The mouse pointer over a control: its own kind (crDefault), or the hand of a link.
enum TCursor : int { crDefault = 0, crHandPoint = -21 };

class TControl : public TComponent {
  public:
    QWidget* Widget() const { return widget_; }

    // Place and size in pixels within the parent's client area.
    void SetBounds(int left, int top, int width, int height);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;

    // The hint shows as a tooltip only where ShowHint is on; a control takes ShowHint from its
    // parent unless it sets its own, and the forms leave it off.
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);

    // A font of the control's own; without one it takes its parent's. A desktop colour of the
    // font follows the desktop's colour scheme, also when the user switches it.
    void SetFont(const TFont& font);
    TFont Font() const;
    // Where the font's colour contrasts with the control's ground by less than `ratio` (as a fixed
    // colour may under another colour scheme), the desktop colour `fallback` takes its place.
    void SetMinimumContrast(double ratio, TColor fallback);

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    // What a screen reader calls the control: the name the form gives it, else its caption without
    // the accelerator marker, else its hint. The description says more where the name is not
    // enough.
    void SetAccessibleName(const std::string& name);
    std::string AccessibleName() const;
    void SetAccessibleDescription(const std::string& description);

    bool Enabled() const;
    void SetEnabled(bool enabled);
    void SetFocus();
    bool Focused() const;

  protected:
    explicit TControl(QWidget* widget) : widget_(widget) {}

    // The caption a screen reader reads for the control, marker and all; none by default.
    virtual std::string SpokenCaption() const { return {}; }
    // Hands the name to the widget; called whenever the caption, the hint or the given name
    // changes.
    virtual void ShowAccessibleName(const std::string& name);
    void RefreshAccessibleName();

  private:
    void ShowToolTip();

    QWidget* widget_;
    std::string hint_;
    std::string accessibleName_;
    bool showHint_ = false;
    std::optional<TFont> font_;
    TCursor cursor_ = crDefault;
};
