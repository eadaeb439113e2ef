#include "Bundle.h"

#include <dlfcn.h>

namespace simhost {
namespace {

template <typename Function>
bool FindEntry(void* handle, const char* name, Function& out, std::string& error) {
  dlerror();
  void* symbol = dlsym(handle, name);
  if (symbol == nullptr) {
    const char* reason = dlerror();
    error = std::string("the bundle has no entry ") + name +
            (reason != nullptr ? std::string(": ") + reason : "");
    return false;
  }
  out = reinterpret_cast<Function>(symbol);
  return true;
}

}  // namespace

Bundle::~Bundle() {
  if (handle_ != nullptr) dlclose(handle_);
}

bool Bundle::open(const std::string& path, std::string& error) {
  if (handle_ != nullptr) {
    error = "a bundle is already open";
    return false;
  }
  // RTLD_LOCAL keeps the bundle's symbols to itself, as a host loading
  // plug-ins does; RTLD_NOW reports unresolved symbols here, not mid-run.
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* reason = dlerror();
    error = "cannot load " + path + (reason != nullptr ? std::string(": ") + reason : "");
    return false;
  }
  AppletEntries found;
  if (!FindEntry(handle_, "initialize", found.initialize, error) ||
      !FindEntry(handle_, "processMessage", found.processMessage, error) ||
      !FindEntry(handle_, "finalize", found.finalize, error)) {
    dlclose(handle_);
    handle_ = nullptr;
    return false;
  }
  entries_ = found;
  return true;
}

}  // namespace simhost
