#include "Utf8.h"

namespace {

// The length of the sequence a lead byte begins (0 when it begins none) and the range its second
// byte must lie in: the narrow ranges after E0, ED, F0 and F4 keep out overlong forms, surrogates
// and values past U+10FFFF, so that every later byte only has to be a continuation byte.
struct TLead {
    unsigned char length, low, high;
};

constexpr TLead LeadOf(unsigned char c) {
    if (c < 0x80) return {1, 0, 0};
    if (c >= 0xC2 && c <= 0xDF) return {2, 0x80, 0xBF};
    if (c == 0xE0) return {3, 0xA0, 0xBF};
    if (c == 0xED) return {3, 0x80, 0x9F};
    if (c >= 0xE1 && c <= 0xEF) return {3, 0x80, 0xBF};
    if (c == 0xF0) return {4, 0x90, 0xBF};
    if (c >= 0xF1 && c <= 0xF3) return {4, 0x80, 0xBF};
    if (c == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// The length of the well-formed sequence at `p`, or 0.
std::size_t SequenceAt(const unsigned char* p, const unsigned char* end) {
    const TLead lead = LeadOf(*p);
    if (lead.length <= 1) return lead.length;
    if (end - p < lead.length || p[1] < lead.low || p[1] > lead.high) return 0;
    for (int k = 2; k < lead.length; ++k)
        if ((p[k] & 0xC0) != 0x80) return 0;
    return lead.length;
}

} // namespace

void AppendUtf8(char32_t c, std::string& out) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = ReplacementCharacter;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t NextUtf8(std::string_view text, std::size_t& pos, bool& valid) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + pos;
    const auto* end = reinterpret_cast<const unsigned char*>(text.data()) + text.size();
    const std::size_t length = SequenceAt(p, end);
    if (length == 0) {
        valid = false;
        ++pos;
        return ReplacementCharacter;
    }
    pos += length;
    static constexpr unsigned char leadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t c = p[0] & leadBits[length];
    for (std::size_t k = 1; k < length; ++k)
        c = c << 6 | (p[k] & 0x3F);
    return c;
}

bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p < end) {
        if (*p < 0x80) { // most of an answer is ASCII
            ++p;
            continue;
        }
        const std::size_t length = SequenceAt(p, end);
        if (length == 0) return false;
        p += length;
    }
    return true;
}
