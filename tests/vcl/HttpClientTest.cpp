#include "HttpClient.h"

#include "LoopbackHttpsServer.h"
#include "SjisText.h"
#include "TempDir.h"

#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <zlib.h>

using namespace std::chrono_literals;
using Reply = LoopbackHttpsServer::Reply;
using End = LoopbackHttpsServer::End;
using TKind = THttpError::TKind;

namespace {

// `text` as gzip writes it (zlib's own deflate, not the client's code).
std::string Gzip(const std::string& text) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, text.size()) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A client that trusts the test authority, with every event written down.
class HttpClientTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.isListening());
        ASSERT_EQ(client.AddTrustedCertificates(ReadBytes(LoopbackHttpsServer::Path("ca.pem"))), 1);
        client.Accept = "application/rdap+json";
        client.UserAgent = "Kelvane-test";
        client.OnLookup = [this](TComponent*) { events.push_back("lookup"); };
        client.OnConnect = [this](TComponent*, const std::string& address) {
            events.push_back("connect " + address);
        };
        client.OnDone = [this](TComponent*, const THttpResponse& r) {
            events.push_back("done " + std::to_string(r.Status));
            response = r;
        };
        client.OnError = [this](TComponent*, const THttpError& e) {
            events.push_back("error");
            error = e;
        };
    }

    // A generous limit: a loaded machine under the sanitizers takes seconds for a TLS handshake.
    bool Finished() {
        return QTest::qWaitFor([&] { return response || error; }, 30000);
    }

    // The error's message contains `part` (UTF-8).
    void ExpectError(TKind kind, const char* part) {
        ASSERT_TRUE(error) << (response ? response->Status : 0);
        EXPECT_EQ(error->Kind, kind);
        EXPECT_NE(error->Message.find(SjisText(part)), std::string::npos) << error->Message;
        EXPECT_FALSE(response);
    }

    LoopbackHttpsServer server;
    THttpClient client;
    std::vector<std::string> events;
    std::optional<THttpResponse> response;
    std::optional<THttpError> error;
};

TEST_F(HttpClientTest, AnswerWithItsStagesAndTheRequestAsSent) {
    server.Answer("/domain/example.com", {200,
                                          "OK",
                                          {{"Content-Type", "application/rdap+json"}},
                                          R"({"objectClassName":"domain"})"});
    client.Get(server.Url("/domain/example.com"), {{"X-Extra", "1"}});
    EXPECT_EQ(events, std::vector<std::string>{"lookup"}); // raised before Get returns
    ASSERT_TRUE(Finished());
    EXPECT_EQ(events, (std::vector<std::string>{"lookup", "connect 127.0.0.1", "done 200"}));
    EXPECT_EQ(response->Body, R"({"objectClassName":"domain"})");
    EXPECT_EQ(response->Reason, "OK");
    EXPECT_EQ(response->Header("content-TYPE"), "application/rdap+json");
    ASSERT_EQ(server.Requests().size(), 1u);
    const auto& request = server.Requests()[0];
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.headers.at("accept"), "application/rdap+json");
    EXPECT_EQ(request.headers.at("user-agent"), "Kelvane-test");
    EXPECT_EQ(request.headers.at("x-extra"), "1");
    EXPECT_EQ(request.headers.at("host"), "127.0.0.1:" + std::to_string(server.serverPort()));
    EXPECT_FALSE(client.Busy());
}

// Error statuses are answers too, with their headers and bodies.
TEST_F(HttpClientTest, ErrorStatusesAreAnswers) {
    const struct {
        int status;
        const char* reason;
        LoopbackHttpsServer::Headers headers;
        const char* body;
    } cases[] = {
        {404, "Not Found", {}, R"({"errorCode":404})"},
        {429, "Too Many Requests", {{"Retry-After", "30"}}, ""},
        {503, "Service Unavailable", {}, "<html>down</html>"},
    };
    for (const auto& c : cases) {
        server.Answer("/x", {c.status, c.reason, c.headers, c.body});
        response.reset();
        client.Get(server.Url("/x"));
        ASSERT_TRUE(Finished());
        ASSERT_TRUE(response) << c.status;
        EXPECT_EQ(response->Status, c.status);
        EXPECT_EQ(response->Reason, c.reason);
        EXPECT_EQ(response->Body, c.body);
        EXPECT_EQ(response->Header("Retry-After"), c.status == 429 ? "30" : "");
    }
}

