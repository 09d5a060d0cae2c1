// The manual page and the install: the page renders without a warning and
// names every command and option the program takes; the install puts the
// program and the page where packagers expect them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "support/session.h"
#include "support/shell.h"

namespace ansireel::testing {
namespace {

// The page in the build directory, the one that gets installed.
const std::string kManPage = std::string(ANSIREEL_BUILD_DIR) + "/ansireel.1";

// Only the exit status counts, so the path that the shell prints is thrown away.
bool Have(const std::string& program) { return Shell("command -v " + program + " >/dev/null 2>&1").status == 0; }

TEST(ManPage, RendersWithoutWarnings) {
  if (!Have("groff") || !Have("man")) GTEST_SKIP() << "groff and man-db are not installed (make deps)";
  // With -z groff formats the page but prints nothing of it, and -ww turns on all warnings. Since
  // errors are joined to the output, an empty output means no warnings.
  const Ran groff = Shell("groff -ww -man -z " + kManPage + " 2>&1");
  EXPECT_EQ(groff.status, 0);
  EXPECT_EQ(groff.out, "");
  // The order of the redirections matters: errors go to the captured output first, and then the
  // page itself is dropped. The other way round both would be lost and the check could not fail.
  const Ran warnings = Shell("MANWIDTH=80 man --warnings -l " + kManPage + " 2>&1 >/dev/null");
  EXPECT_EQ(warnings.status, 0);
  EXPECT_EQ(warnings.out, "");
}

TEST(ManPage, NamesEveryOptionAndTheVersion) {
  if (!Have("man")) GTEST_SKIP() << "man-db is not installed (make deps)";
  // The wide page keeps names of two words, such as a command after the program's name, from being
  // split over two lines.
  const std::string page = Shell("MANWIDTH=200 man -l " + kManPage + " 2>/dev/null").out;
  const std::string usage = Shell(std::string(ANSIREEL_BINARY) + " --help").out;
  const std::regex option("--[a-z0-9-]+");
  std::set<std::string> options;
  for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option); it != std::sregex_iterator(); ++it) {
    options.insert(it->str());
  }
  options.insert("--help");
  // Keeps the loop below from passing on an empty set, for example if --help printed nothing.
  EXPECT_GE(options.size(), 7u);
  for (const std::string& o : options) EXPECT_NE(page.find(o), std::string::npos) << o;
  // The commands too: "ansireel play", "ansireel sauce" ...
  const std::regex command("ansireel ([a-z]+)");
  std::set<std::string> commands;
  for (auto it = std::sregex_iterator(usage.begin(), usage.end(), command); it != std::sregex_iterator(); ++it) {
    commands.insert(it->str());
  }
  EXPECT_GE(commands.size(), 2u);
  for (const std::string& c : commands) EXPECT_NE(page.find(c), std::string::npos) << c;
  EXPECT_NE(page.find(std::string("ansireel ") + ANSIREEL_VERSION), std::string::npos);
}

TEST(Install, ProgramAndManPageUnderDestdirAndPrefix) {
  TempDir dest;
  // DESTDIR is put in front of the prefix, so the files land under the temporary directory in
  // opt/ansireel and the real /opt is left alone.
  const Ran install = Shell("DESTDIR=" + dest.path() + " " + ANSIREEL_CMAKE + " --install " + ANSIREEL_BUILD_DIR +
                            " --prefix /opt/ansireel 2>&1");
  ASSERT_EQ(install.status, 0) << install.out;
  struct stat program {};
  ASSERT_EQ(::stat(dest.File("opt/ansireel/bin/ansireel").c_str(), &program), 0);
  EXPECT_TRUE(program.st_mode & S_IXUSR);
  std::ifstream built(kManPage, std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(built)), std::istreambuf_iterator<char>());
  // The installed page must equal the built one byte for byte, so the install may neither compress
  // nor alter it.
  EXPECT_EQ(dest.Read("opt/ansireel/share/man/man1/ansireel.1"), page);
}

}  // namespace
}  // namespace ansireel::testing
