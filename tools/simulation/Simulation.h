// One run of the simulation: the real applet (its entry functions, linked
// in), a simulated host over simhost's peers, a simulated engine that keeps
// the jobs it holds, and a simulated user, all driven by one seed through
// the Scheduler. After quiescence the run checks the applet's invariants.
#pragma once

#include <cstdint>
#include <string>

namespace simulation {

struct RunOptions {
  uint64_t seed = 1;
  int threads = 0;               // 0: deterministic mode; else threaded with this many host threads
  std::string home;              // a fresh, empty folder for HOME and the store
  bool staleMenuClicks = false;  // click menu items without asking the menu first
  int logLevel = 1000;           // the applet's log lines at or above this level go into the trace
  // false: only crashes, stuck threads and sanitizer reports fail a run (the
  // threaded mode's use in CI: its interleavings are not replayable, so an
  // invariant it breaks cannot be kept in the list of known faults)
  bool invariants = true;
};

struct RunResult {
  bool passed = true;
  std::string invariant;  // the first invariant that failed, with its detail
  std::string trace;      // the whole trace (deterministic mode: the same for the same seed)
};

// Runs one seed in this process. The applet is a process-wide singleton, so
// each run needs a process of its own (main forks one per seed).
RunResult RunSeed(const RunOptions& options);

}  // namespace simulation
