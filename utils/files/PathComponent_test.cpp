#include "utils/files/PathComponent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using YarrowUtils::IsSafePathComponent;
using YarrowUtils::SanitizedPathComponent;

TEST(PathComponentTest, OutsideNamesBecomeOneSafeComponent) {
  const std::string withNul("a\0b", 3);
  struct {
    std::string name;
    std::string component;
  } cases[] = {
      {"Design Team", "Design Team"},
      {"o'brien@example.com", "o'brien@example.com"},
      {"Équipe ☂ 100%", "Équipe ☂ 100%"},
      {"...", "..."},
      {".hidden", ".hidden"},
      {"", "_"},
      {".", "_"},
      {"..", "__"},
      {"../../etc", ".._.._etc"},
      {"a/b", "a_b"},
      {"/", "_"},
      {withNul, "a_b"},
      {"tab\there", "tab_here"},
      {"line\nbreak\r", "line_break_"},
      {"del\x7f", "del_"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string component = SanitizedPathComponent(c.name);
    EXPECT_EQ(component, c.component);
    EXPECT_TRUE(IsSafePathComponent(component));
    EXPECT_EQ(IsSafePathComponent(c.name), c.name == c.component);
  }
}

}  // namespace
