/*
 * Byte-level text helpers for the data files. ForEachDataLine splits text into lines and filters
 * them, NextField walks one line's blank-separated fields, and the remaining functions trim,
 * lower, compare and check ASCII bytes only.
 */
#include "DataLines.h"

namespace lookup {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char LowerChar(char c) {
    // 'A' (65) plus 32 is 'a' (97); bytes outside A to Z are returned unchanged.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

} // namespace

void ForEachDataLine(std::string_view text, const std::function<void(std::string_view)>& each) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // With no LF left, end is npos: substr takes everything, the whole rest is consumed and
        // the loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // The CR goes before trimming, so "a b \r" becomes "a b".
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = TrimBlanks(line);
        // "#" counts only at the start after blanks; one in mid-line stays part of the line.
        if (!line.empty() && line.front() != '#') each(line);
    }
}

std::string_view NextField(std::string_view& rest) {
    rest = TrimBlanks(rest);
    std::size_t end = 0;
    // Only spaces and tabs end a field; any other byte, a mid-line CR included, belongs to it.
    while (end < rest.size() && !IsBlank(rest[end]))
        ++end;
    const std::string_view field = rest.substr(0, end);
    // Trimming here means an empty rest signals that no field is left, which the table parsers
    // test.
    rest = TrimBlanks(rest.substr(end));
    return field;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = LowerChar(c);
    return out;
}

bool StartsWithNoCase(std::string_view text, std::string_view head) {
    if (text.size() < head.size()) return false;
    for (std::size_t i = 0; i < head.size(); ++i)
        if (LowerChar(text[i]) != LowerChar(head[i])) return false;
    return true;
}

bool IsVisibleAscii(std::string_view text) {
    for (const char c : text)
        if (c <= ' ' || c > '~') return false;
    return true;
}

} // namespace lookup
