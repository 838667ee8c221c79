#pragma once
// Microsoft's code page 932 table in flat arrays, as the screen boundary (Cp932.cpp) uses it. The
// arrays are read from glibc's "CP932" converter by the build tool MakeCp932Table and compiled into
// the program, so no start pays for reading them again.

#include <array>
#include <cstdint>

struct TCp932Table {
    static constexpr std::uint16_t Unmapped = 0xFFFF;

    std::array<char16_t, 256> single;
    std::array<bool, 256> isSingle;
    std::array<bool, 256> isLead;
    std::array<char16_t, 65536> doubleChar;   // 0: no character
    std::array<std::uint16_t, 65536> toCp932; // code unit to byte (< 0x100) or lead<<8|trail
    std::array<bool, 256> foldingLead;        // leads of codes that come back in another form
    // The codes of one character, each leading to the next in Windows' order and the last back to
    // the first; 0 for a character of one code.
    std::array<std::uint16_t, 65536> sameCharacter;
};

// Written by MakeCp932Table at build time.
extern const TCp932Table Cp932Codes;
