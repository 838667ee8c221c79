// The main window's RDAP lookup of a server the user names, against HTTPS servers that answer in
// ways a registry should not, or should but Qt takes amiss: an error status with its error object
// is an answer the view shows, whatever Qt makes of the status; what a server sends into a message
// is quoted as text; and no answer holds the lookup past its deadline. The port-43 lookup's
// minimum rate is here too. The window trusts the tests' certificate authority itself, so these
// tests need no seam of the environment.

#include "Application.h"
#include "LookupLog.h"
#include "LoopbackHttpsServer.h"
#include "LoopbackWhoisServer.h"
#include "SjisText.h"
#include "TempDir.h"
#include "Unit1.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;
using Reply = LoopbackHttpsServer::Reply;
using End = LoopbackHttpsServer::End;

namespace {

// The error objects RIPE and APNIC answer a malformed query with, shortened.
const std::string RipeInvalidSyntax =
    R"({"rdapConformance":["rdap_level_0"],"errorCode":400,"title":"Invalid syntax.",)"
    R"("description":["Invalid syntax: try another query."],"port43":"whois.ripe.net"})";
const std::string ApnicBadRequest =
    R"({"errorCode":400,"title":"Bad Request","description":["Invalid IP address or prefix"],)"
    R"("rdapConformance":["rdap_level_0"]})";
const std::string Markup =
    R"(<a href="https://evil.example/">Click here to re-enter your password</a>)";

struct HostileAnswer {
    const char* name;
    std::function<Reply()> reply;    // the answer to /rdap/domain/example.com
    std::vector<std::string> inView; // texts the view holds afterwards (UTF-8)
    std::string box;                 // the error box's whole text (UTF-8); none if empty
    std::function<void(TKelvaneForm&)> setUp = nullptr;
};

void PrintTo(const HostileAnswer& c, std::ostream* os) {
    *os << c.name;
}

const HostileAnswer kAnswers[] = {
    {"RipesInvalidSyntax",
     [] {
         return Reply{400, "Bad Request", {}, RipeInvalidSyntax};
     },
     {"400", "Invalid syntax.", "Invalid syntax: try another query."},
     ""},
    {"ApnicsBadRequest",
     [] {
         return Reply{400, "", {}, ApnicBadRequest};
     },
     {"Bad Request", "Invalid IP address or prefix"},
     ""},
    {"MarkupInTheReasonPhrase",
     [] {
         return Reply{400, Markup, {}, RipeInvalidSyntax};
     },
     {"Invalid syntax."},
     ""},
    {"TeapotWithAnErrorObject",
     [] {
         return Reply{418, "I'm a teapot", {}, R"({"errorCode":418,"title":"Short and stout"})"};
     },
     {"418", "Short and stout"},
     ""},
    // The server itself asks for a proxy's credentials: an answer, not the proxy's message.
    {"ProxyAuthenticationFromTheServer",
     [] {
         return Reply{407,
                      "Proxy Authentication Required",
                      {{"Proxy-Authenticate", R"(Basic realm="x")"}},
                      R"({"errorCode":407,"title":"Who goes there"})"};
     },
     {"407", "Who goes there"},
     ""},
    {"RedirectToMarkup",
     [] {
         return Reply{302, "Found", {{"Location", "https://x.example/" + Markup}}};
     },
     {},
     "127.0.0.1 からの転送先が正しくありません: https://x.example/" + Markup + "."},
    {"RedirectToAUserPart",
     [] {
         return Reply{302, "Found", {{"Location", "https://user:secret@x.example/"}}};
     },
     {},
     "127.0.0.1 からの転送先には利用者名かパスワードが含まれています。そのようなアドレスには問い合"
     "わせません: https://x.example/."},
    {"GzipThatIsNone",
     [] {
         return Reply{200, "OK", {{"Content-Encoding", "gzip"}}, R"({"objectClassName":"x"})"};
     },
     {},
     "127.0.0.1 からの応答を展開できません (gzip の形式が正しくありません)"},
    {"TrickleBeyondTheDeadline",
     [] { return Reply{200, "OK", {}, std::string(400, ' '), End::Close, {}, 20ms}; },
     {},
     "127.0.0.1 からの応答が制限時間の 1 秒を過ぎても終わりません.",
     [](TKelvaneForm& form) { form.RdapClient->Timeouts.Deadline = 1s; }},
};

class HostileHttpsServerTest : public testing::TestWithParam<HostileAnswer> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.isListening());
        ASSERT_EQ(
            form.RdapClient->AddTrustedCertificates(ReadBytes(LoopbackHttpsServer::Path("ca.pem"))),
            1);
    }

    LoopbackHttpsServer server;
    TKelvaneForm form;
    std::vector<std::string> log;
    LookupLog watch{form, log};
};

