/*
 * Tests of the server box and its list file through the main window, using the real "Kelvane.LST"
 * beside the test program. SetUp removes that file and catches every error box in `boxes`, so each
 * test can expect the exact messages shown, or none; TearDown drops the hook and removes the file
 * again. A test either makes a TKelvaneForm directly or runs the whole program with RunKelvane,
 * and a LockHolder on the path makes opening or saving the file fail.
 */
#include "Startup.h"

#include "Application.h"
#include "FileUtils.h"
#include "OtherProcess.h"
#include "SjisText.h"
#include "TempDir.h"
#include "Unit1.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// These tests use the list file beside the test program, as the program itself does; CTest runs
// them one at a time.
class ListFileTest : public testing::Test {
  protected:
    void SetUp() override {
        path = ExtractFilePath(Application->ExeName()) + "Kelvane.LST";
        std::filesystem::remove(path);
        // Only the box's text is kept; the second argument is ignored. The boxes stay in the order
        // they were shown.
        Application->ErrorBoxHook = [this](const std::string& text, const std::string&) {
            boxes.push_back(text);
        };
    }
    void TearDown() override {
        // The hook captures `this`, so it is cleared before the fixture goes.
        Application->ErrorBoxHook = nullptr;
        std::filesystem::remove(path);
    }
    static std::vector<std::string> Entries(const TKelvaneForm& form) {
        std::vector<std::string> out;
        for (int i = 0; i < form.ServerList->Items->Count(); ++i)
            out.push_back(form.ServerList->Items->Get(i));
        return out;
    }

    std::string path;
    std::vector<std::string> boxes;
};

TEST_F(ListFileTest, LockedListFileEndsTheStartWithoutAWindow) {
    WriteBytes(path, "a\r\n");
    LockHolder other(path, false);
    ASSERT_TRUE(other.Locked());
    bool loopRan = false;
    // Fires only if the event loop runs; closing the main window then keeps a wrong start from
    // hanging the test.
    QTimer::singleShot(2000, [&] {
        loopRan = true;
        if (Application->MainForm()) Application->MainForm()->Close();
    });
    EXPECT_EQ(RunKelvane(*Application), 0);
    // The locked file ends RunKelvane before the loop's first two seconds have passed.
    EXPECT_FALSE(loopRan);
    EXPECT_EQ(boxes, std::vector<std::string>{SjisText("ファイル " + path + " は開けません.")});
    EXPECT_EQ(ReadBytes(path), "a\r\n");
}

TEST_F(ListFileTest, NoListFileOffersTheUsualEntriesAndWritesNothing) {
    TKelvaneForm form;
    EXPECT_EQ(Entries(form), (std::vector<std::string>{"auto", "rdap", "whois.jprs.jp",
                                                       "whois.nic.ad.jp", "whois.iana.org"}));
    // The box's text is "whois.jprs.jp", not the first entry offered.
    EXPECT_EQ(form.ServerList->Text(), "whois.jprs.jp");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ListFileTest, ButtonsRewriteTheListAndARestartShowsIt) {
    WriteBytes(path, "a\r\nB\r\n");
    {
        // Scoped so this form is destroyed before the restarted one reads the file.
        TKelvaneForm form;
        EXPECT_EQ(Entries(form), (std::vector<std::string>{"a", "B"}));
        EXPECT_EQ(form.ServerList->Text(), "whois.jprs.jp"); // loading leaves the text

        form.ServerList->SetText("c");
        form.ToolButton1->Click();
        EXPECT_EQ(ReadBytes(path), "a\r\nB\r\nc\r\n");
        // "b" deletes "B": entries are compared without regard to letter case.
        form.ServerList->SetText("b");
        form.ToolButton2->Click();
        EXPECT_EQ(ReadBytes(path), "a\r\nc\r\n");
        EXPECT_EQ(form.ServerList->Text(), "b"); // neither command changes the text
    }
    TKelvaneForm restarted;
    EXPECT_EQ(Entries(restarted), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ListFileTest, FullServerBoxRefusesTheEntryAndWritesNothing) {
    WriteBytes(path, "a\r\n");
    TKelvaneForm form;
    // A box that holds one entry has no room for a second, so the add is refused before anything
    // is saved.
    static_cast<QComboBox*>(form.ServerList->Widget())->setMaxCount(1);
    form.ServerList->SetText("b");
    form.ToolButton1->Click();
    EXPECT_EQ(boxes, std::vector<std::string>{SjisText("行を挿入できません.")});
    EXPECT_EQ(Entries(form), std::vector<std::string>{"a"});
    EXPECT_EQ(ReadBytes(path), "a\r\n");
}

TEST_F(ListFileTest, FolderWhereTheListFileShouldBeIsNoList) {
    // A folder at the list's path counts as no list file, with no error box.
    std::filesystem::create_directory(path);
    TKelvaneForm form;
    EXPECT_EQ(Entries(form).size(), 5u); // the entries offered without a list
    EXPECT_TRUE(boxes.empty());
    std::filesystem::remove(path);
}

TEST_F(ListFileTest, FailedSaveShowsTheErrorBoxAndKeepsTheFile) {
    WriteBytes(path, "a\r\n");
    TKelvaneForm form;
    // Locked after the form has loaded, so only the save fails: the entry stays on screen while
    // the file keeps its old bytes.
    LockHolder other(path, true);
    ASSERT_TRUE(other.Locked());
    form.ServerList->SetText("b");
    form.ToolButton1->Click();
    EXPECT_EQ(boxes, std::vector<std::string>{SjisText("ファイル " + path + " を作成できません.")});
    EXPECT_EQ(Entries(form), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ReadBytes(path), "a\r\n");
}

// Two names pasted into the server box and added make one entry: the text before the line break.
TEST_F(ListFileTest, PastedLineBreakAddsOneEntry) {
    WriteBytes(path, "a\r\n");
    TKelvaneForm form;
    QLineEdit* box = static_cast<QComboBox*>(form.ServerList->Widget())->lineEdit();
    box->clear();
    QGuiApplication::clipboard()->setText("whois.example\r\nwhois.second");
    // "\x16" is the character that Ctrl-V types.
    QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16");
    QCoreApplication::sendEvent(box, &ctrlV);
    form.ToolButton1->Click();
    EXPECT_EQ(Entries(form), (std::vector<std::string>{"a", "whois.example"}));
    EXPECT_EQ(ReadBytes(path), "a\r\nwhois.example\r\n");
}

// A list file with a zero byte keeps every entry after an add; the box shows the zero byte as
// "␀", and picking that entry gives its bytes back.
TEST_F(ListFileTest, ZeroByteKeepsEveryEntry) {
    using namespace std::string_literals;
    // The `s` literal keeps the zero byte, which a plain string literal would end at.
    WriteBytes(path, "a\r\nb\0junk\r\nc\r\n"s);
    TKelvaneForm form;
    EXPECT_EQ(Entries(form), (std::vector<std::string>{"a", "b\0junk"s, "c"}));
    auto* combo = static_cast<QComboBox*>(form.ServerList->Widget());
    EXPECT_EQ(combo->itemText(1).toStdU16String(), u"b\u2400junk");
    form.ServerList->SetText("d");
    form.ToolButton1->Click();
    EXPECT_EQ(ReadBytes(path), "a\r\nb\0junk\r\nc\r\nd\r\n"s);
    combo->setCurrentIndex(1);
    // Picking the entry gives back its bytes, zero byte included, and not the "␀" shown.
    EXPECT_EQ(form.ServerList->Text(), "b\0junk"s);
    EXPECT_TRUE(boxes.empty());
}

} // namespace
