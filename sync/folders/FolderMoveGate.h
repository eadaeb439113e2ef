// The one road through which the folder renames of sync-folder moves pass,
// one move at a time.
//
// A move (at sign-in, when sync is turned on, or started by the user) stops
// the engine's jobs, waits for the engine to let go of them, renames the
// folders, tells the engine and the container, and restarts the jobs. Only
// the decision of what still has to move and the renames themselves pass
// the gate: its owner leaves it before every send and wait, so a host that
// delivers another message (perhaps another move) before it answers a send
// never waits on a gate that the sender holds. The owner is kept under a
// short-lived mutex that is never held while the owner works; the owner may
// pass again (a move reached again on its own thread). Entering waits for
// another thread's owner at most for a bound, on platform::CurrentClock().
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/clock.h"

class FolderMoveGate {
 public:
  // The longest wait for another thread's move to leave the gate.
  static constexpr std::chrono::seconds kEnterWait{10};

  // Holds the gate for its lifetime when entered() says so: waits at most
  // `bound` until no other thread holds it. Use it on the thread that made
  // it.
  class Passage {
   public:
    explicit Passage(FolderMoveGate& gate, platform::Clock::duration bound = kEnterWait)
        : gate(gate), held(gate.enter(bound)) {}
    ~Passage() {
      if (held) gate.leave();
    }
    Passage(const Passage&) = delete;
    Passage& operator=(const Passage&) = delete;

    // False when another thread's move held the gate for the whole bound.
    bool entered() const { return held; }

   private:
    FolderMoveGate& gate;
    const bool held;
  };

  FolderMoveGate() = default;
  FolderMoveGate(const FolderMoveGate&) = delete;
  FolderMoveGate& operator=(const FolderMoveGate&) = delete;

  // Whether the calling thread holds the gate.
  bool heldByThisThread();

 private:
  bool enter(platform::Clock::duration bound);
  void leave();

  std::mutex mutex;
  std::condition_variable released;
  std::thread::id owner;
  // How often the owner has entered without leaving; 0 when free.
  int depth = 0;
};