TEST_F(HttpClientTest, RedirectsWithinHttpsAtMostFive) {
    LoopbackHttpsServer second("server.pem", "127.0.0.2");
    ASSERT_TRUE(second.isListening());
    server.Answer("/relative", {302, "Found", {{"Location", "/moved?x=1"}}, "moved"});
    server.Answer("/moved?x=1", {200, "OK", {}, "here"});
    server.Answer("/elsewhere", {301, "Moved", {{"Location", second.Url("/there")}}, ""});
    second.Answer("/there", {200, "OK", {}, "there"});
    for (int k = 0; k < 6; ++k)
        server.Answer(
            "/chain" + std::to_string(k),
            {307, "Temporary Redirect", {{"Location", "/chain" + std::to_string(k + 1)}}, ""});
    server.Answer("/chain6", {200, "OK", {}, "end"});
    server.Answer("/plain", {302, "Found", {{"Location", "http://127.0.0.1/"}}, ""});
    server.Answer("/nowhere", {302, "Found", {}, ""});

    const struct {
        const char* path;
        const char* body;
        const char* connect;
    } answers[] = {
        {"/relative", "here", "connect 127.0.0.1"},
        {"/elsewhere", "there", "connect 127.0.0.2"}, // the peer the answer came from
        {"/chain1", "end", "connect 127.0.0.1"},      // five redirects
    };
    for (const auto& a : answers) {
        events.clear();
        response.reset();
        client.Get(server.Url(a.path));
        ASSERT_TRUE(Finished() && response) << a.path << (error ? error->Message : "");
        EXPECT_EQ(response->Body, a.body);
        EXPECT_EQ(events, (std::vector<std::string>{"lookup", a.connect, "done 200"}));
    }

    const struct {
        const char* path;
        const char* part;
    } refused[] = {
        {"/chain0", "からの転送が 5 回を超えました"},
        {"/plain", "が HTTPS でないアドレスへ転送しようとしました: http://127.0.0.1/"},
        {"/nowhere", "からの転送先が正しくありません"},
    };
    for (const auto& r : refused) {
        response.reset();
        error.reset();
        client.Get(server.Url(r.path));
        ASSERT_TRUE(Finished()) << r.path;
        ExpectError(TKind::Redirect, r.part);
    }
}

// Nothing of a certificate that fails is taken for an answer; the message says why.
TEST_F(HttpClientTest, CertificatesThatFail) {
    const struct {
        const char* certificate;
        bool trustTestAuthority;
        const char* reason;
    } cases[] = {
        {"untrusted.pem", true, "証明書を発行した認証局が信頼されていません"},
        {"other-name.pem", true, "証明書はこのホスト名のものではありません"},
        {"server.pem", false, "証明書を発行した認証局が信頼されていません"},
    };
    for (const auto& c : cases) {
        LoopbackHttpsServer tls(c.certificate);
        tls.Answer("/", {200, "OK", {}, "secret"});
        THttpClient fresh;
        if (c.trustTestAuthority)
            fresh.AddTrustedCertificates(ReadBytes(LoopbackHttpsServer::Path("ca.pem")));
        fresh.OnDone = client.OnDone;
        fresh.OnError = client.OnError;
        fresh.OnConnect = client.OnConnect;
        events.clear();
        error.reset();
        fresh.Get(tls.Url("/"));
        ASSERT_TRUE(Finished()) << c.certificate;
        ExpectError(TKind::Tls, c.reason);
        EXPECT_NE(error->Message.find(SjisText("127.0.0.1 との安全な接続 (TLS) を確立できません")),
                  std::string::npos);
        EXPECT_EQ(events, std::vector<std::string>{"error"}) << c.certificate;
        EXPECT_TRUE(tls.Requests().empty()); // the request never went out
    }
}

