#include "formats/ansi_stream.h"

#include "platform/cp437.h"

namespace ansireel {
namespace {

constexpr char kEsc = 0x1B;
constexpr char kShiftOut = 0x0E;

// Whether a tune starts at `at` (an ESC [ then the letter, no number).
bool TuneStartsAt(std::string_view ansi, size_t at) {
  return at + 2 < ansi.size() && ansi[at] == kEsc && ansi[at + 1] == '[' &&
         (ansi[at + 2] == 'M' || ansi[at + 2] == 'N' || ansi[at + 2] == '|');
}

// The end of the escape sequence starting at `at`: past its final byte.
size_t SequenceEnd(std::string_view ansi, size_t at) {
  size_t end = at + 1;
  if (end < ansi.size() && ansi[end] == '[') {
    ++end;
    while (end < ansi.size() && static_cast<unsigned char>(ansi[end]) >= 0x20 &&
           static_cast<unsigned char>(ansi[end]) <= 0x3F)
      ++end;
    while (end < ansi.size() && static_cast<unsigned char>(ansi[end]) >= 0x20 &&
           static_cast<unsigned char>(ansi[end]) <= 0x2F)
      ++end;
  }
  return end < ansi.size() ? end + 1 : ansi.size();
}

}  // namespace

std::string WithMusicIntroducer(std::string_view ansi, char letter) {
  std::string out(ansi);
  for (size_t at = 0; at < out.size(); ++at)
    if (TuneStartsAt(out, at)) out[at + 2] = letter;
  return out;
}

std::string AnsiToUtf8Stream(std::string_view ansi, TuneHandling tunes) {
  std::string out;
  out.reserve(ansi.size() * 2);
  for (size_t at = 0; at < ansi.size();) {
    const unsigned char c = static_cast<unsigned char>(ansi[at]);
    if (TuneStartsAt(ansi, at)) {
      size_t end = ansi.find(kShiftOut, at + 3);
      end = end == std::string_view::npos ? ansi.size() : end + 1;
      if (tunes == TuneHandling::kBananacom) out += "\x1B[|" + std::string(ansi.substr(at + 3, end - at - 3));
      at = end;
    } else if (c == kEsc) {
      const size_t end = SequenceEnd(ansi, at);
      const std::string_view sequence = ansi.substr(at, end - at);
      // DOS clears the whole screen and homes at any ESC [ n J; a modern
      // terminal keeps the cursor where it is.
      if (sequence.size() >= 3 && sequence[1] == '[' && sequence.back() == 'J') {
        out += "\x1B[2J\x1B[H";
      } else {
        out.append(sequence);
      }
      at = end;
    } else if (c == 0x07 || c == 0x08 || c == 0x09 || c == 0x0A || c == 0x0D) {
      out += static_cast<char>(c);
      ++at;
    } else {
      out += Cp437ToUtf8(c);
      ++at;
    }
  }
  return out;
}

}  // namespace ansireel
