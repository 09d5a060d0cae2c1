/*
 * Finds TheDraw font files in a list of folders, turns them into entries for the browser, and
 * reads one font in full when it is selected. TdfFontFolders settles the folders and their order,
 * and ListTdfFonts walks them and adds the entries of each file. Files and fonts that cannot be
 * used stay in the list with the reason as their refusal. An entry holds no glyphs, so LoadTdfFont
 * goes back to the file by the entry's path and index.
 */
#include "letter_fonts/tdf_catalogue.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "system/ascii_case.h"

namespace ansireel {

namespace {

namespace fs = std::filesystem;

// The comparison is in lower case, so .TDF and .Tdf count too.
bool HasTdfExtension(const fs::path& path) { return AsciiLower(path.extension().string()) == ".tdf"; }

// The file's bytes, or nullopt with the system's reason. Only a regular
// file of a font file's size is read: a FIFO or a device in a fonts folder
// would hang the browser or fill the memory.
std::optional<std::string> ReadWhole(const std::string& path, std::string* problem) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (!error && !fs::is_regular_file(status)) {
    *problem = path + ": " + std::strerror(fs::is_directory(status) ? EISDIR : EINVAL);
    return std::nullopt;
  }
  // If the status could not be had, the size check is passed over and the open below reports the
  // reason.
  const std::uintmax_t size = error ? 0 : fs::file_size(path, error);
  if (!error && size > kMostTdfFileBytes) {
    *problem = path + ": " + std::strerror(EFBIG);
    return std::nullopt;
  }
  // Cleared so that a value left by an earlier call is not reported as the reason; if the open
  // fails and sets none, ENOENT stands in.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *problem = path + ": " + std::strerror(errno != 0 ? errno : ENOENT);
    return std::nullopt;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) {
    *problem = path + ": " + std::strerror(EIO);
    return std::nullopt;
  }
  return bytes.str();
}

void ListFile(const std::string& path, const std::string& shown, std::vector<TdfFontEntry>& entries) {
  std::string problem;
  const std::optional<std::string> bytes = ReadWhole(path, &problem);
  if (!bytes) {
    // A file that fails as a whole still gets one entry, with an empty name, index 0 and the
    // problem as its refusal. The colour type and height 0 just fill the fields.
    entries.push_back({path, shown, 0, "", TdfFontType::kColour, 0, problem});
    return;
  }
  const TdfResult result = ReadTdf(*bytes);
  if (const TdfError* error = std::get_if<TdfError>(&result)) {
    entries.push_back({path, shown, 0, "", TdfFontType::kColour, 0, shown + ": " + std::string(TdfErrorText(*error))});
    return;
  }
  const TdfFile& file = std::get<TdfFile>(result);
  size_t f = 0;
  size_t r = 0;
  // In file order, the refused ones at their own indexes.
  while (f < file.fonts.size() || r < file.refused.size()) {
    // Merges the two lists by index, which relies on each being in ascending order. Fonts 0 and 2
    // with refusal 1 come out as 0, 1, 2; when one list runs out, the rest of the other follows.
    if (r == file.refused.size() || (f < file.fonts.size() && file.fonts[f].index < file.refused[r].index)) {
      const TdfFont& font = file.fonts[f++];
      entries.push_back({path, shown, font.index, font.name, font.type, font.Height(), ""});
    } else {
      const TdfRefusal& refusal = file.refused[r++];
      entries.push_back(
          {path, shown, refusal.index, refusal.name, TdfFontType::kColour, 0, TdfRefusalLine(shown, refusal)});
    }
  }
}

}  // namespace

std::vector<std::string> TdfFontFolders(const std::vector<std::string>& given,
                                        const std::function<const char*(const char*)>& environment,
                                        const std::string& installed) {
  // The order here is the order of the browser's list: given folders, ANSIREEL_FONTS, the user's
  // data folder, then the installed one.
  std::vector<std::string> folders = given;
  if (const char* list = environment("ANSIREEL_FONTS")) {
    std::string_view rest = list;
    while (!rest.empty()) {
      const size_t colon = rest.find(':');
      const std::string_view folder = rest.substr(0, colon);
      // Empty parts are skipped: "a::b" gives a, then an empty part, then b. Without a colon
      // substr takes all that is left and the loop ends.
      if (!folder.empty()) folders.emplace_back(folder);
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  const char* data_home = environment("XDG_DATA_HOME");
  if (data_home && *data_home == '/') {
    folders.push_back(std::string(data_home) + "/ansireel/fonts");
  } else if (const char* home = environment("HOME"); home && *home == '/') {
    // The XDG default when the variable is unset (or not an absolute path).
    folders.push_back(std::string(home) + "/.local/share/ansireel/fonts");
  }
  if (!installed.empty()) folders.push_back(installed);
  return folders;
}

std::vector<TdfFontEntry> ListTdfFonts(const std::vector<std::string>& folders) {
  std::vector<TdfFontEntry> entries;
  for (const std::string& folder : folders) {
    std::error_code error;
    std::vector<fs::path> files;
    // A folder that is missing or cannot be opened sets error, so the loop does not run and the
    // folder adds nothing.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      if (HasTdfExtension(it->path()) && it->is_regular_file(error)) files.push_back(it->path());
    }
    // Directory iteration has no defined order; sorting makes the list the same each time for the
    // same files. Each folder is sorted by itself, which keeps the folders in their given order.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
      // The shown name is relative to the folder: x/y.tdf for /fonts/x/y.tdf found under /fonts.
      ListFile(path.string(), path.lexically_relative(folder).string(), entries);
    }
  }
  return entries;
}

std::optional<TdfFont> LoadTdfFont(const TdfFontEntry& entry, std::string* problem) {
  // The file may have changed since it was listed, so the font is looked up again by its index,
  // first among the good fonts and then among the refused. If neither has it, or the file as a
  // whole no longer parses, the last message is given.
  const std::optional<std::string> bytes = ReadWhole(entry.path, problem);
  if (!bytes) return std::nullopt;
  TdfResult result = ReadTdf(*bytes);
  if (TdfFile* file = std::get_if<TdfFile>(&result)) {
    for (TdfFont& font : file->fonts) {
      if (font.index == entry.index) return std::move(font);
    }
    for (const TdfRefusal& refusal : file->refused) {
      if (refusal.index == entry.index) {
        *problem = TdfRefusalLine(entry.file, refusal);
        return std::nullopt;
      }
    }
  }
  *problem = entry.file + ": font " + std::to_string(entry.index) + " is no longer there";
  return std::nullopt;
}

bool TdfEntryMatches(const TdfFontEntry& entry, const std::string& filter) {
  if (filter.empty()) return true;
  // Both sides are lowered, and the filter may stand anywhere in the file name or the font name.
  const std::string f = AsciiLower(filter);
  return AsciiLower(entry.file).find(f) != std::string::npos || AsciiLower(entry.name).find(f) != std::string::npos;
}

}  // namespace ansireel
