// The lookup's decisions, without a window or a socket: the server box's text and the query box's
// text decide the protocol, the server and the URL; IANA's files decide the RDAP server for
// "rdap", and a lookup whose server they lack waits for the day's copy.

#include "Lookup.h"

#include "SjisText.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <memory>

using namespace lookup;
using TKind = TStep::TKind;
using TFailureKind = TFailure::TKind;

namespace {

constexpr std::int64_t T0 = 1'800'000'000;

std::string DnsFile(const std::string& tlds, const std::string& url) {
    return R"({"version":"1.0","services":[[[)" + tlds + R"(],[")" + url + R"("]]]})";
}

TStep Whois(std::string target) {
    TStep step;
    step.kind = TKind::Whois;
    step.target = std::move(target);
    return step;
}

TStep Rdap(std::string url) {
    TStep step;
    step.kind = TKind::Rdap;
    step.request.url = std::move(url);
    return step;
}

TStep Fail(TFailureKind kind, std::string subject, std::string detail = {}) {
    TStep step;
    step.kind = TKind::Fail;
    step.failure = {kind, std::move(subject), std::move(detail)};
    return step;
}

THttpResponse Response(int status, std::string body = {}) {
    THttpResponse response;
    response.Status = status;
    response.Body = std::move(body);
    return response;
}

class LookupTest : public testing::Test {
  protected:
    void SetUp() override {
        WriteBytes(installed / "dns.json",
                   DnsFile(R"("com","xn--q9jyb4c")", "https://com.example/rdap/"));
        WriteBytes(installed / "ipv4.json", DnsFile(R"("192.0.2.0/24")", "https://ip.example/"));
    }

    // A lookup with the installed copy only (nothing is fetched), or with a cache folder too.
    std::unique_ptr<TLookup> Installed() { return Made(TRdapBootstrapStore(installed.Path(), "")); }
    std::unique_ptr<TLookup> Cached() {
        TRdapBootstrapStore store(installed.Path(), cache.Path());
        store.IanaBase = "https://iana.example/";
        return Made(std::move(store));
    }
    static std::unique_ptr<TLookup> Made(TRdapBootstrapStore store) {
        auto lookup = std::make_unique<TLookup>(std::move(store), TLookupData());
        lookup->Clock = [] { return T0; };
        return lookup;
    }

