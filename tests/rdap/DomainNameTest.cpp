#include "DomainName.h"

#include <gtest/gtest.h>

using namespace rdap;
using TOutcome = TDomainName::TOutcome;

namespace {

// Names as users type or paste them, and the A-label form UTS #46 (non-transitional) gives.
TEST(DomainName, ConvertsAsIdnaWithTheUts46Mapping) {
    const struct {
        const char *in, *want;
    } cases[] = {
        {"example.com", "example.com"},
        {"EXAMPLE.Com.", "example.com"},
        {"ｅｘａｍｐｌｅ．ｃｏｍ", "example.com"},  // full-width letters and stop
        {"例え。テスト", "xn--r8jz45g.xn--zckzah"}, // the ideographic full stop
        {"日本語.jp", "xn--wgv71a119e.jp"},
        {"ｶﾞｲﾄﾞ.jp", "xn--eckp2g.jp"}, // half-width katakana are ガイド
        {"Ⅸ.jp", "ix.jp"},             // a Roman numeral is its letters
        {"bu\xCC\x88"
         "cher.de",
         "xn--bcher-kva.de"}, // decomposed ü is composed first
        {"BÜCHER.de", "xn--bcher-kva.de"},
        {"faß.de", "xn--fa-hia.de"}, // non-transitional: ß stays ß
        {"ПРИМЕР.РФ", "xn--e1afmkfd.xn--p1ai"},
        {"ΕΛΛΆΔΑ.gr", "xn--hxakic4aa.gr"},
        {"example.みんな", "example.xn--q9jyb4c"},
        {"中国.cn", "xn--fiqs8s.cn"},
        {"他们为什么不说中文.cn", "xn--ihqwcrb4cv8a8dqg056pqjye.cn"},
        {"xn--wgv71a119e.jp", "xn--wgv71a119e.jp"}, // A-labels pass as they are
        {"XN--WGV71A119E.JP", "xn--wgv71a119e.jp"},
        {"a-b.c0m", "a-b.c0m"},
    };
    for (const auto& c : cases) {
        const TDomainName name = DomainToAscii(c.in);
        EXPECT_EQ(name.outcome, TOutcome::Name) << c.in << ": " << name.reason;
        EXPECT_EQ(name.ascii, c.want) << c.in;
    }
}

TEST(DomainName, RefusesWhatIsNoName) {
    const std::string long63(63, 'a'), long64(64, 'a');
    EXPECT_EQ(DomainToAscii(long63 + ".com").outcome, TOutcome::Name);
    EXPECT_NE(DomainToAscii(long64 + ".com").outcome, TOutcome::Name);
    std::string name;
    while (name.size() < 250)
        name += "abcdefghi.";
    EXPECT_EQ(DomainToAscii(name + "com").outcome, TOutcome::Name); // 253 bytes
    EXPECT_NE(DomainToAscii(name + "comm").outcome, TOutcome::Name);

    const struct {
        std::string in;
        TOutcome outcome;
    } cases[] = {
        {"", TOutcome::NoName},
        {".", TOutcome::NoName},
        {"a..b", TOutcome::NoName},
        {".a.b", TOutcome::NoName},
        {"a.com..", TOutcome::NoName},
        {"a-.com", TOutcome::Refused},
        {"-a.com", TOutcome::Refused},
        {"a_b.com", TOutcome::NoName},
        {"a b.com", TOutcome::NoName},
        {"a@b.com", TOutcome::NoName},
        {"a/b.com", TOutcome::NoName},
        {std::string("a\0b.com", 7), TOutcome::NoName},
        {"\xE3\x81.com", TOutcome::Refused},        // no UTF-8
        {"a.\xC2\x85.com", TOutcome::Refused},      // a C1 control
        {"\xF0\x9F\x98\x80.com", TOutcome::Refused}, // an emoji is no IDNA 2008 character
        {"☃.com", TOutcome::Refused},
        {"xn--abc.com", TOutcome::Refused}, // an A-label that decodes to nothing valid
    };
    for (const auto& c : cases) {
        const TDomainName name = DomainToAscii(c.in);
        EXPECT_EQ(name.outcome, c.outcome) << c.in;
        EXPECT_EQ(name.ascii, "") << c.in;
        EXPECT_EQ(name.reason.empty(), c.outcome != TOutcome::Refused) << c.in;
    }
}

} // namespace
