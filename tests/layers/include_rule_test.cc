// The include rule over small trees: an include that goes up the layers, or
// from a folder the rule does not know, fails the check with a line naming
// the file, the include and the rule it breaks; includes that go down pass.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/session.h"
#include "support/shell.h"

namespace ansireel::testing {
namespace {

const std::string kCheck = std::string(ANSIREEL_SOURCE_DIR) + "/tools/layers/check_includes.cmake";

Ran Check(const std::string& source_dir) {
  return Shell(std::string(ANSIREEL_CMAKE) + " -DSOURCE_DIR=" + source_dir + " -P " + kCheck + " 2>&1");
}

// A tree of one file per (path, include) pair under src/.
Ran CheckTree(const std::vector<std::pair<std::string, std::string>>& files) {
  TempDir dir;
  for (const auto& [path, include] : files) {
    const std::string file = dir.path() + "/src/" + path;
    Shell("mkdir -p \"$(dirname " + file + ")\"");
    dir.Write("src/" + path, "#pragma once\n\n#include <string>\n\n#include \"" + include + "\"\n");
  }
  return Check(dir.path());
}

TEST(IncludeRule, TheProgramsOwnIncludesGoDown) {
  const Ran ran = Check(ANSIREEL_SOURCE_DIR);
  EXPECT_EQ(ran.status, 0) << ran.out;
}

TEST(IncludeRule, AnIncludeUpTheLayersIsNamedWithItsRule) {
  struct Case {
    const char* path;
    const char* include;
    const char* message;  // empty: the tree passes
  };
  const Case cases[] = {
      {"core/editor.h", "colour/palettes.h",
       "src/core/editor.h: #include \"colour/palettes.h\" breaks \"core includes no feature: only a feature's state "
       "record (*_state.h) may be held by core\""},
      {"core/editor.h", "colour/colour_state.h", ""},
      {"draw/drawing_state.h", "colour/palettes.h",
       "breaks \"a feature's state record includes nothing above core but its own feature\""},
      {"colour/palettes.cc", "editor/main_loop.h",
       "src/colour/palettes.cc: #include \"editor/main_loop.h\" breaks \"a feature includes only lower features and "
       "core\""},
      {"corrections/block.cc", "draw/half_block.h", "breaks \"a feature includes only lower features and core\""},
      {"draw/half_block.cc", "corrections/block.h", ""},
      {"replay/replay_timeline.cc", "core/editor.h", "breaks \"replays include no editor\""},
      {"system/file_system.cc", "pc/cp437.h", "breaks \"the system includes nothing of the program\""},
      {"pc/console_driver.cc", "system/program_end.h", ""},
      {"pc/console_driver.cc", "widgets/button.h", "widgets/ is no room of the program"},
      {"widgets/button.cc", "pc/text_screen.h", "the folder widgets/ has no row in the rooms"},
  };
  for (const Case& c : cases) {
    const Ran ran = CheckTree({{c.path, c.include}});
    const std::string message = c.message;
    if (message.empty()) {
      EXPECT_EQ(ran.status, 0) << c.path << " " << c.include << "\n" << ran.out;
    } else {
      EXPECT_NE(ran.status, 0) << c.path << " " << c.include;
      EXPECT_NE(ran.out.find(message), std::string::npos) << ran.out;
    }
  }
}

}  // namespace
}  // namespace ansireel::testing
