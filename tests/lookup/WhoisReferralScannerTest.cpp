/*
 * Checks that TWhoisReferralScanner, built with the host asked and fed one line at a time, finds
 * the next server to ask in a whois answer. It reads a refer: line, the Registrar WHOIS Server of
 * the first domain record, and a ReferralServer URL with an optional port. For whois.apnic.net it
 * also reads a first object naming MAINT-JPNIC, which points at whois.nic.ad.jp. Referral is final
 * once its line has been fed. Malformed hosts, other schemes and the asked server itself leave a
 * default TWhoisReferral.
 */
#include "WhoisReferralScanner.h"

#include <gtest/gtest.h>

namespace lookup {

// gtest finds this PrintTo by argument-dependent lookup, so it must sit in namespace lookup. kinds
// is indexed by the enum's integer value, so its order follows TReferralKind.
void PrintTo(const TWhoisReferral& r, std::ostream* os) {
    const char* kinds[] = {"none", "whois", "rwhois"};
    *os << kinds[static_cast<int>(r.kind)] << " " << r.host << ":" << r.port;
}

} // namespace lookup

using namespace lookup;

namespace {

// Feeds the answer one line at a time as the connection cuts it: at each LF, a CR before it kept.
TWhoisReferral Scan(const char* host, std::string_view answer) {
    TWhoisReferralScanner scanner(host);
    while (!answer.empty()) {
        // On a last piece without LF, find gives npos: substr takes the rest, and remove_prefix
        // then empties the view and ends the loop. A CR before an LF stays in the line fed.
        const std::size_t end = answer.find('\n');
        scanner.Feed(answer.substr(0, end));
        answer.remove_prefix(end == std::string_view::npos ? answer.size() : end + 1);
    }
    return scanner.Referral();
}

// Both refer: and whois: name the same host here, but only refer: is a referral key, as the
// "another key" case shows.
const char* const IanaAnswer = "% IANA WHOIS server\n"
                               "% for more information on IANA, visit http://www.iana.org\n"
                               "\n"
                               "refer:        whois.verisign-grs.com\n"
                               "\n"
                               "domain:       COM\n"
                               "whois:        whois.verisign-grs.com\n";

// Indented lines ending in CR LF, with Registrar WHOIS Server after Domain Name, which is what
// lets it count.
const char* const VerisignAnswer =
    "   Domain Name: EXAMPLE.COM\r\n"
    "   Registry Domain ID: 2336799_DOMAIN_COM-VRSN\r\n"
    "   Registrar WHOIS Server: whois.markmonitor.com\r\n"
    "   Registrar URL: http://www.markmonitor.com\r\n"
    ">>> Last update of whois database: 2026-12-13T05:00:00Z <<<\r\n";

// Two records: the first names no registrar's server, the second does.
const char* const TwoRecords = "   Domain Name: EXAMPLE.NET\n"
                               "   Registrar WHOIS Server: \n"
                               "   Registrar URL: http://registrar.example\n"
                               "\n"
                               "   Domain Name: EXAMPLE.NET.OTHER\n"
                               "   Registrar WHOIS Server: whois.second.example\n";

const char* const ArinAnswer = "NetRange:       193.0.0.0 - 193.255.255.255\n"
                               "CIDR:           193.0.0.0/8\n"
                               "NetName:        RIPE-CBLK2\n"
                               "Organization:   RIPE Network Coordination Centre (RIPE)\n"
                               "ReferralServer:  whois://whois.ripe.net\n"
                               "ResourceLink:  https://apps.db.ripe.net/search/query.html\n";

// An rwhois URL is reported with kind Rwhois, not followed. The "without a port" case shows 4321
// is also what the scanner gives when no port is written.
const char* const ArinRwhois = "NetRange:       198.51.100.0 - 198.51.100.255\n"
                               "ReferralServer:  rwhois://rwhois.example.net:4321/\n";

// APNIC's answer for a block it has passed to JPNIC: the first object is kept by JPNIC.
const char* const ApnicJpnic =
    "% [whois.apnic.net]\n"
    "% Whois data copyright terms    http://www.apnic.net/db/dbcopyright.html\n"
    "\n"
    "% Information related to '27.80.0.0 - 27.95.255.255'\n"
    "\n"
    "inetnum:        27.80.0.0 - 27.95.255.255\n"
    "netname:        EXAMPLE-JP\n"
    "country:        JP\n"
    "admin-c:        JNIC1-AP\n"
    "mnt-by:         MAINT-JPNIC\n"
    "mnt-irt:        IRT-JPNIC-JP\n"
    "source:         APNIC\n"
    "\n"
    "irt:            IRT-JPNIC-JP\n"
    "mnt-by:         MAINT-JPNIC\n";

// APNIC's own member: JPNIC keeps only an object further down.
const char* const ApnicOwn = "% [whois.apnic.net]\n"
                             "\n"
                             "inetnum:        203.0.113.0 - 203.0.113.255\n"
                             "netname:        EXAMPLE-AU\n"
                             "mnt-by:         MAINT-AU-EXAMPLE\n"
                             "source:         APNIC\n"
                             "\n"
                             "inetnum:        203.0.113.0 - 203.0.113.127\n"
                             "mnt-by:         MAINT-JPNIC\n"
                             "\n"
                             "role:           Example Role\n"
                             "mnt-by:         MAINT-JPNIC\n";

// Upper-case MNT-LOWER naming maint-jpnic in lower case counts as well, with CR LF line ends.
const char* const ApnicAutnum = "% [whois.apnic.net]\r\n"
                                "\r\n"
                                "aut-num:        AS4713\r\n"
                                "as-name:        EXAMPLE\r\n"
                                "MNT-LOWER:      maint-jpnic\r\n"
                                "source:         APNIC\r\n";

// The wanted value for a plain whois referral, on port 43 unless a case gives another.
TWhoisReferral Whois(const char* host, int port = 43) {
    return {TReferralKind::Whois, host, port};
}

// Kind none with no host: what Referral returns when no line qualifies.
const TWhoisReferral None{};

// The maintainer rule applies only when the asked host is whois.apnic.net, in any case, and only
// the first object counts. So ApnicOwn gives None despite later MAINT-JPNIC lines, and so does the
// same answer from whois.ripe.net.
TEST(WhoisReferralScanner, FindsEachForm) {
    const struct {
        const char *name, *host;
        std::string answer;
        TWhoisReferral want;
    } cases[] = {
        {"IANA's refer:", "whois.iana.org", IanaAnswer, Whois("whois.verisign-grs.com")},
        {"refer: in upper case with CR LF", "whois.iana.org", "REFER:   WHOIS.NIC.Example\r\n",
         Whois("whois.nic.example")},
        {"refer with blanks round the key", "whois.iana.org", "\t refer :\twhois.nic.example \r",
         Whois("whois.nic.example")},
        {"a thin registry's registrar", "whois.verisign-grs.com", VerisignAnswer,
         Whois("whois.markmonitor.com")},
        {"registrar key in lower case", "whois.verisign-grs.com",
         "domain name: EXAMPLE.COM\nregistrar whois server: WHOIS.REGISTRAR.EXAMPLE\n",
         Whois("whois.registrar.example")},
        {"the second record's registrar is not read", "whois.verisign-grs.com", TwoRecords, None},
        {"a registrar before any domain record", "whois.verisign-grs.com",
         "Registrar WHOIS Server: whois.registrar.example\nDomain Name: EXAMPLE.COM\n", None},
        {"ARIN's ReferralServer", "whois.arin.net", ArinAnswer, Whois("whois.ripe.net")},
        {"ReferralServer with a port", "whois.arin.net",
         "ReferralServer: whois://whois.example.net:4343/\n", Whois("whois.example.net", 4343)},
        {"rwhois named, not to be followed",
         "whois.arin.net",
         ArinRwhois,
         {TReferralKind::Rwhois, "rwhois.example.net", 4321}},
        {"rwhois without a port",
         "whois.arin.net",
         "ReferralServer: RWHOIS://rwhois.example.net\n",
         {TReferralKind::Rwhois, "rwhois.example.net", 4321}},
        {"APNIC's block kept by JPNIC", "whois.apnic.net", ApnicJpnic, Whois("whois.nic.ad.jp")},
        {"APNIC's AS number kept by JPNIC, upper-case key", "WHOIS.APNIC.NET", ApnicAutnum,
         Whois("whois.nic.ad.jp")},
        {"APNIC's own member", "whois.apnic.net", ApnicOwn, None},
        {"JPNIC's maintainer at another registry", "whois.ripe.net", ApnicJpnic, None},
        {"the first referral counts", "whois.iana.org",
         "refer: whois.first.example\nrefer: whois.second.example\n", Whois("whois.first.example")},
        {"what follows the host is a remark", "whois.iana.org",
         "refer: whois.nic.example (primary)\n", Whois("whois.nic.example")},
        {"a trailing dot", "whois.iana.org", "refer: whois.nic.example.\n",
         Whois("whois.nic.example")},
        {"no referral at all", "whois.jprs.jp", "[ JPRS database provides information ]\n", None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Scan(c.host, c.answer), c.want) << c.name;
}

// Every line here must leave the referral empty. A host needs two or more labels with no
// underscore and nothing outside ASCII. A URL needs the whois or rwhois scheme with only a host
// and a port from 1 to 65535. The asked server, in any case, is never its own referral.
TEST(WhoisReferralScanner, RefusesMalformedReferrals) {
    const struct {
        const char *name, *line;
    } cases[] = {
        {"empty refer", "refer:"},
        {"blank refer", "refer:    \r"},
        {"one label", "refer: whois"},
        {"underscore", "refer: who_is.example"},
        {"non-ASCII", "refer: whois.例え.jp"},
        {"http URL", "refer: http://whois.example.com"},
        {"https URL", "ReferralServer: https://whois.example.com/"},
        {"user part", "ReferralServer: whois://user@whois.example.com"},
        {"port 0", "ReferralServer: whois://whois.example.com:0"},
        {"port past 65535", "ReferralServer: whois://whois.example.com:65536"},
        {"empty port", "ReferralServer: whois://whois.example.com:"},
        {"port with letters", "ReferralServer: whois://whois.example.com:43a"},
        {"a path", "ReferralServer: whois://whois.example.com/path"},
        {"IPv6 literal", "ReferralServer: whois://[2001:db8::1]:43"},
        {"scheme alone", "ReferralServer: whois://"},
        {"empty registrar", "   Domain Name: EXAMPLE.COM\n   Registrar WHOIS Server:"},
        {"a key only inside a value", "remarks: refer: whois.example.com"},
        {"another key", "whois: whois.verisign-grs.com"},
        {"the server asked", "refer: WHOIS.IANA.ORG"},
    };
    // Scan splits at LF, so the "empty registrar" case feeds two lines, and the domain record is
    // open when its empty server line arrives.
    for (const auto& c : cases)
        EXPECT_EQ(Scan("whois.iana.org", c.line), None) << c.name;
    // The server itself on another port is another server.
    EXPECT_EQ(Scan("whois.iana.org", "ReferralServer: whois://whois.iana.org:4343"),
              Whois("whois.iana.org", 4343));
}

// The referral is known as soon as its line has arrived, and no later line changes it.
TEST(WhoisReferralScanner, KnownAsSoonAsItsLineArrives) {
    // Referral is read between Feed calls: a later refer: line and an empty final line both leave
    // the first answer standing.
    TWhoisReferralScanner scanner("whois.iana.org");
    scanner.Feed("% IANA WHOIS server\r");
    EXPECT_EQ(scanner.Referral(), None);
    scanner.Feed("refer:        whois.verisign-grs.com\r");
    EXPECT_EQ(scanner.Referral(), Whois("whois.verisign-grs.com"));
    scanner.Feed("refer:        whois.other.example\r");
    scanner.Feed("");
    EXPECT_EQ(scanner.Referral(), Whois("whois.verisign-grs.com"));
}

} // namespace
