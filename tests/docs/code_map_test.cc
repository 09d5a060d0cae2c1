// The README's code map and the tree: every folder under src/ has its row,
// and every source folder a row names exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace ansireel {
namespace {

namespace fs = std::filesystem;

TEST(CodeMap, NamesEverySourceFolderAndNoOther) {
  const fs::path source = ANSIREEL_SOURCE_DIR;
  std::ifstream in(source / "README.md");
  const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(readme.empty());
  std::set<std::string> mapped;
  const std::regex row(R"(\n\| `src/([a-z_]+)/` \|)");
  for (std::sregex_iterator it(readme.begin(), readme.end(), row), end; it != end; ++it) mapped.insert((*it)[1]);
  std::set<std::string> folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(source / "src")) {
    if (entry.is_directory()) folders.insert(entry.path().filename().string());
  }
  EXPECT_EQ(mapped, folders);
}

}  // namespace
}  // namespace ansireel
