// Stopping the lookup in progress: Esc in the main window or the File menu's "中止(&S)" closes the
// connection or abandons the request, keeps the lines received so far, says that the lookup was
// stopped, and leaves the way free for the next run command to any server.

#include "LookupLog.h"
#include "LoopbackHttpsServer.h"
#include "LoopbackWhoisServer.h"
#include "TempDir.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;
using End = LoopbackWhoisServer::End;

namespace {

#define REQUIRE_BOUND(server)                                                                      \
    if (!(server).Bound()) GTEST_SKIP() << (server).Why()

class StopTest : public testing::Test {
  protected:
    void SetUp() override {
        setenv("KELVANE_TEST_CA_FILE", LoopbackHttpsServer::Path("ca.pem").c_str(), 1);
        form = std::make_unique<TKelvaneForm>();
        watch = std::make_unique<LookupLog>(*form, log);
        form->Info->SetText("");
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
        form->InputData->SetFocus();
    }
    void TearDown() override { unsetenv("KELVANE_TEST_CA_FILE"); }

    // Esc as the user presses it, in the box that has the focus.
    void PressEsc() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    // The File menu's first entry, as the action behind it runs when it is chosen.
    void ChooseStop() {
        form->AL->UpdateActions();
        ASSERT_TRUE(form->Stop1->Enabled());
        ASSERT_TRUE(form->StopLookup->Execute());
    }

    std::unique_ptr<TKelvaneForm> form;
    std::vector<std::string> log;
    std::unique_ptr<LookupLog> watch;
};

// A slow answer stopped by Esc, then another server looked up at once: the lines that came stay,
// the half line too, and the next answer follows them.
TEST_F(StopTest, EscStopsASlowAnswerAndAnotherServerAnswersAtOnce) {
    LoopbackWhoisServer slow("127.0.0.201"), other("127.0.0.202");
    REQUIRE_BOUND(slow);
    REQUIRE_BOUND(other);
    slow.Add({{"first line\r\nhalf a li"}, End::Silent});
    other.Add({{"other answer\r\n"}});
    RunLookup(*form, "127.0.0.201", "example.jp");
    ASSERT_TRUE(WaitFor([&] { return form->Info->Text().find("first line") != std::string::npos; }));
    ASSERT_TRUE(WaitFor([&] { return !log.empty() && log.back().rfind("Connected", 0) == 0; }));

    PressEsc();
    EXPECT_FALSE(form->CS->Busy());
    EXPECT_EQ(form->Sb->SimpleText(), SjisText("中止しました"));
    EXPECT_EQ(form->Info->Text(),
              "first line\r\nhalf a li\r\n" + SjisText("※ 中止しました") + "\r\n");

    RunLookup(*form, "127.0.0.202", "example.jp");
    ASSERT_TRUE(watch->WaitForLast("Disconneted"));
    EXPECT_EQ(form->Info->Text(), "first line\r\nhalf a li\r\n" + SjisText("※ 中止しました") +
                                      "\r\nother answer\r\n");
    slow.Finish({});
}

// A connection that is never made is abandoned as well.
TEST_F(StopTest, EscAbandonsAConnectionBeingMade) {
    LoopbackWhoisServer full("127.0.0.203", LoopbackWhoisServer::FullBacklog{});
    REQUIRE_BOUND(full);
    RunLookup(*form, "127.0.0.203", "example.jp");
    ASSERT_TRUE(form->CS->Busy());
    PressEsc();
    EXPECT_FALSE(form->CS->Busy());
    QTest::qWait(50); // nothing of the abandoned attempt comes later
    EXPECT_EQ(form->Sb->SimpleText(), SjisText("中止しました"));
}

// The menu entry stops an RDAP request: nothing of its answer lands in the view afterwards.
TEST_F(StopTest, MenuEntryAbandonsAnRdapRequest) {
    LoopbackHttpsServer server;
    ASSERT_TRUE(server.isListening());
    server.Answer("/domain/slow.com", {200, "OK", {}, "", LoopbackHttpsServer::End::Silent});
    RunLookup(*form, server.Url("/"), "slow.com");
    ASSERT_TRUE(WaitFor([&] { return server.Requests().size() == 1; }));
    ChooseStop();
    EXPECT_FALSE(form->RdapClient->Busy());
    EXPECT_EQ(form->Info->Text(), SjisText("※ 中止しました") + "\r\n");
    EXPECT_EQ(form->Sb->SimpleText(), SjisText("中止しました"));
}

// With nothing in progress the entry is greyed and Esc is the box's own key.
TEST_F(StopTest, NothingInProgressNothingHappens) {
    form->AL->UpdateActions();
    EXPECT_FALSE(form->StopLookup->Enabled());
    const QList<QAction*> entries = form->File1->Menu()->actions();
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_FALSE(entries[0]->isEnabled());
    EXPECT_EQ(entries[0]->text(), QStringLiteral("中止(&S)\tEsc"));
    PressEsc();
    EXPECT_EQ(form->Info->Text(), "");
    EXPECT_EQ(form->Sb->SimpleText(), "");
}

// With the find bar open, Esc is the bar's: it closes the bar, and the next Esc stops the lookup.
TEST_F(StopTest, EscClosesTheFindBarFirst) {
    LoopbackWhoisServer slow("127.0.0.204");
    REQUIRE_BOUND(slow);
    slow.Add({{"Name: first\r\n"}, End::Silent});
    RunLookup(*form, "127.0.0.204", "example.jp");
    ASSERT_TRUE(WaitFor([&] { return form->Info->Text().find("first") != std::string::npos; }));
    form->Info->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(form->FindBar1->IsOpen());
    PressEsc();
    EXPECT_FALSE(form->FindBar1->IsOpen());
    EXPECT_TRUE(form->CS->Busy());
    PressEsc();
    EXPECT_FALSE(form->CS->Busy());
    EXPECT_EQ(form->Sb->SimpleText(), SjisText("中止しました"));
    slow.Finish({});
}

} // namespace
