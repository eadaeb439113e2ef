/*
 * Turns the text of a scenario into a list of steps and stops at the first line it cannot read.
 * The parser trims each line, skips blank ones and those starting with '#', and chooses a parse
 * method by the first word. These methods draw words from a Cursor and fill in the fields of one
 * Step. A text argument may run on over the following lines; takeText then moves the shared line
 * index, so the main loop goes on after the block.
 */
#include "Scenario.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "Message.h"

namespace simhost {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Also drops '\r', so a file with CRLF line ends gives the same steps as one with LF.
std::string TrimRight(std::string s) {
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.pop_back();
  return s;
}

std::string Trim(const std::string& s) {
  std::size_t start = 0;
  while (start < s.size() && IsBlank(s[start])) ++start;
  return TrimRight(s.substr(start));
}

// Reads one line word by word; the rest of the line is taken whole.
class Cursor {
 public:
  explicit Cursor(const std::string& line) : line_(line) {}

  // Returns false at the end of the line and then leaves `word` as it was.
  bool next(std::string& word) {
    skipBlanks();
    if (pos_ >= line_.size()) return false;
    const std::size_t start = pos_;
    while (pos_ < line_.size() && !IsBlank(line_[pos_])) ++pos_;
    word = line_.substr(start, pos_ - start);
    return true;
  }

  // Blanks inside the text are kept, those around it are dropped. Afterwards the line counts as
  // used up, so a further next() returns false.
  std::string rest() {
    skipBlanks();
    std::string out = TrimRight(line_.substr(pos_));
    pos_ = line_.size();
    return out;
  }

