// The process table, open descriptors and signals, through /proc and kill(2).
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "platform/fs/fs_internal.h"
#include "platform/platform.h"

namespace platform {
namespace {

// The numeric entries of `folder` (process ids under /proc, descriptor
// numbers under /proc/<pid>/fd). False when the folder cannot be read.
bool NumericEntries(const std::string& folder, std::vector<int32_t>& out) {
  out.clear();
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return false;
  while (dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (name[0] < '0' || name[0] > '9') continue;
    char* end = nullptr;
    long value = std::strtol(name, &end, 10);
    if (*end != '\0' || value < 0 || value > 0x7FFFFFFFL) continue;
    out.push_back(static_cast<int32_t>(value));
  }
  closedir(dir);
  return true;
}

// The effective user id from the "Uid:" line of /proc/<pid>/status (real,
// effective, saved, file-system).
bool EffectiveUserOf(const std::string& status, uint32_t& out) {
  std::istringstream lines(status);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.compare(0, 4, "Uid:") != 0) continue;
    std::istringstream fields(line.substr(4));
    unsigned long real = 0, effective = 0;
    if (!(fields >> real >> effective)) return false;
    out = static_cast<uint32_t>(effective);
    return true;
  }
  return false;
}

}  // namespace

bool ReadProcessTable(std::vector<ProcessEntry>& out) {
  out.clear();
  std::vector<int32_t> pids;
  if (!NumericEntries("/proc", pids)) return false;
  for (int32_t pid : pids) {
    const std::string base = "/proc/" + std::to_string(pid);
    std::string status, comm;
    ProcessEntry entry;
    entry.pid = pid;
    // A process that ended meanwhile has no files left to read.
    if (!fs_internal::ReadSmallFile(base + "/status", status) ||
        !EffectiveUserOf(status, entry.effectiveUserId))
      continue;
    if (!fs_internal::ReadSmallFile(base + "/comm", comm)) continue;
    if (!comm.empty() && comm.back() == '\n') comm.pop_back();
    entry.commandName = comm.substr(0, kCommandNameLimit);
    out.push_back(std::move(entry));
  }
  return true;
}

bool ProcessExecutablePath(int32_t pid, std::string& out) {
  out.clear();
  if (pid <= 0) return false;
  const std::string link = "/proc/" + std::to_string(pid) + "/exe";
  std::vector<char> buffer(4096);
  for (;;) {
    ssize_t got = readlink(link.c_str(), buffer.data(), buffer.size());
    if (got < 0) return false;
    if (static_cast<std::size_t>(got) < buffer.size()) {
      out.assign(buffer.data(), static_cast<std::size_t>(got));
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  // The kernel marks an executable removed since the start; the path it
  // was started from is still the one to report.
  static const std::string kDeleted = " (deleted)";
  struct stat st {};
  if (out.size() > kDeleted.size() &&
      out.compare(out.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0 &&
      lstat(out.c_str(), &st) != 0) {
    out.erase(out.size() - kDeleted.size());
  }
  return !out.empty();
}

bool ProcessesWithFileOpen(const std::string& path, std::vector<int32_t>& pids) {
  pids.clear();
  struct stat target {};
  if (path.empty() || stat(path.c_str(), &target) != 0) return false;
  std::vector<int32_t> all, descriptors;
  if (!NumericEntries("/proc", all)) return false;
  for (int32_t pid : all) {
    const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    // Processes of other users are unreadable without privileges.
    if (!NumericEntries(folder, descriptors)) continue;
    for (int32_t fd : descriptors) {
      struct stat st {};
      if (stat((folder + "/" + std::to_string(fd)).c_str(), &st) != 0) continue;
      if (st.st_dev == target.st_dev && st.st_ino == target.st_ino) {
        pids.push_back(pid);
        break;
      }
    }
  }
  return true;
}

bool SendSignal(int32_t pid, int signal, int& error) {
  error = 0;
  // 0 and negative ids would address process groups.
  if (pid <= 0) {
    error = ESRCH;
    return false;
  }
  if (kill(static_cast<pid_t>(pid), signal) == 0) return true;
  error = errno;
  return false;
}

}  // namespace platform
