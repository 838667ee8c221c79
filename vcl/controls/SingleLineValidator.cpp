#include "SingleLineValidator.h"

#include "Cp932.h"
#include "ViewLine.h"

#include <QComboBox>
#include <algorithm>

namespace {

qsizetype FirstLineBreak(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == u'\r' || text.at(i) == u'\n') return i;
    return -1;
}

// The characters a box never holds (line breaks are cut at, not left out).
bool LeftOut(char16_t u) {
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == ZeroByteStandIn || u == CrStandIn ||
           IsByteStandIn(u);
}

// Leaves out of `input` what the box never holds, keeping `pos` on the same character.
void LeaveOut(QString& input, int& pos) {
    const auto first =
        std::find_if(input.cbegin(), input.cend(), [](QChar c) { return LeftOut(c.unicode()); });
    if (first == input.cend()) return; // as nearly always
    qsizetype kept = first - input.cbegin();
    int newPos = pos;
    for (qsizetype i = kept; i < input.size(); ++i) {
        if (LeftOut(input.at(i).unicode())) {
            if (i < pos) --newPos;
            continue;
        }
        input[kept++] = input.at(i);
    }
    input.truncate(kept);
    pos = newPos;
}

} // namespace

// The field never holds a line break, so one can only lie in the text just inserted, which ends
// at the caret: what it brought after its first break goes, and what followed it stays.
QValidator::State SingleLineValidator::validate(QString& input, int& pos) const {
    if (entries_ && entries_->findText(input) >= 0) return Acceptable;
    if (const qsizetype cut = FirstLineBreak(input); cut >= 0) {
        input = pos > cut ? input.left(cut) + input.mid(pos) : input.left(cut);
        if (const qsizetype again = FirstLineBreak(input); again >= 0) input.truncate(again);
        pos = static_cast<int>(std::min(cut, input.size()));
    }
    LeaveOut(input, pos);
    return Acceptable;
}
