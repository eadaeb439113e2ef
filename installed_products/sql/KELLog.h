// Log lines of the installed-products library: each goes to the session's
// YarrowLogger with the empty error tag, and is skipped while no logger is
// set. Macros, so that each format stays a literal checked against its values.
#pragma once

#include "kelwrapper/YarrowLogger.h"

#define KEL_LOG_INFO(logger, ...)                            \
  do {                                                       \
    if ((logger) != nullptr) (logger)->logInfo(__VA_ARGS__); \
  } while (0)
#define KEL_LOG_WARNING(logger, ...)                                \
  do {                                                              \
    if ((logger) != nullptr) (logger)->logWarning("", __VA_ARGS__); \
  } while (0)
#define KEL_LOG_ERROR(logger, ...)                                \
  do {                                                            \
    if ((logger) != nullptr) (logger)->logError("", __VA_ARGS__); \
  } while (0)
#define KEL_LOG_CRITICAL(logger, ...)                                \
  do {                                                               \
    if ((logger) != nullptr) (logger)->logCritical("", __VA_ARGS__); \
  } while (0)
