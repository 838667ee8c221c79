#include "ViewLine.h"

#include "Cp932.h"
#include "Cp932OrUtf8.h"
#include "Utf8.h"

#include <algorithm>
#include <utility>

namespace {

bool HasEightBitByte(std::string_view line) {
    return std::any_of(line.begin(), line.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// A character of a UTF-8 line that the view cannot hold as itself: a line or paragraph break of
// the document, one of the stand-ins, or the view's own break opportunity.
bool HeldByItsBytes(char16_t u) {
    return u == 0x2028 || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1 || u == ZeroByteStandIn ||
           u == CrStandIn || u == BreakHere || IsByteStandIn(u);
}

// A character that would change how the text around it reads without being seen itself: a C1
// control, or an embedding, override or isolate of the text's direction ("Safe Name" U+202E
// "gpj.exe" would read as "Safe Name exe.jpg"). The plain marks of direction (U+200E, U+200F,
// U+061C), which mixed Arabic or Hebrew text needs and which cannot reorder a run, are not.
bool Hidden(char16_t u) {
    return (u >= 0x80 && u <= 0x9F) || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// The plain UTF-8 reading with the stand-ins of the view put in; most lines need none. `hides`
// is set when the line holds a hidden character: its line keeps its bytes.
QString Utf8LineToView(QString reading, bool& hides) {
    const auto special = [](QChar c) {
        return c.unicode() == 0 || c.unicode() == '\r' || HeldByItsBytes(c.unicode()) ||
               Hidden(c.unicode());
    };
    if (std::none_of(reading.cbegin(), reading.cend(), special)) return reading;
    QString view;
    view.reserve(reading.size() + 8);
    for (const QChar c : reading) {
        const char16_t u = c.unicode();
        if (u == 0)
            view += QChar(ZeroByteStandIn);
        else if (u == '\r')
            view += QChar(CrStandIn);
        else if (Hidden(u)) {
            view += QChar(HiddenStandIn);
            hides = true;
        } else if (HeldByItsBytes(u)) {
            std::string bytes;
            AppendUtf8(u, bytes); // all of them lie in the BMP
            for (char b : bytes)
                view += QChar(ByteStandIn(static_cast<unsigned char>(b)));
        } else
            view += c;
    }
    return view;
}

// A break goes between two characters, never inside one (a surrogate pair) nor before a mark or a
// joiner or variation selector that belongs to the character before it.
bool BreakableBetween(QChar before, QChar after) {
    return !before.isHighSurrogate() && !after.isLowSurrogate() && !after.isMark() &&
           before.unicode() != 0x200D && after.unicode() != 0x200D &&
           !(after.unicode() >= 0xFE00 && after.unicode() <= 0xFE0F);
}

} // namespace

QString WithBreaksInLongWords(QString screen) {
    const qsizetype n = screen.size();
    if (n <= LongWord) return screen;
    const QChar* const in = screen.constData();
    QString out;
    qsizetype copied = 0; // in[0, copied) is in `out`
    for (qsizetype start = 0; start < n;) {
        if (in[start].isSpace()) {
            ++start;
            continue;
        }
        qsizetype end = start;
        while (end < n && !in[end].isSpace())
            ++end;
        if (end - start > LongWord) {
            if (out.isEmpty()) out.reserve(n + (n - start) / BreakEvery + 1);
            // A break after the BreakEvery-th character since the last one, or after the first
            // character past it where a break may go; the runs between breaks are copied whole.
            qsizetype from = copied; // in[copied, from) is in `out` too
            for (qsizetype i = start + BreakEvery - 1; i + 1 < end;) {
                if (!BreakableBetween(in[i], in[i + 1])) {
                    ++i;
                    continue;
                }
                out.append(QStringView(in + from, i + 1 - from));
                out.append(QChar(BreakHere));
                from = i + 1;
                i = from + BreakEvery - 1;
            }
            out.append(QStringView(in + from, end - from));
            copied = end;
        }
        start = end;
    }
    if (copied == 0) return screen;
    out.append(QStringView(in + copied, n - copied));
    return out;
}

namespace {

// ISO-8859-9 is ISO-8859-1 with six letters of Turkish in the place of six of Icelandic.
constexpr std::pair<unsigned char, char16_t> Latin5Letters[] = {
    {0xD0, u'\u011E'}, {0xDD, u'\u0130'}, {0xDE, u'\u015E'},
    {0xF0, u'\u011F'}, {0xFD, u'\u0131'}, {0xFE, u'\u015F'},
};

char16_t SingleByteCharacter(unsigned char byte, TLineCode set) {
    if (set == TLineCode::Latin5)
        for (const auto& [code, letter] : Latin5Letters)
            if (byte == code) return letter;
    return byte;
}

// Text typed into such a line takes its set: a character the set lacks becomes "?".
char SingleByteCode(char16_t u, TLineCode set) {
    if (set == TLineCode::Latin5)
        for (const auto& [code, letter] : Latin5Letters) {
            if (u == letter) return static_cast<char>(code);
            if (u == code) return '?'; // the Icelandic letter it replaces
        }
    return u < 0x100 ? static_cast<char>(u) : '?';
}

void SingleByteToBytes(QStringView screen, TLineCode set, std::string& out) {
    for (const QChar c : screen) {
        const char16_t u = c.unicode();
        if (u == BreakHere) continue;
        if (u == ZeroByteStandIn)
            out += '\0';
        else if (u == CrStandIn)
            out += '\r';
        else
            out += SingleByteCode(u, set);
    }
}

QString Cp932WithStandIns(std::string_view line, QString view) {
    if (line.find('\r') != std::string_view::npos) view.replace(QChar(u'\r'), QChar(CrStandIn));
    return WithBreaksInLongWords(std::move(view));
}

} // namespace

QString Cp932LineToView(std::string_view line) {
    return Cp932WithStandIns(line, Cp932ToScreen(line));
}

TViewLine AnswerLineToView(std::string_view line) {
    TViewLine view;
    QString asCp932 = Cp932ToScreen(line, &view.keepsBytes);
    if (HasEightBitByte(line) && IsValidUtf8(line)) {
        QString asUtf8 = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
        if (!Cp932ReadingWins(asUtf8, asCp932)) {
            view.keepsBytes = false;
            view.screen = WithBreaksInLongWords(Utf8LineToView(std::move(asUtf8), view.keepsBytes));
            view.code = TLineCode::Utf8;
            return view;
        }
    }
    view.screen = Cp932WithStandIns(line, std::move(asCp932));
    return view;
}

TViewLine Utf8LineToViewLine(std::string_view line) {
    if (!HasEightBitByte(line) || !IsValidUtf8(line)) return AnswerLineToView(line);
    TViewLine view;
    view.screen = WithBreaksInLongWords(Utf8LineToView(
        QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())), view.keepsBytes));
    view.code = TLineCode::Utf8;
    return view;
}

namespace {

// The screen text of a line that keeps its bytes, read again as it was read.
QString ReadAgain(std::string_view kept, TLineCode code) {
    switch (code) {
    case TLineCode::Utf8:
        return Utf8LineToViewLine(kept).screen;
    case TLineCode::Latin1:
    case TLineCode::Latin5:
        return SingleByteLineToViewLine(kept, code).screen;
    case TLineCode::Cp932:
        break;
    }
    return Cp932LineToView(kept);
}

} // namespace

TViewLine SingleByteLineToViewLine(std::string_view line, TLineCode set) {
    QString view(static_cast<qsizetype>(line.size()), Qt::Uninitialized);
    QChar* to = view.data();
    bool hides = false;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        const char16_t u = SingleByteCharacter(byte, set);
        hides = hides || Hidden(u);
        *to++ = QChar(byte == 0 ? ZeroByteStandIn : byte == '\r' ? CrStandIn : Hidden(u) ? HiddenStandIn : u);
    }
    return {WithBreaksInLongWords(std::move(view)), set, hides};
}

