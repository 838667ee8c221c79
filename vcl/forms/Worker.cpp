#include "Worker.h"

#include "Application.h"

#include <QObject>
#include <QTimer>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <malloc.h>
#include <mutex>
#include <optional>
#include <thread>

// One thread, made with the first job, runs the jobs one after the other. Every job has a
// generation; starting or abandoning one begins the next generation, and what an older one hands
// over is dropped. The hand-overs wait in a queue, and a turn of the event loop, asked for when
// the queue fills (and, while hand-overs remain after a turn, by a timer), runs them.
class TWorker::TEngine {
  public:
    ~TEngine() {
        {
            const std::lock_guard lock(mutex_);
            quit_ = true;
            Abandon();
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

    void Start(std::function<void(TJob&)> job) {
        {
            const std::lock_guard lock(mutex_);
            Abandon();
            next_ = std::move(job);
            if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
        }
        wake_.notify_one();
    }

    void Cancel() {
        const std::lock_guard lock(mutex_);
        Abandon();
    }

    bool Busy() const {
        const std::lock_guard lock(mutex_);
        return next_ || running_ == generation_ || !handed_.empty();
    }

    bool Stopping(unsigned long long generation) const {
        const std::lock_guard lock(mutex_);
        return generation != generation_ || quit_;
    }

    void Hand(unsigned long long generation, std::function<void()> then) {
        const std::lock_guard lock(mutex_);
        if (generation != generation_ || quit_) return;
        handed_.push_back(std::move(then));
        if (!turnAsked_) AskTurn();
    }

  private:
    // Under the lock.
    void Abandon() {
        ++generation_;
        next_ = nullptr;
        handed_.clear();
    }

    // Under the lock. Posted from any thread; it runs on the user-interface thread, where the
    // context lives.
    void AskTurn() {
        turnAsked_ = true;
        QMetaObject::invokeMethod(
            &context_, [this] { Turn(); }, Qt::QueuedConnection);
    }

    void Loop() {
        for (;;) {
            std::function<void(TJob&)> work;
            unsigned long long generation = 0;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return quit_ || next_; });
                if (quit_) return;
                work = std::move(next_);
                next_ = nullptr;
                generation = running_ = generation_;
            }
            TJob job(*this, generation);
            try {
                work(job);
            } catch (...) {
                job.Hand([failure = std::current_exception()] { std::rethrow_exception(failure); });
            }
            const std::lock_guard lock(mutex_);
            running_ = 0;
        }
    }

    // On the user-interface thread: the hand-overs waiting, for TurnTime at most, the rest in the
    // next turn. That turn is asked for by a timer, not a posted event: the event loop puts its
    // timers after the posted events, so turns that posted the next held the window's timers back
    // for several turns (50 ms and more between two ticks of a 10 ms timer while a 16 MB line's
    // parts went in). A timer that fell due meanwhile runs first.
    // A turn and the event loop's work after it (repainting what the turn added) take TurnTime
    // together where they can: a turn after another takes what the event loop's work in between
    // left of it. A hand-over is not begun when one as long as the longest of the turn so far would
    // end past the turn's time, so that hand-overs of several milliseconds each (the parts of a
    // very long line) do not overrun it by one of them. The first of a turn always runs.
    void Turn() {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        Clock::duration time = TurnTime;
        if (lastTurnEnd_)
            time =
                std::clamp<Clock::duration>(TurnTime - (start - *lastTurnEnd_), MinTurnTime, time);
        const auto until = start + time;
        Clock::duration longest{};
        for (;;) {
            std::function<void()> then;
            {
                const std::lock_guard lock(mutex_);
                if (handed_.empty()) {
                    turnAsked_ = false;
                    lastTurnEnd_.reset();
                    return;
                }
                if (Clock::now() + longest >= until) {
                    QTimer::singleShot(1, Qt::PreciseTimer, &context_, [this] { Turn(); });
                    lastTurnEnd_ = Clock::now();
                    return;
                }
                then = std::move(handed_.front());
                handed_.pop_front();
            }
            const auto began = Clock::now();
            RunEventHandler(then);
            longest = std::max(longest, Clock::now() - began);
        }
    }

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    bool quit_ = false;
    unsigned long long generation_ = 1; // the job started last; any older one is abandoned
    unsigned long long running_ = 0;    // the generation of the job the thread runs, if any
    std::function<void(TJob&)> next_;   // a job waiting for the thread
    std::deque<std::function<void()>> handed_;
    bool turnAsked_ = false;
    // When the last turn ended with hand-overs still waiting; on the user-interface thread.
    std::optional<std::chrono::steady_clock::time_point> lastTurnEnd_;
    static constexpr std::chrono::milliseconds MinTurnTime{4};
    QObject context_;
};

bool TWorker::TJob::Stopping() const {
    return engine_.Stopping(generation_);
}

void TWorker::TJob::Hand(std::function<void()> then) {
    engine_.Hand(generation_, std::move(then));
}

TWorker::TWorker() : engine_(std::make_unique<TEngine>()) {}

TWorker::~TWorker() = default;

void TWorker::Start(std::function<void(TJob&)> job) {
    engine_->Start(std::move(job));
}

void TWorker::Cancel() {
    engine_->Cancel();
}

bool TWorker::Busy() const {
    return engine_->Busy();
}

void TWorker::ReturnFreeMemory() {
    malloc_trim(0);
}
