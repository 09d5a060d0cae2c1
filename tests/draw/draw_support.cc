/*
 * Builds the key scripts drawing tests play, and cuts art files and pages down to strings they can
 * compare. Both script builders start and end with a space, so their results can be joined to
 * other keys directly.
 */
#include "draw/draw_support.h"

#include "system/cp437.h"

namespace ansireel::testing {

std::string SelectKeys(int code, int from) {
  int diff = code - from;
  std::string keys;
  const bool up = diff > 0;
  if (!up) diff = -diff;
  // Tens use the Alt keys and units the plain ones: 205 from 176 is 29, giving " Alt-F10*2 F10*9
  // ".
  if (diff / 10 > 0) keys += std::string(up ? " Alt-F10*" : " Alt-F9*") + std::to_string(diff / 10);
  if (diff % 10 > 0) keys += std::string(up ? " F10*" : " F9*") + std::to_string(diff % 10);
  return keys + " ";
}

std::string MoveKeys(int column, int row) {
  std::string keys = " ";
  if (column > 1) keys += "Right*" + std::to_string(column - 1) + " ";
  if (row > 1) keys += "Down*" + std::to_string(row - 1) + " ";
  return keys;
}

std::string Recorded(const std::string& art) {
  std::string body = art.substr(0, 4) == "\x1B[2J" ? art.substr(4) : art;
  // The closing has no line feed, so a line break within the art does not match it.
  const size_t closing = body.rfind("\x1B[s\r\x1B[u");
  if (closing != std::string::npos) body.resize(closing);
  return body;
}

std::string Cp(std::string_view utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      out += static_cast<char>(byte);
      ++i;
      continue;
    }
    size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    out += Utf8ToCp437(utf8.substr(i, length));
    i += length;
  }
  return out;
}

std::string Rect(const TextScreen& screen, int c1, int r1, int c2, int r2) {
  std::string out;
  for (int row = r1; row <= r2; ++row) {
    // Cut while each cell is still one byte; in UTF-8 a column can take three.
    out += Cp437ToUtf8(std::string_view(screen.RowText(row)).substr(c1 - 1, c2 - c1 + 1));
    out += '\n';
  }
  return out;
}

std::string ShownPosition(const TextScreen& screen) {
  std::string field = screen.RowText(24).substr(29, 8);
  while (!field.empty() && field.back() == ' ') field.pop_back();
  return field;
}

}  // namespace ansireel::testing