 private:
  void skipBlanks() {
    while (pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
  }
  // A copy, so a Cursor may be built from a temporary string, as parseExpect does for the folder
  // mode.
  std::string line_;
  std::size_t pos_ = 0;
};

// A table or column name the runner may quote into its query: letters,
// digits and '_', not starting with a digit.
bool IsSqlName(const std::string& name) {
  // The cast matters because the <cctype> functions are undefined for negative char values other
  // than EOF.
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (const char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

// Accepts "<<END" and gives "END". A bare "<<" or a text such as "<<a b" is not a tag, and
// takeText then uses it as ordinary text.
bool IsHeredocTag(const std::string& text, std::string& tag) {
  if (text.size() < 3 || text.compare(0, 2, "<<") != 0) return false;
  for (std::size_t i = 2; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '_') return false;
  }
  tag = text.substr(2);
  return true;
}

class Parser {
 public:
  explicit Parser(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines_.push_back(line);
  }

  bool parse(Scenario& out, std::string& error) {
    // After an error `out` holds the steps read before the bad line.
    out.steps.clear();
    for (index_ = 0; index_ < lines_.size(); ++index_) {
      const std::string line = Trim(lines_[index_]);
      // This applies between steps only. Inside a text block a blank line or one starting with '#'
      // belongs to the text, because takeText has already consumed it.
      if (line.empty() || line[0] == '#') continue;
      Step step;
      // Taken before parseStep, which may move index_, so a step with a text block is known by the
      // number of its first line, counted from 1.
      step.line = static_cast<int>(index_ + 1);
      step.written = line;
      std::string problem;
      if (!parseStep(line, step, problem)) {
        error = "line " + std::to_string(step.line) + ": " + problem;
        return false;
      }
      out.steps.push_back(std::move(step));
    }
    return true;
  }

 private:
  // The text argument at the end of a step: as written, or the block of
  // lines after it when it is "<<TAG", up to a line holding only TAG.
  bool takeText(const std::string& rest, std::string& text, std::string& problem) {
    std::string tag;
    if (!IsHeredocTag(rest, tag)) {
      text = rest;
      return true;
    }
    std::string block;
    for (std::size_t i = index_ + 1; i < lines_.size(); ++i) {
      // Both sides of the line are trimmed for the comparison, so the end tag may be indented.
      if (Trim(lines_[i]) == tag) {
        // Stands on the end tag; the loop in parse() then steps past it.
        index_ = i;
        text = block;
        return true;
      }
      // The newline goes between lines and not after the last: the lines "a" and "b" give "a\nb",
      // and a block without lines gives an empty text. Indentation is kept, trailing blanks are
      // not.
      if (i > index_ + 1) block += '\n';
      block += TrimRight(lines_[i]);
    }
    problem = "no line \"" + tag + "\" ends the text begun with <<" + tag;
    return false;
  }

  // Takes two words, the target and the message name, and leaves the rest of the line in the
  // cursor for the caller.
  bool parseTarget(Cursor& cursor, Step& step, std::string& problem) {
    std::string word;
    if (!cursor.next(word) || !Target::Parse(word, step.target)) {
      problem = "a target is missing (Type, Type: or Type:ID)";
      return false;
    }
    if (!cursor.next(step.name)) {
      problem = "a message name is missing";
      return false;
    }
    return true;
  }

  // Reads the message name and then options in any order; a repeated option overwrites the earlier
  // value. payload has to come last, because it takes the whole rest of the line.
  bool parseDeliver(Cursor& cursor, Step& step, std::string& problem) {
    if (!cursor.next(step.name)) {
      problem = "deliver needs a message name";
      return false;
    }
    std::string word;
    while (cursor.next(word)) {
      std::string value;
      if (word == "payload") return takeText(cursor.rest(), step.text, problem);
      if (word == "async") {
        step.isAsync = true;
      } else if (word == "main") {
        step.mainThread = true;
      } else if (word == "via-cmdctr") {
        step.viaCommandCenter = true;
      } else if (word == "from" || word == "from-instance" || word == "to-instance" || word == "request" ||
                 word == "null") {
        if (!cursor.next(value)) {
          problem = word + " needs a value";
          return false;
        }
        if (word == "from") {
          // "App/2.0" gives the id "App" and the version "2.0"; "App" alone gets the version
          // "1.0". Without a slash, substr(0, npos) is the whole word.
          const std::size_t slash = value.find('/');
          step.sourceID = value.substr(0, slash);
          step.sourceVersion = slash == std::string::npos ? "1.0" : value.substr(slash + 1);
          // A message from the engine implies via-cmdctr, in line with the router, where the
          // engine delivers through the command center.
          if (step.sourceID == "KEST") step.viaCommandCenter = true;
        } else if (word == "from-instance") {
          step.sourceInstanceID = value;
        } else if (word == "to-instance") {
          // A word cannot be empty, so "-" stands for an empty instance id. hasTargetInstance
          // tells that apart from the option not being given.
          step.targetInstanceID = value == "-" ? "" : value;
          step.hasTargetInstance = true;
        } else if (word == "request") {
          step.requestID = value;
        } else {
          // Checked here, so that a mistyped field name is reported with its line number while
          // parsing.
          if (value != "record" && !IsTextField(value)) {
            problem =
                "null takes a text field of the record (targetType .. xmlData, requestID) or \"record\"";
            return false;
          }
          step.nullField = value;
        }
      } else {
        problem = "unknown deliver option \"" + word + "\"";
        return false;
      }
    }
    return true;
  }

  bool parseExpect(Cursor& cursor, Step& step, std::string& problem) {
    std::string what;
    if (!cursor.next(what)) {
      problem = "expect needs what to expect";
      return false;
    }
    if (what == "result") {
      // Takes the whole rest, so that "1 2" is refused and not read as 1.
      std::string number = cursor.rest();
      step.kind = StepKind::ExpectResult;
      if (!ParseInt32(number, step.number)) {
        problem = "expect result needs a whole number (32 bits)";
        return false;
      }
      return true;
    }
    if (what == "reply" || what == "reply-has" || what == "logged") {
      step.kind = what == "reply"    ? StepKind::ExpectReply
                  : what == "logged" ? StepKind::ExpectLogged
                                     : StepKind::ExpectReplyHas;
      if (!takeText(cursor.rest(), step.text, problem)) return false;
      // An empty text is accepted for reply only, where an empty reply is a result one can expect.
      if (step.kind != StepKind::ExpectReply && step.text.empty()) {
        problem = "expect " + what + " needs a text";
        return false;
      }
      return true;
    }
    if (what == "sent" || what == "not-sent") {
      step.kind = what == "sent" ? StepKind::ExpectSent : StepKind::ExpectNotSent;
      if (!parseTarget(cursor, step, problem)) return false;
      std::string word;
      if (!cursor.next(word)) return true;
      // Only sent can go on with a text; not-sent ends after the name.
      if (word != "has" || step.kind == StepKind::ExpectNotSent) {
        problem = "unexpected \"" + word + "\" (expect sent TARGET NAME [has TEXT])";
        return false;
      }
      if (!takeText(cursor.rest(), step.text, problem)) return false;
      step.hasText = true;
      return true;
    }
    if (what == "registered") {
      step.kind = StepKind::ExpectRegistered;
      step.name = cursor.rest();
      if (step.name.empty()) problem = "expect registered needs a message name";
      // `problem` arrives empty, because parse() makes a new one for each line. It can therefore
      // serve as the result here and in the other branches that return problem.empty().
      return problem.empty();
    }
    if (what == "broadcast") {
      step.kind = StepKind::ExpectBroadcast;
      if (!cursor.next(step.name)) {
        problem = "expect broadcast needs a message name";
        return false;
      }
      std::string word;
      if (!cursor.next(word)) return true;
      if (word != "has") {
        problem = "unexpected \"" + word + "\" (expect broadcast NAME [has TEXT])";
        return false;
      }
      if (!takeText(cursor.rest(), step.text, problem)) return false;
      step.hasText = true;
      return true;
    }
    if (what == "got" || what == "not-got") {
      step.kind = what == "got" ? StepKind::ExpectGot : StepKind::ExpectNotGot;
      if (!cursor.next(step.peer) || !cursor.next(step.name)) {
        problem = "expect " + what + " needs a peer and a message name";
        return false;
      }
      std::string word;
      if (!cursor.next(word)) return true;
      if (word != "has" || step.kind == StepKind::ExpectNotGot) {
        problem = "unexpected \"" + word + "\" (expect got PEER NAME [has TEXT])";
        return false;
      }
      if (!takeText(cursor.rest(), step.text, problem)) return false;
      step.hasText = true;
      return true;
    }
    if (what == "delivered") {
      step.kind = StepKind::ExpectDelivered;
      if (!cursor.next(step.name)) {
        problem = "expect delivered needs a message name";
        return false;
      }
      std::string word;
      if (!cursor.next(word)) return true;
      if (word != "reply") {
        problem = "unexpected \"" + word + "\" (expect delivered NAME [reply TEXT])";
        return false;
      }
      if (!takeText(cursor.rest(), step.text, problem)) return false;
      step.hasText = true;
      return true;
    }
    if (what == "file") {
      step.kind = StepKind::ExpectFile;
      step.text = cursor.rest();
      if (step.text.empty()) problem = "expect file needs a path";
      return problem.empty();
    }
    if (what == "folder") {
      step.kind = StepKind::ExpectFolder;
      std::string text = cursor.rest();
      // "mode 755 data" gives the mode 0755 and the path "data". The word must be followed by a
      // space, so a folder named just "mode" is still read as a path.
      if (text.compare(0, 5, "mode ") == 0) {
        Cursor modeCursor(text.substr(5));
        std::string mode;
        modeCursor.next(mode);
        int bits = 0;
        // Base 8 turns "755" into 493. A digit 8 or 9 stops the conversion early, and the check of
        // parsed.ptr then refuses the word.
        const auto parsed = std::from_chars(mode.data(), mode.data() + mode.size(), bits, 8);
        if (mode.empty() || parsed.ec != std::errc() || parsed.ptr != mode.data() + mode.size() ||
            bits > 07777) {
          problem = "expect folder mode needs octal permission bits";
          return false;
        }
        step.folderMode = bits;
        text = modeCursor.rest();
      }
      step.text = text;
      if (step.text.empty()) problem = "expect folder needs a path";
      return problem.empty();
    }
    if (what == "row") {
      step.kind = StepKind::ExpectRow;
      // || evaluates from left to right, so the table, the column and the text are taken in that
      // order, and a missing word ends the reading.
      if (!cursor.next(step.table) || !cursor.next(step.column) || (step.text = cursor.rest()).empty()) {
        problem = "expect row needs a table, a column and a text";
        return false;
      }
      if (!IsSqlName(step.table) || !IsSqlName(step.column)) {
        problem = "expect row takes plain table and column names";
        return false;
      }
      return true;
    }
    if (what == "released") {
      step.kind = StepKind::ExpectReleased;
      if (!cursor.rest().empty()) problem = "expect released takes nothing more";
      return problem.empty();
    }
    problem = "unknown expectation \"" + what + "\"";
    return false;
  }

  bool parseEngine(Cursor& cursor, Step& step, std::string& problem) {
    std::string what;
    cursor.next(what);
    if (what == "mode") {
      step.kind = StepKind::EngineMode;
      const std::string mode = cursor.rest();
      step.beforeReturn = mode == "before-return";
      if (mode != "later" && mode != "before-return") problem = "engine mode takes later or before-return";
      return problem.empty();
    }
    if (what == "answer") {
      step.kind = StepKind::EngineAnswer;
      std::string statuses;
      if (!cursor.next(step.name) || !cursor.next(statuses)) {
        problem = "engine answer needs a request kind and a status";
        return false;
      }
      // Splits at commas: "a,b" gives two statuses and "a,,b" three, the middle one empty. A comma
      // at the end adds none.
      std::istringstream in(statuses);
      std::string status;
      while (std::getline(in, status, ',')) step.statuses.push_back(status);
      return takeText(cursor.rest(), step.text, problem);
    }
    if (what == "notify") {
      step.kind = StepKind::EngineNotify;
      if (!cursor.next(step.name) || !cursor.next(step.cloudID)) {
        problem = "engine notify needs a kind and a cloud id";
        return false;
      }
      return takeText(cursor.rest(), step.text, problem);
    }
    problem = "engine takes mode, answer or notify";
    return false;
  }

  bool parseStep(const std::string& line, Step& step, std::string& problem) {
    Cursor cursor(line);
    std::string keyword;
    cursor.next(keyword);
    if (keyword == "start" || keyword == "finalize") {
      step.kind = keyword == "start" ? StepKind::Start : StepKind::Finalize;
      const std::string rest = cursor.rest();
      // Decided before the text is read, so a text block without lines still counts as a given
      // text, unlike a bare start or finalize.
      step.hasText = !rest.empty();
      return takeText(rest, step.text, problem);
    }
    if (keyword == "deliver") {
      step.kind = StepKind::Deliver;
      return parseDeliver(cursor, step, problem);
    }
    if (keyword == "expect") return parseExpect(cursor, step, problem);
    if (keyword == "answer") {
      step.kind = StepKind::Answer;
      // Without a text the answer is the empty string; a null answer has its own keyword,
      // answer-null.
      return parseTarget(cursor, step, problem) && takeText(cursor.rest(), step.text, problem);
    }
    if (keyword == "answer-null" || keyword == "allow-unknown") {
      step.kind = keyword == "answer-null" ? StepKind::AnswerNull : StepKind::AllowUnknown;
      if (!parseTarget(cursor, step, problem)) return false;
      if (!cursor.rest().empty()) problem = keyword + " takes a target and a name only";
      return problem.empty();
    }
    if (keyword == "set" || keyword == "env") {
      step.kind = keyword == "set" ? StepKind::Set : StepKind::Env;
      if (!cursor.next(step.name)) {
        problem = keyword + " needs a name and a value";
        return false;
      }
      // The value may be missing and is then empty; only the name is required.
      return takeText(cursor.rest(), step.text, problem);
    }
    if (keyword == "engine") return parseEngine(cursor, step, problem);
    if (keyword == "dictionary") {
      step.kind = StepKind::Dictionary;
      if (!cursor.next(step.name)) {
        problem = "dictionary needs a key and a text";
        return false;
      }
      return takeText(cursor.rest(), step.text, problem);
    }
    if (keyword == "mkdir") {
      step.kind = StepKind::MakeFolder;
      step.text = cursor.rest();
      if (step.text.empty()) problem = "mkdir needs a path";
      return problem.empty();
    }
    if (keyword == "note") {
      step.kind = StepKind::Note;
      step.text = cursor.rest();
      return true;
    }
    problem = "unknown step \"" + keyword + "\"";
    return false;
  }

  std::vector<std::string> lines_;
  // Shared by parse(), which advances it line by line, and takeText(), which jumps to the end of a
  // block.
  std::size_t index_ = 0;
};

}  // namespace

// Accepts an optional minus sign and decimal digits, nothing else: "+5", " 5" and "12x" are
// refused, and so is 2147483648, which does not fit. `out` changes only on success.
bool ParseInt32(const std::string& text, int32_t& out) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, status] = std::from_chars(text.data(), end, value);
  if (text.empty() || status != std::errc() || stop != end) return false;
  out = value;
  return true;
}

bool ParseScenario(const std::string& text, Scenario& out, std::string& error) {
  return Parser(text).parse(out, error);
}

bool LoadScenario(const std::string& path, Scenario& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::ostringstream text;
  // Inserting an empty file sets the fail bit on `text`, but str() is still an empty string, which
  // parses as a scenario without steps.
  text << in.rdbuf();
  if (!ParseScenario(text.str(), out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace simhost
