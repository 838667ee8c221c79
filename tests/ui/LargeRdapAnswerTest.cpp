// A large RDAP answer: read and rendered on the worker's thread, its lines put into the view in
// batches and a very long line in parts, while the window goes on answering.

#include "LookupLog.h"
#include "LoopbackHttpsServer.h"
#include "Memo.h"
#include "SjisText.h"
#include "TempDir.h"
#include "Unit1.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// The main window's font, as the text view has it there.
TFont WindowFont() {
    return {SjisText("ＭＳ Ｐゴシック"), -12, {}, clWindowText, SHIFTJIS_CHARSET};
}

// The characters the view shows, its line breaks left out.
QString ScreenCharacters(const TMemo& memo) {
    return memo.Edit()->document()->toPlainText().remove(QChar(u'\n'));
}

QString Repeated(const QString& piece, qsizetype length) {
    QString out;
    while (out.size() < length)
        out += piece;
    out.truncate(length);
    return out;
}

// A line added in parts, however they are cut, is the line added whole: the same bytes come back
// and the same characters show, after a line that holds text or after a line break, for every
// reading of a line.
TEST(TextViewParts, ALineAddedInPartsIsTheLineAddedWhole) {
    const QString words = QStringLiteral("日本語のテキストと text ");
    const std::string utf8 = (Repeated(words, 9000) + QStringLiteral("😀") + Repeated(words, 9000))
                                 .toUtf8()
                                 .toStdString();
    std::string cp932(30000, 'x'); // code page 932 with bytes that keep themselves
    for (std::size_t i = 0; i < cp932.size(); i += 97)
        cp932[i] = '\x80';
    const struct {
        const char* name;
        std::string line;
        bool asUtf8;
    } lines[] = {
        {"UTF-8 with a pair of surrogates where a part could end", utf8, true},
        {"code page 932 that keeps its bytes, with its CR", cp932 + "\r", false},
        {"one word of letters", std::string(20000, 'w'), false},
    };
    for (const auto& c : lines) {
        for (const char* before : {"", "Kelvane"}) {
            for (const qsizetype most : {qsizetype{9000}, qsizetype{4096}, qsizetype{100000}}) {
                TMemo whole;
                TMemo parts;
                for (TMemo* memo : {&whole, &parts}) {
                    memo->SetFont(WindowFont());
                    memo->SetText(before);
                }
                if (c.asUtf8)
                    whole.Lines->AddUtf8(c.line);
                else
                    whole.Lines->Add(c.line);
                whole.Lines->Add("after");

                const TReadLine read =
                    c.asUtf8 ? TReadLine::Utf8(c.line) : TReadLine::Answer(c.line);
                const QString& screen = read.view.screen;
                for (qsizetype from = 0; from < screen.size();) {
                    const qsizetype to = TMemoLines::PartEnd(screen, from, most);
                    ASSERT_GT(to, from);
                    ASSERT_FALSE(to < screen.size() && screen.at(to).isLowSurrogate()) << c.name;
                    parts.Lines->AddReadPart(read, from, to);
                    from = to;
                }
                parts.Lines->Add("after");

                EXPECT_EQ(parts.Text(), whole.Text()) << c.name << " after '" << before << "'";
                EXPECT_EQ(ScreenCharacters(parts), ScreenCharacters(whole)) << c.name;
            }
        }
    }
}

// An entity of `networks` networks and one remark, the long line `remark` (UTF-8), with the
// lines it renders as.
struct TLargeAnswer {
    std::string json;
    std::vector<std::string> lines;
};

