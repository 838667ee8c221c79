#pragma once
// Pastes into a single-line text field as one step of its undo. The field never holds a line break
// (SingleLineValidator), but a paste the validator cuts has replaced the field's whole text and
// taken its undo with it; so every way of pasting into the field (the paste keys, its context
// menu, the middle button's selection, a drop, the edit actions) cuts the text at its first line
// break before it goes in. Alt+Backspace takes the last change back, as Ctrl+Z does, as in the
// platform's own single-line boxes.

#include <QClipboard>
#include <QObject>

class QLineEdit;

// Replaces the field's selection by the text of the clipboard (or of the selection clipboard) up to
// its first CR or LF; Ctrl+Z then gives back the text from before the paste.
void PasteFirstLine(QLineEdit* field, QClipboard::Mode mode = QClipboard::Clipboard);

// Installed on a field, it sends each paste through PasteFirstLine.
class SingleLinePaste : public QObject {
  public:
    explicit SingleLinePaste(QLineEdit* field);
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* field_;
    bool forwarding_ = false; // a drop of the cut text on its way to the field
};
