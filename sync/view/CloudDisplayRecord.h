// What the panel shows of one cloud: its view and engine states, space,
// transfer progress, recently changed files and the view's three texts.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "sync/view/EngineState.h"
#include "sync/view/ViewState.h"

struct CloudDisplayRecord {
  OstrelViewState viewState = OL_STATE_UNDEFINED;
  KestrunState kestrunState = KestrunStateNone;
  // Paths of recently changed and deleted files.
  std::list<std::string> changedFiles;
  std::list<std::string> deletedFiles;
  // The cloud's quota and the bytes in use; never negative as stored.
  int64_t totalSpace = 0;
  int64_t usedSpace = 0;
  // Progress of the current transfer.
  int32_t totalFiles = 0;
  int32_t filesSynced = 0;
  int32_t timeLeft = 0;  // seconds
  // The quota line (the second migration text while migrating), the status
  // line, and the percentage line (the first migration text while migrating).
  std::string quotaText;
  std::string statusText;
  std::string percentageText;
};
