// Where the TheDraw fonts come from: the search path in its order, and the
// list of every .tdf file below the folders, each font an entry, the
// unusable ones with their reason.
#include "letter_fonts/tdf_catalogue.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "support/session.h"
#include "support/tdf_writer.h"

namespace ansireel::testing {
namespace {

TEST(TdfFontFolders, GivenThenEnvironmentThenDataHomeThenInstalled) {
  struct Case {
    std::map<std::string, std::string> env;
    std::vector<std::string> folders;
  };
  const Case kCases[] = {
      {{{"ANSIREEL_FONTS", "/a:/b::/c"}, {"XDG_DATA_HOME", "/data"}, {"HOME", "/home/u"}},
       {"given", "/a", "/b", "/c", "/data/ansireel/fonts", "/usr/share/ansireel/fonts"}},
      // The XDG default when the variable is unset or not absolute.
      {{{"HOME", "/home/u"}}, {"given", "/home/u/.local/share/ansireel/fonts", "/usr/share/ansireel/fonts"}},
      {{{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}},
       {"given", "/h/.local/share/ansireel/fonts", "/usr/share/ansireel/fonts"}},
      {{}, {"given", "/usr/share/ansireel/fonts"}},
  };
  for (const Case& c : kCases) {
    const auto env = [&](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(TdfFontFolders({"given"}, env, "/usr/share/ansireel/fonts"), c.folders);
  }
}

TEST(TdfCatalogue, ListsEveryFontOfEveryTdfFileBelowTheFolders) {
  TempDir dir;
  ::mkdir(dir.File("sub").c_str(), 0755);
  dir.Write("b.TDF", TdfFileBytes({BlockFixture(), ColourFixture()}));
  dir.Write("sub/a.tdf", TdfFileBytes({OutlineFixture()}));
  dir.Write("notes.txt", TdfFileBytes({OutlineFixture()}));  // not a .tdf
  dir.Write("fake.tdf", "not a font");
  TdfFixtureFont broken = BlockFixture();
  broken.offsets = {{'A', 5000}};
  dir.Write("c.tdf", TdfFileBytes({broken, OutlineFixture()}));
  const std::vector<TdfFontEntry> list = ListTdfFonts({dir.path(), dir.File("missing")});
  std::vector<std::string> seen;
  for (const TdfFontEntry& e : list) {
    seen.push_back(e.file + ":" + std::to_string(e.index) + ":" + e.name + ":" +
                   (e.usable() ? std::string(TdfFontTypeName(e.type)) : e.refusal));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "b.TDF:0:BLOCKY:block",
                      "b.TDF:1:COLOURED:colour",
                      "c.tdf:0:BLOCKY:c.tdf: font 0 \"BLOCKY\": offset 5000 of 'A' is past its 28 bytes of glyph data",
                      "c.tdf:1:LINES:outline",
                      "fake.tdf:0::fake.tdf: not a TheDraw font file",
                      "sub/a.tdf:0:LINES:outline",
                  }));
  std::string problem;
  const std::optional<TdfFont> font = LoadTdfFont(list[1], &problem);
  ASSERT_TRUE(font.has_value()) << problem;
  EXPECT_EQ(font->name, "COLOURED");
  EXPECT_FALSE(LoadTdfFont(list[2], &problem).has_value());
  EXPECT_NE(problem.find("offset 5000"), std::string::npos);
  EXPECT_TRUE(TdfEntryMatches(list[5], "SUB/"));
  EXPECT_TRUE(TdfEntryMatches(list[0], "lock"));
  EXPECT_FALSE(TdfEntryMatches(list[0], "colour"));
}

// A FIFO or a file far larger than any font file in a fonts folder is
// listed with its reason, never read: the browser neither hangs nor fills
// the memory.
TEST(TdfCatalogue, ReadsNoFileThatCannotBeAFontFile) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("pipe.tdf").c_str(), 0644), 0);
  dir.Write("huge.tdf", "");
  ASSERT_EQ(::truncate(dir.File("huge.tdf").c_str(), static_cast<off_t>(kMostTdfFileBytes) + 1), 0);
  dir.Write("ok.tdf", TdfFileBytes({BlockFixture()}));
  const std::vector<TdfFontEntry> list = ListTdfFonts({dir.path()});
  std::map<std::string, std::string> seen;
  for (const TdfFontEntry& e : list) seen[e.file] = e.usable() ? "usable" : e.refusal;
  EXPECT_EQ(seen["ok.tdf"], "usable");
  EXPECT_NE(seen["huge.tdf"].find("File too large"), std::string::npos) << seen["huge.tdf"];
  if (seen.count("pipe.tdf")) {
    EXPECT_NE(seen["pipe.tdf"], "usable");
  }
}

}  // namespace
}  // namespace ansireel::testing
