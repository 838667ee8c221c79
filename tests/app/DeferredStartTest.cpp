// What start-up leaves until the main window has been painted: the About window is made right
// after that first paint, without anyone asking for it, and is there, hidden, before the user can
// reach the About command.

#include "Application.h"
#include "Startup.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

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

} // namespace