    TempDir installed;
    TempDir cache;
};

// The server box's text is Text, the query box's text UTF-8 as typed; a failure names the query
// in Text.
TEST_F(LookupTest, TheServerBoxChoosesProtocolAndServer) {
    const struct {
        const char* name;
        std::string server, query;
        TStep want;
    } cases[] = {
        {"a whois server", "whois.jprs.jp", "example.jp", Whois("whois.jprs.jp")},
        {"a whois server as typed", " Whois.Example ", "x", Whois(" Whois.Example ")},
        {"an empty server box", "", "x", Whois("")},
        {"http is no RDAP", "http://rdap.example/", "x", Whois("http://rdap.example/")},
        {"rdap with more", "rdap.example", "x", Whois("rdap.example")},
        {"an RDAP base URL", "https://rdap.example/v1/", "example.com",
         Rdap("https://rdap.example/v1/domain/example.com")},
        {"a base URL without its slash, in capitals", "HTTPS://rdap.example", "as2515",
         Rdap("HTTPS://rdap.example/autnum/2515")},
        {"rdap by the TLD", "rdap", "EXAMPLE.com", Rdap("https://com.example/rdap/domain/example.com")},
        {"rdap by an IDN TLD", "RDAP", "例え.みんな",
         Rdap("https://com.example/rdap/domain/xn--r8jz45g.xn--q9jyb4c")},
        {"rdap by half-width katakana", "rdap", "ｶﾞｲﾄﾞ.com",
         Rdap("https://com.example/rdap/domain/xn--eckp2g.com")},
        {"rdap by the prefix", "rdap", "192.0.2.7/json", Rdap("https://ip.example/ip/192.0.2.7")},
        {"nothing to ask", "rdap", "  ", Fail(TFailureKind::NoQuery, "")},
        {"a mistyped address", "https://rdap.example/", "10.0.0.1.2",
         Fail(TFailureKind::BadAddress, "10.0.0.1.2")},
        {"a name IDNA refuses", "rdap", "■.jp",
         Fail(TFailureKind::BadName, SjisText("■.jp"), "string contains a disallowed character")},
        {"a handle without a tag", "rdap", "JPNIC", Fail(TFailureKind::NoBootstrapFile, "JPNIC")},
        {"a TLD IANA's copy lacks", "rdap", "example.net", Fail(TFailureKind::NotInRegistry, ".net")},
        {"an address it lacks", "rdap", "198.51.100.1",
         Fail(TFailureKind::NotInRegistry, "198.51.100.1")},
        {"an AS number it lacks", "rdap", "AS2515", Fail(TFailureKind::NotInRegistry, "AS2515")},
    };
    for (const auto& c : cases) {
        const auto lookup = Installed();
        EXPECT_EQ(lookup->Run(c.server, c.query), c.want) << c.name;
    }
}

// The query of a port-43 lookup goes out as the query box holds it when the connection is made:
// in code page 932 when it has every character, in UTF-8 when it lacks one, never with "?".
TEST_F(LookupTest, WhoisRequestIsTheQueryAsTypedWithCrLf) {
    const auto lookup = Installed();
    lookup->Run("whois.example", "ignored");
    const struct {
        std::string typed, sent;
    } cases[] = {
        {" example.jp ", " example.jp \r\n"},
        {"", "\r\n"},
        {"日本語.jp", SjisText("日本語.jp") + "\r\n"},
        {"ｶﾞｲﾄﾞ.jp", "\xB6\xDE\xB2\xC4\xDE.jp\r\n"},
        {"bücher.de", "b\xC3\xBC" "cher.de\r\n"},
        {"한국.kr", "\xED\x95\x9C\xEA\xB5\xAD.kr\r\n"},
        {"\xEF\x9E\x80", "\x80\r\n"}, // the stand-in of a byte gives the byte back
    };
    for (const auto& c : cases)
        EXPECT_EQ(lookup->WhoisRequest(c.typed), c.sent) << c.typed;
}

// "/json" asks for the JSON itself, for this lookup only.
TEST_F(LookupTest, JsonAskedForIsPrettyPrinted) {
    const auto lookup = Installed();
    const std::string body = R"({"objectClassName":"autnum","startAutnum":1})";
    lookup->Run("https://rdap.example/", "AS1/json");
    const auto json = lookup->RdapAnswered(Response(200, body)).lines;
    ASSERT_EQ(json.size(), 4u);
    EXPECT_EQ(json[1].text, R"(  "objectClassName": "autnum",)");
    lookup->Run("https://rdap.example/", "AS1");
    const auto rendered = lookup->RdapAnswered(Response(200, body)).lines;
    ASSERT_FALSE(rendered.empty());
    EXPECT_NE(rendered[0].text, "{");
}

// With a cache folder, IANA is asked for the day's file once: beside a lookup whose server the
// copy at hand knows, or before one whose server it lacks.
TEST_F(LookupTest, TheDaysFileIsAskedForOnceAndALookupWaitsForIt) {
    const auto lookup = Cached();
    TStep first = Rdap("https://com.example/rdap/domain/example.com");
    first.refresh = TRequest{"https://iana.example/dns.json", {}};
    EXPECT_EQ(lookup->Run("rdap", "example.com"), first);

    // The same file is under way: the next lookup waits for it without asking again.
    TStep waits;
    waits.kind = TKind::Wait;
    EXPECT_EQ(lookup->Run("rdap", "example.org"), waits);

    TStep resumed = Rdap("https://new.example/domain/example.org");
    EXPECT_EQ(lookup->BootstrapAnswered(
                  Response(200, DnsFile(R"("com","org")", "https://new.example/"))),
              resumed);
    EXPECT_EQ(lookup->Run("rdap", "example.com"), Rdap("https://new.example/domain/example.com"));
}

TEST_F(LookupTest, ALookupThatWaitedEndsWhenNoCopyHasItsServer) {
    const struct {
        const char* name;
        bool answered;
        THttpResponse response;
        std::string why;
        std::string detail;
    } cases[] = {
        {"no network", false, {}, "no network", "no network"},
        {"IANA failing", true, Response(503), "", "HTTP 503"},
        {"a new copy without it", true, Response(200, DnsFile(R"("com")", "https://x.example/")),
         "", ""},
    };
    for (const auto& c : cases) {
        TempDir folder;
        const auto lookup = Made(TRdapBootstrapStore(installed.Path(), folder.Path()));
        TStep waits;
        waits.kind = TKind::Wait;
        waits.refresh = TRequest{"https://data.iana.org/rdap/dns.json", {}};
        ASSERT_EQ(lookup->Run("rdap", "example.org"), waits) << c.name;
        TStep ends = Fail(TFailureKind::NotInRegistry, ".org", c.detail);
        ends.wasRunning = true;
        EXPECT_EQ(c.answered ? lookup->BootstrapAnswered(c.response) : lookup->BootstrapFailed(c.why),
                  ends)
            << c.name;
    }
}

// A run command abandons the lookup that waited: IANA's answer then starts nothing.
TEST_F(LookupTest, ARunCommandAbandonsTheLookupThatWaited) {
    const auto lookup = Cached();
    ASSERT_EQ(lookup->Run("rdap", "example.org").kind, TKind::Wait);
    ASSERT_EQ(lookup->Run("whois.example", "example.org"), Whois("whois.example"));
    EXPECT_EQ(lookup->BootstrapAnswered(Response(200, DnsFile(R"("org")", "https://o.example/"))),
              TStep());
}

} // namespace

namespace {

// Made with a reader of its tables, the lookup reads them when it first needs them (a lookup that
// finds its servers itself, a server the user names, whose answer's encoding they hold, or a look
// at its data), and once: the window's first paint does not wait for them.
TEST(LookupTables, AreReadWhenFirstNeededAndOnce) {
    TempDir installed;
    WriteBytes(installed / "dns.json", R"({"services":[]})");
    int reads = 0;
    TLookup lookup(TRdapBootstrapStore(installed.Path(), ""), [&reads] {
        ++reads;
        TLookupData data;
        data.tlds = TTldTable::Parse("jp whois.jprs.jp https://jprs.jp/\n");
        return data;
    });
    EXPECT_EQ(lookup.Run("rdap", "example.jp").kind, TKind::Fail);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(lookup.Run("whois.example", "example.jp").kind, TKind::Whois);
    EXPECT_EQ(reads, 1);
    const TStep step = lookup.Run("auto", "example.jp");
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(step.kind, TKind::Whois);
    EXPECT_EQ(step.target, "whois.jprs.jp");
    lookup.Run("auto", "example.jp");
    ASSERT_NE(lookup.Data().tlds.ForDomain("example.jp"), nullptr);
    EXPECT_EQ(reads, 1);
}

} // namespace