TLargeAnswer LargeEntity(int networks, const std::string& remark) {
    TLargeAnswer answer;
    answer.json = R"({"objectClassName":"entity","handle":"BIG-1","roles":["registrant"],)"
                  R"("networks":[)";
    answer.lines.push_back("Entity: BIG-1 (registrant)");
    for (int k = 0; k < networks; ++k) {
        const std::string handle = "NET-" + std::to_string(k);
        const std::string net = "10." + std::to_string(k / 256) + "." + std::to_string(k % 256);
        answer.json += (k ? ","s : ""s) + R"({"objectClassName":"ip network","handle":")" + handle +
                       R"(","startAddress":")" + net + R"(.0","endAddress":")" + net + R"(.255"})";
        answer.lines.push_back("  Network: " + handle + " (" + net + ".0 - " + net + ".255)");
    }
    answer.json += R"(],"remarks":[{"description":[")" + remark + R"("]}]})";
    answer.lines.push_back("  Remark: " + remark);
    return answer;
}

// "Kelvane" and the lines, as the view gives them back.
std::string ViewText(const std::vector<std::string>& lines) {
    std::string text = "Kelvane";
    for (const std::string& line : lines)
        text += "\r\n" + line;
    return text;
}

// A main window that trusts the test authority, and an HTTPS server of the test's own.
class LargeRdapAnswerTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.isListening());
        setenv("KELVANE_RDAP_BOOTSTRAP_DIR", bootstrap.Path().c_str(), 1);
        setenv("KELVANE_TEST_CA_FILE", LoopbackHttpsServer::Path("ca.pem").c_str(), 1);
        form = std::make_unique<TKelvaneForm>();
        watch = std::make_unique<LookupLog>(*form, log);
        form->Info->SetText("Kelvane");
    }
    void TearDown() override {
        unsetenv("KELVANE_RDAP_BOOTSTRAP_DIR");
        unsetenv("KELVANE_TEST_CA_FILE");
    }

    void Answer(const std::string& path, const std::string& json) {
        server.Answer(path, {200, "OK", {{"Content-Type", "application/rdap+json"}}, json});
    }
    // The lookup has ended once the last of the answer's lines went in.
    bool WaitForEnd() {
        return WaitFor(
            [&] { return form->Sb->SimpleText() == "Disconneted" && !form->RdapWorker->Busy(); });
    }

    LoopbackHttpsServer server;
    TempDir bootstrap;
    std::unique_ptr<TKelvaneForm> form;
    std::vector<std::string> log;
    std::unique_ptr<LookupLog> watch;
};

// The window cuts a line longer than this into parts.
constexpr qsizetype PartLength = 16 * TMemo::MaxBlockLength;

// The lines that went in batch by batch, and the long line part by part, are the answer's
// lines: none lost, none doubled, none out of order, the long line whole.
TEST_F(LargeRdapAnswerTest, ALargeAnswersLinesAreTheAnswersLines) {
    // The remark shows after "  Remark: "; a pair of surrogates lies where the first part would
    // end.
    const QString words = QStringLiteral("日本語のテキストと text ");
    const qsizetype pairAt = PartLength - 1 - 10;
    const std::string remark =
        (Repeated(words, pairAt) + QStringLiteral("😀") + Repeated(words, 50000))
            .toUtf8()
            .toStdString();
    const TLargeAnswer answer = LargeEntity(3000, remark);
    Answer("/entity/BIG-1", answer.json);
    RunLookup(*form, server.Url("/"), "BIG-1");
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(form->Info->Text(), ViewText(answer.lines));
    EXPECT_TRUE(log.empty() || log.back().rfind("box:", 0) != 0) << log.back();
}

