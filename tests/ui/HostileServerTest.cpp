// The main window against servers that misbehave: whatever a server sends, and however it ends
// the connection, every line arrives in the text view, converted and whole (each case writes down
// the view it must give), the statuses follow the lookup's rules, and the window keeps answering
// meanwhile.
//
// "Keeps answering" is measured by a 10 ms timer that runs in the window's own event loop beside
// each case. Between two ticks the window's thread either works, waits for the network or the
// timer, or waits for a processor that other programs hold; only the last is not the window's
// doing, and on a busy machine it can be long. So a stall is the time between two ticks less the
// time the thread waited for a processor meanwhile (the kernel's scheduler statistics), and the
// largest stall must stay under kStall. The gap on the clock alone must stay under kFrozen, which
// catches a window that hangs whatever the machine does.

#include "Application.h"
#include "LookupLog.h"
#include "LoopbackWhoisServer.h"
#include "SjisText.h"
#include "Unit1.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using namespace std::string_literals;
using End = LoopbackWhoisServer::End;
using Script = LoopbackWhoisServer::Script;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The sanitizers make the window's own work several times slower; the stall they allow grows
// with it.
constexpr int kSlower = kSanitized ? 3 : 1;
constexpr auto kStall = 50ms;
constexpr auto kFrozen = 2000ms;
// How long the silent server's client waits before it gives up (the seam shortens the minute).
constexpr auto kSilence = 3000ms;
// The flood: 50 MB, or 10 MB under the sanitizers, which slow the text view several times over.
constexpr std::size_t kFloodBytes = (kSanitized ? 10u : 50u) << 20;

const std::string ESC = "\x1b";

std::string InUseBox() {
    return "box:" + SjisText("使用中のソケットは値を変更できません.");
}

// The flood's lines, numbered, each with the kanji for "kanji": in ISO-2022-JP as the server sends
// them, or in Shift_JIS with CR LF as the text view holds them. A line is 67 bytes on the wire.
std::string FloodLines(const std::string& kanji) {
    std::string lines;
    lines.reserve(kFloodBytes + 128);
    char number[16];
    for (std::size_t n = 0; n < kFloodBytes / 67 + 1; ++n) {
        std::snprintf(number, sizeof number, "%08zu", n);
        lines += number + (": Registrant " + kanji) + " flood of lines, one after another\r\n";
    }
    return lines;
}

std::vector<std::string> OneByteEach(const std::string& bytes) {
    std::vector<std::string> pieces;
    for (char c : bytes)
        pieces.emplace_back(1, c);
    return pieces;
}

// How long this thread has waited, runnable, for a processor, in nanoseconds; 0 where the kernel
// keeps no such count.
std::int64_t WaitedForAProcessor() {
    std::ifstream in("/proc/thread-self/schedstat");
    std::int64_t running = 0, waiting = 0;
    in >> running >> waiting;
    return in ? waiting : 0;
}

class HostileServerTest;

