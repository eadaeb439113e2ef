// Expansion of symbolic folder names, such as "[UserHome]" or "[Library]",
// inside a path text.
#pragma once

#include <map>
#include <set>
#include <string>

namespace YarrowUtils {

// Expands tokens (the open character, a name, the close character) into the
// folders they stand for. Names are compared exactly. Each name's folder is
// computed on its first use and cached fully expanded for the resolver's
// life, so a resolver sees the folders as they were when first asked; build
// a new one to see later changes. Some names are defined through others
// ("FontsFolder" is "[Library]/Fonts"); a name whose expansion needs itself,
// directly or through other names, is not expanded. Not thread-safe: one
// resolver is used by one thread at a time. Logs nothing.
class TokenResolver {
 public:
  // `flag` is kept and not consulted.
  TokenResolver(bool flag, char open, char close);

  // `text` with its known tokens expanded; unknown tokens stay as they are.
  std::string ResolveToken(const std::string& text);

  // A cached name gives its expanded value, true. Otherwise the name's value
  // is computed: false when that fails or the name's expansion needs the name
  // itself; else the expanded value is cached and `value` becomes the
  // computed, not yet expanded, text.
  bool GetTokenValue(const std::string& name, std::string& value);

  // Caches `name` with the expansion of `value`, replacing an earlier entry.
  // A value whose expansion needs `name` itself is not cached; the name then
  // stays unexpanded.
  void AddTokenValue(const std::string& name, const std::string& value);

  // The unexpanded value of a known name. False, `value` empty, for an
  // unknown name and for a machine-wide folder that cannot be looked up.
  bool ComputeTokenValue(const std::string& name, std::string& value);

 private:
  std::map<std::string, std::string> cache_;
  char open_;
  char close_;
  bool flag_;
  // Names whose value is being expanded right now (the chain of expansions
  // that led here), and names found to need themselves.
  std::set<std::string> expanding_;
  std::set<std::string> cyclic_;
};

}  // namespace YarrowUtils