TEST_P(HostileHttpsServerTest, TheViewShowsAnswersAndTheBoxQuotesAsText) {
    const HostileAnswer& c = GetParam();
    server.Answer("/rdap/domain/example.com", c.reply());
    if (c.setUp) c.setUp(form);
    RunLookup(form, server.Url("/rdap/"), "example.com");
    const std::string box = "box:" + SjisText(c.box);
    ASSERT_TRUE(WaitFor(
        [&] {
            return !log.empty() &&
                   (log.back() == "Disconneted" || log.back().rfind("box:", 0) == 0);
        },
        30s));
    EXPECT_EQ(log.back(), c.box.empty() ? "Disconneted" : box);
    for (const std::string& entry : log)
        EXPECT_EQ(entry.find(SjisText("プロキシ")), std::string::npos) << entry;
    const std::string view = form.Info->Text();
    for (const std::string& text : c.inView)
        EXPECT_NE(view.find(SjisText(text)), std::string::npos) << text << " in\n" << view;
    if (!c.box.empty()) {
        EXPECT_EQ(view, "Kelvane\r\n"); // nothing shown as if it were an answer
    }
}

INSTANTIATE_TEST_SUITE_P(HostileHttpsServer, HostileHttpsServerTest, testing::ValuesIn(kAnswers),
                         [](const auto& info) { return info.param.name; });

// A port-43 server that sends a byte now and then, never falling silent for long, is cut off once
// a window of the connection brought less than the minimum; the view keeps what arrived and says
// which limit ended it.
TEST(HostileWhoisServer, TrickleBelowTheMinimumRateIsCutOffWithALine) {
    LoopbackWhoisServer server("127.0.0.213");
    if (!server.Bound()) GTEST_SKIP() << server.Why();
    std::vector<std::string> pieces{"first line\r\n"};
    for (int i = 0; i < 150; ++i)
        pieces.emplace_back(1, 'x');
    server.Add({pieces, LoopbackWhoisServer::End::Close, 10ms});
    TKelvaneForm form;
    form.CS->Timeouts.Silence = 5s;
    form.CS->Timeouts.RateWindow = 500ms;
    std::vector<std::string> log;
    LookupLog watch(form, log);
    RunLookup(form, "127.0.0.213", "q");
    ASSERT_TRUE(watch.WaitForLast("Disconneted"));
    EXPECT_EQ(log, (std::vector<std::string>{SearchingStatus(), "Connected 127.0.0.213",
                                             ErrorStatus(10060), "Disconneted"}));
    const std::string view = form.Info->Text();
    const std::string cutOff =
        SjisText("※ 接続を切りました: 受信が遅すぎます (0.5 秒間に 1024 バイト未満)\r\n");
    ASSERT_GT(view.size(), cutOff.size());
    EXPECT_EQ(view.substr(view.size() - cutOff.size()), cutOff);
    EXPECT_EQ(view.rfind("Kelvane\r\nfirst line\r\nx", 0), 0u) << view;
}

} // namespace
