#include "Cp932.h"

#include "Cp932Table.h"

#include <QString>

namespace {

constexpr std::uint16_t Unmapped = TCp932Table::Unmapped;

} // namespace

QString Cp932ToScreen(std::string_view text, bool* folds) {
    const TCp932Table& t = Cp932Codes;
    const std::size_t n = text.size();
    QString out(static_cast<qsizetype>(n), Qt::Uninitialized);
    QChar* const begin = out.data();
    QChar* to = begin;
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (t.isSingle[b]) {
            *to++ = QChar(t.single[b]);
        } else if (t.isLead[b] && i + 1 < n) {
            const int code = b << 8 | static_cast<unsigned char>(text[i + 1]);
            const char16_t u = t.doubleChar[code];
            if (u) {
                *to++ = QChar(u);
                ++i;
                if (folds && t.foldingLead[b] && t.toCp932[u] != code) *folds = true;
            } else {
                *to++ = QChar(ByteStandIn(b)); // the trail byte is read again on its own
            }
        } else {
            *to++ = QChar(ByteStandIn(b));
        }
    }
    out.truncate(to - begin);
    return out;
}

std::string ScreenToCp932(QStringView screen, bool* lacking) {
    std::string out;
    out.reserve(static_cast<std::size_t>(screen.size()));
    AppendScreenToCp932(screen, out, lacking);
    return out;
}

namespace {

// A lead byte that stood alone (its stand-in) would pair with the lead of the code that follows
// it if that pair is a character: then another code of the same character is written, one that
// does not pair, when the character has one. A character read from bytes always has one: the
// code it was read from.
std::uint16_t CodeAfterLoneLead(const TCp932Table& t, int loneLead, std::uint16_t code) {
    auto pairs = [&](std::uint16_t c) { return t.doubleChar[loneLead << 8 | c >> 8] != 0; };
    if (!pairs(code)) return code;
    for (std::uint16_t other = t.sameCharacter[code]; other && other != code;
         other = t.sameCharacter[other])
        if (!pairs(other)) return other;
    return code;
}

} // namespace

void AppendScreenToCp932(QStringView screen, std::string& out, bool* lacking) {
    const TCp932Table& t = Cp932Codes;
    const qsizetype n = screen.size();
    int loneLead = -1; // the lead byte just written for its stand-in
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = screen.at(i).unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n &&
            QChar::isLowSurrogate(screen.at(i + 1).unicode())) {
            out += '?'; // beyond the BMP: nothing of it is in the code page
            if (lacking) *lacking = true;
            loneLead = -1;
            ++i;
            continue;
        }
        std::uint16_t code = t.toCp932[u];
        if (code == Unmapped) {
            out += '?';
            if (lacking) *lacking = true;
        } else if (code < 0x100) {
            out += static_cast<char>(code);
        } else {
            if (loneLead >= 0) code = CodeAfterLoneLead(t, loneLead, code);
            out += static_cast<char>(code >> 8);
            out += static_cast<char>(code & 0xFF);
        }
        loneLead = IsByteStandIn(u) && t.isLead[u & 0xFF] ? u & 0xFF : -1;
    }
}