// A click on the Clear button, made as the answer's first lines go in, is answered while the rest
// goes in, turn by turn: the view empties, and the rest of the answer follows. (The rest, a line of
// 12 MB in parts, takes many more turns of the event loop than the first.)
TEST_F(LargeRdapAnswerTest, TheWindowAnswersAClickWhileALargeAnswerGoesIn) {
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    const std::string remark =
        Repeated(QStringLiteral("abcdefghij "), 12 << 20).toUtf8().toStdString();
    Answer("/entity/BIG-1", LargeEntity(10, remark).json);
    bool clickedWhileBusy = false;
    form->ToolButton13->OnClick = [&, clear = form->ToolButton13->OnClick](TComponent* sender) {
        clickedWhileBusy = form->RdapWorker->Busy();
        clear(sender);
    };
    // The click goes through the event loop, as the user's would.
    auto* button = static_cast<QToolButton*>(form->ToolButton13->Widget());
    const QPointF at = button->rect().center();
    const auto click = [&] {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                button,
                new QMouseEvent(type, at, button->mapToGlobal(at), Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
    };
    QTextDocument* document = form->Info->Edit()->document();
    QObject::connect(document, &QTextDocument::contentsChange, document, click,
                     Qt::SingleShotConnection);
    RunLookup(*form, server.Url("/"), "BIG-1");
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(clickedWhileBusy);
    // What came after the click: the rest of the long line.
    const std::string text = form->Info->Text();
    EXPECT_LT(text.size(), remark.size());
    EXPECT_TRUE(("  Remark: " + remark).ends_with(text))
        << text.substr(0, std::min<std::size_t>(text.size(), 60));
}

// A new run command, given as the answer's first lines go in, abandons the rest: nothing of it
// follows the new answer.
TEST_F(LargeRdapAnswerTest, ANewRunCommandAbandonsTheLargeAnswerGoingIn) {
    const std::string remark =
        Repeated(QStringLiteral("abcdefghij "), 12 << 20).toUtf8().toStdString();
    Answer("/entity/BIG-1", LargeEntity(10, remark).json);
    Answer("/domain/example.com", R"({"objectClassName":"domain","ldhName":"EXAMPLE.COM"})");
    QTextDocument* document = form->Info->Edit()->document();
    QObject::connect(
        document, &QTextDocument::contentsChange, document,
        [&] {
            QMetaObject::invokeMethod(
                document, [&] { RunLookup(*form, server.Url("/"), "example.com"); },
                Qt::QueuedConnection);
        },
        Qt::SingleShotConnection);
    RunLookup(*form, server.Url("/"), "BIG-1");
    ASSERT_TRUE(WaitFor([&] { return server.Requests().size() == 2; }));
    ASSERT_TRUE(WaitForEnd());
    QTest::qWait(100); // a turn in which an abandoned part would have gone in
    const std::string text = form->Info->Text();
    EXPECT_TRUE(text.ends_with("\r\nDomain Name: EXAMPLE.COM"))
        << text.substr(text.size() - std::min<std::size_t>(text.size(), 60));
    EXPECT_LT(text.size(), remark.size());
}

// Stopping while a large answer goes into the view ends it there: what went in stays, the stop's
// line follows it, and nothing of the answer comes after.
TEST_F(LargeRdapAnswerTest, StopEndsTheLargeAnswerGoingIn) {
    const std::string remark =
        Repeated(QStringLiteral("abcdefghij "), 12 << 20).toUtf8().toStdString();
    Answer("/entity/BIG-1", LargeEntity(10, remark).json);
    QTextDocument* document = form->Info->Edit()->document();
    QObject::connect(
        document, &QTextDocument::contentsChange, document,
        [&] {
            QMetaObject::invokeMethod(
                document, [&] { EXPECT_TRUE(form->StopLookup->Execute()); },
                Qt::QueuedConnection);
        },
        Qt::SingleShotConnection);
    RunLookup(*form, server.Url("/"), "BIG-1");
    ASSERT_TRUE(WaitFor([&] { return !form->RdapWorker->Busy() && !form->RdapClient->Busy(); }));
    QTest::qWait(100); // a turn in which an abandoned part would have gone in
    const std::string text = form->Info->Text();
    EXPECT_TRUE(text.ends_with(SjisText("\r\n※ 中止しました")))
        << text.substr(text.size() - std::min<std::size_t>(text.size(), 60));
    EXPECT_LT(text.size(), remark.size());
    EXPECT_EQ(form->Sb->SimpleText(), SjisText("中止しました"));
    form->AL->UpdateActions();
    EXPECT_FALSE(form->StopLookup->Enabled());
}

} // namespace
