// Find in the answer: Ctrl+F opens the bar under the text view, every occurrence in sight is
// highlighted as one types, Enter and F3 (Shift for back) go round the occurrences, the count tells
// where one is, and Esc closes the bar. Text is found as the view shows it.

#include "SjisText.h"
#include "Unit1.h"
#include "ViewLine.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

class FindBarTest : public testing::Test {
  protected:
    void SetUp() override {
        form.Show();
        QApplication::setActiveWindow(form.Widget());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
        view->setFocus();
    }

    // The lines of an answer, added as the lookup adds them: code page 932 or UTF-8.
    void Answer(const std::vector<std::string>& cp932, const std::vector<std::string>& utf8 = {}) {
        form.Info->SetText("");
        for (const std::string& line : cp932)
            form.Info->Lines->Add(line);
        for (const std::string& line : utf8)
            form.Info->Lines->AddUtf8(line);
    }
    // Ctrl+F, then the text typed into the bar's field, with real key events; waits for the
    // search's end.
    void Find(const QString& text) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(form.FindBar1->IsOpen());
        ASSERT_EQ(QApplication::focusWidget(), Field());
        Type(text);
        Settle();
    }
    // A key press for each character, as an input method gives those outside ASCII.
    void Type(const QString& text) {
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(Field(), c.toLatin1());
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(Field(), &press);
        }
    }
    void Settle() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.FindBar1->Searching(); }, 10000));
        QCoreApplication::processEvents(); // the highlights follow when the loop has its turn
    }
    QLineEdit* Field() const { return form.FindBar1->Widget()->findChild<QLineEdit*>(); }
    // The text the view has selected (the current occurrence).
    QString Selected() const { return view->textCursor().selectedText(); }
    std::string Count() const { return form.FindBar1->CountText(); }
    // The highlighted places, as text.
    QStringList Highlighted() const {
        QStringList texts;
        for (const auto& selection : view->extraSelections())
            texts << selection.cursor.selectedText();
        return texts;
    }

    TKelvaneForm form;
    QPlainTextEdit* view = static_cast<QPlainTextEdit*>(form.Info->Widget());
};

// Kanji from code page 932 lines and UTF-8 lines alike; Latin letters without regard to case
// unless asked; the count says which occurrence is current.
TEST_F(FindBarTest, FindsTextAsShownInMixedLines) {
    Answer({"Domain Name: EXAMPLE.JP", "[\x93\x6f\x98\x5e\x8e\xd2\x96\xbc] Example", // [登録者名]
            "Registrant: J\xc3\xbcrgen"},
           {"\xe7\x99\xbb\xe9\x8c\xb2\xe8\x80\x85 example.com", // 登録者 (UTF-8)
            "\xed\x95\x9c\xea\xb8\x80 Example"});               // Hangul
    const struct {
        const char* name;
        QString text;
        bool matchCase;
        int count;
    } cases[] = {
        {"kanji in both kinds of line", u"登録者"_qs, false, 2},
        {"Latin letters in any case", u"example"_qs, false, 4},
        {"case asked for", u"Example"_qs, true, 2},
        {"UTF-8 outside the code page", u"jürgen"_qs, false, 1},
        {"Hangul", u"한글"_qs, false, 1},
        {"nothing", u"absent"_qs, false, 0},
    };
    for (const auto& c : cases) {
        view->moveCursor(QTextCursor::Start);
        form.FindBar1->SetMatchCase(c.matchCase);
        Field()->clear();
        Find(c.text);
        EXPECT_EQ(form.FindBar1->MatchCount(), c.count) << c.name;
        EXPECT_EQ(Count(), (c.count ? "1 / " : "0 / ") + std::to_string(c.count)) << c.name;
        EXPECT_EQ(Highlighted().size(), c.count) << c.name;
        for (const QString& highlighted : Highlighted()) // each as typed in full, not a prefix
            EXPECT_EQ(highlighted.compare(c.text, Qt::CaseInsensitive), 0) << c.name;
        if (c.count) {
            EXPECT_EQ(
                Selected().compare(c.text, c.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive),
                0)
                << c.name;
        }
    }
}

// Enter and F3 go forward, Shift+Enter and Shift+F3 back, round at either end; the current
// occurrence is the view's selection and the count follows.
TEST_F(FindBarTest, EnterAndF3GoRoundTheOccurrences) {
    Answer({"a: one", "b: two", "c: one", "d: ONE"});
    Find(u"one"_qs);
    ASSERT_EQ(form.FindBar1->MatchCount(), 3);
    const struct {
        const char* name;
        QWidget* to;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int line; // of the current occurrence
        const char* count;
    } steps[] = {
        {"Enter", Field(), Qt::Key_Return, Qt::NoModifier, 2, "2 / 3"},
        {"Enter", Field(), Qt::Key_Return, Qt::NoModifier, 3, "3 / 3"},
        {"Enter round to the first", Field(), Qt::Key_Return, Qt::NoModifier, 0, "1 / 3"},
        {"Shift+Enter round to the last", Field(), Qt::Key_Return, Qt::ShiftModifier, 3, "3 / 3"},
        {"F3 in the view", view, Qt::Key_F3, Qt::NoModifier, 0, "1 / 3"},
        {"Shift+F3 in the view", view, Qt::Key_F3, Qt::ShiftModifier, 3, "3 / 3"},
        {"Shift+F3", view, Qt::Key_F3, Qt::ShiftModifier, 2, "2 / 3"},
    };
    for (const auto& step : steps) {
        QTest::keyClick(step.to, step.key, step.modifiers);
        EXPECT_EQ(view->textCursor().block().blockNumber(), step.line) << step.name;
        EXPECT_EQ(Count(), step.count) << step.name;
        EXPECT_EQ(Selected().toLower(), u"one"_qs) << step.name;
    }
}

