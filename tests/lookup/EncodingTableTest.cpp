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

} // namespace
