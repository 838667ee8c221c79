#pragma once
// Keeps a single-line text field to what a query or a server's name can hold, whatever is typed,
// pasted or dropped into it: text with a CR or LF in it is cut at the first one, as the platform's
// single-line boxes do, and the rest of the field stays; a control character (C0, DEL or C1) or
// one of the text view's stand-ins (a line copied from the view brings them) is left out, so
// nothing of the kind reaches a server. An entry of the combo box the field belongs to, when it
// belongs to one, goes in as it is: an entry of the list file shows a zero byte or a byte that is
// no character by its stand-in, and picking it must give its bytes back. It checks nothing else.

#include <QValidator>

class QComboBox;

class SingleLineValidator : public QValidator {
  public:
    explicit SingleLineValidator(QObject* parent, const QComboBox* entries = nullptr)
        : QValidator(parent), entries_(entries) {}
    State validate(QString& input, int& pos) const override;

  private:
    const QComboBox* entries_;
};
