// A lookup that finds its servers itself ("auto"), hop by hop, without a window or a socket: the
// first server, the referrals followed, the other protocol after a failure, and the lines put
// between the answers. Each step is written down as one line: what the window is to do next and
// the notes it shows first.

#include "Lookup.h"

#include "SjisText.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>

using namespace lookup;

namespace {

// The tables of the tests' own registries.
constexpr std::string_view Tlds = R"(com whois.verisign-grs.com https://www.verisign.com/
net whois.verisign-grs.com -
jp whois.jprs.jp https://jprs.jp/
br whois.registro.br -
de whois.denic.de -
xn--tckwe whois.nic.xn--tckwe -
nowhois - https://nic.nowhois.example/
nothing - -
)";
constexpr std::string_view Numbers = R"(192.0.2.0/24 whois.arin.net
198.51.100.0/24 whois.apnic.net
AS64496-64511 whois.ripe.net
)";
constexpr std::string_view Wording = R"(whois.verisign-grs.com domain domain {query}
whois.denic.de domain -T dn,ace {query}
whois.arin.net address n + {query}
whois.arin.net autnum a {number}
)";
constexpr std::string_view Encodings = "whois.registro.br ISO-8859-1\n";
constexpr std::string_view Extra = "de https://rdap.denic.test/ tests\n";

std::string RdapLink(const std::string& href, const std::string& type) {
    return R"({"rel":"related","type":")" + type + R"(","href":")" + href + R"("})";
}

std::string DomainAnswer(const std::string& links) {
    return R"({"objectClassName":"domain","ldhName":"EXAMPLE.COM","links":[)" + links + "]}";
}

THttpResponse Response(int status, std::string body, std::string reason = "OK") {
    THttpResponse response;
    response.Status = status;
    response.Reason = std::move(reason);
    response.Body = std::move(body);
    return response;
}

// "whois HOST:PORT", "rdap URL", "end", "fail KIND" or "none", after the notes in brackets.
std::string Summary(const TStep& step) {
    std::ostringstream out;
    for (const TNote& note : step.notes) {
        static const char* const kinds[] = {"server", "failed", "instead", "not followed",
                                            "no service"};
        out << "[" << kinds[static_cast<int>(note.kind)] << " " << note.subject;
        if (!note.detail.empty()) out << ": " << note.detail;
        out << "] ";
    }
    switch (step.kind) {
    case TStep::TKind::Whois:
        out << "whois " << step.target << ":" << step.port;
        break;
    case TStep::TKind::Rdap:
        out << "rdap " << step.request.url;
        break;
    case TStep::TKind::End:
        out << "end";
        break;
    case TStep::TKind::Fail:
        out << "fail " << static_cast<int>(step.failure.kind);
        break;
    default:
        out << "none";
    }
    return out.str();
}

