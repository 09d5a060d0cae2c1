// The pictures of a play, opened one at a time as their turns come: a
// play of thousands of files holds one of them open, and a pack's members
// are read (inflated) when they play, not all at once beforehand. Each
// picture is opened once when the list is made, so that a bad one is
// reported before the terminal is touched; a pipe, which cannot be opened
// twice, stays open from then on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/picture_inputs.h"
#include "replay/picture_source.h"
#include "system/program_end.h"

namespace ansireel {

class Playlist {
 public:
  // Every picture of `pictures` tried: a pack member that cannot be
  // trusted is left out with its line in `refusals`; any other picture
  // that cannot be opened ends the play (`end` set: its status and line).
  Playlist(const std::vector<PictureRef>& pictures, std::optional<PictureFormat> format);
  Playlist(const Playlist&) = delete;
  Playlist& operator=(const Playlist&) = delete;

  const std::optional<ProgramEnd>& end() const { return end_; }
  const std::vector<std::string>& refusals() const { return refusals_; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  // The picture at `index`, opened again from its start (a pipe: as it
  // stands); the one opened before it is closed. Throws the ProgramEnd of
  // a picture that can no longer be opened.
  PictureInput& Open(size_t index);
  // Whether the picture can play more than once: a file or a member opens
  // again, a pipe plays once.
  bool Repeats(size_t index) const { return !entries_[index].pipe; }
  bool AnyRepeats() const;

 private:
  struct Entry {
    PictureRef ref;
    std::optional<PictureInput> pipe;  // opened once and kept
  };
  static ProgramEnd EndOf(const ReplayOpenError& error);

  std::optional<PictureFormat> format_;
  std::vector<Entry> entries_;
  std::vector<std::string> refusals_;
  std::optional<ProgramEnd> end_;
  OpenPack open_pack_;
  std::optional<PictureInput> open_;  // the picture playing, not a pipe
};

}  // namespace ansireel
