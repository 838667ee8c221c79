// The worker: jobs on a thread of their own, their hand-overs on the user-interface thread in
// order and in turns of the event loop, and jobs abandoned by the next one.

#include "Worker.h"

#include "Application.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs the event loop until `done` holds; false if it does not within ten seconds.
template <class F> bool WaitFor(F done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 10'000)
        QTest::qWait(5);
    return done();
}

TEST(Worker, HandOversRunOnTheWindowsThreadInOrder) {
    TWorker worker;
    const std::thread::id window = std::this_thread::get_id();
    std::vector<int> ran;
    std::atomic<bool> jobOnItsOwnThread = false;
    worker.Start([&](TWorker::TJob& job) {
        jobOnItsOwnThread = std::this_thread::get_id() != window;
        for (int k = 0; k < 100; ++k)
            job.Hand([&ran, k, window] {
                EXPECT_EQ(std::this_thread::get_id(), window);
                ran.push_back(k);
            });
    });
    EXPECT_TRUE(worker.Busy());
    ASSERT_TRUE(WaitFor([&] { return !worker.Busy(); }));
    EXPECT_TRUE(jobOnItsOwnThread);
    ASSERT_EQ(ran.size(), 100u);
    for (int k = 0; k < 100; ++k)
        EXPECT_EQ(ran[static_cast<std::size_t>(k)], k);
}

// Hand-overs that each take longer than a turn's time, or more than half of it, leave the event
// loop a turn between them: what was posted meanwhile runs before the next one. A hand-over is
// not begun when one as long as the one before would end past the turn's time.
TEST(Worker, LongHandOversLeaveTheEventLoopATurnBetweenThem) {
    for (const auto each :
         {TWorker::TurnTime + std::chrono::milliseconds(1), TWorker::TurnTime * 3 / 5}) {
        SCOPED_TRACE(each.count());
        TWorker worker;
        std::vector<std::string> ran;
        QObject context;
        const auto busy = [each] {
            QElapsedTimer spent;
            spent.start();
            while (spent.elapsed() <= each.count())
                ;
        };
        worker.Start([&](TWorker::TJob& job) {
            for (int k = 0; k < 3; ++k)
                job.Hand([&, k] {
                    ran.push_back("hand-over " + std::to_string(k));
                    QMetaObject::invokeMethod(
                        &context, [&, k] { ran.push_back("posted " + std::to_string(k)); },
                        Qt::QueuedConnection);
                    busy();
                });
        });
        ASSERT_TRUE(WaitFor([&] { return ran.size() == 6; }));
        EXPECT_EQ(ran, (std::vector<std::string>{"hand-over 0", "posted 0", "hand-over 1",
                                                 "posted 1", "hand-over 2", "posted 2"}));
    }
}

// The event loop's timers run between turns too: a timer that falls due while a turn takes its
// time runs before the next turn, however many hand-overs wait (posted events alone would keep it
// waiting, and a window that streams a large answer would skip its timers).
TEST(Worker, ATimerDueDuringATurnRunsBeforeTheNextTurn) {
    TWorker worker;
    std::vector<std::string> ran;
    QObject context;
    worker.Start([&](TWorker::TJob& job) {
        job.Hand([&] {
            ran.push_back("hand-over 0");
            QTimer::singleShot(1, Qt::PreciseTimer, &context, [&] { ran.push_back("timer"); });
            QElapsedTimer spent;
            spent.start();
            while (spent.elapsed() <= TWorker::TurnTime.count() + 2)
                ;
        });
        for (int k = 1; k < 50; ++k)
            job.Hand([&, k] {
                if (k == 1) ran.push_back("hand-over 1");
            });
    });
    ASSERT_TRUE(WaitFor([&] { return !worker.Busy() && ran.size() == 3; }));
    EXPECT_EQ(ran, (std::vector<std::string>{"hand-over 0", "timer", "hand-over 1"}));
}

// A job abandoned by the next one, or by Cancel, is told to stop, and nothing it hands over runs
// any more, what it had handed over before included.
TEST(Worker, TheNextJobAndCancelAbandonTheJobUnderWay) {
    TWorker worker;
    std::vector<std::string> ran;
    std::atomic<bool> handed = false;
    std::atomic<bool> stopped = false;
    worker.Start([&](TWorker::TJob& job) {
        job.Hand([&] { ran.push_back("first, early"); });
        handed = true;
        while (!job.Stopping())
            std::this_thread::yield();
        stopped = true;
        job.Hand([&] { ran.push_back("first, late"); });
    });
    while (!handed)
        std::this_thread::yield(); // the early hand-over waits: the event loop has had no turn
    worker.Start([&](TWorker::TJob& job) { job.Hand([&] { ran.push_back("second"); }); });
    ASSERT_TRUE(WaitFor([&] { return !worker.Busy(); }));
    EXPECT_TRUE(stopped);
    EXPECT_EQ(ran, std::vector<std::string>{"second"});

    ran.clear();
    handed = false;
    worker.Start([&](TWorker::TJob& job) {
        job.Hand([&] { ran.push_back("cancelled"); });
        handed = true;
        while (!job.Stopping())
            std::this_thread::yield();
    });
    while (!handed)
        std::this_thread::yield();
    worker.Cancel();
    EXPECT_FALSE(worker.Busy());
    QTest::qWait(50); // a turn the event loop would have run the hand-over in
    EXPECT_TRUE(ran.empty());
}

// The worker's end waits for the job under way, which is told to stop; nothing it hands over
// runs.
TEST(Worker, TheEndWaitsForTheJobUnderWay) {
    std::atomic<bool> started = false;
    std::atomic<bool> stopped = false;
    bool ran = false;
    {
        TWorker worker;
        worker.Start([&](TWorker::TJob& job) {
            started = true;
            while (!job.Stopping())
                std::this_thread::yield();
            job.Hand([&] { ran = true; });
            stopped = true;
        });
        while (!started)
            std::this_thread::yield();
    }
    EXPECT_TRUE(stopped);
    QTest::qWait(50);
    EXPECT_FALSE(ran);
}

// What a job throws, or a hand-over, goes to the error box, and the worker goes on.
TEST(Worker, FailuresGoToTheErrorBox) {
    std::vector<std::string> boxes;
    Application->ErrorBoxHook = [&](const std::string& text, const std::string&) {
        boxes.push_back(text);
    };
    TWorker worker;
    worker.Start([](TWorker::TJob& job) {
        job.Hand([] { throw std::runtime_error("in a hand-over"); });
        throw std::runtime_error("in the job");
    });
    ASSERT_TRUE(WaitFor([&] { return boxes.size() == 2; }));
    bool ranAfter = false;
    worker.Start([&](TWorker::TJob& job) { job.Hand([&] { ranAfter = true; }); });
    EXPECT_TRUE(WaitFor([&] { return ranAfter; }));
    Application->ErrorBoxHook = nullptr;
    EXPECT_NE(boxes[0].find("in a hand-over"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[1].find("in the job"), std::string::npos) << boxes[1];
}

} // namespace
