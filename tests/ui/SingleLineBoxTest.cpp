// The single-line boxes, the query box and the server box's text field: a paste is cut at its
// first line break, wherever it goes, and the rest of the box stays; control characters and the
// text view's stand-ins never enter them, so none reaches a server.

#include "LookupLog.h"
#include "LoopbackWhoisServer.h"
#include "ModalDriver.h"
#include "Unit1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

struct PasteCase {
    const char* name;
    QString start;
    int from, to; // the selection (the caret when equal) the paste replaces
    QString clipboard;
    std::string want;
};

const PasteCase kPastes[] = {
    {"TwoLinesIntoAnEmptyBox", "", 0, 0, "example.jp\r\nsecond", "example.jp"},
    {"IntoTheMiddle", "ab", 1, 1, "x\ny", "axb"},
    {"LineBreakFirst", "ab", 2, 2, "\r\nx", "ab"},
    {"OverASelection", "abc", 1, 2, "X\rY", "aXc"},
    {"TrailingLineBreak", "", 0, 0, "one\n", "one"},
    {"NoLineBreak", "a", 1, 1, "b c", "ab c"},
    // Left out wherever they stand, with the caret after what was pasted.
    {"EscapeSequence", "", 0, 0, "exa\x1b[31mmple.jp", "exa[31mmple.jp"},
    {"TabsAndBell", "ab", 1, 1, "\tx\ty\a", "axyb"},
    {"DelAndC1", "", 0, 0, "a\u007fb\u0085c\u009bd", "abcd"},
    {"StandInsOfTheView", "", 0, 0, "zero\u2400cr\u240dbyte\uf781", "zerocrbyte"},
    {"ControlsThenALineBreak", "q", 1, 1,
     "\x01"
     "a\x02\r\nb",
     "qa"},
    {"NothingButControls", "ab", 1, 1, "\x1b\x1b", "ab"},
};

