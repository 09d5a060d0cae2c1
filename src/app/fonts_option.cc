/*
 * Supplies the editor's font search path. AddFontsOption gathers the --fonts folders, and
 * EditorFontFolders hands them to TdfFontFolders with an environment lookup and the installed
 * folder, worked out from where the running program lies.
 */
#include "app/fonts_option.h"

#include <unistd.h>

#include <cstdlib>

#include "letter_fonts/tdf_catalogue.h"

namespace ansireel {

namespace {

// share/ansireel/fonts under the prefix the program is installed in (its
// bin/ folder's parent), wherever the install put it.
std::string InstalledFontFolder() {
  // readlink adds no terminating NUL, so the string is built from the returned length. An error
  // gives an empty folder name.
  char path[4096];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  std::string exe(path, static_cast<size_t>(n));
  const size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return {};
  const std::string bin = exe.substr(0, slash);
  // Two cuts lead from program to prefix: /usr/bin/ansireel gives /usr/bin, then /usr, and so
  // /usr/share/ansireel/fonts.
  const size_t parent = bin.rfind('/');
  if (parent == std::string::npos) return {};
  return bin.substr(0, parent) + "/share/ansireel/fonts";
}

}  // namespace

void AddFontsOption(CommandLine& cli, std::vector<std::string>& folders) {
  cli.Add({.name = "--fonts",
           .values = "DIR",
           .help = "a folder of TheDraw fonts, searched before $ANSIREEL_FONTS and the installed ones",
           .take = Texts(folders),
           .problem = "--fonts needs a directory",
           .repeats = true});
}

std::vector<std::string> EditorFontFolders(const std::vector<std::string>& given) {
  return TdfFontFolders(
      given, [](const char* name) { return std::getenv(name); }, InstalledFontFolder());
}

}  // namespace ansireel
