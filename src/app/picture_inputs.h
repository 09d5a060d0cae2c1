// The pictures a command line names: files, art packs (PACK.zip: each
// member in the pack's order) and one member of a pack (PACK.zip:NAME).
// A pack's members are read when they are opened, one at a time; a member
// that cannot be trusted is refused alone, with one line, and the others
// go on.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/zip_pack.h"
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

// The pack last read from, kept open for the next member of it: opening a
// pack reads its whole directory, so opening it again for every member
// makes a pack of thousands of members take minutes. One per thread, since
// an open pack is not to be shared.
struct OpenPack {
  std::string path;
  std::unique_ptr<ZipPack> pack;
};

// The picture opened in its format; null with the reason (error number 0:
// not a file error). `open_pack`, when given, keeps the pack open.
std::optional<PictureInput> OpenPictureRef(const PictureRef& ref, std::optional<PictureFormat> forced,
                                           ReplayOpenError* error, OpenPack* open_pack = nullptr);

// The bytes of a member, or the one-line refusal.
std::optional<std::string> ReadPackMember(const std::string& pack, size_t member, std::string* problem,
                                          int* error_number, OpenPack* open_pack = nullptr);

}  // namespace ansireel