void ViewLineToBytes(QStringView screen, TLineCode code, std::string_view kept, std::string& out) {
    if (!kept.empty() && screen == ReadAgain(kept, code)) {
        out += kept;
        return;
    }
    if (code == TLineCode::Cp932) {
        // The code page's own encoder knows every stand-in but the CR's, which single-line
        // fields must not turn into a line break; the view's breaks are no characters.
        qsizetype from = 0;
        for (qsizetype i = 0; i < screen.size(); ++i) {
            const char16_t u = screen.at(i).unicode();
            if (u != CrStandIn && u != BreakHere) continue;
            AppendScreenToCp932(screen.mid(from, i - from), out);
            if (u == CrStandIn) out += '\r';
            from = i + 1;
        }
        AppendScreenToCp932(screen.mid(from), out);
        return;
    }
    if (code == TLineCode::Latin1 || code == TLineCode::Latin5)
        return SingleByteToBytes(screen, code, out);
    const qsizetype n = screen.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = screen.at(i).unicode();
        if (u == BreakHere) continue;
        if (u == ZeroByteStandIn)
            out += '\0';
        else if (u == CrStandIn)
            out += '\r';
        else if (IsByteStandIn(u))
            out += static_cast<char>(u & 0xFF);
        else if (QChar::isHighSurrogate(u) && i + 1 < n && screen.at(i + 1).isLowSurrogate())
            AppendUtf8(QChar::surrogateToUcs4(u, screen.at(++i).unicode()), out);
        else if (QChar::isSurrogate(u))
            out += '?'; // half a pair is no character
        else
            AppendUtf8(u, out);
    }
}
