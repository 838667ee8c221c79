#include "NumberWhoisTable.h"

#include <gtest/gtest.h>

using namespace lookup;

namespace {

const char* const OwnNumbers = "# RANGE HOST\n"
                               "10.0.0.0/8\twhois.wide.example\n"
                               "10.1.0.0/16\twhois.narrow.example\n"
                               "2001:db8::/32 whois.six.example\r\n"
                               "AS1-100\twhois.low.example\n"
                               "as500 WHOIS.FIVE.example\n"
                               "AS300-250\twhois.backwards.example\n"
                               "AS4294967295\twhois.top.example\n"
                               "AS4294967296\twhois.past.example\n"
                               "AS\twhois.none.example\n"
                               "ASx-1\twhois.none.example\n"
                               "11.0.0.0/33\twhois.long.example\n"
                               "12.0.0.0/8\n"
                               "13.0.0.0/8\twhois.thirteen.example\textra\n"
                               "14.0.0.0/8\tnot_a_host\n"
                               "not-a-prefix\twhois.bad.example\n";

std::string Address(const TNumberWhoisTable& table, const char* text) {
    const auto prefix = rdap::ParseIpPrefix(text);
    EXPECT_TRUE(prefix) << text;
    return prefix ? table.ForAddress(*prefix) : std::string();
}

TEST(NumberWhoisTable, AddressesToTheLongestPrefix) {
    const TNumberWhoisTable table = TNumberWhoisTable::Parse(OwnNumbers);
    const struct {
        const char *address, *want;
    } cases[] = {
        {"10.9.9.9", "whois.wide.example"},
        {"10.1.2.3", "whois.narrow.example"},
        {"10.1.0.0/16", "whois.narrow.example"},
        {"10.0.0.0/7", ""}, // wider than any prefix
        {"2001:db8:1::1", "whois.six.example"},
        {"2001:db9::1", ""},
        {"11.0.0.1", ""},
        {"12.0.0.1", ""},
        {"13.0.0.1", ""},
        {"14.0.0.1", ""},
        {"192.0.2.1", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Address(table, c.address), c.want) << c.address;
}

TEST(NumberWhoisTable, AsNumbersToTheirRange) {
    const TNumberWhoisTable table = TNumberWhoisTable::Parse(OwnNumbers);
    const struct {
        std::uint32_t asn;
        const char* want;
    } cases[] = {
        {1, "whois.low.example"},
        {100, "whois.low.example"},
        {101, ""},
        {500, "whois.five.example"},
        {260, ""},
        {4294967295u, "whois.top.example"},
        {0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.ForAsn(c.asn), c.want) << c.asn;
    EXPECT_EQ(table.Size(), 6u);
}

} // namespace
