#include "HostName.h"

#include <gtest/gtest.h>

using namespace lookup;

namespace {

TEST(HostName, NormalForm) {
    const struct {
        const char *name, *in, *want; // want null: no host name
    } cases[] = {
        {"plain", "whois.example.com", "whois.example.com"},
        {"upper case lowered", "WHOIS.Example.COM", "whois.example.com"},
        {"one trailing dot dropped", "whois.example.com.", "whois.example.com"},
        {"digits and hyphens", "whois-2.nic.xn--q9jyb4c", "whois-2.nic.xn--q9jyb4c"},
        {"dotted IPv4", "192.0.2.1", "192.0.2.1"},
        {"one label", "localhost", nullptr},
        {"empty", "", nullptr},
        {"a dot alone", ".", nullptr},
        {"two trailing dots", "example.com..", nullptr},
        {"empty label", "whois..example", nullptr},
        {"leading dot", ".example.com", nullptr},
        {"hyphen at a label's start", "-a.example", nullptr},
        {"hyphen at a label's end", "a-.example", nullptr},
        {"underscore", "who_is.example", nullptr},
        {"blank", "whois .example", nullptr},
        {"port", "whois.example:43", nullptr},
        {"IPv6", "2001:db8::1", nullptr},
        {"U-label", "whois.みんな", nullptr},
        {"label of 64", "a234567890123456789012345678901234567890123456789012345678901234.example",
         nullptr},
    };
    for (const auto& c : cases) {
        const auto got = NormalHostName(c.in);
        if (c.want)
            EXPECT_EQ(got, std::optional<std::string>(c.want)) << c.name;
        else
            EXPECT_EQ(got, std::nullopt) << c.name;
    }
    std::string longest_labels(63, 'a');
    longest_labels.append(".").append(63, 'b');
    EXPECT_EQ(NormalHostName(longest_labels), longest_labels);
    std::string long_name;
    for (int i = 0; i < 64; ++i)
        long_name += "abc.";
    long_name += "de"; // 258 bytes
    EXPECT_EQ(NormalHostName(long_name), std::nullopt);
    EXPECT_EQ(NormalDnsName("JP"), std::optional<std::string>("jp"));
}

TEST(HostName, HttpsServerUrls) {
    const struct {
        const char* url;
        bool want;
    } cases[] = {
        {"https://rdap.example.com/", true},
        {"https://rdap.example.com", true},
        {"HTTPS://rdap.example.com/rdap/domain/EXAMPLE.COM", true},
        {"https://rdap.example.com:8443/v1/", true},
        {"https://rdap.example.com/?q=1#top", true},
        {"http://rdap.example.com/", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@rdap.example.com/", false},
        {"https://user:secret@rdap.example.com/", false},
        {"https://rdap.example.com:0/", false},
        {"https://rdap.example.com:65536/", false},
        {"https://rdap.example.com:/", false},
        {"https://[2001:db8::1]/", false},
        {"https://rdap.example.com/a b", false},
        {"https://rdap.example.com/\x7f", false},
        {"https://rdap.みんな/", false},
        {"https://localhost/", false},
        {"ftp://rdap.example.com/", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsHttpsServerUrl(c.url), c.want) << c.url;
}

} // namespace
