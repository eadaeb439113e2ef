// The applet's entry functions, and the bundle they are loaded from.
#pragma once

#include <string>

#include "tessaly/applet.h"

namespace simhost {

// The three exported entry functions of an applet.
struct AppletEntries {
  int32_t (*initialize)(const char* arguments, const InitializationStructure* init) = nullptr;
  const char* (*processMessage)(const MessageStruct* message, TessalyReleaseFunction* releaseSlot) = nullptr;
  int32_t (*finalize)(const char* text) = nullptr;
};

// A bundle opened with dlopen; closed (and so unloaded, destroying the
// applet) when the object goes.
class Bundle {
 public:
  Bundle() = default;
  ~Bundle();
  Bundle(const Bundle&) = delete;
  Bundle& operator=(const Bundle&) = delete;

  // Opens the bundle at `path` and finds its three entry functions. Returns
  // false with a reason in `error` when it cannot be opened or lacks one.
  bool open(const std::string& path, std::string& error);

  const AppletEntries& entries() const { return entries_; }

 private:
  void* handle_ = nullptr;
  AppletEntries entries_;
};

}  // namespace simhost
