// The layers' check over small trees: an include that goes up the layers, or
// from a folder the rule does not know, fails it with a line naming the file,
// the include and the rule it breaks; includes that go down pass. A source
// file its room's CMakeLists.txt does not list fails it too.
#include <gtest/gtest.h>

#include <string>

#include "support/session.h"
#include "support/shell.h"

namespace ansireel::testing {
namespace {

const std::string kCheck = std::string(ANSIREEL_SOURCE_DIR) + "/tools/layers/check_layers.cmake";

Ran Check(const std::string& source_dir) {
  return Shell(std::string(ANSIREEL_CMAKE) + " -DSOURCE_DIR=" + source_dir + " -P " + kCheck + " 2>&1");
}

// A tree of one file under src/ with one include, its room's CMakeLists.txt
// listing `listed`.
Ran CheckTree(const std::string& path, const std::string& include, const std::string& listed) {
  TempDir dir;
  const std::string room = path.substr(0, path.find('/'));
  Shell("mkdir -p \"$(dirname " + dir.File("src/" + path) + ")\"");
  dir.Write("src/" + path, "#pragma once\n\n#include <string>\n\n#include \"" + include + "\"\n");
  dir.Write("src/" + room + "/CMakeLists.txt", "add_library(ansireel_" + room + " STATIC\n    " + listed + ")\n");
  return Check(dir.path());
}

Ran CheckTree(const std::string& path, const std::string& include) {
  return CheckTree(path, include, path.substr(path.find('/') + 1));
}

TEST(LayerRules, TheProgramsOwnIncludesGoDown) {
  const Ran ran = Check(ANSIREEL_SOURCE_DIR);
  EXPECT_EQ(ran.status, 0) << ran.out;
}

TEST(LayerRules, AnIncludeUpTheLayersIsNamedWithItsRule) {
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
    const Ran ran = CheckTree(c.path, c.include);
    const std::string message = c.message;
    if (message.empty()) {
      EXPECT_EQ(ran.status, 0) << c.path << " " << c.include << "\n" << ran.out;
    } else {
      EXPECT_NE(ran.status, 0) << c.path << " " << c.include;
      EXPECT_NE(ran.out.find(message), std::string::npos) << ran.out;
    }
  }
}

TEST(LayerRules, ASourceFileItsRoomDoesNotListIsNamed) {
  const Ran unlisted = CheckTree("pc/exact_colour.cc", "pc/text_screen.h", "text_screen.cc");
  EXPECT_NE(unlisted.status, 0);
  EXPECT_NE(unlisted.out.find("src/pc/exact_colour.cc: in no library: list it in src/pc/CMakeLists.txt"),
            std::string::npos)
      << unlisted.out;
  const Ran nested = CheckTree("letter_fonts/glyphs/x_font.cc", "letter_fonts/glyph.h", "glyphs/x_font.cc");
  EXPECT_EQ(nested.status, 0) << nested.out;
}

}  // namespace
}  // namespace ansireel::testing
