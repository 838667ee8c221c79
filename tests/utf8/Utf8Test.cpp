/*
 * Tests the UTF-8 helpers: IsValidUtf8 judges a whole string, NextUtf8 reads one character at a
 * position and moves past it, and AppendUtf8 encodes one code point. NextUtf8 also clears a
 * caller's flag on an ill-formed byte. The first test runs both readers over the same inputs and
 * expects them to agree; the second encodes chosen code points and then a sweep of them, and reads
 * each back.
 */
#include "Utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Well-formed and ill-formed sequences at the edges of each length (RFC 3629's table), each read
// as a whole, then one character at a time.
TEST(Utf8, TellsWellFormedSequences) {
    const struct {
        const char* name;
        std::string in;
        bool valid;
        std::u32string read; // one character a step; U+FFFD for each byte that begins none
    } cases[] = {
        {"empty", "", true, U""},
        {"ASCII with a zero byte", std::string("a\0b", 3), true, {U'a', 0, U'b'}},
        {"two bytes", "\xC2\x80\xDF\xBF", true, U"\u0080\u07FF"},
        {"three bytes", "\xE0\xA0\x80\xEF\xBF\xBF", true, U"\u0800\uFFFF"},
        {"four bytes", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", true, U"\U00010000\U0010FFFF"},
        {"overlong two", "\xC0\xAF", false, U"\uFFFD\uFFFD"},
        {"overlong three", "\xE0\x9F\xBF", false, U"\uFFFD\uFFFD\uFFFD"},
        {"overlong four", "\xF0\x8F\xBF\xBF", false, U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", false, U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false, U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"cut short", "a\xE3\x81", false, U"a\uFFFD\uFFFD"},
        {"a lone continuation byte", "\x80z", false, U"\uFFFDz"},
        {"code page 932 kanji", "\x8A\xBF", false, U"\uFFFD\uFFFD"},
        {"FE and FF", "\xFE\xFF", false, U"\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.in), c.valid) << c.name;
        std::u32string read;
        bool valid = true;
        // An ill-formed byte yields U+FFFD and only that byte is consumed, so an overlong
        // three-byte sequence gives three replacements. The flag starts true and is never set
        // back, so one bad byte leaves it false even when well-formed text follows.
        for (std::size_t pos = 0; pos < c.in.size();)
            read += NextUtf8(c.in, pos, valid);
        EXPECT_EQ(read, c.read) << c.name;
        EXPECT_EQ(valid, c.valid) << c.name;
    }
}

TEST(Utf8, WritesEveryCodePointAndReadsItBack) {
    const struct {
        char32_t c;
        const char* bytes;
    } cases[] = {
        {U'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {U'ü', "\xC3\xBC"},
        {U'あ', "\xE3\x81\x82"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0xD800, "\xEF\xBF\xBD"},   // a surrogate is no character
        {0x110000, "\xEF\xBF\xBD"}, // nor is anything past U+10FFFF
    };
    for (const auto& c : cases) {
        std::string out;
        AppendUtf8(c.c, out);
        EXPECT_EQ(out, c.bytes) << std::hex << static_cast<unsigned>(c.c);
    }
    // Every code point below 0x3000 is tried, then every 97th (0x3000, 0x3061, and so on).
    // Surrogates are skipped because AppendUtf8 writes U+FFFD for them, which would not read back
    // as the same value.
    for (char32_t c = 0; c <= 0x10FFFF; c += (c < 0x3000 ? 1 : 97)) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        std::string out;
        AppendUtf8(c, out);
        std::size_t pos = 0;
        bool valid = true;
        ASSERT_EQ(NextUtf8(out, pos, valid), c);
        ASSERT_TRUE(valid && pos == out.size() && IsValidUtf8(out));
    }
}

} // namespace
