// The one road through which sync-folder moves pass, one at a time.
//
// A move (at sign-in, when sync is turned on, or started by the user) runs
// for as long as its file operations, sends and waits take. Holding a mutex
// over all of that would hold it across sends to the host, which may deliver
// further messages meanwhile, and across the sleeps of a retried rename. The
// gate instead keeps one owner thread under a short-lived mutex: a second
// thread that wants to move waits until the owner has left, while the owner
// itself may pass again (a move nested in its own stop-move-restart
// sequence, or reached again through a message delivered during one of its
// sends). The mutex is never held while the owner works.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

class FolderMoveGate {
 public:
  // Holds the gate for its lifetime: waits, unbounded, until no other thread
  // holds it. Use it on the thread that made it.
  class Passage {
   public:
    explicit Passage(FolderMoveGate& gate) : gate(gate) { gate.enter(); }
    ~Passage() { gate.leave(); }
    Passage(const Passage&) = delete;
    Passage& operator=(const Passage&) = delete;

   private:
    FolderMoveGate& gate;
  };

  FolderMoveGate() = default;
  FolderMoveGate(const FolderMoveGate&) = delete;
  FolderMoveGate& operator=(const FolderMoveGate&) = delete;

  // Whether the calling thread holds the gate.
  bool heldByThisThread();

 private:
  void enter();
  void leave();

  std::mutex mutex;
  std::condition_variable released;
  std::thread::id owner;
  // How often the owner has entered without leaving; 0 when free.
  int depth = 0;
};
