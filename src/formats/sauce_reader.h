// Reading a file's SAUCE record: the 128-byte record at the very end, with
// the COMNT block of its comment lines just before it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ansireel {

struct SauceRecord {
  std::string title;   // trailing spaces dropped
  std::string author;
  std::string group;
  std::string date;    // CCYYMMDD as written
  uint32_t fileSize = 0;
  uint8_t dataType = 0;
  uint8_t fileType = 0;
  uint16_t tinfo1 = 0;
  uint16_t tinfo2 = 0;
  uint8_t flags = 0;
  std::string fontName;
  std::vector<std::string> comments;
  // Where the record, with its comments, begins in the file.
  size_t start = 0;
};

// The record, or nullopt for none. A damaged one (a comment count that
// runs past the file's start or finds no COMNT) counts as none.
std::optional<SauceRecord> ReadSauce(std::string_view file);

}  // namespace ansireel
