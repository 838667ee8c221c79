#pragma once
// UTF-8, written and read in one place for the whole program: the RDAP side, the answer lines of
// the text view and the screen boundary all encode and validate through these three functions.
// Well-formed means RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF. What to do
// with text that is not well-formed is the caller's.

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// Appends the UTF-8 form of `c`; a surrogate or a value past U+10FFFF becomes U+FFFD.
void AppendUtf8(char32_t c, std::string& out);

// Reads the character at `pos` and moves `pos` past it. A byte that begins no well-formed
// sequence is read alone as U+FFFD, and `valid` is then cleared.
char32_t NextUtf8(std::string_view text, std::size_t& pos, bool& valid);

// True when every byte of `text` belongs to a well-formed sequence.
bool IsValidUtf8(std::string_view text);
