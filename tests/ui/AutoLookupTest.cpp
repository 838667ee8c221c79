// "auto" in the server box, end to end in the real window: the program finds the servers itself
// and follows the referrals of each answer, over RDAP and port 43. Every server is the tests' own,
// asked by its real name: CTest runs these tests in a mount namespace whose hosts file maps each
// name to 127.0.1.N and whose name service knows no other name (see CMakeLists.txt); run
// elsewhere, they skip. The lookup reads the tables installed with the program; IANA's bootstrap
// file is the test's own, naming its RDAP server.

#include "LookupData.h"
#include "LookupLog.h"
#include "LoopbackHttpsServer.h"
#include "LoopbackWhoisServer.h"
#include "TempDir.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <netdb.h>

using Reply = LoopbackHttpsServer::Reply;

namespace {

const std::string RdapJson = "application/rdap+json";
const std::string ESC = "\x1b";

bool InAutoNamespace() {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* list = nullptr;
    const bool ok = getaddrinfo("whois.nic.zz", nullptr, &hints, &list) == 0;
    if (list) freeaddrinfo(list);
    return ok;
}

std::string Port(const LoopbackHttpsServer& server) {
    return std::to_string(server.serverPort());
}

class AutoLookup : public testing::Test {
  protected:
    void SetUp() override {
        if (!InAutoNamespace()) GTEST_SKIP() << "needs the private hosts file CTest gives";
        ASSERT_TRUE(registry.isListening() && registrar.isListening());
        registryBase = "https://rdap.verisign.com:" + Port(registry) + "/v1/";
        WriteBytes(bootstrap / "dns.json", R"({"services":[[["com","net"],[")" + registryBase +
                                               R"("]]]})");
        setenv("KELVANE_RDAP_BOOTSTRAP_DIR", bootstrap.Path().c_str(), 1);
        setenv("KELVANE_TEST_CA_FILE", LoopbackHttpsServer::Path("ca.pem").c_str(), 1);
        form = std::make_unique<TKelvaneForm>();
        form->Lookup->Data() = lookup::LoadLookupData(KELVANE_LOOKUP_DATA_DIR);
        form->Info->SetText("");
        watch = std::make_unique<LookupLog>(*form, log);
    }
    void TearDown() override {
        unsetenv("KELVANE_RDAP_BOOTSTRAP_DIR");
        unsetenv("KELVANE_TEST_CA_FILE");
    }

    // Looks `query` up with "auto" and waits for the lookup to end.
    void Find(const std::string& query) {
        log.clear();
        form->ServerList->SetText("auto");
        static_cast<QLineEdit*>(form->InputData->Widget())->setText(QString::fromStdString(query));
        form->ToolButton11->Click(); // a hop starts at once and says so, or the lookup has ended
        ASSERT_TRUE(WaitFor([&] { return form->Sb->SimpleText() == "Disconneted"; }))
            << form->Sb->SimpleText();
    }
    // The view's lines as its text gives them back (a line's final CR is its line break's).
    std::vector<std::string> ViewLines() const {
        std::vector<std::string> lines;
        const std::string text = form->Info->Text();
        for (std::size_t from = 0; from < text.size();) {
            const std::size_t end = text.find("\r\n", from);
            lines.push_back(text.substr(from, end - from));
            from = end == std::string::npos ? text.size() : end + 2;
        }
        return lines;
    }

    LoopbackHttpsServer registry{"server.pem", "127.0.1.3"};
    LoopbackHttpsServer registrar{"server.pem", "127.0.1.4"};
    std::string registryBase;
    TempDir bootstrap;
    std::unique_ptr<TKelvaneForm> form;
    std::vector<std::string> log;
    std::unique_ptr<LookupLog> watch;
};

#define REQUIRE_BOUND(server)                                                                      \
    if (!(server).Bound()) GTEST_SKIP() << (server).Why()

// .com: the registry's RDAP answer, then the registrar's that it links, each under its server.
TEST_F(AutoLookup, ComShowsTheRegistryAndTheRegistrar) {
    const std::string registrarUrl =
        "https://rdap.registrar.example:" + Port(registrar) + "/rdap/domain/EXAMPLE.COM";
    registry.Answer("/v1/domain/example.com",
                    {200, "OK", {{"Content-Type", RdapJson}},
                     R"({"objectClassName":"domain","ldhName":"EXAMPLE.COM","links":[)"
                     R"({"rel":"related","type":"text/html","href":"https://registrar.example/"},)"
                     R"({"rel":"related","type":"application/rdap+json","href":")" +
                         registrarUrl + R"("}]})"});
    registrar.Answer("/rdap/domain/EXAMPLE.COM",
                     {200, "OK", {{"Content-Type", RdapJson}},
                      R"({"objectClassName":"domain","ldhName":"example.com","handle":"R-1"})"});
    Find("example.com");

    const std::vector<std::string> lines = ViewLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], SjisText("【" + registryBase + "domain/example.com】"));
    EXPECT_EQ(lines[1], "Domain Name: EXAMPLE.COM");
    const auto at = std::find(lines.begin(), lines.end(), SjisText("【" + registrarUrl + "】"));
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 1), "Domain Name: example.com");
    EXPECT_EQ(log, (std::vector<std::string>{SearchingStatus(), "Connected 127.0.1.3",
                                             SearchingStatus(), "Connected 127.0.1.4",
                                             "Disconneted"}));
}

