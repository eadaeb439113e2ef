#include "utils/logging/Logging.h"

#include <atomic>

namespace YarrowUtils {
namespace {
// Written at start-up and read on any thread afterwards; atomics keep the
// occasional late SetLogger (tests, restarts) free of data races.
std::atomic<LogMessageFunction> yarrowUtilsLogMessageFnPtr{nullptr};
std::atomic<LoggerObject*> yarrowUtilsLogger{nullptr};
}  // namespace

bool SetLogger(void* logFunction, void* loggerObject) {
  yarrowUtilsLogMessageFnPtr.store(reinterpret_cast<LogMessageFunction>(logFunction),
                                   std::memory_order_release);
  yarrowUtilsLogger.store(static_cast<LoggerObject*>(loggerObject), std::memory_order_release);
  return true;
}

namespace logging_internal {
LogMessageFunction CurrentLogFunction() { return yarrowUtilsLogMessageFnPtr.load(std::memory_order_acquire); }
LoggerObject* CurrentLoggerObject() { return yarrowUtilsLogger.load(std::memory_order_acquire); }
}  // namespace logging_internal

}  // namespace YarrowUtils
