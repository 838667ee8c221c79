#pragma once
// The line-based text of the lookup's data files, read one field at a time: a line ends at LF (a
// CR before it is dropped), blanks (spaces and tabs) separate fields, and empty lines and lines
// that begin with "#" say nothing. What a field means is each table's own business.

#include <functional>
#include <string>
#include <string_view>

namespace lookup {

// Calls `each` with every line that says something, its blanks around it dropped.
void ForEachDataLine(std::string_view text, const std::function<void(std::string_view)>& each);

// The field at the start of `rest` (empty when none is left); `rest` moves past it and the blanks
// after it.
std::string_view NextField(std::string_view& rest);

// `text` without the blanks around it.
std::string_view TrimBlanks(std::string_view text);

// ASCII letters in lower case; other bytes as they are.
std::string Lower(std::string_view text);

// True when `text` begins with `head`, ASCII letters compared in any case.
bool StartsWithNoCase(std::string_view text, std::string_view head);

// True when every byte is a visible ASCII character (no blank, no control, nothing past 0x7E).
bool IsVisibleAscii(std::string_view text);

} // namespace lookup