// .net whose RDAP server fails: port 43 at the registry, worded as Verisign wants it, then the
// registrar's server it names; a registrar that refuses leaves one line and the registry's answer.
TEST_F(AutoLookup, NetWhoseRdapFailsGoesOnOverPort43) {
    LoopbackWhoisServer verisign("127.0.1.2");
    REQUIRE_BOUND(verisign);
    registry.Answer("/v1/domain/example.net", {503, "Service Unavailable", {}, ""});
    const LoopbackWhoisServer::Script registryAnswer{
        {"   Domain Name: EXAMPLE.NET\r\n   Registrar WHOIS Server: whois.registrar.example\r\n"}};
    verisign.Add(registryAnswer);
    {
        LoopbackWhoisServer registrarWhois("127.0.1.4");
        REQUIRE_BOUND(registrarWhois);
        registrarWhois.Add({{"Registrant Name: J. Doe\r\n"}});
        Find("example.net");
        EXPECT_EQ(registrarWhois.Queries(), std::vector<std::string>{"example.net\r\n"});
    }
    EXPECT_EQ(verisign.Queries(), std::vector<std::string>{"domain example.net\r\n"});
    EXPECT_EQ(ViewLines(),
              (std::vector<std::string>{
                  SjisText("【" + registryBase + "domain/example.net】"),
                  SjisText("※ " + registryBase +
                           "domain/example.net に問い合わせできません: HTTP 503 Service Unavailable"),
                  SjisText("※ 代わりに whois.verisign-grs.com に問い合わせます"),
                  SjisText("【whois.verisign-grs.com】"), "   Domain Name: EXAMPLE.NET",
                  "   Registrar WHOIS Server: whois.registrar.example",
                  SjisText("【whois.registrar.example】"), "Registrant Name: J. Doe"}));

    // Now the registrar's server refuses: nothing listens on its port 43.
    verisign.Add(registryAnswer);
    form->Info->SetText("");
    Find("example.net");
    const std::vector<std::string> lines = ViewLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 2], SjisText("【whois.registrar.example】"));
    EXPECT_EQ(lines.back(), SjisText("※ whois.registrar.example に問い合わせできません: ") +
                                WinSockErrorText(10061) + " (10061)");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "   Domain Name: EXAMPLE.NET"), lines.end());
    EXPECT_EQ(log.back(), "Disconneted");
}

// A TLD that no table knows is found through IANA's "refer:".
TEST_F(AutoLookup, UnknownTldIsFoundThroughIana) {
    LoopbackWhoisServer iana("127.0.1.1"), zz("127.0.1.8");
    REQUIRE_BOUND(iana);
    REQUIRE_BOUND(zz);
    iana.Add({{"% IANA WHOIS server\n\ndomain:       ZZ\nrefer:        whois.nic.zz\n"}});
    zz.Add({{"Domain Name: example.zz\n"}});
    Find("example.zz");
    EXPECT_EQ(iana.Queries(), std::vector<std::string>{"example.zz\r\n"});
    EXPECT_EQ(zz.Queries(), std::vector<std::string>{"example.zz\r\n"});
    EXPECT_EQ(ViewLines(), (std::vector<std::string>{
                               SjisText("【whois.iana.org】"), "% IANA WHOIS server", "",
                               "domain:       ZZ", "refer:        whois.nic.zz",
                               SjisText("【whois.nic.zz】"), "Domain Name: example.zz"}));
}

// A Japanese name, however it was typed, reaches JPRS as its A-label; a name typed in decomposed
// form reaches DENIC (after its RDAP server, which has no address here) the same way.
TEST_F(AutoLookup, NamesReachTheRegistryAsTheirALabels) {
    LoopbackWhoisServer jprs("127.0.1.5"), denic("127.0.1.11");
    REQUIRE_BOUND(jprs);
    REQUIRE_BOUND(denic);
    jprs.Add({{"[Domain Name]  XN--WGV71A119E.JP\r\n"}});
    jprs.Add({{"[Domain Name]  XN--ECKP2G.JP\r\n"}});
    denic.Add({{"Domain: xn--bcher-kva.de\n"}});
    Find("日本語.jp");
    Find("ｶﾞｲﾄﾞ.jp");
    Find("bu\u0308cher.de");
    EXPECT_EQ(jprs.Queries(), (std::vector<std::string>{"xn--wgv71a119e.jp\r\n",
                                                        "xn--eckp2g.jp\r\n"}));
    EXPECT_EQ(denic.Queries(), std::vector<std::string>{"-T dn,ace xn--bcher-kva.de\r\n"});
    const std::vector<std::string> lines = ViewLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        SjisText("※ 代わりに whois.denic.de に問い合わせます")),
              lines.end());
}

