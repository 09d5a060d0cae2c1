// The sitting note's reader and the end of a recording cut short, on any
// bytes: a note read back writes the same note again, and the end of a cut
// recording is within it and leaves no sequence unfinished at its end.
#include "files/sitting_note.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ansireel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const std::optional<SittingNote> note = ReadSittingNote(bytes)) {
    FUZZ_CHECK(note->highestRow >= 1 && note->highestRow <= 25);
    const std::optional<SittingNote> again = ReadSittingNote(SittingNoteBytes(*note));
    FUZZ_CHECK(again.has_value() && again->highestRow == note->highestRow);
    FUZZ_CHECK(again->sauce.has_value() == note->sauce.has_value());
  }
  const size_t end = CutShortEnd(bytes);
  FUZZ_CHECK(end <= size);
  FUZZ_CHECK(CutShortEnd(bytes.substr(0, end)) <= end);
  return 0;
}