class ChainTest : public testing::Test {
  protected:
    void SetUp() override {
        WriteBytes(bootstrap / "dns.json",
                   R"({"services":[[["com","net"],["https://rdap.verisign.test/v1/"]]]})");
        TLookupData data;
        data.tlds = TTldTable::Parse(Tlds);
        data.numbers = TNumberWhoisTable::Parse(Numbers);
        data.wording = TWordingTable::Parse(Wording);
        data.encodings = TEncodingTable::Parse(Encodings);
        data.rdapExtra = TRdapExtraTable::Parse(Extra);
        lookup = std::make_unique<TLookup>(TRdapBootstrapStore(bootstrap.Path(), ""),
                                           std::move(data));
    }

    std::string Run(const std::string& query) { return Summary(lookup->Run("auto", query)); }
    // A whois hop that connects, sends its query, is answered with `lines` and closed.
    std::string Answer(std::initializer_list<std::string> lines) {
        sent.push_back(lookup->WhoisRequest("what the query box holds now"));
        for (const std::string& line : lines)
            lookup->WhoisLine(line);
        return Summary(lookup->WhoisEnded());
    }
    std::string Rdap(const THttpResponse& response) {
        return Summary(lookup->RdapAnswered(response).next);
    }

    TempDir bootstrap;
    std::unique_ptr<TLookup> lookup;
    std::vector<std::string> sent; // the query lines of the whois hops
};

// .com: the registry's RDAP server, then the registrar's that its answer links (the web page
// of the registrar, a text/html link, is no RDAP).
TEST_F(ChainTest, RegistryThenRegistrarOverRdap) {
    const std::string registrar = "https://rdap.registrar.test/domain/EXAMPLE.COM";
    EXPECT_EQ(Run("Example.com"), "[server https://rdap.verisign.test/v1/domain/example.com] "
                                  "rdap https://rdap.verisign.test/v1/domain/example.com");
    EXPECT_EQ(Rdap(Response(200, DomainAnswer(RdapLink("https://registrar.test/", "text/html") +
                                              "," +
                                              RdapLink(registrar, "application/rdap+json")))),
              "[server " + registrar + "] rdap " + registrar);
    EXPECT_EQ(Rdap(Response(200, DomainAnswer(""))), "end");
}

// .net whose RDAP server fails: port 43 at the registry (worded as Verisign wants it), then the
// registrar's server that the first record names.
TEST_F(ChainTest, FailedRdapFallsBackToPort43AndItsReferral) {
    Run("example.net");
    EXPECT_EQ(Summary(lookup->RdapFailed("TLS failed")),
              "[failed https://rdap.verisign.test/v1/domain/example.net: TLS failed] "
              "[instead whois.verisign-grs.com] [server whois.verisign-grs.com] "
              "whois whois.verisign-grs.com:43");
    EXPECT_EQ(Answer({"   Domain Name: EXAMPLE.NET\r", "   Registrar WHOIS Server: whois.registrar.test\r",
                      "Domain Name: OTHER.NET", "Registrar WHOIS Server: whois.other.test"}),
              "[server whois.registrar.test] whois whois.registrar.test:43");
    EXPECT_EQ(Answer({"Registrant: someone"}), "end");
    EXPECT_EQ(sent, (std::vector<std::string>{"domain example.net\r\n", "example.net\r\n"}));
}

// An error status other than 404 is a failure of the server; 404 is its answer.
TEST_F(ChainTest, RdapStatusesThatFailAndOneThatAnswers) {
    for (const int status : {429, 500, 503, 403}) {
        Run("example.net");
        EXPECT_EQ(Rdap(Response(status, "", "Nope")),
                  "[failed https://rdap.verisign.test/v1/domain/example.net: HTTP " +
                      std::to_string(status) +
                      " Nope] [instead whois.verisign-grs.com] [server whois.verisign-grs.com] "
                      "whois whois.verisign-grs.com:43");
    }
    Run("example.net");
    const TRdapResult notFound = lookup->RdapAnswered(
        Response(404, R"({"errorCode":404,"title":"Not Found"})", "Not Found"));
    EXPECT_EQ(Summary(notFound.next), "end");
    ASSERT_FALSE(notFound.lines.empty());
    EXPECT_EQ(notFound.lines[0].text, "Error: 404 Not Found");
}

// A TLD no table knows is asked of IANA, whose "refer:" names its registry.
TEST_F(ChainTest, UnknownTldThroughIana) {
    EXPECT_EQ(Run("example.zz"), "[server whois.iana.org] whois whois.iana.org:43");
    EXPECT_EQ(Answer({"% IANA WHOIS server", "refer:        whois.nic.zz", "domain: ZZ"}),
              "[server whois.nic.zz] whois whois.nic.zz:43");
    EXPECT_EQ(Answer({"Domain Name: example.zz"}), "end");
    EXPECT_EQ(sent, (std::vector<std::string>{"example.zz\r\n", "example.zz\r\n"}));
}

// A server is never asked twice: a referral back to one asked before ends the lookup.
TEST_F(ChainTest, ReferralLoopEnds) {
    Run("example.zz");
    Answer({"refer: whois.nic.zz"});
    EXPECT_EQ(Answer({"refer: WHOIS.IANA.ORG"}), "end");
}

// At most four servers in all.
TEST_F(ChainTest, AtMostFourHops) {
    Run("example.zz");
    EXPECT_EQ(Answer({"refer: whois.a.test"}), "[server whois.a.test] whois whois.a.test:43");
    EXPECT_EQ(Answer({"refer: whois.b.test"}), "[server whois.b.test] whois whois.b.test:43");
    EXPECT_EQ(Answer({"refer: whois.c.test"}), "[server whois.c.test] whois whois.c.test:43");
    EXPECT_EQ(Answer({"refer: whois.d.test"}), "end");
}

// Addresses and AS numbers go to their regional registry, worded as it wants them; ARIN's
// ReferralServer is followed to the port it names, an rwhois one is named and not followed, and an
// APNIC block kept by JPNIC goes on to JPNIC.
TEST_F(ChainTest, RegionalRegistriesAndTheirReferrals) {
    EXPECT_EQ(Run("192.0.2.1"), "[server whois.arin.net] whois whois.arin.net:43");
    EXPECT_EQ(Answer({"ReferralServer:  whois://whois.lacnic.test:4343"}),
              "[server whois.lacnic.test] whois whois.lacnic.test:4343");
    Run("192.0.2.1");
    EXPECT_EQ(Answer({"ReferralServer: rwhois://rwhois.isp.test:4321"}),
              "[not followed rwhois://rwhois.isp.test:4321] end");
    EXPECT_EQ(Run("198.51.100.7"), "[server whois.apnic.net] whois whois.apnic.net:43");
    EXPECT_EQ(Answer({"inetnum:        198.51.100.0 - 198.51.100.255", "netname: EXAMPLE-JP",
                      "mnt-by:         MAINT-JPNIC"}),
              "[server whois.nic.ad.jp] whois whois.nic.ad.jp:43");
    EXPECT_EQ(Run("as64500"), "[server whois.ripe.net] whois whois.ripe.net:43");
    EXPECT_EQ(Run("AS1"), "[server whois.iana.org] whois whois.iana.org:43"); // no table has it
    EXPECT_EQ(sent, (std::vector<std::string>{"n + 192.0.2.1\r\n", "n + 192.0.2.1\r\n",
                                              "198.51.100.7\r\n"}));
}

// A registrar that refuses: its line says so, and what came before stays the lookup's answer.
TEST_F(ChainTest, RefusingRegistrarEndsWithALine) {
    Run("example.net");
    lookup->RdapFailed("refused");
    Answer({"Domain Name: EXAMPLE.NET", "Registrar WHOIS Server: whois.registrar.test"});
    EXPECT_EQ(Summary(lookup->WhoisError("refused (10061)")),
              "[failed whois.registrar.test: refused (10061)] end");
}

// A failure after the connection was made ends the hop when the connection closes; one before it
// (a name that does not resolve) is reported once the socket gives up.
TEST_F(ChainTest, WhoisFailuresBeforeAndAfterTheConnection) {
    Run("example.jp");
    lookup->WhoisRequest("");
    EXPECT_EQ(Summary(lookup->WhoisError("reset (10054)")), "none");
    EXPECT_EQ(Summary(lookup->WhoisEnded()), "[failed whois.jprs.jp: reset (10054)] end");
    Run("example.jp");
    EXPECT_EQ(Summary(lookup->WhoisEnded()), "none");
    EXPECT_EQ(Summary(lookup->WhoisFailed("no such host")), "[failed whois.jprs.jp: no such host] end");
}

// What the tables say of a TLD, and what is asked when they say nothing.
TEST_F(ChainTest, FirstServerOfEachKindOfQuery) {
    const struct {
        const char* query;
        std::string want;
    } cases[] = {
        {"日本語.jp", "[server whois.jprs.jp] whois whois.jprs.jp:43"},
        {"bu\u0308cher.de", "[server https://rdap.denic.test/domain/xn--bcher-kva.de] "
                             "rdap https://rdap.denic.test/domain/xn--bcher-kva.de"},
        {"example.nowhois", "[no service .nowhois: https://nic.nowhois.example/] end"},
        {"example.nothing", "[no service .nothing] end"},
        {"JPNIC-HANDLE", "fail " + std::to_string(static_cast<int>(TFailure::TKind::NoServer))},
        {"  ", "fail " + std::to_string(static_cast<int>(TFailure::TKind::NothingToFind))},
        {"1.2.3", "fail " + std::to_string(static_cast<int>(TFailure::TKind::BadAddress))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.query), c.want) << c.query;
}

// The query goes out as each server wants it; a name typed in decomposed form or with
// half-width kana reaches the registry as its A-label.
TEST_F(ChainTest, QueryLinesAsEachServerWantsThem) {
    const struct {
        const char* query;
        std::string line;
    } cases[] = {
        {"bu\u0308cher.de", "-T dn,ace xn--bcher-kva.de\r\n"},
        {"ｶﾞｲﾄﾞ.jp", "xn--eckp2g.jp\r\n"},
        {"EXAMPLE.JP", "example.jp\r\n"},
        {"例え.コム", "xn--r8jz45g.xn--tckwe\r\n"},
    };
    for (const auto& c : cases) {
        const TStep first = lookup->Run("auto", c.query);
        if (first.kind == TStep::TKind::Rdap) lookup->RdapFailed("down");
        EXPECT_EQ(lookup->WhoisRequest("ignored"), c.line) << c.query;
    }
}

// A server that answers in a single-byte set has its lines read in it, however it was chosen.
TEST_F(ChainTest, EncodingOfTheHopsServer) {
    Run("example.com.br");
    EXPECT_EQ(lookup->AnswerEncoding(), TAnswerEncoding::Iso8859_1);
    Run("example.jp");
    EXPECT_EQ(lookup->AnswerEncoding(), TAnswerEncoding::Default);
    lookup->Run("WHOIS.Registro.BR", "example.com.br"); // a server the user names
    EXPECT_EQ(lookup->AnswerEncoding(), TAnswerEncoding::Iso8859_1);
    lookup->Run("whois.jprs.jp", "example.jp");
    EXPECT_EQ(lookup->AnswerEncoding(), TAnswerEncoding::Default);
}

} // namespace
