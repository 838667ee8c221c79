/*
 * Checks that TWordingTable::Parse reads lines of host, query kind and wording, and that QueryLine
 * fills the wording for a host and kind. {query} is replaced by the query and {number} by an AS
 * number's digits. A host and kind with no kept line sends the query as it is. Hosts match in any
 * case and with a trailing dot, and a host and kind listed twice keep their first line.
 */
#include "WordingTable.h"

#include <gtest/gtest.h>

using namespace lookup;

namespace {

// Skipped lines: a wording with no mark, the unknown kind network, an underscore in the host, a
// control character, and a line with only two fields.
const char* const OwnWording = "# HOST KIND LINE\n"
                               "whois.verisign-grs.com\tdomain\tdomain {query}\n"
                               "whois.denic.de\tdomain\t-T dn,ace {query}\n"
                               "whois.arin.net\taddress\tn + {query}\n"
                               "whois.arin.net\tprefix\tr + = {query}\n"
                               "whois.arin.net\tautnum\ta {number}\n"
                               "WHOIS.NIC.AD.JP  AUTNUM  AS {number}\r\n"
                               "whois.twice.example\tentity\t{query} {query}\n"
                               "whois.verisign-grs.com\tdomain\tsecond {query}\n"
                               "whois.fixed.example\tdomain\tno mark at all\n"
                               "whois.kind.example\tnetwork\tn {query}\n"
                               "bad_host\tdomain\tdomain {query}\n"
                               "whois.control.example\tdomain\tdomain\x01{query}\n"
                               "whois.short.example\tdomain\n";

TEST(WordingTable, QueryLinePerServerAndKind) {
    const TWordingTable table = TWordingTable::Parse(OwnWording);
    const struct {
        const char* name;
        const char* host;
        TQueryKind kind;
        const char *query, *want;
    } cases[] = {
        {"Verisign domain", "whois.verisign-grs.com", TQueryKind::Domain, "example.com",
         "domain example.com"},
        {"Verisign in upper case", "WHOIS.VERISIGN-GRS.COM.", TQueryKind::Domain, "example.com",
         "domain example.com"},
        {"Verisign handle as it is", "whois.verisign-grs.com", TQueryKind::Entity, "NS1-EXAMPLE",
         "NS1-EXAMPLE"},
        {"DENIC", "whois.denic.de", TQueryKind::Domain, "xn--bcher-kva.de",
         "-T dn,ace xn--bcher-kva.de"},
        {"ARIN address", "whois.arin.net", TQueryKind::Address, "192.0.2.1", "n + 192.0.2.1"},
        {"ARIN IPv6", "whois.arin.net", TQueryKind::Address, "2001:db8::1", "n + 2001:db8::1"},
        {"ARIN prefix", "whois.arin.net", TQueryKind::Prefix, "192.0.2.0/24", "r + = 192.0.2.0/24"},
        {"ARIN AS number", "whois.arin.net", TQueryKind::Autnum, "AS3356", "a 3356"},
        {"ARIN AS number in lower case", "whois.arin.net", TQueryKind::Autnum, "as3356", "a 3356"},
        {"ARIN domain as it is", "whois.arin.net", TQueryKind::Domain, "arin.net", "arin.net"},
        {"JPNIC AS number", "whois.nic.ad.jp", TQueryKind::Autnum, "AS2515", "AS 2515"},
        {"JPNIC address without /e", "whois.nic.ad.jp", TQueryKind::Address, "192.41.192.1",
         "192.41.192.1"},
        {"JPRS without /e", "whois.jprs.jp", TQueryKind::Domain, "xn--wgv71a119e.jp",
         "xn--wgv71a119e.jp"},
        {"a query holding a mark is not expanded again", "whois.twice.example", TQueryKind::Entity,
         "{query}", "{query} {query}"},
        {"an unknown server", "whois.example.net", TQueryKind::Domain, "example.net",
         "example.net"},
        {"a line without a mark", "whois.fixed.example", TQueryKind::Domain, "x.example",
         "x.example"},
        {"a line with an unknown kind", "whois.kind.example", TQueryKind::Address, "192.0.2.1",
         "192.0.2.1"},
        {"a line with a control character", "whois.control.example", TQueryKind::Domain,
         "x.example", "x.example"},
        {"a line without wording", "whois.short.example", TQueryKind::Domain, "x.example",
         "x.example"},
    };
    // For example, "as3356" against "a {number}" loses its AS prefix in either case and gives "a
    // 3356". The query is put in once and not scanned again for marks.
    for (const auto& c : cases)
        EXPECT_EQ(table.QueryLine(c.host, c.kind, c.query), c.want) << c.name;
    // Seven lines are kept: one domain line for each of the first two hosts, three for
    // whois.arin.net, one AS line and the entity line. The second domain line for the first host
    // is dropped.
    EXPECT_EQ(table.Size(), 7u);
}

TEST(WordingTable, KindsByName) {
    // Each kind's name must parse back to that kind. Parsing ignores case, and names outside the
    // five give nullopt.
    for (const TQueryKind kind : {TQueryKind::Domain, TQueryKind::Address, TQueryKind::Prefix,
                                  TQueryKind::Autnum, TQueryKind::Entity})
        EXPECT_EQ(ParseQueryKind(QueryKindName(kind)), kind) << QueryKindName(kind);
    EXPECT_EQ(ParseQueryKind("Domain"), TQueryKind::Domain);
    EXPECT_EQ(ParseQueryKind("ip"), std::nullopt);
    EXPECT_EQ(ParseQueryKind(""), std::nullopt);
}

TEST(WordingTable, KindOfAClassifiedQuery) {
    const struct {
        const char* query;
        std::optional<TQueryKind> want;
    } cases[] = {
        {"example.com", TQueryKind::Domain},
        {"192.0.2.1", TQueryKind::Address},
        {"2001:db8::1", TQueryKind::Address},
        {"192.0.2.0/24", TQueryKind::Prefix},
        {"AS2515", TQueryKind::Autnum},
        {"JNIC1-AP", TQueryKind::Entity},
        {"", std::nullopt},
    };
    // QueryKindOf maps rdap::ClassifyRdapQuery's result to a kind. A handle such as JNIC1-AP is an
    // entity, and empty text has no kind.
    for (const auto& c : cases)
        EXPECT_EQ(QueryKindOf(rdap::ClassifyRdapQuery(c.query)), c.want) << c.query;
}

} // namespace
