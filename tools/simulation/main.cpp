// tessaly_simulation: runs seeds of the seeded simulation of host and engine
// around the real applet and checks its invariants after each.
//
//   tessaly_simulation [--seed N | --seeds COUNT [--first N]] [--threads T]
//                      [--jobs J] [--trace] [--log LEVEL] [--replay FILE] [--twice]
//
// --seed N replays one seed (its whole trace with --trace); --seeds runs
// COUNT seeds from --first (default 1); --threads T runs the threaded mode
// with T host threads (default 0: the deterministic mode); --jobs runs that
// many seeds at once, each in a process of its own; --replay FILE also runs
// the seeds listed in FILE (one a line, '#' comments), which once failed;
// --log LEVEL puts the applet's log lines from LEVEL up into the trace;
// --stale-menu-clicks lets the user click pause or resume in the
// container's menu without the menu offering it (a menu shown before the
// state changed); --twice runs each seed twice and fails when the two traces differ;
// --no-invariants fails a seed only for a crash, a stuck thread or a
// sanitizer report (the threaded mode in CI, whose runs cannot be replayed).
// A failing seed prints the seed, the invariant and the tail of its trace.
// Exits 0 when every seed passed.
#include <fcntl.h>
#include <ftw.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Simulation.h"

namespace {

constexpr std::size_t kTailLines = 60;

struct Options {
  std::vector<uint64_t> seeds;
  int threads = 0;
  int jobs = 1;
  bool trace = false;
  bool twice = false;
  int logLevel = 1000;
  bool staleMenuClicks = false;
  bool invariants = true;
};

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

// A running seed: its process and the pipe its result comes through.
struct Child {
  uint64_t seed = 0;
  int run = 0;
  pid_t pid = -1;
  int fd = -1;
  std::string home;
  std::string output;
};

Child Start(uint64_t seed, int run, const Options& options) {
  Child child;
  child.seed = seed;
  child.run = run;
  // Memory-backed when there is such a folder: the store's syncs then cost
  // nothing.
  std::string pattern =
      access("/dev/shm", W_OK) == 0 ? "/dev/shm/tessaly-sim-XXXXXX" : "/tmp/tessaly-sim-XXXXXX";
  const char* home = mkdtemp(pattern.data());
  if (home == nullptr) {
    perror("mkdtemp");
    std::exit(2);
  }
  child.home = home;
  int fds[2];
  if (pipe(fds) != 0) {
    perror("pipe");
    std::exit(2);
  }
  child.pid = fork();
  if (child.pid == 0) {
    close(fds[0]);
    setenv("HOME", child.home.c_str(), 1);
    setenv("XDG_DATA_HOME", (child.home + "/.local/share").c_str(), 1);
    setenv("TESSALY_CONSOLE_USER", std::to_string(getuid()).c_str(), 1);
    setenv("TESSALY_OPENER", "/bin/true", 1);
    simulation::RunOptions runOptions;
    runOptions.seed = seed;
    runOptions.threads = options.threads;
    runOptions.home = child.home;
    runOptions.logLevel = options.logLevel;
    runOptions.staleMenuClicks = options.staleMenuClicks;
    runOptions.invariants = options.invariants;
    simulation::RunResult result = simulation::RunSeed(runOptions);
    std::string text = (result.passed ? "PASS\n" : "FAIL " + result.invariant + "\n") + result.trace;
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
      const ssize_t wrote = write(fds[1], data, left);
      if (wrote <= 0) break;
      data += wrote;
      left -= static_cast<std::size_t>(wrote);
    }
    _exit(result.passed ? 0 : 1);
  }
  close(fds[1]);
  child.fd = fds[0];
  return child;
}

// Reads the child's result, waits for it and removes its HOME. Returns the
// failure ("" when it passed).
std::string Finish(Child& child) {
  char buffer[65536];
  ssize_t got;
  while ((got = read(child.fd, buffer, sizeof buffer)) > 0)
    child.output.append(buffer, static_cast<std::size_t>(got));
  close(child.fd);
  int status = 0;
  waitpid(child.pid, &status, 0);
  nftw(child.home.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
  if (WIFSIGNALED(status)) return std::string("the run crashed with signal ") + strsignal(WTERMSIG(status));
  const std::size_t end = child.output.find('\n');
  const std::string head = child.output.substr(0, end);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && head == "PASS") return "";
  if (head.rfind("FAIL ", 0) == 0) return head.substr(5);
  return "the run ended with status " + std::to_string(WEXITSTATUS(status)) +
         " (a sanitizer report or an exit of its own)";
}

std::string TraceOf(const Child& child) {
  const std::size_t end = child.output.find('\n');
  return end == std::string::npos ? "" : child.output.substr(end + 1);
}

