#pragma once
// Text (code page 932) to UTF-8, for the parts of the program that speak UTF-8 to the outside
// (RDAP's URLs and answers). Bytes that are no code page 932 character travel as their stand-ins
// (see Cp932.h), so SjisText gives them back as themselves.

#include <string>
#include <string_view>

std::string Cp932ToUtf8(std::string_view text);
