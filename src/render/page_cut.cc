/*
 * Cuts a run of bytes out of a recording held in memory and renumbers it from 0, and reduces a
 * recording to the byte total and tune spans that pacing needs. Changes before the run are folded
 * into one starting page, and those inside it are copied with their byte moved down. One index
 * walks the changes through both loops, so they must be in byte order.
 */
#include "render/page_cut.h"

#include <algorithm>

namespace ansireel {

ReplayShape ShapeOf(const PageRecording& recording) {
  ReplayShape shape;
  shape.total_bytes = recording.total_bytes;
  for (const PageTune& tune : recording.tunes) shape.tunes.push_back(TuneSpan{tune.byte, tune.duration_ms});
  return shape;
}

PageRecording CutPage(const PageRecording& recording, uint64_t from_bytes, uint64_t to_bytes) {
  to_bytes = std::min(to_bytes, recording.total_bytes);
  // Clamped after the end is, so a start past the end of a 100-byte recording becomes 100 and
  // leaves one byte, the final page.
  from_bytes = std::min(from_bytes, to_bytes);
  // Byte `first` of the recording is byte 0 of the part.
  const uint64_t first = from_bytes > 0 ? from_bytes - 1 : 0;
  PageRecording part;
  part.title = recording.title;
  part.author = recording.author;
  // From 10 to 20 gives 11 bytes: byte 0 holds the starting page, and old byte 10 becomes 1.
  part.total_bytes = to_bytes - first;
  // The page the bytes before the part left, cell by cell against a blank
  // one.
  TextScreen::Page page = TextScreen().page();
  const TextScreen::Page blank = page;
  size_t c = 0;
  for (; c < recording.changes.size() && recording.changes[c].byte < from_bytes; ++c)
    for (const PageCell& cell : recording.changes[c].cells) {
      page[2 * cell.index] = cell.cell.character;
      page[2 * cell.index + 1] = cell.cell.attribute;
    }
  if (from_bytes > 0) {
    PageChange start{0, {}};
    for (int i = 0; i < kCellCount; ++i)
      if (page[2 * i] != blank[2 * i] || page[2 * i + 1] != blank[2 * i + 1])
        start.cells.push_back(PageCell{static_cast<uint16_t>(i), Cell{page[2 * i], page[2 * i + 1]}});
    if (!start.cells.empty()) part.changes.push_back(std::move(start));
  }
  for (; c < recording.changes.size() && recording.changes[c].byte < to_bytes; ++c) {
    PageChange change = recording.changes[c];
    change.byte -= first;
    part.changes.push_back(std::move(change));
  }
  for (const PageTune& tune : recording.tunes)
    if (tune.byte >= from_bytes && tune.byte < to_bytes) {
      PageTune kept = tune;
      kept.byte -= first;
      part.tunes.push_back(std::move(kept));
    }
  return part;
}

}  // namespace ansireel