TEST_F(HttpClientTest, BodiesOverTheLimitAreRefused) {
    server.Answer("/declared", {200, "OK", {}, "{}", End::Close, std::to_string((16u << 20) + 1)});
    server.Answer("/streamed", {200, "OK", {}, std::string(1001, 'x'), End::CloseWithoutLength});
    server.Answer("/exact", {200, "OK", {}, std::string(1000, 'x'), End::CloseWithoutLength});

    client.Get(server.Url("/declared"));
    ASSERT_TRUE(Finished());
    ExpectError(TKind::TooLarge, "からの応答が大きすぎます (16 MB を超えています)");

    client.MaxBodySize = 1000;
    error.reset();
    client.Get(server.Url("/streamed"));
    ASSERT_TRUE(Finished());
    EXPECT_TRUE(error && error->Kind == TKind::TooLarge);

    error.reset();
    client.Get(server.Url("/exact"));
    ASSERT_TRUE(Finished());
    ASSERT_TRUE(response);
    EXPECT_EQ(response->Body.size(), 1000u);
}

// The port-43 lookup's time-outs, shortened here: each case shortens only the one it meets, since
// the time to connect also holds the TLS handshake, which a busy machine can make slow.
TEST_F(HttpClientTest, ServersThatNeverAnswerTimeOut) {
    client.Timeouts.Silence = 300ms;
    server.Answer("/silent", {200, "OK", {}, "", End::Silent});
    client.Get(server.Url("/silent"));
    ASSERT_TRUE(Finished());
    ExpectError(TKind::Timeout, "127.0.0.1 からの応答が 0.3 秒間途絶えました");
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.Requests().size() == 1; }, 10000));

    LoopbackHttpsServer mute{LoopbackHttpsServer::NoHandshake{}};
    client.Timeouts.Connect = 300ms;
    error.reset();
    client.Get(mute.Url("/"));
    ASSERT_TRUE(Finished());
    ExpectError(TKind::Timeout, "127.0.0.1 に接続できません: 0.3 秒待っても応答がありません");
}

TEST_F(HttpClientTest, RefusedConnectionsAndAddressesThatAreNoHttps) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const std::string url = "https://127.0.0.1:" + std::to_string(closed.serverPort()) + "/";
    closed.close();
    client.Get(url);
    ASSERT_TRUE(Finished());
    ExpectError(TKind::Connect, "127.0.0.1 に接続できません: 接続が拒否されました");

    for (const char* bad : {"http://127.0.0.1/", "https://", "rdap", "https://exa mple/"}) {
        events.clear();
        error.reset();
        client.Get(bad);
        EXPECT_EQ(events, (std::vector<std::string>{"lookup", "error"})) << bad; // at once
        ExpectError(TKind::Url, "は https:// で始まる正しいアドレスではありません");
    }
}

// A name that does not resolve is asked of a name server: that case runs with the private
// resolver, in tests/ui/PrivateHostsTest.cpp.
TEST_F(HttpClientTest, NamesAreResolvedAndCheckedAgainstTheCertificate) {
    server.Answer("/", {200, "OK", {}, "by name"});
    client.Get("https://localhost:" + std::to_string(server.serverPort()) + "/");
    ASSERT_TRUE(Finished());
    ASSERT_TRUE(response) << (error ? error->Message : "");
    EXPECT_EQ(response->Body, "by name");
    EXPECT_EQ(events[1], "connect 127.0.0.1"); // IPv4 first
    EXPECT_EQ(server.Requests().at(0).headers.at("host"),
              "localhost:" + std::to_string(server.serverPort()));
}

TEST_F(HttpClientTest, Ipv6Loopback) {
    LoopbackHttpsServer six("server.pem", "::1");
    if (!six.isListening()) GTEST_SKIP() << "no IPv6 loopback here";
    six.Answer("/", {200, "OK", {}, "six"});
    client.Get(six.Url("/"));
    ASSERT_TRUE(Finished());
    ASSERT_TRUE(response) << (error ? error->Message : "");
    EXPECT_EQ(events[1], "connect ::1");
    EXPECT_EQ(six.Requests().at(0).headers.at("host"), "[::1]:" + std::to_string(six.serverPort()));
}

