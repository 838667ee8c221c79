#pragma once
// Work that would hold the window too long, done on a thread of its own. A job runs there on what
// it was given, touching nothing of the window's, and hands what it makes to the user-interface
// thread: each hand-over runs there in order, as many in a turn of the event loop as fit in
// TurnTime, so that the window goes on answering between them. One job at a time: a new one
// abandons the one under way, which is told to stop (Stopping) and whose hand-overs no longer
// run. An exception that leaves a job or a hand-over goes to the error box.

#include "Control.h"

#include <chrono>
#include <functional>
#include <memory>

class TWorker : public TComponent {
    class TEngine; // the thread, and the hand-overs' way into the event loop

  public:
    // What a job may do besides its work.
    class TJob {
      public:
        // True once the job has been abandoned: it may as well stop.
        bool Stopping() const;
        // Runs `then` on the user-interface thread, after what was handed over before it.
        void Hand(std::function<void()> then);

      private:
        friend class TWorker;
        TJob(TEngine& engine, unsigned long long generation)
            : engine_(engine), generation_(generation) {}
        TEngine& engine_;
        unsigned long long generation_;
    };

    // How long the hand-overs may hold the event loop in one turn, the repaint of what they added
    // included where it can be foreseen; one that takes longer is let finish.
    static constexpr std::chrono::milliseconds TurnTime{25};

    TWorker();
    // Abandons the job under way and waits for it to stop.
    ~TWorker() override;

    void Start(std::function<void(TJob&)> job);
    // Abandons the job under way, if any: nothing it hands over runs any more.
    void Cancel();
    // From Start until the job has ended and all it handed over has run, or it was abandoned.
    bool Busy() const;

    // Hands the memory the program holds free back to the system, for a job about to need much:
    // what earlier work left free (in the C library's pools, where it stays) need not add to the
    // job's peak.
    static void ReturnFreeMemory();

  private:
    std::unique_ptr<TEngine> engine_;
};
