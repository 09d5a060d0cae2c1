#include "files/sitting_note.h"

#include <charconv>

#include "formats/sauce_writer.h"
#include "system/file_replace.h"

namespace ansireel {

namespace {

constexpr std::string_view kHeader = "ansireel sitting\n";
constexpr std::string_view kHighest = "highest ";
constexpr std::string_view kSauce = "sauce ";
// The closing (art_closing.h) with its row as two digits.
constexpr std::string_view kClosing = "\x1B[s\r\x1B[u\x1B[##;01H\x1B[37;40;0m\r\n\x1A";
constexpr char kEsc = 0x1B;
constexpr char kMusicEnd = 0x0E;
constexpr size_t kMostNoteBytes = 64 + kSauceLongestBlock;

// Reads "NAME VALUE\n" at `at`; nullopt unless it is there.
std::optional<size_t> NumberLine(std::string_view bytes, size_t& at, std::string_view name) {
  if (bytes.substr(at, name.size()) != name) return std::nullopt;
  at += name.size();
  size_t value = 0;
  const char* first = bytes.data() + at;
  const char* last = bytes.data() + bytes.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end == last || *end != '\n') return std::nullopt;
  at = static_cast<size_t>(end - bytes.data()) + 1;
  return value;
}

// True when `tail` is the start of a closing (all of it, or a closing and
// more: the record after it).
bool ClosingBegins(std::string_view tail) {
  for (size_t i = 0; i < tail.size() && i < kClosing.size(); ++i) {
    const bool digit = tail[i] >= '0' && tail[i] <= '9';
    if (kClosing[i] == '#' ? !digit : tail[i] != kClosing[i]) return false;
  }
  return true;
}

// The end of the last item when the bytes end inside one.
size_t WithoutUnfinishedItem(std::string_view bytes) {
  const size_t esc = bytes.rfind(kEsc);
  if (esc == std::string_view::npos) return bytes.size();
  size_t i = esc + 1;
  if (i == bytes.size() || bytes[i] != '[') return i == bytes.size() ? esc : bytes.size();
  ++i;
  const size_t parameters = i;
  while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) ++i;
  if (i == bytes.size()) return esc;  // no final byte yet
  const bool tune = i == parameters && (bytes[i] == 'M' || bytes[i] == 'N');
  if (tune && bytes.find(kMusicEnd, i) == std::string_view::npos) return esc;
  return bytes.size();
}

}  // namespace

std::string SittingNoteName(const std::string& art_name) { return art_name + ".sitting"; }

std::string SittingNoteBytes(const SittingNote& note) {
  std::string block;
  if (note.sauce) {
    // The size and lines are the picture's at exit; here they would only
    // point past the block's own file.
    SauceRecord record = *note.sauce;
    record.file_size = 0;
    block = SauceBlockOf(record);
  }
  return std::string(kHeader) + std::string(kHighest) + std::to_string(note.highestRow) + "\n" +
         std::string(kSauce) + std::to_string(block.size()) + "\n" + block;
}

std::optional<SittingNote> ReadSittingNote(std::string_view bytes) {
  if (bytes.size() > kMostNoteBytes || bytes.substr(0, kHeader.size()) != kHeader) return std::nullopt;
  size_t at = kHeader.size();
  const std::optional<size_t> highest = NumberLine(bytes, at, kHighest);
  const std::optional<size_t> sauce_bytes = NumberLine(bytes, at, kSauce);
  if (!highest || !sauce_bytes || *highest < 1 || *highest > 25 || bytes.size() - at != *sauce_bytes) {
    return std::nullopt;
  }
  SittingNote note;
  note.highestRow = static_cast<int>(*highest);
  if (*sauce_bytes > 0) {
    // The block alone, after the end-of-file mark it always follows.
    const std::string file = std::string(1, kEndOfFileMark) + std::string(bytes.substr(at));
    note.sauce = ReadSauce(file).record;
    if (!note.sauce) return std::nullopt;
  }
  return note;
}

void WriteSittingNote(FileSystem& fs, const std::string& art_name, const SittingNote& note) {
  WriteFileWhole(fs, SittingNoteName(art_name), SittingNoteBytes(note));
}

std::optional<SittingNote> FindSittingNote(FileSystem& fs, const std::string& art_name) {
  const std::string name = SittingNoteName(art_name);
  const std::optional<uint64_t> size = fs.RegularFileSize(name);
  if (!size || *size > kMostNoteBytes) return std::nullopt;
  return ReadSittingNote(fs.ReadWhole(name));
}

void RemoveSittingNote(FileSystem& fs, const std::string& art_name) {
  const std::string name = SittingNoteName(art_name);
  if (!fs.RegularFileSize(name)) return;
  fs.Erase(name);
  fs.SyncDirectoryOf(name);
}

size_t CutShortEnd(std::string_view recording) {
  const size_t closing = recording.rfind(kClosing.substr(0, 4));
  if (closing != std::string_view::npos && ClosingBegins(recording.substr(closing))) return closing;
  return WithoutUnfinishedItem(recording);
}

}  // namespace ansireel
