/*
 * Tests ClassifyRdapQuery, which turns the text of a query box into an RDAP object kind, a request
 * path relative to a server's base, a JSON-view flag, a name-server flag and the keys a bootstrap
 * lookup uses. RdapUrl then joins that path to a base URL. Each table row is one input run through
 * the classifier and compared field by field, so a new case needs only a new row. Refusals are
 * also checked to leave the object None and the path empty, not just to set a problem code.
 */
#include "RdapQuery.h"

#include <gtest/gtest.h>

using namespace rdap;

namespace {

// The rows show the order of choice. Address forms go to ip. "AS" followed by digits that fit in
// 32 bits goes to autnum: 4294967295 is the largest such value, so one more falls to entity. Text
// that DomainToAscii accepts as a name goes to domain. Anything else goes to entity,
// percent-encoded. A NoName outcome such as "a_b.example" falls through to entity, while a Refused
// one becomes BadName in the next test.
TEST(RdapQuery, ClassifiesTheQueryBox) {
    // path is what must follow the server's base, and json says whether a "/json" suffix was
    // given; both suffixes match in any case and may follow blanks.
    const struct {
        const char* in;
        TRdapObject object;
        const char* path;
        bool json;
    } cases[] = {
        {"example.com", TRdapObject::Domain, "domain/example.com", false},
        {"  Example.COM\t", TRdapObject::Domain, "domain/example.com", false},
        {"\xE3\x80\x80"
         "example.com"
         "\xE3\x80\x80",
         TRdapObject::Domain, "domain/example.com", false}, // ideographic spaces around it
        {"日本語.jp", TRdapObject::Domain, "domain/xn--wgv71a119e.jp", false},
        {"ｊｐｒｓ．ｊｐ", TRdapObject::Domain, "domain/jprs.jp", false},
        {"example.com/json", TRdapObject::Domain, "domain/example.com", true},
        {"example.com /JSON", TRdapObject::Domain, "domain/example.com", true},
        {"192.0.2.1", TRdapObject::Ip, "ip/192.0.2.1", false},
        {"192.0.2.0/24", TRdapObject::Ip, "ip/192.0.2.0/24", false},
        {"192.0.2.0/24/json", TRdapObject::Ip, "ip/192.0.2.0/24", true},
        {"2001:DB8:0::1", TRdapObject::Ip, "ip/2001:db8::1", false},
        {"2001:db8::/32", TRdapObject::Ip, "ip/2001:db8::/32", false},
        {"AS2515", TRdapObject::Autnum, "autnum/2515", false},
        {"as4294967295", TRdapObject::Autnum, "autnum/4294967295", false},
        {"AS4294967296", TRdapObject::Entity, "entity/AS4294967296", false}, // no 32-bit number
        {"AS", TRdapObject::Entity, "entity/AS", false},
        {"AS25-15", TRdapObject::Entity, "entity/AS25-15", false},
        {"JPNIC-AP", TRdapObject::Entity, "entity/JPNIC-AP", false},
        {"IANA", TRdapObject::Entity, "entity/IANA", false},
        {"J. Doe", TRdapObject::Entity, "entity/J.%20Doe", false},
        {"a/b?c#d%", TRdapObject::Entity, "entity/a%2Fb%3Fc%23d%25", false},
        {"user@example.com", TRdapObject::Entity, "entity/user%40example.com", false},
        {"日本", TRdapObject::Entity, "entity/%E6%97%A5%E6%9C%AC", false},
        {"ｶﾞｲﾄﾞ.jp", TRdapObject::Domain, "domain/xn--eckp2g.jp", false},
        {"a_b.example", TRdapObject::Entity, "entity/a_b.example", false}, // no name, no refusal
        // A name server: chosen by the name, like a domain.
        {"ns1.Example.com/ns", TRdapObject::Domain, "nameserver/ns1.example.com", false},
        {"ns1.example.com /NS/json", TRdapObject::Domain, "nameserver/ns1.example.com", true},
        {"ｎｓ.日本語.jp/ns", TRdapObject::Domain, "nameserver/ns.xn--wgv71a119e.jp", false},
        {"AS2515/ns", TRdapObject::Domain, "nameserver/as2515", false},
    };
    // Every row must classify without a problem; the expected problem-free cases include
    // "AS2515/ns", where "/ns" overrides the autnum reading and lower-cases the text as a host
    // name.
    for (const auto& c : cases) {
        const TRdapQuery query = ClassifyRdapQuery(c.in);
        EXPECT_EQ(query.problem, TQueryProblem::None) << c.in;
        EXPECT_EQ(query.object, c.object) << c.in;
        EXPECT_EQ(query.path, c.path) << c.in;
        EXPECT_EQ(query.json, c.json) << c.in;
        // The name-server flag is checked against the expected path's prefix rather than a column
        // of its own, so flag and path cannot be expected to disagree.
        EXPECT_EQ(query.nameserver, std::string_view(c.path).starts_with("nameserver/")) << c.in;
    }
}

// The bootstrap keys come out normalised: the domain as a lower-cased A-label, the AS number as an
// integer, the handle trimmed of surrounding blanks, and the address with its prefix length kept.
TEST(RdapQuery, KeysForTheBootstrap) {
    EXPECT_EQ(ClassifyRdapQuery("www.Example.COM").domain, "www.example.com");
    // For a name server the domain key is the host name with the "/ns" suffix removed.
    EXPECT_EQ(ClassifyRdapQuery("NS1.Example.COM/ns").domain, "ns1.example.com");
    EXPECT_EQ(ClassifyRdapQuery("AS2515").asn, 2515u);
    EXPECT_EQ(ClassifyRdapQuery(" jnic1-ap ").handle, "jnic1-ap");
    EXPECT_EQ(ClassifyRdapQuery("192.0.2.0/24").address.ToString(), "192.0.2.0/24");
}

// Empty covers blank text and a bare suffix with nothing before it. BadAddress covers text shaped
// like an address that fails: a zero-led octet, three parts, an octet over 255, a prefix over 32
// or 128, or a tripled colon. BadName comes from an IDNA refusal, or from any non-name under
// "/ns".
TEST(RdapQuery, RefusesEmptyTextAndMistypedAddresses) {
    const struct {
        const char* in;
        TQueryProblem problem;
    } cases[] = {
        {"", TQueryProblem::Empty},
        {" \t ", TQueryProblem::Empty},
        {"/json", TQueryProblem::Empty},
        {"192.168.010.1", TQueryProblem::BadAddress},
        {"1.2.3", TQueryProblem::BadAddress},
        {"300.1.1.1", TQueryProblem::BadAddress},
        {"192.0.2.0/33", TQueryProblem::BadAddress},
        {"2001:db8:::1", TQueryProblem::BadAddress},
        {"fe80::1/200", TQueryProblem::BadAddress},
        {"\xF0\x9F\x98\x80.com", TQueryProblem::BadName}, // IDNA refuses an emoji
        {"-example.jp", TQueryProblem::BadName},
        {"/ns", TQueryProblem::Empty},
        {"/ns/json", TQueryProblem::Empty},
        {"a_b.example/ns", TQueryProblem::BadName}, // a name server's name is a host name
        {"-ns.example.jp/ns", TQueryProblem::BadName},
    };
    // Whatever the problem, no object and no path are produced.
    for (const auto& c : cases) {
        const TRdapQuery query = ClassifyRdapQuery(c.in);
        EXPECT_EQ(query.problem, c.problem) << c.in;
        EXPECT_EQ(query.object, TRdapObject::None) << c.in;
        EXPECT_EQ(query.path, "") << c.in;
    }
}

// The path is joined under the base with exactly one slash, whether or not the base already ends
// with one.
TEST(RdapQuery, UrlUnderABase) {
    const TRdapQuery query = ClassifyRdapQuery("example.com");
    EXPECT_EQ(RdapUrl("https://rdap.verisign.com/com/v1/", query),
              "https://rdap.verisign.com/com/v1/domain/example.com");
    EXPECT_EQ(RdapUrl("https://rdap.example/rdap", query),
              "https://rdap.example/rdap/domain/example.com");
}

} // namespace
