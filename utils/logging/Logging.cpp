#include "utils/logging/Logging.h"

#include <atomic>

namespace YarrowUtils {
namespace {
// Written at start-up and read on any thread afterwards; atomics keep the
// occasional late SetLogger (tests, restarts) free of data races.
std::atomic<LogMessageFunction> gLogFunction{nullptr};
std::atomic<LoggerObject*> gLoggerObject{nullptr};
}  // namespace

bool SetLogger(void* logFunction, void* loggerObject) {
  gLogFunction.store(reinterpret_cast<LogMessageFunction>(logFunction), std::memory_order_release);
  gLoggerObject.store(static_cast<LoggerObject*>(loggerObject), std::memory_order_release);
  return true;
}

namespace logging_internal {
LogMessageFunction CurrentLogFunction() { return gLogFunction.load(std::memory_order_acquire); }
LoggerObject* CurrentLoggerObject() { return gLoggerObject.load(std::memory_order_acquire); }
}  // namespace logging_internal

}  // namespace YarrowUtils
