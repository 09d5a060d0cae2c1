#include "app/playlist.h"

#include <algorithm>

namespace ansireel {

Playlist::Playlist(const std::vector<PictureRef>& pictures, std::optional<PictureFormat> format) : format_(format) {
  for (const PictureRef& ref : pictures) {
    ReplayOpenError error;
    std::optional<PictureInput> input = OpenPictureRef(ref, format_, &error, &open_pack_);
    if (!input && ref.member && error.error_number == 0) {
      refusals_.push_back("ansireel: " + error.message);
      continue;
    }
    if (!input) {
      end_ = EndOf(error);
      return;
    }
    // Only what cannot be opened again stays open: the rest is opened
    // when it plays.
    if (input->replay->CanRewind()) input.reset();
    entries_.push_back(Entry{ref, std::move(input)});
  }
}

ProgramEnd Playlist::EndOf(const ReplayOpenError& error) {
  // A file that is no picture of its format says why; a file error has
  // the line every file error has, with its number.
  if (error.error_number == 0) return ProgramEnd{1, "ansireel: " + error.message};
  return IoErrorEnd(error.message, error.error_number);
}

PictureInput& Playlist::Open(size_t index) {
  open_.reset();
  Entry& entry = entries_[index];
  if (entry.pipe) return *entry.pipe;
  ReplayOpenError error;
  open_ = OpenPictureRef(entry.ref, format_, &error, &open_pack_);
  if (!open_) throw EndOf(error);
  return *open_;
}

bool Playlist::AnyRepeats() const {
  return std::any_of(entries_.begin(), entries_.end(), [](const Entry& entry) { return !entry.pipe; });
}

}  // namespace ansireel
