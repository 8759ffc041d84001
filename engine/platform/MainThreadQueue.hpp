#pragma once
// MainThreadQueue: how work finished on another thread (an HTTP answer, a toast requested from
// a worker, a worker's log line) reaches the main thread. Post from any thread; the owner of the
// frame loop drains the queue once a frame, in posting order. A task that captures an engine
// object keeps a Ref and checks it, since the object may be gone by then.
#include <functional>

namespace ef {

class MainThreadQueue {
  public:
    static void Post(std::function<void()> task);
    // Runs every task posted so far (tasks they post run in the next drain). Main thread only.
    static int Drain();
    static int PendingCount();
    // Drops every pending task without running it (shutdown, test set-up).
    static void Clear();
};

}  // namespace ef
