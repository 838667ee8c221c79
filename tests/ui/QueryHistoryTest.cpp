// The query history in the main window: each query a run sends is remembered in its file, Up and
// Down walk it in the query box, typing offers its entries, and the File menu's entry empties it.

#include "Application.h"
#include "HistoryFile.h"
#include "LoopbackWhoisServer.h"
#include "ModalDriver.h"
#include "SjisText.h"
#include "TempDir.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Entries = std::vector<std::string>;

class QueryHistoryTest : public testing::Test {
  protected:
    void SetUp() override {
        Application->ErrorBoxHook = [this](const std::string& text, const std::string&) {
            boxes.push_back(text);
        };
        form.LoadHistory(THistoryFile(TUserStateFile(path, false)));
        form.Show();
        QApplication::setActiveWindow(form.Widget());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
        query->setFocus();
    }
    void TearDown() override { Application->ErrorBoxHook = nullptr; }

    // Types `text` into the query box and presses Enter, with real key events, then waits for the
    // answer's end.
    void Run(const QString& text) {
        query->clear();
        // Keys type ASCII; other characters come as an input method commits them.
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
            QTest::keyClicks(query, text);
        else
            query->insert(text);
        if (QWidget* list = query->completer() ? query->completer()->popup() : nullptr)
            if (list->isVisible()) return Enter(list);
        Enter(query);
    }
    void Enter(QWidget* to) {
        form.Sb->SetSimpleText("");
        QTest::keyClick(to, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.Sb->SimpleText() == "Disconneted"; }, 10000));
    }
    void Key(Qt::Key key) { QTest::keyClick(query, key); }

    TempDir dir;
    std::string path = dir / "Kelvane.HST";
    TKelvaneForm form;
    QLineEdit* query = static_cast<QLineEdit*>(form.InputData->Widget());
    std::vector<std::string> boxes;
};

#define REQUIRE_BOUND(server)                                                                      \
    if (!(server).Bound()) GTEST_SKIP() << (server).Why()

// Lookups in the order a.jp, 한국.kr, a.jp: the file holds a.jp before 한국.kr, each once, as typed
// (Hangul is no code page 932 character); Up brings them back, Down goes forward again and past
// the newest gives back what was being typed; a new window reading the same file offers the same.
TEST_F(QueryHistoryTest, QueriesSentComeBackWithUp) {
    LoopbackWhoisServer server("127.0.0.130");
    REQUIRE_BOUND(server);
    form.ServerList->SetText("127.0.0.130");
    for (const char* sent : {"a.jp", "한국.kr", "a.jp"}) {
        server.Add({{"ok\r\n"}});
        Run(QString::fromUtf8(sent));
    }
    EXPECT_EQ(server.Queries(), (Entries{"a.jp\r\n", "\xed\x95\x9c\xea\xb5\xad.kr\r\n", "a.jp\r\n"}));
    EXPECT_EQ(ReadBytes(path), HistoryFileBytes({"a.jp", "한국.kr"}));

    query->clear();
    QTest::keyClicks(query, u"exa"_qs);
    query->completer()->popup()->hide(); // nothing matches "exa" anyway
    Key(Qt::Key_Up);
    EXPECT_EQ(query->text(), u"a.jp"_qs);
    Key(Qt::Key_Up);
    EXPECT_EQ(query->text(), u"한국.kr"_qs);
    Key(Qt::Key_Up); // no older one
    EXPECT_EQ(query->text(), u"한국.kr"_qs);
    Key(Qt::Key_Down);
    EXPECT_EQ(query->text(), u"a.jp"_qs);
    Key(Qt::Key_Down);
    EXPECT_EQ(query->text(), u"exa"_qs);
    Key(Qt::Key_Down);
    EXPECT_EQ(query->text(), u"exa"_qs);

    TKelvaneForm next;
    next.LoadHistory(THistoryFile(TUserStateFile(path, false)));
    EXPECT_EQ(next.QueryHistory.Entries(), (Entries{"a.jp", "한국.kr"}));
    EXPECT_TRUE(boxes.empty());
}

// Typing offers the earlier queries that begin with the typed text, whatever its letter case;
// Down and Enter in the list take one and run it; Enter without a choice runs what was typed.
TEST_F(QueryHistoryTest, TypingOffersMatchingQueries) {
    LoopbackWhoisServer server("127.0.0.131");
    REQUIRE_BOUND(server);
    form.ServerList->SetText("127.0.0.131");
    for (const char* sent : {"other.jp", "example.com", "example.jp"}) {
        server.Add({{"ok\r\n"}});
        Run(QString::fromUtf8(sent));
    }
    query->clear();
    QTest::keyClicks(query, u"EX"_qs);
    QAbstractItemView* list = query->completer()->popup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 5000));
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), u"example.jp"_qs);
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), u"example.com"_qs);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    server.Add({{"ok\r\n"}});
    Enter(list);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(query->text(), u"example.com"_qs);

    query->clear();
    QTest::keyClicks(query, u"exam"_qs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 5000));
    server.Add({{"ok\r\n"}});
    Enter(list);
    EXPECT_EQ(server.Queries().back(), "exam\r\n");
    EXPECT_EQ(form.QueryHistory.Entries(),
              (Entries{"exam", "example.com", "example.jp", "other.jp"}));
}

// The File menu's entry asks first; No keeps the history, Yes empties it and its file.
TEST_F(QueryHistoryTest, ClearingAsksFirst) {
    EXPECT_EQ(form.File1->Menu()->actions()[3]->text(), u"履歴を消去"_qs);
    form.RememberQuery("a.jp");
    form.RememberQuery("b.jp");
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        QString asked;
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            asked = box->text();
            box->button(answer)->click();
        });
        form.ClearHistory1->Click();
        EXPECT_EQ(asked, u"検索の履歴をすべて消去しますか?"_qs);
        if (answer == QMessageBox::No) {
            EXPECT_EQ(form.QueryHistory.Entries(), (Entries{"b.jp", "a.jp"}));
            EXPECT_EQ(ReadBytes(path), HistoryFileBytes({"b.jp", "a.jp"}));
        }
    }
    EXPECT_TRUE(form.QueryHistory.Entries().empty());
    EXPECT_EQ(ReadBytes(path), HistoryFileBytes({}));
    Key(Qt::Key_Up);
    EXPECT_EQ(query->text(), QString());
}

// A damaged file gives an empty history and stays as it was, whatever is sent meanwhile.
TEST_F(QueryHistoryTest, DamagedFileIsLeftAlone) {
    const std::string damaged = "Kelvane.HST 1\na.jp\n";
    WriteBytes(path, damaged);
    TKelvaneForm other;
    other.LoadHistory(THistoryFile(TUserStateFile(path, false)));
    EXPECT_TRUE(other.QueryHistory.Entries().empty());
    other.RememberQuery("b.jp");
    EXPECT_EQ(other.QueryHistory.Entries(), Entries{"b.jp"});
    EXPECT_EQ(ReadBytes(path), damaged);
}

// The RDAP run remembers its query too, before it goes out.
TEST_F(QueryHistoryTest, RdapQueriesAreRemembered) {
    form.ServerList->SetText("https://127.0.0.132/rdap/");
    form.InputData->SetText("example.com");
    form.ToolButton11->Click();
    EXPECT_EQ(form.QueryHistory.Entries(), Entries{"example.com"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.empty(); }, 10000)); // nobody answers
}

} // namespace
