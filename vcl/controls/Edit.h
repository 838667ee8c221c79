#pragma once
// The single-line edit box, with the key-press event the forms use to catch Enter and the click
// event. Its text never holds a line break: a paste is cut at its first one, and Ctrl+Z (or
// Alt+Backspace) takes it back whole. A read-only box still lets its text be selected and copied.

#include "Color.h"
#include "Control.h"
#include "ShortCut.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCompleter;
class QLineEdit;
class QObject;

using TKeyPressEvent = std::function<void(TComponent* Sender, char& Key)>;
using TKeyEvent = std::function<void(TComponent* Sender, TShortCut& Key)>;

enum class TBorderStyle { None, Single };

class TEdit : public TControl {
  public:
    TEdit();
    ~TEdit() override;

    std::string Text() const;
    void SetText(const std::string& text);
    // The text as typed, in UTF-8, with the characters the code page lacks; bytes that Text
    // would give back for stand-ins come as the stand-ins' UTF-8 (SjisText gives the bytes).
    std::string TextUtf8() const;
    void SetTextUtf8(const std::string& utf8);

    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    // Single (the default) draws the sunken frame; None draws the text alone.
    TBorderStyle BorderStyle() const;
    void SetBorderStyle(TBorderStyle style);
    // The ground behind the text.
    void SetColor(TColor color);

    // Offers `entries` (UTF-8, as TextUtf8 gives them) in a list below the box as the user types:
    // those that begin with the typed
    // text, without regard to letter case. Up and Down then move in the list, Enter takes the
    // entry chosen there (and is the box's Enter all the same), Esc closes the list.
    void SetCompletions(const std::vector<std::string>& entries);

    // Raised for each key with a virtual-key code (arrows, Enter, letters, ...) as a shortcut value
    // with its modifiers, before the box or OnKeyPress takes it; a handler that sets Key to 0
    // keeps the key from the box. Keys in the completion list are the list's.
    TKeyEvent OnKeyDown;
    // Raised for each character key before the box takes it (Enter as 13); a handler that sets
    // Key to 0 keeps the key from the box.
    TKeyPressEvent OnKeyPress;
    // Raised when the left button, pressed on the box, is released on it: also after a press that
    // only placed the caret or a drag that selected text. A double click raises it once.
    TNotifyEvent OnClick;

  private:
    QLineEdit* edit_;
    QCompleter* completer_ = nullptr; // owned by the box
    std::unique_ptr<QObject> keyFilter_;
};