void Paste(QLineEdit* box, const PasteCase& c) {
    box->setText(c.start);
    box->setSelection(c.from, c.to - c.from);
    QGuiApplication::clipboard()->setText(c.clipboard);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

TEST(SingleLineBox, PasteEndsAtItsFirstLineBreak) {
    TKelvaneForm form;
    auto* query = static_cast<QLineEdit*>(form.InputData->Widget());
    auto* server = static_cast<QComboBox*>(form.ServerList->Widget())->lineEdit();
    for (const auto& c : kPastes) {
        Paste(query, c);
        EXPECT_EQ(form.InputData->Text(), c.want) << c.name;
        Paste(server, c);
        EXPECT_EQ(form.ServerList->Text(), c.want) << c.name;
    }
}

// The caret stays after what the paste brought, and typing goes on there.
TEST(SingleLineBox, TypingGoesOnAfterAPasteThatLostItsControls) {
    TKelvaneForm form;
    auto* query = static_cast<QLineEdit*>(form.InputData->Widget());
    query->setText("[]");
    query->setCursorPosition(1);
    QGuiApplication::clipboard()->setText("\x1b"
                                          "ab\x1b"
                                          "c");
    QTest::keyClick(query, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(query, "d");
    EXPECT_EQ(form.InputData->Text(), "[abcd]");
}

// An entry of the server box's list goes in as it is, stand-ins and all, so that picking it gives
// its bytes back (to delete it, say); what is typed after it is checked as ever.
TEST(SingleLineBox, ListEntriesGoInAsTheyAre) {
    using namespace std::string_literals;
    TKelvaneForm form;
    form.ServerList->Items->Add("b\0junk\x1b"s);
    auto* combo = static_cast<QComboBox*>(form.ServerList->Widget());
    combo->setCurrentIndex(combo->count() - 1);
    EXPECT_EQ(form.ServerList->Text(), "b\0junk\x1b"s);
    combo->lineEdit()->end(false);
    QTest::keyClicks(combo->lineEdit(), "x");
    EXPECT_EQ(form.ServerList->Text(), "bjunkx");
}

// An escape pasted into the query box does not go out on port 43.
TEST(SingleLineBox, APastedEscapeNeverReachesTheServer) {
    LoopbackWhoisServer server("127.0.0.212");
    if (!server.Bound()) GTEST_SKIP() << server.Why();
    server.Add({{"ok\r\n"}});
    TKelvaneForm form;
    std::vector<std::string> log;
    LookupLog watch(form, log);
    form.ServerList->SetText("127.0.0.212");
    QGuiApplication::clipboard()->setText("\x1b[2Jexample.jp\x7f");
    QTest::keyClick(form.InputData->Widget(), Qt::Key_V, Qt::ControlModifier);
    form.ToolButton11->Click();
    ASSERT_TRUE(watch.WaitForLast("Disconneted"));
    EXPECT_EQ(server.Queries(), std::vector<std::string>{"[2Jexample.jp\r\n"});
}

// Text set by the program is cut the same way, so neither box ever holds a line break.
TEST(SingleLineBox, SetTextEndsAtTheFirstLineBreak) {
    TKelvaneForm form;
    form.InputData->SetText("a\r\nb");
    EXPECT_EQ(form.InputData->Text(), "a");
    form.ServerList->SetText("c\nd");
    EXPECT_EQ(form.ServerList->Text(), "c");
    form.InputData->SetText("a\x1b"
                            "b\tc");
    EXPECT_EQ(form.InputData->Text(), "abc");
}

// A paste the box cuts is one step of undo: Ctrl+Z and Alt+Backspace give back the text from
// before it, the typing before the paste stays until the next undo, and typing after it is a step
// of its own. The paste goes in by the keys, by the edit action, or by the box's context menu.
TEST(SingleLineBox, UndoTakesACutPasteBackWhole) {
    TKelvaneForm form;
    form.Show();
    QApplication::setActiveWindow(form.Widget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
    auto* query = static_cast<QLineEdit*>(form.InputData->Widget());
    auto* server = static_cast<QComboBox*>(form.ServerList->Widget())->lineEdit();
    const struct {
        const char* name;
        QKeyCombination undo;
    } undoKeys[] = {
        {"Ctrl+Z", QKeyCombination(Qt::ControlModifier, Qt::Key_Z)},
        {"Alt+BkSp", QKeyCombination(Qt::AltModifier, Qt::Key_Backspace)},
    };
    const struct {
        const char* name;
        std::function<void(QLineEdit*)> paste;
    } pastes[] = {
        {"keys", [](QLineEdit* box) { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); }},
        {"edit action",
         [&](QLineEdit* box) {
             if (box == query) return form.EditPaste1->Execute(), void();
             QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier); // the server box has none
         }},
    };
    for (QLineEdit* box : {query, server})
        for (const auto& undo : undoKeys)
            for (const auto& paste : pastes) {
                const std::string name = std::string(box == query ? "query " : "server ") +
                                         undo.name + " after a paste by " + paste.name;
                box->setFocus();
                box->clear();
                QTest::keyClicks(box, u"ab"_qs);
                box->setSelection(1, 0);
                QTest::keyClicks(box, u"c"_qs); // "acb", the caret after "c"
                QGuiApplication::clipboard()->setText(u"XY\r\nsecond"_qs);
                paste.paste(box);
                ASSERT_EQ(box->text(), u"acXYb"_qs) << name;
                QTest::keyClicks(box, u"z"_qs);
                ASSERT_EQ(box->text(), u"acXYzb"_qs) << name;
                QTest::keyClick(box, undo.undo.key(), undo.undo.keyboardModifiers());
                EXPECT_EQ(box->text(), u"acXYb"_qs) << name;
                QTest::keyClick(box, undo.undo.key(), undo.undo.keyboardModifiers());
                EXPECT_EQ(box->text(), u"acb"_qs) << name;
                EXPECT_EQ(box->cursorPosition(), 2) << name;
            }

    // Over a selection, from the context menu's paste.
    query->setText(u"abcd"_qs);
    query->setSelection(1, 2);
    QGuiApplication::clipboard()->setText(u"X\nY"_qs);
    WhenPopup([](QWidget* popup) {
        auto* menu = static_cast<QMenu*>(popup);
        for (QAction* entry : menu->actions())
            if (entry->text().contains(u"Paste"_qs) || entry->text().contains(u"貼り付け"_qs))
                entry->trigger();
        menu->close();
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                query->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(query, &menuEvent);
    ASSERT_TRUE(QTest::qWaitFor([&] { return query->text() == u"aXd"_qs; }, 5000));
    QTest::keyClick(query, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(query->text(), u"abcd"_qs);
}

} // namespace
