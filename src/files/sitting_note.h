// The note a sitting keeps beside its art file while it records: NAME.ANS
// has no closing then (a --continue sitting has cut it off, with the SAUCE
// record after it), and a sitting cut short (kill -9, a power cut) would
// leave a file that no longer says it is the editor's. The note says so,
// and keeps what the closing would have written: the highest row and the
// SAUCE record. It is made (whole, on the disk) before the art file loses
// its closing, and goes once the closing is on the disk again.
//
//   ansireel sitting
//   highest RR
//   sauce N          (then N bytes: the SAUCE block, comments included)
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "formats/sauce.h"
#include "system/file_system.h"

namespace ansireel {

struct SittingNote {
  int highestRow = 3;
  std::optional<SauceRecord> sauce;
};

// NAME.ANS.sitting for NAME.ANS.
std::string SittingNoteName(const std::string& art_name);

std::string SittingNoteBytes(const SittingNote& note);
// Nullopt for anything that is not a whole note.
std::optional<SittingNote> ReadSittingNote(std::string_view bytes);

// Written whole beside the art file, on the disk when this returns.
void WriteSittingNote(FileSystem& fs, const std::string& art_name, const SittingNote& note);
// The note of the art file, when a regular file holds a whole one.
std::optional<SittingNote> FindSittingNote(FileSystem& fs, const std::string& art_name);
// The note goes (the art file's closing being on the disk), and the folder
// reaches the disk without it.
void RemoveSittingNote(FileSystem& fs, const std::string& art_name);

// Where a recording cut short ends, as the editor can carry it on: before
// a closing begun but not finished, and before an item the cut left
// unfinished (a sequence without its final byte, a tune without its end),
// which would swallow what is drawn after it.
size_t CutShortEnd(std::string_view recording);

}  // namespace ansireel