std::string Tail(const std::string& trace) {
  std::vector<std::string> lines;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string out;
  for (std::size_t i = lines.size() > kTailLines ? lines.size() - kTailLines : 0; i < lines.size(); ++i)
    out += "  " + lines[i] + "\n";
  return out;
}

bool ReadSeeds(const std::string& path, std::vector<uint64_t>& seeds) {
  std::ifstream in(path);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) {
    const std::size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    uint64_t seed;
    if (words >> seed) seeds.push_back(seed);
  }
  return true;
}

int Usage() {
  std::cerr << "usage: tessaly_simulation [--seed N | --seeds COUNT [--first N]] [--threads T] [--jobs J]"
               " [--trace] [--log LEVEL] [--skip FILE] [--replay FILE] [--twice] [--stale-menu-clicks] "
               "[--no-invariants]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  uint64_t count = 0;
  uint64_t first = 1;
  std::vector<uint64_t> skipped;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--seed") {
      options.seeds.push_back(std::strtoull(value().c_str(), nullptr, 10));
    } else if (arg == "--seeds") {
      count = std::strtoull(value().c_str(), nullptr, 10);
    } else if (arg == "--first") {
      first = std::strtoull(value().c_str(), nullptr, 10);
    } else if (arg == "--threads") {
      options.threads = std::atoi(value().c_str());
    } else if (arg == "--jobs") {
      options.jobs = std::max(1, std::atoi(value().c_str()));
    } else if (arg == "--trace") {
      options.trace = true;
    } else if (arg == "--log") {
      options.logLevel = std::atoi(value().c_str());
    } else if (arg == "--stale-menu-clicks") {
      options.staleMenuClicks = true;
    } else if (arg == "--no-invariants") {
      options.invariants = false;
    } else if (arg == "--twice") {
      options.twice = true;
    } else if (arg == "--skip") {
      const std::string path = value();
      if (!ReadSeeds(path, skipped)) {
        std::cerr << "cannot read " << path << "\n";
        return 2;
      }
    } else if (arg == "--replay") {
      const std::string path = value();
      if (!ReadSeeds(path, options.seeds)) {
        std::cerr << "cannot read " << path << "\n";
        return 2;
      }
    } else {
      return Usage();
    }
  }
  std::size_t skippedCount = 0;
  for (uint64_t k = 0; k < count; ++k) {
    if (std::find(skipped.begin(), skipped.end(), first + k) != skipped.end()) {
      ++skippedCount;
      continue;
    }
    options.seeds.push_back(first + k);
  }
  if (options.seeds.empty()) return Usage();

  const auto start = std::chrono::steady_clock::now();
  const int runsPerSeed = options.twice ? 2 : 1;
  std::vector<std::pair<uint64_t, int>> work;
  for (uint64_t seed : options.seeds)
    for (int run = 0; run < runsPerSeed; ++run) work.emplace_back(seed, run);
  std::vector<Child> running;
  std::map<uint64_t, std::string> firstTrace;
  std::size_t next = 0;
  int failed = 0;
  const std::string mode =
      options.threads == 0 ? "deterministic" : "threaded(" + std::to_string(options.threads) + ")";
  while (next < work.size() || !running.empty()) {
    while (next < work.size() && static_cast<int>(running.size()) < options.jobs) {
      running.push_back(Start(work[next].first, work[next].second, options));
      ++next;
    }
    Child child = std::move(running.front());
    running.erase(running.begin());
    std::string failure = Finish(child);
    const std::string trace = TraceOf(child);
    if (failure.empty() && options.twice && options.threads == 0) {
      auto seen = firstTrace.find(child.seed);
      if (seen == firstTrace.end()) {
        firstTrace.emplace(child.seed, trace);
      } else {
        if (seen->second != trace) failure = "the same seed gave two different traces";
        firstTrace.erase(seen);
      }
    }
    if (options.trace) std::cout << trace;
    if (!failure.empty()) {
      ++failed;
      std::cout << "FAIL seed " << child.seed << " (" << mode << "): " << failure << "\n"
                << "  replay: tessaly_simulation --seed " << child.seed
                << (options.threads ? " --threads " + std::to_string(options.threads) : "") << " --trace\n"
                << Tail(trace);
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "tessaly_simulation: " << options.seeds.size() << " seeds (" << mode << "), " << failed
            << " failed, " << seconds << " s, " << (seconds > 0 ? options.seeds.size() / seconds : 0.0)
            << " seeds/s";
  if (skippedCount > 0) std::cout << ", " << skippedCount << " known-fault seeds left out of the range";
  std::cout << "\n";
  return failed == 0 ? 0 : 1;
}