struct HostileCase {
    const char* name;
    const char* address;
    std::function<Script()> script;
    // What the text view holds after its first line: each line of the answer, converted, with CR
    // LF (a CR that ends a line is the CR of that CR LF).
    std::function<std::string()> view;
    std::vector<std::string> statuses; // what follows "Connected " and the address
    // Runs once the connection is made, when given; the time it takes itself is no stall.
    std::function<void(HostileServerTest&)> whileConnected = nullptr;
    std::chrono::milliseconds stall = kStall; // the largest stall allowed
    // The line that follows the answer's when the socket ended the connection itself (UTF-8).
    const char* cutOff = nullptr;
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileServerTest : public testing::TestWithParam<HostileCase> {
  public:
    HostileServerTest() : server(GetParam().address) {}

    void SetUp() override {
        form.CS->Timeouts.Silence = kSilence;
        form.Show();
        // The first paint of the window and of the status texts loads the fonts and their glyphs
        // once per program; that is start-up's work, not the answer's, so it is done before the
        // ticks are measured.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
        form.Sb->SetSimpleText(SearchingStatus() + ErrorStatus(10060) +
                               " Connected 0123456789. Disconneted");
        form.Widget()->repaint();
        form.Sb->SetSimpleText("");
        form.Widget()->repaint();
        ticker.setInterval(10);
        QObject::connect(&ticker, &QTimer::timeout, &ticker, [this] { Tick(); });
    }
    void RestartTicks() {
        sinceTick.start();
        waitedAtTick = WaitedForAProcessor();
        ticker.start();
    }
    // The time since the last tick is a gap too: a case that ends within one stall, before the
    // ticker had its turn, must not measure no stall at all.
    void StopTicks() {
        Tick();
        ticker.stop();
    }
    void Tick() {
        const std::int64_t gap = sinceTick.nsecsElapsed();
        sinceTick.restart();
        const std::int64_t waited = WaitedForAProcessor();
        largestGap = std::max(largestGap, gap);
        largestStall = std::max(largestStall, gap - (waited - waitedAtTick));
        waitedAtTick = waited;
    }

    void Run(const std::string& serverName) {
        form.ServerList->SetText(serverName);
        form.ToolButton11->Click();
    }
    bool LogEndsWith(const std::string& entry) const { return !log.empty() && log.back() == entry; }

    LoopbackWhoisServer server;
    TKelvaneForm form;
    std::vector<std::string> log;
    LookupLog watch{form, log};
    QTimer ticker;
    QElapsedTimer sinceTick;
    std::int64_t waitedAtTick = 0; // WaitedForAProcessor at the last tick
    std::int64_t largestGap = 0;   // nanoseconds, as are the two above
    std::int64_t largestStall = 0;
};

// A server that accepts and never answers holds the connection: a run with its name does nothing,
// one with another name is refused, the window goes on taking input, and the silence ends the
// connection as a failed receive.
void NeverAnswers(HostileServerTest& t) {
    const std::vector<std::string> before = t.log;
    t.Run(HostileServerTest::GetParam().address);
    QTest::qWait(100);
    EXPECT_EQ(t.log, before) << "a run with the same server";
    EXPECT_EQ(t.server.Queries().size(), 1u);
    t.Run("127.0.0.79"); // nobody listens there
    EXPECT_EQ(t.log.back(), InUseBox());
    QTest::keyClicks(t.form.InputData->Widget(), QStringLiteral("typed"));
    EXPECT_EQ(t.form.InputData->Text(), "qtyped");
    EXPECT_TRUE(t.form.CS->Active());
}

// A reset that came before the window asked for the peer's address would leave it out of the
// status ("Connected "); the server resets only once the status shows it.
void LetTheServerReset(HostileServerTest& t) {
    t.server.Release();
}

const HostileCase kCases[] = {
    {"ResetInTheMiddleOfALine",
     "127.0.0.61",
     [] {
         Script s{{"first line\r\nsecond li"}, End::Reset};
         s.held = true;
         return s;
     },
     [] { return "first line\r\nsecond li\r\n"s; },
     {ErrorStatus(10054), "Disconneted"},
     LetTheServerReset},
    // The text view keeps its text in one buffer that grows by copying: once it holds tens of
    // megabytes, one such copy takes 100 to 200 ms on a busy machine.
    {"FloodOfLines",
     "127.0.0.62",
     [] { return Script{{FloodLines(ESC + "$B\x34\x41\x3b\x7a" + ESC + "(B")}}; },
     [] { return FloodLines("\x8a\xbf\x8e\x9a"); },
     {"Disconneted"},
     nullptr,
     500ms},
    {"OneByteTrickleWithPauses",
     "127.0.0.63",
     [] {
         return Script{OneByteEach("Domain: " + ESC + "$B\x34\x41" + ESC + "(B\r\nx\r\n\nend"),
                       End::Close, 15ms};
     },
     [] { return "Domain: \x8a\xbf\r\nx\r\n\r\nend\r\n"s; },
     {"Disconneted"}},
    // The run "$B" arrives in three pieces; the last line opens a run of one pair, 0x21 and the CR,
    // which is no character: two zero bytes.
    {"ZeroAndControlBytesLoneEscAndSplitEscDollar",
     "127.0.0.64",
     [] {
         return Script{{"a\0b\0\r\n"s, "\x01\x02\x07\x08\t\x0b\x0c\x7f\x1b\r\n",
                        "lone " + ESC + " esc\r\r\n", "split " + ESC, "$", "B\x24\x22" + ESC,
                        "(B tail\r", "\n" + ESC + "$B\x21\r\n\0"s}};
     },
     [] {
         return "a\0b\0\r\n"
                "\x01\x02\x07\x08\t\x0b\x0c\x7f\x1b\r\n"
                "lone \x1b esc\r\r\n"
                "split \x82\xa0 tail\r\n"
                "\0\0\r\n"
                "\0\r\n"s;
     },
     {"Disconneted"}},
    // The line is whole only when the server closes, and then its 2 MB go into the view in one
    // turn; the first time, the view also looks for a font that draws its breaks in long words.
    {"TwoMegabyteLineWithoutLineFeed",
     "127.0.0.65",
     [] { return Script{{std::string(2u << 20, 'w')}}; },
     [] { return std::string(2u << 20, 'w') + "\r\n"; },
     {"Disconneted"},
     nullptr,
     250ms},
    {"CloseWithoutAByte",
     "127.0.0.66",
     [] { return Script{{}}; },
     [] { return ""s; },
     {"Disconneted"}},
    {"AnswerBeforeTheQueryArrives",
     "127.0.0.67",
     [] {
         Script s{{"early answer\r\n", "more\r\n"}};
         s.answerFirst = true;
         return s;
     },
     [] { return "early answer\r\nmore\r\n"s; },
     {"Disconneted"}},
    {"HalfCloseKeepsReading",
     "127.0.0.68",
     [] {
         return Script{{"half\r\nclosed"}, End::HalfClose};
     },
     [] { return "half\r\nclosed\r\n"s; },
     {"Disconneted"}},
    {"AcceptsAndNeverAnswers",
     "127.0.0.69",
     [] {
         return Script{{}, End::Silent};
     },
     [] { return ""s; },
     {InUseBox(), ErrorStatus(10060), "Disconneted"},
     NeverAnswers,
     kStall,
     "※ 接続を切りました: 3 秒間、サーバーから何も届きません"},
};

TEST_P(HostileServerTest, EveryLineArrivesAndTheWindowKeepsAnswering) {
    const HostileCase& c = GetParam();
    if (!server.Bound()) GTEST_SKIP() << server.Why();
    server.Add(c.script());

    form.InputData->SetText("q");
    RestartTicks();
    Run(c.address);
    if (c.whileConnected) {
        ASSERT_TRUE(WaitFor([&] { return LogEndsWith("Connected "s + c.address); }, 30s));
        StopTicks();
        c.whileConnected(*this);
        RestartTicks();
    }
    ASSERT_TRUE(WaitFor([&] { return LogEndsWith("Disconneted"); }, 120s)) << log.back();
    StopTicks();
    std::printf("[ measured ] %s: largest stall %lld ms, largest gap between ticks %lld ms\n",
                c.name, static_cast<long long>(largestStall / 1000000),
                static_cast<long long>(largestGap / 1000000));

    std::vector<std::string> statuses = {SearchingStatus(), "Connected "s + c.address};
    statuses.insert(statuses.end(), c.statuses.begin(), c.statuses.end());
    EXPECT_EQ(log, statuses);
    EXPECT_EQ(server.Queries(), std::vector<std::string>{"q\r\n"});
    const std::string text = form.Info->Text();
    const std::string want =
        "Kelvane\r\n" + c.view() + (c.cutOff ? SjisText(c.cutOff) + "\r\n" : std::string());
    EXPECT_EQ(text.size(), want.size());
    EXPECT_TRUE(text == want) << "the text view differs from the answer's lines";
    EXPECT_LT(largestStall, std::chrono::nanoseconds(c.stall * kSlower).count())
        << "the window stalled";
    EXPECT_LT(largestGap, std::chrono::nanoseconds(kFrozen).count()) << "the window froze";
}

INSTANTIATE_TEST_SUITE_P(HostileServer, HostileServerTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

} // namespace