// Esc in the bar closes it, takes the highlights away and gives the focus to the view; Ctrl+F
// opens it again with the text selected, ready to be typed over.
TEST_F(FindBarTest, EscClosesTheBarAndTheViewHasTheFocus) {
    Answer({"alpha", "beta", "alphabet"});
    Find(u"alpha"_qs);
    ASSERT_EQ(Highlighted().size(), 2);
    QTest::keyClick(Field(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.FindBar1->IsOpen());
    EXPECT_TRUE(view->hasFocus());
    EXPECT_TRUE(Highlighted().isEmpty());
    EXPECT_EQ(Selected(), u"alpha"_qs); // where the search left the view

    view->moveCursor(QTextCursor::End);
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(form.FindBar1->IsOpen());
    EXPECT_TRUE(Field()->hasFocus());
    EXPECT_EQ(Field()->selectedText(), u"alpha"_qs);
    QTest::keyClicks(Field(), u"beta"_qs);
    Settle();
    EXPECT_EQ(Count(), "1 / 1");
    EXPECT_EQ(view->textCursor().block().blockNumber(), 1);
}

// A selection within one line is what Ctrl+F looks for; the Edit menu's entry opens the bar too.
TEST_F(FindBarTest, SelectionIsTheTextToFind) {
    Answer({"key: value", "other: value"});
    QTextCursor value(view->document()->findBlockByNumber(0));
    value.setPosition(5);
    value.setPosition(10, QTextCursor::KeepAnchor);
    view->setTextCursor(value);
    form.Find1->Click();
    Settle();
    EXPECT_EQ(Field()->text(), u"value"_qs);
    EXPECT_EQ(Count(), "1 / 2");
}

// A line longer than the view holds in one block, with the view's breaks in its long words: an
// occurrence across a block's end or a break is found, and selected whole.
TEST_F(FindBarTest, LongLinesAreSearchedAsShown) {
    std::string word(3 * TMemo::MaxBlockLength, 'x');
    const std::size_t across = TMemo::MaxBlockLength - 3; // "needle" across the first block's end
    word.replace(across, 6, "needle");
    word.replace(2 * TMemo::MaxBlockLength + 500, 6, "needle");
    Answer({"key: " + word, "needle"});
    ASSERT_GT(view->document()->blockCount(), 3);
    ASSERT_TRUE(view->toPlainText().contains(QChar(BreakHere)));
    Find(u"needle"_qs);
    EXPECT_EQ(form.FindBar1->MatchCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Selected().remove(QChar(BreakHere)), u"needle"_qs) << i;
        QTest::keyClick(Field(), Qt::Key_Return);
    }
    Field()->setText(u"xneedlex"_qs);
    Settle();
    EXPECT_EQ(form.FindBar1->MatchCount(), 2);
}

// Lines that arrive while the bar is open are searched too, and Clear leaves nothing found.
TEST_F(FindBarTest, LinesArrivingAreSearched) {
    Answer({"one"});
    Find(u"one"_qs);
    EXPECT_EQ(Count(), "1 / 1");
    form.Info->Lines->Add("two one");
    form.Info->Lines->Add("one one");
    Settle();
    EXPECT_EQ(form.FindBar1->MatchCount(), 4);
    EXPECT_EQ(form.FindBar1->Current(), 0);
    form.ToolButton13->Click();
    Settle();
    EXPECT_EQ(form.FindBar1->MatchCount(), 0);
    EXPECT_EQ(Count(), "0 / 0");
}

// The bar takes no room until it is opened: the first start's layout is the layout.
TEST_F(FindBarTest, ClosedBarTakesNoRoom) {
    EXPECT_FALSE(form.FindBar1->IsOpen());
    EXPECT_EQ(form.Info->Height(), 256);
    Find(u"x"_qs);
    QTest::qWait(20);
    EXPECT_LT(form.Info->Height(), 256);
    EXPECT_EQ(form.FindBar1->Top(), form.Info->Top() + form.Info->Height());
    EXPECT_EQ(form.Sb->Top(), form.FindBar1->Top() + form.FindBar1->Height());
    // Nor does it make the window wider: the view would lay out all its lines again.
    EXPECT_EQ(form.ClientWidth(), 477);
    EXPECT_EQ(form.Info->Width(), 477);
}

} // namespace