// An APNIC block that JPNIC keeps goes on to JPNIC, whose ISO-2022-JP answer is converted as any
// answer is; ARIN's ReferralServer is followed.
TEST_F(AutoLookup, RegionalRegistriesReferOnward) {
    LoopbackWhoisServer apnic("127.0.1.6"), jpnic("127.0.1.7"), arin("127.0.1.9"),
        ripe("127.0.1.10");
    for (const LoopbackWhoisServer* server : {&apnic, &jpnic, &arin, &ripe})
        REQUIRE_BOUND(*server);
    apnic.Add({{"inetnum:        133.0.0.0 - 133.255.255.255\nnetname:        JPNIC-NET-JP\n"
                "mnt-by:         MAINT-JPNIC\n"}});
    jpnic.Add({{"[Organization] " + std::string("\x1b$B\x34\x41\x3b\x7a\x1b(B") + "\r\n"}});
    arin.Add({{"NetRange: 192.0.2.0 - 192.0.2.255\nReferralServer:  whois://whois.ripe.net\n"}});
    ripe.Add({{"inetnum: 192.0.2.0 - 192.0.2.255\n"}});
    Find("133.0.0.1");
    Find("192.0.2.1");
    EXPECT_EQ(apnic.Queries(), std::vector<std::string>{"133.0.0.1\r\n"});
    EXPECT_EQ(jpnic.Queries(), std::vector<std::string>{"133.0.0.1\r\n"});
    EXPECT_EQ(arin.Queries(), std::vector<std::string>{"n + 192.0.2.1\r\n"});
    EXPECT_EQ(ripe.Queries(), std::vector<std::string>{"192.0.2.1\r\n"});
    const std::vector<std::string> lines = ViewLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "[Organization] \x8a\xbf\x8e\x9a"), // 漢字 in Shift_JIS
              lines.end());
}

// A server known to answer in ISO-8859-1 has its lines shown in it, and saved as they came.
TEST_F(AutoLookup, Latin1ServerIsShownInItsSet) {
    LoopbackWhoisServer registroBr("127.0.1.12");
    REQUIRE_BOUND(registroBr);
    registroBr.Add({{"owner:       Jo\xe3o da Concei\xe7\xe3o\n"}});
    Find("example.com.br");
    const auto* view = static_cast<QPlainTextEdit*>(form->Info->Widget());
    EXPECT_EQ(view->document()->findBlockByNumber(1).text(),
              QStringLiteral("owner:       Jo\u00e3o da Concei\u00e7\u00e3o"));
    EXPECT_EQ(ViewLines()[1], "owner:       Jo\xe3o da Concei\xe7\xe3o");
}

// A TLD whose registry runs neither protocol gets one line, with its web address.
TEST_F(AutoLookup, TldWithNeitherServerSaysSo) {
    Find("example.able");
    EXPECT_EQ(ViewLines(),
              (std::vector<std::string>{SjisText("※ .able のレジストリは whois も RDAP も提供していま"
                                                 "せん。登録情報は http://www.able.co.jp で調べられます")}));
    EXPECT_TRUE(log.empty()); // no server was asked
}

// A run command while a hop is under way abandons that lookup: what it brought stays, and the new
// lookup finds its servers at once.
TEST_F(AutoLookup, ARunCommandAbandonsTheLookupUnderWay) {
    LoopbackWhoisServer jprs("127.0.1.5"), iana("127.0.1.1"), zz("127.0.1.8");
    for (const LoopbackWhoisServer* server : {&jprs, &iana, &zz})
        REQUIRE_BOUND(*server);
    jprs.Add({{"first line\r\nhalf"}, LoopbackWhoisServer::End::Silent});
    iana.Add({{"refer: whois.nic.zz\n"}});
    zz.Add({{"Domain Name: example.zz\n"}});
    form->ServerList->SetText("auto");
    form->InputData->SetText("example.jp");
    form->ToolButton11->Click();
    ASSERT_TRUE(WaitFor([&] { return form->Info->Text().find("first line") != std::string::npos; }));
    Find("example.zz");
    EXPECT_EQ(ViewLines(),
              (std::vector<std::string>{SjisText("【whois.jprs.jp】"), "first line", "half",
                                        SjisText("【whois.iana.org】"), "refer: whois.nic.zz",
                                        SjisText("【whois.nic.zz】"), "Domain Name: example.zz"}));
    jprs.Finish({});
}

} // namespace
