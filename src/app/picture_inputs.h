// The pictures a command line names: files, art packs (PACK.zip: each
// member in the pack's order) and one member of a pack (PACK.zip:NAME).
// A pack's members are read when they are opened, one at a time; a member
// that cannot be trusted is refused alone, with one line, and the others
// go on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "replay/picture_source.h"

namespace ansireel {

struct PictureRef {
  std::string label;             // the file's path, or PACK.zip:NAME
  std::string path;              // the file, or the pack
  std::optional<size_t> member;  // the member's place among the pack's files
  std::string member_name;
  bool description = false;  // the pack's FILE_ID.DIZ
};

struct PictureList {
  std::vector<PictureRef> pictures;
  std::vector<std::string> refusals;  // one line each, "ansireel: ..."
  // A pack that could not be opened at all ends the command: its status
  // (a file error's number, or 1) and line.
  int status = 0;
  std::string report;
};

// Splits "PACK.zip:NAME" (the extension any case); nullopt for a plain path.
std::optional<std::pair<std::string, std::string>> PackMemberPath(const std::string& path);

// Every picture of `paths`: a pack's description first, then its members.
PictureList ListPictures(const std::vector<std::string>& paths);

// The picture opened in its format; null with the reason (error number 0:
// not a file error).
std::optional<PictureInput> OpenPictureRef(const PictureRef& ref, std::optional<PictureFormat> forced,
                                           ReplayOpenError* error);

// The bytes of a member, or the one-line refusal.
std::optional<std::string> ReadPackMember(const std::string& pack, size_t member, std::string* problem,
                                          int* error_number);

}  // namespace ansireel
