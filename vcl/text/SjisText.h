#pragma once
// UTF-8 to code page 932 Text: the program's own texts, written as UTF-8 literals, and UTF-8 from
// the outside alike. A character the code page lacks becomes "?" (and `lacking`, when given, is
// set); the stand-ins of Cp932.h give back their bytes.

#include <string>
#include <string_view>

std::string SjisText(std::string_view utf8, bool* lacking = nullptr);
