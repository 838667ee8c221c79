#pragma once
// Keeps a single-line text field to what a query or a server's name can hold, whatever is typed,
// pasted or dropped into it: text with a CR or LF in it is cut at the first one, as the platform's
// single-line boxes do, and the rest of the field stays; a control character (C0, DEL or C1) or
// one of the text view's stand-ins (a line copied from the view brings them) is left out, so
// nothing of the kind reaches a server. It checks nothing else.

#include <QValidator>

class SingleLineValidator : public QValidator {
  public:
    explicit SingleLineValidator(QObject* parent) : QValidator(parent) {}
    State validate(QString& input, int& pos) const override;
};