// A new request abandons the one under way: nothing of the first is raised any more.
TEST_F(HttpClientTest, NewRequestAbandonsThePendingOne) {
    server.Answer("/slow", {200, "OK", {}, "", End::Silent});
    server.Answer("/fast", {200, "OK", {}, "fast"});
    client.Get(server.Url("/slow"));
    for (int i = 0; i < 500 && server.Requests().empty(); ++i)
        QTest::qWait(10);
    client.Get(server.Url("/fast"));
    ASSERT_TRUE(Finished());
    QTest::qWait(100);
    EXPECT_EQ(events,
              (std::vector<std::string>{"lookup", "lookup", "connect 127.0.0.1", "done 200"}));
    EXPECT_EQ(response->Body, "fast");

    events.clear();
    client.Get(server.Url("/slow"));
    client.Cancel();
    EXPECT_FALSE(client.Busy());
    QTest::qWait(200);
    EXPECT_EQ(events, std::vector<std::string>{"lookup"});
}

// Registries answer a malformed query with 400 and an error object (RIPE's and APNIC's are
// shortened here); Qt makes an error of the reply out of 400, 401, 407 and 418 that it does not
// count among the content errors. Each is an answer with its status, reason and body all the same.
TEST_F(HttpClientTest, EveryStatusThatArrivedIsAnAnswer) {
    const std::string ripe =
        R"({"rdapConformance":["rdap_level_0"],"errorCode":400,"title":"Invalid syntax.",)"
        R"("description":["Invalid syntax."],"port43":"whois.ripe.net"})";
    const std::string apnic =
        R"({"errorCode":400,"title":"Bad Request","description":["Invalid query"],)"
        R"("rdapConformance":["rdap_level_0"]})";
    const std::string object = R"({"errorCode":418,"title":"I'm a teapot"})";
    const struct {
        const char* name;
        int status;
        std::string reason;
        LoopbackHttpsServer::Headers headers;
        std::string body;
    } cases[] = {
        {"RipeInvalidSyntax", 400, "Bad Request", {}, ripe},
        {"ApnicBadRequestWithoutAReason", 400, "", {}, apnic},
        {"MarkupInTheReasonPhrase",
         400,
         R"(<a href="https://evil.example/">Click here to re-enter your password</a>)",
         {},
         ripe},
        {"Unauthorized",
         401,
         "Unauthorized",
         {{"WWW-Authenticate", R"(Basic realm="rdap")"}},
         object},
        {"ProxyAuthenticationFromTheServerItself",
         407,
         "Proxy Authentication Required",
         {{"Proxy-Authenticate", R"(Basic realm="rdap")"}},
         object},
        {"Forbidden", 403, "Forbidden", {}, object},
        {"MethodNotAllowed", 405, "Method Not Allowed", {}, object},
        {"Conflict", 409, "Conflict", {}, object},
        {"Gone", 410, "Gone", {}, object},
        {"Teapot", 418, "I'm a teapot", {}, object},
        {"UnavailableForLegalReasons", 451, "Unavailable For Legal Reasons", {}, object},
        {"NotImplemented", 501, "Not Implemented", {}, object},
        {"GatewayTimeout", 504, "Gateway Timeout", {}, ""},
    };
    for (const auto& c : cases) {
        server.Answer("/x", {c.status, c.reason, c.headers, c.body});
        response.reset();
        error.reset();
        client.Get(server.Url("/x"));
        ASSERT_TRUE(Finished()) << c.name;
        ASSERT_TRUE(response) << c.name << ": " << error->Message;
        EXPECT_EQ(response->Status, c.status) << c.name;
        EXPECT_EQ(response->Reason, c.reason) << c.name;
        EXPECT_EQ(response->Body, c.body) << c.name;
    }
}

// A reason phrase is quoted in lines and messages: a long one is cut, and controls show as "?".
TEST_F(HttpClientTest, ReasonPhrasesAreShortAndHoldNoControls) {
    const struct {
        const char* name;
        std::string sent, kept;
    } cases[] = {
        {"Long", std::string(5000, 'r'), std::string(120, 'r') + "\u2026"},
        {"JustShortEnough", std::string(120, 'r'), std::string(120, 'r')},
        {"Controls", "Bad\x1b[31m Request\x7f\x01", "Bad?[31m Request??"},
    };
    for (const auto& c : cases) {
        server.Answer("/x", {400, c.sent, {}, "{}"});
        response.reset();
        client.Get(server.Url("/x"));
        ASSERT_TRUE(Finished() && response) << c.name << (error ? error->Message : "");
        EXPECT_EQ(response->Reason, c.kept) << c.name;
    }
}

