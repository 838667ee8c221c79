// Build tool: reads Microsoft's code page 932 table from glibc's "CP932" converter (which carries
// that table: 0x5C is the backslash, 0x8160 is U+FF5E, the NEC and IBM extensions and the user
// area) and writes it as a C++ source defining Cp932Codes.
//   MakeCp932Table <source file>
// iconv stops at the first invalid byte, so it is asked one character at a time.

#include "Cp932.h"
#include "Cp932Table.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iconv.h>
#include <iostream>
#include <memory>
#include <vector>

namespace {

constexpr std::uint16_t Unmapped = TCp932Table::Unmapped;

// One character of `len` bytes decoded by iconv: its single UTF-16 unit, or -1 for invalid,
// -2 for incomplete.
int Decode(iconv_t cd, const char* bytes, std::size_t len) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in[2] = {bytes[0], len > 1 ? bytes[1] : '\0'};
    char out[8];
    char* ip = in;
    char* op = out;
    std::size_t il = len, ol = sizeof out;
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1))
        return errno == EINVAL ? -2 : -1;
    if (op - out != 2) return -1;
    return static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8;
}

void ReadDecoder(TCp932Table& t, iconv_t cd) {
    for (int b = 0; b < 0x100; ++b) {
        const char byte = static_cast<char>(b);
        const int u = Decode(cd, &byte, 1);
        if (u >= 0) {
            t.single[b] = static_cast<char16_t>(u);
            t.isSingle[b] = true;
        } else if (u == -2) {
            t.isLead[b] = true;
        }
    }
    for (int lead = 0x81; lead < 0x100; ++lead)
        if (t.isLead[lead])
            for (int trail = 0; trail < 0x100; ++trail) {
                const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                const int u = Decode(cd, bytes, 2);
                if (u > 0) t.doubleChar[lead << 8 | trail] = static_cast<char16_t>(u);
            }
    t.single[0] = ZeroByteStandIn;
}

// The lead ranges in the order Windows prefers their codes (below).
constexpr int Order[][2] = {{0x81, 0x86}, {0x88, 0x9F}, {0xE0, 0xEC}, {0x87, 0x87},
                            {0xFA, 0xFC}, {0xF0, 0xF9}, {0xED, 0xEF}};

void LinkDuplicates(TCp932Table& t) {
    std::vector<std::uint16_t> last(65536); // the last code of each character so far
    for (const auto& [from, to] : Order)
        for (int code = from << 8; code < (to + 1) << 8; ++code) {
            const char16_t u = t.doubleChar[code];
            if (!u || t.toCp932[u] == code || t.toCp932[u] < 0x100) continue;
            const std::uint16_t first = t.toCp932[u];
            const std::uint16_t previous = last[u] ? last[u] : first;
            t.sameCharacter[previous] = static_cast<std::uint16_t>(code);
            t.sameCharacter[code] = first;
            last[u] = static_cast<std::uint16_t>(code);
        }
}

// Several codes decode to one character (the NEC row 13 and the IBM extensions repeat JIS
// X 0208 symbols; the NEC-selected IBM extensions repeat the IBM ones). Windows encodes such a
// character as JIS X 0208 first, then NEC row 13, then the IBM extensions, and never as the
// NEC-selected rows 0xED and 0xEE: the leads are visited in that order and the first wins.
void BuildEncoder(TCp932Table& t) {
    for (int b = 0; b < 0x100; ++b)
        if (t.isSingle[b] && t.toCp932[t.single[b]] == Unmapped) t.toCp932[t.single[b]] = b;
    for (const auto& [from, to] : Order)
        for (int lead = from; lead <= to; ++lead)
            for (int trail = 0; trail < 0x100; ++trail) {
                const char16_t u = t.doubleChar[lead << 8 | trail];
                if (u && t.toCp932[u] == Unmapped) t.toCp932[u] = lead << 8 | trail;
            }
    LinkDuplicates(t);
    for (int b = 0x80; b < 0x100; ++b)
        t.toCp932[ByteStandIn(static_cast<unsigned char>(b))] = static_cast<std::uint16_t>(b);
    t.toCp932[0] = 0;
    t.toCp932[ZeroByteStandIn] = 0;
    for (int code = 0x8100; code < 0x10000; ++code)
        if (t.doubleChar[code] && t.toCp932[t.doubleChar[code]] != code)
            t.foldingLead[code >> 8] = true;
}

template <class Array> void WriteArray(std::ostream& out, const char* name, const Array& values) {
    out << "    // " << name << "\n    {{";
    std::size_t column = 0;
    for (const auto value : values) {
        char number[16];
        const int n = std::snprintf(number, sizeof number, "%u,", static_cast<unsigned>(value));
        if (column + static_cast<std::size_t>(n) > 96) {
            out << "\n      ";
            column = 0;
        }
        out << number;
        column += static_cast<std::size_t>(n);
    }
    out << "}},\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: MakeCp932Table <source file>\n";
        return 2;
    }
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::cerr << "MakeCp932Table: iconv has no CP932 converter\n";
        return 1;
    }
    auto table = std::make_unique<TCp932Table>(); // value-initialized: all zero
    table->toCp932.fill(Unmapped);
    ReadDecoder(*table, cd);
    iconv_close(cd);
    BuildEncoder(*table);

    std::ofstream out(argv[1], std::ios::trunc);
    out << "// Written by MakeCp932Table from glibc's CP932 converter.\n"
           "#include \"Cp932Table.h\"\n\nconst TCp932Table Cp932Codes = {\n";
    WriteArray(out, "single", table->single);
    WriteArray(out, "isSingle", table->isSingle);
    WriteArray(out, "isLead", table->isLead);
    WriteArray(out, "doubleChar", table->doubleChar);
    WriteArray(out, "toCp932", table->toCp932);
    WriteArray(out, "foldingLead", table->foldingLead);
    WriteArray(out, "sameCharacter", table->sameCharacter);
    out << "};\n";
    out.close();
    if (!out) {
        std::cerr << argv[1] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
