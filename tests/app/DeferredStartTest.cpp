// What start-up leaves until the main window has been painted: the About window is made right
// after that first paint, without anyone asking for it, and is there, hidden, before the user can
// reach the About command; the query history is read then too, and is there for the first key in
// the query box and the first query remembered, whenever they come.

#include "Application.h"
#include "FileUtils.h"
#include "Startup.h"
#include "TempDir.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// Notes whether the About window had been made when the main window was first painted.
class MainWindowPaint : public QObject {
  public:
    bool painted = false;
    bool aboutMadeBefore = false;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted && KelvaneForm &&
            watched == KelvaneForm->Widget()) {
            painted = true;
            aboutMadeBefore = AboutForm.Made();
        }
        return false;
    }
};

TEST(DeferredStart, TheAboutWindowIsMadeOnceTheMainWindowHasBeenPainted) {
    MainWindowPaint paint;
    qApp->installEventFilter(&paint);
    bool madeAfter = false, hidden = false;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (AboutForm.Made()) {
            madeAfter = true;
            hidden = !AboutForm->Widget()->isVisible();
        }
        if ((madeAfter || waited.elapsed() > 20000) && KelvaneForm) KelvaneForm->Close();
    });
    poll.start(10);
    EXPECT_EQ(RunKelvane(*Application), 0);
    qApp->removeEventFilter(&paint);
    EXPECT_TRUE(paint.painted);
    EXPECT_FALSE(paint.aboutMadeBefore);
    EXPECT_TRUE(madeAfter);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(AboutForm); // gone with the program's windows
}

TEST(DeferredStart, ReachingForTheAboutWindowBeforeThePaintMakesIt) {
    bool made = false, hidden = false;
    // The loop's first turn may come before the first paint: reaching for the window makes it.
    QTimer::singleShot(0, [&] {
        made = AboutForm && AboutForm->Widget() != nullptr && AboutForm.Made();
        hidden = made && !AboutForm->Widget()->isVisible();
        if (KelvaneForm) KelvaneForm->Close();
    });
    EXPECT_EQ(RunKelvane(*Application), 0);
    EXPECT_TRUE(made);
    EXPECT_TRUE(hidden);
}

// The history file beside the test program, where start-up looks for it (beside the list file).
class HistoryAtStart : public testing::Test {
  protected:
    void SetUp() override {
        path = ExtractFilePath(Application->ExeName()) + "Kelvane.HST";
        WriteBytes(path, "Kelvane.HST 1\r\nnewer.example\r\nolder.example\r\n");
    }
    void TearDown() override { std::filesystem::remove(path); }

    // Up in the query box, as the keyboard sends it; returns what the box then shows.
    static std::string PressUp() {
        QWidget* box = KelvaneForm->InputData->Widget();
        QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &up);
        return KelvaneForm->InputData->TextUtf8();
    }

    std::string path;
};

TEST_F(HistoryAtStart, TheFirstKeyAfterThePaintWalksTheHistory) {
    MainWindowPaint paint;
    qApp->installEventFilter(&paint);
    std::string shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!paint.painted || !KelvaneForm) return;
        poll.stop();
        shown = PressUp();
        KelvaneForm->Close();
    });
    poll.start(0);
    EXPECT_EQ(RunKelvane(*Application), 0);
    qApp->removeEventFilter(&paint);
    EXPECT_EQ(shown, "newer.example");
}

// The loop's first turn may come before the first paint: the history is read for the key then.
TEST_F(HistoryAtStart, AKeyBeforeThePaintWalksTheHistory) {
    std::string shown;
    QTimer::singleShot(0, [&] {
        if (!KelvaneForm) return;
        shown = PressUp();
        KelvaneForm->Close();
    });
    EXPECT_EQ(RunKelvane(*Application), 0);
    EXPECT_EQ(shown, "newer.example");
}

// A query remembered before the history was read joins the entries of the file, never replaces
// them.
TEST_F(HistoryAtStart, AQueryRememberedBeforeThePaintKeepsTheFilesEntries) {
    QTimer::singleShot(0, [&] {
        if (!KelvaneForm) return;
        KelvaneForm->RememberQuery("new.example");
        KelvaneForm->Close();
    });
    EXPECT_EQ(RunKelvane(*Application), 0);
    EXPECT_EQ(ReadBytes(path),
              "Kelvane.HST 1\r\nnew.example\r\nnewer.example\r\nolder.example\r\n");
}

} // namespace