// The client asks for gzip, the one coding it inflates itself, and takes nothing else.
TEST_F(HttpClientTest, BodiesInGzipAreInflatedAndOthersRefused) {
    const std::string json = R"({"objectClassName":"domain","ldhName":"example.com"})";
    const std::string big(200000, 'j');
    const struct {
        const char* name;
        int status;
        std::string coding, body, want;
    } answers[] = {
        {"Gzip", 200, "gzip", Gzip(json), json},
        {"OldName", 200, "x-gzip", Gzip(json), json},
        {"CaseAndBlanks", 200, " GZip ", Gzip(json), json},
        {"TwoMembers", 200, "gzip", Gzip("first ") + Gzip("second"), "first second"},
        {"LargerThanOnePieceOfOutput", 200, "gzip", Gzip(big), big},
        {"OnAnErrorStatus", 400, "gzip", Gzip(json), json},
        {"EmptyBody", 200, "gzip", "", ""},
        {"Identity", 200, "identity", "as it is", "as it is"},
    };
    for (const auto& a : answers) {
        server.Answer("/x", {a.status, "S", {{"Content-Encoding", a.coding}}, a.body});
        response.reset();
        error.reset();
        client.Get(server.Url("/x"));
        ASSERT_TRUE(Finished()) << a.name;
        ASSERT_TRUE(response) << a.name << ": " << error->Message;
        EXPECT_TRUE(response->Body == a.want) << a.name;
    }
    EXPECT_EQ(server.Requests().back().headers.at("accept-encoding"), "gzip");

    const std::string gzipped = Gzip(big);
    const struct {
        const char* name;
        std::string coding, body;
        TKind kind;
        const char* part;
    } refused[] = {
        {"NoGzipAtAll", "gzip", "plain text, sent as gzip", TKind::Transfer,
         "127.0.0.1 からの応答を展開できません (gzip の形式が正しくありません)"},
        {"CutShort", "gzip", gzipped.substr(0, gzipped.size() / 2), TKind::Transfer,
         "からの応答を展開できません"},
        {"GarbageAfterTheMember", "gzip", Gzip(json) + "trailing", TKind::Transfer,
         "からの応答を展開できません"},
        {"Brotli", "br", "\x0b\x02\x80{}\x03", TKind::Transfer,
         "127.0.0.1 からの応答の圧縮形式 (br) には対応していません"},
        {"TwoCodings", "gzip, gzip", Gzip(Gzip(json)), TKind::Transfer,
         "からの応答の圧縮形式 (gzip, gzip) には対応していません"},
        {"InflatesPastTheLimit", "gzip", Gzip(std::string((16u << 20) + 1, '0')), TKind::TooLarge,
         "からの応答が大きすぎます (16 MB を超えています)"},
    };
    for (const auto& r : refused) {
        server.Answer("/x", {200, "OK", {{"Content-Encoding", r.coding}}, r.body});
        response.reset();
        error.reset();
        client.Get(server.Url("/x"));
        ASSERT_TRUE(Finished()) << r.name;
        SCOPED_TRACE(r.name);
        ExpectError(r.kind, r.part);
    }
}

// The silence starts anew with every byte; the deadline counts from the request's start.
TEST_F(HttpClientTest, AnAnswerThatTricklesEndsAtTheDeadline) {
    client.Timeouts.Silence = 5s;
    client.Timeouts.Deadline = 1s;
    server.Answer("/slow", {200, "OK", {}, std::string(200, 's'), End::Close, {}, 50ms});
    client.Get(server.Url("/slow"));
    ASSERT_TRUE(Finished());
    ExpectError(TKind::Timeout, "127.0.0.1 からの応答が制限時間の 1 秒を過ぎても終わりません");

    client.Timeouts.Deadline = 10s;
    server.Answer("/steady", {200, "OK", {}, "0123456789", End::Close, {}, 20ms});
    error.reset();
    client.Get(server.Url("/steady"));
    ASSERT_TRUE(Finished());
    ASSERT_TRUE(response) << error->Message;
    EXPECT_EQ(response->Body, "0123456789");
}

