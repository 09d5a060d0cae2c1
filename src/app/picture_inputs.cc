/*
 * Turns the paths of a command line into pictures in two stages. ListPictures opens packs just to
 * list their members, recording each one's index, and reads no picture data. OpenPictureRef later
 * takes one entry and opens the plain file, or fetches the member's bytes through ReadPackMember,
 * which can keep a pack open between calls.
 */
#include "app/picture_inputs.h"

#include <algorithm>
#include <cctype>

#include "formats/zip_pack.h"
#include "system/ascii_case.h"
#include "system/program_end.h"

namespace ansireel {
namespace {

// A member's name as the report lines give it: a control code in it (a
// line feed, an ESC) as '?', so that each line stays one line and nothing
// in a pack acts on the terminal.
std::string ShownMemberName(std::string name) {
  // The cast matters where char is signed: without it a byte such as 0x82 would be negative, count
  // as below 0x20 and turn into '?'.
  for (char& c : name)
    if (static_cast<uint8_t>(c) < 0x20 || c == 0x7F) c = '?';
  return name;
}

}  // namespace

std::optional<std::pair<std::string, std::string>> PackMemberPath(const std::string& path) {
  // The search runs on a lower-case copy, but the cuts are made in the original: "art.ZIP:A.ANS"
  // matches at 3 and gives "art.ZIP" and "A.ANS". The first ".zip:" decides.
  const size_t at = AsciiLower(path).find(".zip:");
  if (at == std::string::npos) return std::nullopt;
  return std::make_pair(path.substr(0, at + 4), path.substr(at + 5));
}

PictureList ListPictures(const std::vector<std::string>& paths) {
  PictureList list;
  for (const std::string& path : paths) {
    const auto member_path = PackMemberPath(path);
    if (!LooksLikeZipName(path) && !member_path) {
      list.pictures.push_back(PictureRef{path, path, std::nullopt, {}, false});
      continue;
    }
    const std::string pack_path = member_path ? member_path->first : path;
    std::string problem;
    int error_number = 0;
    const std::unique_ptr<ZipPack> pack = ZipPack::Open(pack_path, &problem, &error_number);
    if (!pack) {
      // A file error keeps its own number as the status; a pack refused for its content has number
      // 0 and gets 1. The list ends here, with later paths not looked at.
      list.status = error_number != 0 ? error_number : 1;
      list.report = error_number != 0 ? FileErrorEnd("open", pack_path, error_number).report
                                      : "ansireel: cannot open " + pack_path + ": " + problem;
      return list;
    }
    const auto add = [&](size_t i) {
      const PackMember& m = pack->members()[i];
      // The label has the cleaned name, while the raw name is kept apart for opening the member.
      list.pictures.push_back(
          PictureRef{pack_path + ":" + ShownMemberName(m.name), pack_path, i, m.name, IsFileIdDiz(m.name)});
    };
    if (member_path) {
      const std::optional<size_t> found = pack->Find(member_path->second);
      if (!found) {
        list.status = 1;
        list.report = "ansireel: " + pack_path + " has no member " + member_path->second;
        return list;
      }
      add(*found);
      continue;
    }
    // The description comes first, as a BBS shows it before the files.
    for (size_t i = 0; i < pack->members().size(); ++i)
      if (IsFileIdDiz(pack->members()[i].name)) add(i);
    // Two passes keep the pack's order within each group: A.ANS, FILE_ID.DIZ, B.ANS are listed as
    // members 1, 0, 2.
    for (size_t i = 0; i < pack->members().size(); ++i)
      if (!IsFileIdDiz(pack->members()[i].name)) add(i);
  }
  return list;
}

std::optional<std::string> ReadPackMember(const std::string& pack_path, size_t member, std::string* problem,
                                          int* error_number, OpenPack* open_pack) {
  OpenPack here;
  OpenPack& open = open_pack ? *open_pack : here;
  // A new path replaces the pack held before. After a failed open `pack` is null, so the next call
  // tries again.
  if (!open.pack || open.path != pack_path) {
    open.pack = ZipPack::Open(pack_path, problem, error_number);
    open.path = pack_path;
  }
  if (!open.pack) return std::nullopt;
  auto read = open.pack->Read(member);
  // The second alternative is the reason for a refusal. It concerns this member alone, so the pack
  // stays open for the next one.
  if (read.index() == 1) {
    *problem = std::get<1>(read);
    *error_number = 0;
    return std::nullopt;
  }
  // The explicit move avoids copying the bytes, as part of a variant is not moved on return by
  // itself.
  return std::move(std::get<0>(read));
}

std::optional<PictureInput> OpenPictureRef(const PictureRef& ref, std::optional<PictureFormat> forced,
                                           ReplayOpenError* error, OpenPack* open_pack) {
  // Tests whether an index is present, not its value: member 0 is a pack's first.
  if (!ref.member) return OpenPicture(ref.path, forced, error);
  std::string problem;
  int error_number = 0;
  std::optional<std::string> bytes = ReadPackMember(ref.path, *ref.member, &problem, &error_number, open_pack);
  if (!bytes) {
    *error = ReplayOpenError{error_number, "refused " + ref.label + ": " + problem};
    return std::nullopt;
  }
  // The description is text, whatever its name says.
  return PictureFromBytes(ref.member_name, std::move(*bytes), ref.description ? PictureFormat::kAnsi : forced, error);
}

}  // namespace ansireel
