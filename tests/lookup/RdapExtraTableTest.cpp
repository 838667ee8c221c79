/*
 * Checks that TRdapExtraTable::Parse reads lines of name, RDAP URL and source, and that UrlsFor
 * and ForDomain answer a domain from the longest listed name it ends in. Lines for one name keep
 * their file order, and a line that breaks a rule yields nothing while the other lines still
 * count.
 */
#include "RdapExtraTable.h"

#include <gtest/gtest.h>

using namespace lookup;

namespace {

// Fields part at tabs or runs of blanks, and the source takes the rest of the line with its inner
// blanks. "IO" and "io" land under one name, and CR LF ends a line just as LF does.
const char* const OwnExtras = "# TLD URL SOURCE\n"
                              "de\thttps://rdap.denic.de/\tmeeb/whoisit whoisit/overrides.py\n"
                              "IO https://rdap.one.example/rdap/ a/b c.py (first)\r\n"
                              "io https://rdap.two.example/ a/b c.py (second)\n"
                              "gl\thttps://rdap.centralnic.com/gl/\ta/b c.py\n"
                              "co.gl\thttps://rdap.centralnic.com/co.gl/\ta/b c.py\n"
                              "nosource\thttps://rdap.nosource.example/\n"
                              "plain\thttp://rdap.plain.example/\ta/b c.py\n"
                              "user\thttps://me@rdap.user.example/\ta/b c.py\n"
                              "bad_name\thttps://rdap.bad.example/\ta/b c.py\n"
                              "onlyname\n";

TEST(RdapExtraTable, ReadsLinesAndSkipsDamagedOnes) {
    const TRdapExtraTable table = TRdapExtraTable::Parse(OwnExtras);
    using Urls = std::vector<std::string>;
    const struct {
        const char* name;
        const char* domain;
        Urls want;
    } cases[] = {
        {"a TLD", "example.de", {"https://rdap.denic.de/"}},
        {"two lines keep their order",
         "example.io",
         {"https://rdap.one.example/rdap/", "https://rdap.two.example/"}},
        {"asked in upper case",
         "EXAMPLE.IO",
         {"https://rdap.one.example/rdap/", "https://rdap.two.example/"}},
        {"the longest name wins", "a.example.co.gl", {"https://rdap.centralnic.com/co.gl/"}},
        {"the TLD under it", "example.gl", {"https://rdap.centralnic.com/gl/"}},
        {"the TLD itself", "de", {"https://rdap.denic.de/"}},
        {"a trailing dot", "example.de.", {"https://rdap.denic.de/"}},
        {"a line without source", "example.nosource", {}},
        {"an http URL", "example.plain", {}},
        {"a user part", "example.user", {}},
        {"a name with underscore", "example.bad_name", {}},
        {"unknown", "example.com", {}},
        {"empty", "", {}},
    };
    // Each want lists URLs in file order; an empty vector means no entry answers the domain, as
    // for every damaged line.
    for (const auto& c : cases)
        EXPECT_EQ(table.UrlsFor(c.domain), c.want) << c.name;
    // The source is the whole third field to the end of the line, its inner blank kept.
    EXPECT_EQ(table.ForDomain("example.de").at(0).source, "meeb/whoisit whoisit/overrides.py");
    // Index 1 is the second io line, so ForDomain keeps file order just as UrlsFor does.
    EXPECT_EQ(table.ForDomain("x.io").at(1).source, "a/b c.py (second)");
    // 4 counts names, not lines: de, io, gl and co.gl, with the two io lines making one.
    EXPECT_EQ(table.Size(), 4u);
}

} // namespace
