#include "app/fonts_option.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "letter_fonts/tdf_catalogue.h"

namespace ansireel {

namespace {

// share/ansireel/fonts under the prefix the program is installed in (its
// bin/ folder's parent), wherever the install put it.
std::string InstalledFontFolder() {
  char path[4096];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  std::string exe(path, static_cast<size_t>(n));
  const size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return {};
  const std::string bin = exe.substr(0, slash);
  const size_t parent = bin.rfind('/');
  if (parent == std::string::npos) return {};
  return bin.substr(0, parent) + "/share/ansireel/fonts";
}

}  // namespace

OptionTaken TakeFontsOption(int argc, char** argv, int& i, std::vector<std::string>& folders) {
  if (std::string_view(argv[i]) != "--fonts") return OptionTaken::kNotOurs;
  if (i + 1 >= argc) return OptionTaken::kMissingValue;
  folders.emplace_back(argv[++i]);
  return OptionTaken::kTaken;
}

std::vector<std::string> EditorFontFolders(const std::vector<std::string>& given) {
  return TdfFontFolders(
      given, [](const char* name) { return std::getenv(name); }, InstalledFontFolder());
}

}  // namespace ansireel
