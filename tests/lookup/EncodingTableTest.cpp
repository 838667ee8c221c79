#include "EncodingTable.h"

#include <gtest/gtest.h>

using namespace lookup;

namespace {

const char* const OwnEncodings = "# HOST SET\n"
                                 "whois.registro.br\tISO-8859-1\n"
                                 "WHOIS.NIC.TR  iso-8859-9\r\n"
                                 "whois.ripe.net\tISO-8859-1\n"
                                 "whois.ripe.net\tISO-8859-9\n"
                                 "whois.domain.kg\tcp1251\n"
                                 "whois.jprs.jp\tUTF-8\n"
                                 "whois.extra.example\tISO-8859-1\textra\n"
                                 "bad_host\tISO-8859-1\n"
                                 "whois.alone.example\n";

TEST(EncodingTable, SetPerServer) {
    const TEncodingTable table = TEncodingTable::Parse(OwnEncodings);
    const struct {
        const char* name;
        const char* host;
        TAnswerEncoding want;
    } cases[] = {
        {"Latin-1", "whois.registro.br", TAnswerEncoding::Iso8859_1},
        {"asked in upper case with a dot", "WHOIS.REGISTRO.BR.", TAnswerEncoding::Iso8859_1},
        {"Latin-5 named in lower case", "whois.nic.tr", TAnswerEncoding::Iso8859_9},
        {"the first of two lines", "whois.ripe.net", TAnswerEncoding::Iso8859_1},
        {"a set not supported", "whois.domain.kg", TAnswerEncoding::Default},
        {"UTF-8 is the usual reading", "whois.jprs.jp", TAnswerEncoding::Default},
        {"JPNIC is the usual reading", "whois.nic.ad.jp", TAnswerEncoding::Default},
        {"three fields", "whois.extra.example", TAnswerEncoding::Default},
        {"one field", "whois.alone.example", TAnswerEncoding::Default},
        {"not in the table", "whois.example.com", TAnswerEncoding::Default},
        {"no host name", "", TAnswerEncoding::Default},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.For(c.host), c.want) << c.name;
    EXPECT_EQ(table.Size(), 3u);
    EXPECT_STREQ(EncodingName(TAnswerEncoding::Iso8859_1), "ISO-8859-1");
    EXPECT_STREQ(EncodingName(TAnswerEncoding::Iso8859_9), "ISO-8859-9");
    EXPECT_STREQ(EncodingName(TAnswerEncoding::Default), "");
}

TEST(EncodingTable, CharactersOfTheSets) {
    const struct {
        const char* name;
        TAnswerEncoding encoding;
        unsigned char byte;
        char32_t want;
    } cases[] = {
        {"ASCII in Latin-1", TAnswerEncoding::Iso8859_1, 'A', U'A'},
        {"é in Latin-1", TAnswerEncoding::Iso8859_1, 0xE9, U'é'},
        {"ç in Latin-1", TAnswerEncoding::Iso8859_1, 0xE7, U'ç'},
        {"Ð in Latin-1", TAnswerEncoding::Iso8859_1, 0xD0, U'Ð'},
        {"ý in Latin-1", TAnswerEncoding::Iso8859_1, 0xFD, U'ý'},
        {"ÿ in Latin-1", TAnswerEncoding::Iso8859_1, 0xFF, U'ÿ'},
        {"Ğ in Latin-5", TAnswerEncoding::Iso8859_9, 0xD0, U'Ğ'},
        {"İ in Latin-5", TAnswerEncoding::Iso8859_9, 0xDD, U'İ'},
        {"Ş in Latin-5", TAnswerEncoding::Iso8859_9, 0xDE, U'Ş'},
        {"ğ in Latin-5", TAnswerEncoding::Iso8859_9, 0xF0, U'ğ'},
        {"ı in Latin-5", TAnswerEncoding::Iso8859_9, 0xFD, U'ı'},
        {"ş in Latin-5", TAnswerEncoding::Iso8859_9, 0xFE, U'ş'},
        {"ü the same in Latin-5", TAnswerEncoding::Iso8859_9, 0xFC, U'ü'},
        {"ÿ the same in Latin-5", TAnswerEncoding::Iso8859_9, 0xFF, U'ÿ'},
        {"ASCII by default", TAnswerEncoding::Default, 'z', U'z'},
        {"no set by default", TAnswerEncoding::Default, 0xE9, U'\uFFFD'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CharacterOf(c.encoding, c.byte), c.want) << c.name;
}

} // namespace
