// Test tooling: a host that records what the applet sends and answers from a
// script. Header-only; used by the tests of the applet framework and of the
// panel. Its state is process-wide because the host's callbacks are plain C
// functions without a context; every member is guarded, so the fake may be
// called from many threads.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "applet/message/MessageObject.h"
#include "tessaly/applet.h"

class FakeHost {
 public:
  struct LogLine {
    int32_t level;
    std::string module, component, text, tag, format, formatted;
  };
  // How the fake answers one message: the reply text (null for no reply) and
  // whether it is handed over as an allocation with a release function.
  struct Reply {
    std::string text;
    bool isNull = false;
    bool withRelease = true;
  };
  using Script = std::function<Reply(const MessageObject& message)>;

  static FakeHost& Get() {
    static FakeHost host;
    return host;
  }

  // Forgets everything and answers every message with "".
  void Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    sent_.clear();
    logs_.clear();
    script_ = nullptr;
    releases_ = 0;
    outstanding_ = 0;
  }
  void SetScript(Script script) {
    std::lock_guard<std::mutex> lock(mutex_);
    script_ = std::move(script);
  }
  std::vector<MessageObject> Sent() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sent_;
  }
  std::vector<LogLine> Logs() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return logs_;
  }
  // Replies released by the applet, and replies handed out but not released.
  int Releases() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return releases_;
  }
  int Outstanding() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return outstanding_;
  }

  // An initialisation record with both callbacks (or only the send one).
  static InitializationStructure Record(bool withLog = true) {
    InitializationStructure init{};
    init.sendMessage = &FakeHost::Send;
    init.logMessage = withLog ? &FakeHost::Log : nullptr;
    return init;
  }

  static const char* Send(const MessageStruct* record, TessalyReleaseFunction* releaseSlot) {
    FakeHost& host = Get();
    MessageObject message(*record);
    Script script;
    {
      std::lock_guard<std::mutex> lock(host.mutex_);
      host.sent_.push_back(message);
      script = host.script_;
    }
    Reply reply = script ? script(message) : Reply{};
    if (reply.isNull) {
      if (reply.withRelease) {
        *releaseSlot = &FakeHost::Release;  // must not be called for a null reply
      }
      return nullptr;
    }
    if (!reply.withRelease) {
      // Kept by the host until the thread's next message, like a constant.
      thread_local std::string kept;
      kept = reply.text;
      return kept.c_str();
    }
    char* copy = static_cast<char*>(std::malloc(reply.text.size() + 1));
    std::memcpy(copy, reply.text.c_str(), reply.text.size() + 1);
    {
      std::lock_guard<std::mutex> lock(host.mutex_);
      ++host.outstanding_;
    }
    *releaseSlot = &FakeHost::Release;
    return copy;
  }

  static bool Release(const void* text) {
    FakeHost& host = Get();
    {
      std::lock_guard<std::mutex> lock(host.mutex_);
      ++host.releases_;
      --host.outstanding_;
    }
    std::free(const_cast<void*>(text));
    return true;
  }

  static void Log(int32_t level, const char* module, const char* component, const char* text, const char* tag,
                  const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    FakeHost& host = Get();
    std::lock_guard<std::mutex> lock(host.mutex_);
    host.logs_.push_back({level, module, component, text, tag, format, buffer});
  }

 private:
  mutable std::mutex mutex_;
  std::vector<MessageObject> sent_;
  std::vector<LogLine> logs_;
  Script script_;
  int releases_ = 0;
  int outstanding_ = 0;
};
