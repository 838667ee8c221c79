/*
 * Checks that TTldTable::Parse reads lines of TLD, whois host and web address split at tabs or
 * blanks, and that Find and ForDomain look up an entry in any case. A field of "-" reads as empty,
 * and a line whose field count or any field breaks a rule is skipped alone. A TLD listed twice
 * keeps its first line.
 */
#include "TldTable.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace lookup;

namespace {

// Good lines and damaged ones; every damaged line is left out and costs nothing else.
const char* const OwnTlds = "# a comment\n"
                            "\n"
                            "com\twhois.verisign-grs.com\thttp://www.verisigninc.com\n"
                            "JP   WHOIS.JPRS.JP   https://jprs.jp/\r\n"
                            "  xn--q9jyb4c\twhois.nic.google\t-  \n"
                            "nowhois\t-\thttps://nic.nowhois/\n"
                            "bare\t-\t-\n"
                            "two\twhois.nic.two\n"
                            "four\twhois.nic.four\thttp://nic.four/\textra\n"
                            "bad_tld\twhois.nic.bad\t-\n"
                            "co.uk\twhois.nic.uk\t-\n"
                            "dotted.\twhois.nic.dotted\t-\n"
                            "badhost\twhois nic\t-\n"
                            "badhost2\twhois_nic.example\t-\n"
                            "badweb\twhois.nic.badweb\tftp://nic.badweb/\n"
                            "badweb2\twhois.nic.badweb2\thttp://\n"
                            "com\twhois.second.example\t-\n"
                            "last\twhois.nic.last\thttps://nic.last/"; // no LF at the end

TEST(TldTable, ReadsLinesAndSkipsDamagedOnes) {
    const TTldTable table = TTldTable::Parse(OwnTlds);
    const struct {
        // An empty whois or web string is a "-" field read as empty; a null whois means Find must
        // return null.
        const char *name, *tld, *whois, *web; // whois null: no entry
    } cases[] = {
        {"tabs", "com", "whois.verisign-grs.com", "http://www.verisigninc.com"},
        {"blanks, upper case and CR LF", "jp", "whois.jprs.jp", "https://jprs.jp/"},
        {"asked in upper case", "JP", "whois.jprs.jp", "https://jprs.jp/"},
        {"IDN TLD, no web address", "xn--q9jyb4c", "whois.nic.google", ""},
        {"no whois server", "nowhois", "", "https://nic.nowhois/"},
        {"neither", "bare", "", ""},
        {"last line without LF", "last", "whois.nic.last", "https://nic.last/"},
        {"two fields", "two", nullptr, nullptr},
        {"four fields", "four", nullptr, nullptr},
        {"TLD with underscore", "bad_tld", nullptr, nullptr},
        {"TLD with a dot", "co.uk", nullptr, nullptr},
        {"TLD with a trailing dot", "dotted", nullptr, nullptr},
        {"whois with a blank", "badhost", nullptr, nullptr},
        {"whois with underscore", "badhost2", nullptr, nullptr},
        {"web of another scheme", "badweb", nullptr, nullptr},
        {"web without host", "badweb2", nullptr, nullptr},
        {"unknown", "example", nullptr, nullptr},
        {"empty", "", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const TTldEntry* entry = table.Find(c.tld);
        if (!c.whois) {
            EXPECT_EQ(entry, nullptr) << c.name;
            continue;
        }
        // ASSERT_NE returns from the whole test body on failure, so entry is never dereferenced as
        // null.
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(entry->whois, c.whois) << c.name;
        EXPECT_EQ(entry->web, c.web) << c.name;
    }
    // Six entries: com, jp, xn--q9jyb4c, nowhois, bare and last. The second com line adds none and
    // does not replace the first, as the "tabs" case shows.
    EXPECT_EQ(table.Size(), 6u);
}

// ForDomain drops a trailing dot and looks up the label after the last dot. So "a.b.example.co.jp"
// goes by jp alone, "example." leaves the unknown label "example", and "." leaves nothing.
TEST(TldTable, DomainNameToItsTld) {
    const TTldTable table = TTldTable::Parse(OwnTlds);
    const struct {
        const char *domain, *whois; // whois null: no entry
    } cases[] = {
        {"example.com", "whois.verisign-grs.com"},
        {"EXAMPLE.COM.", "whois.verisign-grs.com"},
        {"a.b.example.co.jp", "whois.jprs.jp"},
        {"example.xn--q9jyb4c", "whois.nic.google"},
        {"com", "whois.verisign-grs.com"},
        {"example.unknown", nullptr},
        {"example.", nullptr},
        {"", nullptr},
        {".", nullptr},
    };
    for (const auto& c : cases) {
        const TTldEntry* entry = table.ForDomain(c.domain);
        // Wrapping both sides in optional makes a missing entry print as nullopt beside the wanted
        // host, not as a bare pointer.
        const std::optional<std::string> got =
            entry ? std::optional<std::string>(entry->whois) : std::nullopt;
        const std::optional<std::string> want =
            c.whois ? std::optional<std::string>(c.whois) : std::nullopt;
        EXPECT_EQ(got, want) << c.domain;
    }
}

TEST(TldTable, NothingReadsAsEmpty) {
    // The embedded \x00 ends the C string, so the last text reaches Parse as only the two bytes
    // before it. Neither that nor blank or comment-only text gives an entry.
    for (const char* text : {"", "\n\n", "# only a comment", "\r\n", "\xff\xfe\x00garbage"})
        EXPECT_EQ(TTldTable::Parse(text).Size(), 0u) << text;
}

} // namespace
