#include "app/playlist.h"

#include "system/printable_text.h"

namespace ansireel {

Playlist::Playlist(const std::vector<PictureRef>& pictures, std::optional<PictureFormat> format) : format_(format) {
  for (const PictureRef& ref : pictures) {
    ReplayOpenError error;
    std::unique_ptr<PictureInput> input = OpenRef(ref, &error);
    if (!input && ref.member && error.error_number == 0) {
      refusals_.push_back("ansireel: " + error.message);
      continue;
    }
    if (!input) {
      end_ = EndOf(error);
      return;
    }
    Entry entry{ref, nullptr, !input->replay->CanRewind()};
    // Only what cannot be opened again stays open: the rest is opened
    // when it plays.
    if (entry.pipe) entry.kept = std::move(input);
    entries_.push_back(std::move(entry));
  }
}

std::unique_ptr<PictureInput> Playlist::OpenRef(const PictureRef& ref, ReplayOpenError* error) {
  std::optional<PictureInput> input = OpenPictureRef(ref, format_, error, &open_pack_);
  if (!input) return nullptr;
  return std::make_unique<PictureInput>(std::move(*input));
}

ProgramEnd Playlist::EndOf(const ReplayOpenError& error) {
  // A file that is no picture of its format says why; a file error has
  // the line every file error has, with its number.
  if (error.error_number == 0) return ProgramEnd{1, "ansireel: " + error.message};
  return IoErrorEnd(error.message, error.error_number);
}

PictureInput& Playlist::Open(size_t index) {
  Entry& entry = entries_[index];
  if (open_ && *open_ != index) {
    entries_[*open_].kept.reset();
    open_.reset();
  }
  if (entry.pipe) return *entry.kept;
  if (!entry.kept) {
    ReplayOpenError error;
    entry.kept = OpenRef(entry.ref, &error);
    if (!entry.kept) throw EndOf(error);
  } else if (!entry.kept->replay->Rewind()) {
    throw ProgramEnd{1, "ansireel: cannot read " + PrintableText(entry.ref.label) + " again"};
  }
  open_ = index;
  return *entry.kept;
}

bool Playlist::Repeats(size_t index) const {
  const Entry& entry = entries_[index];
  return !entry.pipe || entry.kept->replay->CanRewind();
}

}  // namespace ansireel