// A user name or a password never goes out: an address that holds one is not asked, and a
// redirect to one is not followed. The Host header is the host and the port.
TEST_F(HttpClientTest, AddressesWithAUserPartAreRefused) {
    LoopbackHttpsServer second("server.pem", "127.0.0.2");
    ASSERT_TRUE(second.isListening());
    const std::string port = std::to_string(server.serverPort());
    client.Get("https://user:secret@127.0.0.1:" + port + "/x");
    ASSERT_TRUE(Finished());
    ExpectError(TKind::Url, "127.0.0.1 のアドレスには利用者名かパスワードが含まれています");
    EXPECT_EQ(error->Message.find("secret"), std::string::npos) << error->Message;
    EXPECT_TRUE(server.Requests().empty());

    server.Answer("/to-user",
                  {302, "Found", {{"Location", "https://user:secret@127.0.0.1:" + port + "/y"}}});
    error.reset();
    client.Get(server.Url("/to-user"));
    ASSERT_TRUE(Finished());
    ExpectError(TKind::Redirect, "127.0.0.1 からの転送先には利用者名かパスワードが含まれています");
    EXPECT_EQ(error->Message.find("secret"), std::string::npos) << error->Message;
    EXPECT_EQ(server.Requests().size(), 1u);

    server.Answer("/elsewhere", {301, "Moved", {{"Location", second.Url("/there")}}});
    second.Answer("/there", {200, "OK", {}, "there"});
    error.reset();
    client.Get(server.Url("/elsewhere"));
    ASSERT_TRUE(Finished() && response) << (error ? error->Message : "");
    EXPECT_EQ(second.Requests().at(0).headers.at("host"),
              "127.0.0.2:" + std::to_string(second.serverPort()));
}

// A redirect's address is quoted as sent, markup and all, and cut when long.
TEST_F(HttpClientTest, MessagesQuoteARedirectsAddressShortened) {
    const std::string markup = R"(https://evil.example/<a href="https://evil.example/">Click</a>)";
    const std::string longOne = "http://example.net/" + std::string(3000, 'a');
    server.Answer("/markup", {302, "Found", {{"Location", markup}}});
    server.Answer("/long", {302, "Found", {{"Location", longOne}}});

    client.Get(server.Url("/markup"));
    ASSERT_TRUE(Finished());
    ExpectError(TKind::Redirect, "127.0.0.1 からの転送先が正しくありません: ");
    EXPECT_NE(error->Message.find(markup), std::string::npos) << error->Message;

    error.reset();
    client.Get(server.Url("/long"));
    ASSERT_TRUE(Finished());
    ExpectError(TKind::Redirect, "127.0.0.1 が HTTPS でないアドレスへ転送しようとしました: ");
    EXPECT_NE(error->Message.find(SjisText(longOne.substr(0, 120) + "\u2026")), std::string::npos)
        << error->Message;
    EXPECT_LT(error->Message.size(), 250u);
}

// A handler may take the body over while OnDone runs, with the room asked for after it; the
// response it was handed is left without it, and nothing is left to take once OnDone has returned.
TEST_F(HttpClientTest, TheHandlerMayTakeTheBodyOver) {
    const std::string body(100000, 'b');
    server.Answer("/big", {200, "OK", {}, body});
    client.BodyRoom = 64;
    std::string taken;
    std::size_t room = 0;
    std::string leftInResponse = "not looked at";
    client.OnDone = [&](TComponent*, const THttpResponse& r) {
        taken = client.TakeBody();
        room = taken.capacity() - taken.size();
        leftInResponse = r.Body;
        response = r;
    };
    client.Get(server.Url("/big"));
    ASSERT_TRUE(Finished());
    EXPECT_EQ(taken, body);
    EXPECT_GE(room, 64u);
    EXPECT_EQ(leftInResponse, "");
    EXPECT_EQ(client.TakeBody(), "");
}

} // namespace
