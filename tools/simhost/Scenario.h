// A scenario: the steps a run of the simulated host plays, read from a plain
// text file of one step a line. The format is described at the top of
// tools/scenarios/default.scn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Target.h"

namespace simhost {

enum class StepKind {
  Start,             // start [ARGUMENTS]
  Finalize,          // finalize [TEXT]
  Deliver,           // deliver NAME [options] [payload TEXT]
  ExpectResult,      // expect result N
  ExpectReply,       // expect reply [TEXT]
  ExpectReplyHas,    // expect reply-has TEXT
  ExpectSent,        // expect sent TARGET NAME [has TEXT]
  ExpectNotSent,     // expect not-sent TARGET NAME
  ExpectLogged,      // expect logged TEXT
  ExpectRegistered,  // expect registered NAME
  ExpectReleased,    // expect released
  ExpectFile,        // expect file PATH
  ExpectFolder,      // expect folder [mode OCTAL] PATH
  ExpectRow,         // expect row TABLE COLUMN TEXT
  ExpectBroadcast,   // expect broadcast NAME [has TEXT]
  ExpectGot,         // expect got PEER NAME [has TEXT]
  ExpectNotGot,      // expect not-got PEER NAME
  ExpectDelivered,   // expect delivered NAME [reply TEXT]
  EngineMode,        // engine mode later|before-return
  EngineAnswer,      // engine answer KIND STATUS[,STATUS...] [TEXT]
  EngineNotify,      // engine notify KIND CLOUD [TEXT]
  Dictionary,        // dictionary KEY TEXT
  Answer,            // answer TARGET NAME [TEXT]
  AnswerNull,        // answer-null TARGET NAME
  AllowUnknown,      // allow-unknown TARGET NAME
  Set,               // set NAME VALUE
  Env,               // env NAME VALUE
  MakeFolder,        // mkdir PATH
  Note,              // note TEXT
};

struct Step {
  StepKind kind = StepKind::Note;
  int line = 0;          // line of the step in the file
  std::string written;   // the step's first line as written, for reports
  std::string name;      // message name, setting or variable name
  std::string text;      // payload, argument, reply, value, path, note or XML children
  bool hasText = false;  // an optional text was given
  std::string peer;      // expect got / not-got: the peer's id
  Target target;         // expect sent / not-sent, answer
  int32_t number = 0;    // expect result
  int folderMode = -1;   // expect folder: the permission bits wanted, -1 for any
  std::string table;     // expect row: the table of filesync.db
  std::string column;    // expect row: the column whose value is `text`

  // engine only
  std::vector<std::string> statuses;  // engine answer
  std::string cloudID;                // engine notify
  bool beforeReturn = false;          // engine mode

  // deliver only
  std::string sourceID;
  std::string sourceVersion;
  std::string sourceInstanceID;
  std::string targetInstanceID;
  bool hasTargetInstance = false;
  std::string requestID;
  std::string nullField;  // a text field to pass as NULL, or "record"
  bool isAsync = false;
  bool mainThread = false;
  bool viaCommandCenter = false;
};

struct Scenario {
  std::vector<Step> steps;
};

// Parses a scenario. On a malformed line returns false with `error` as
// "line N: reason" and `out` unspecified.
bool ParseScenario(const std::string& text, Scenario& out, std::string& error);

// Reads and parses the file at `path`.
bool LoadScenario(const std::string& path, Scenario& out, std::string& error);

// Reads a whole decimal number of the 32-bit range written alone ("-" allowed,
// no blanks); false, `out` unchanged, for anything else.
bool ParseInt32(const std::string& text, int32_t& out);

}  // namespace simhost
