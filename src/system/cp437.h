// Code page 437: the 256 glyphs of the PC text font and their Unicode shapes.
//
// Constant data that draws characters (glyph rows, screen sources) is written
// as UTF-8 strings of these shapes and turned into codes at compile time with
// Cp437FromUtf8, so a transcription error is a compile error, not a wrong cell.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ansireel {

// clang-format off
inline constexpr std::array<char32_t, 256> kCp437Unicode = {
    // 0x00: control pictures (0x00 itself is a blank cell)
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    // 0x20: ASCII
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x2302,
    // 0x80: accented letters and currency
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    // 0xB0: shades, single and double box drawing, blocks
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,   // ░ ▒ ▓ │ ┤ ╡ ╢ ╖
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,   // ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,   // └ ┴ ┬ ├ ─ ┼ ╞ ╟
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,   // ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,   // ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,   // ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    // 0xE0: Greek and mathematics
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

// The codes of the box-drawing, block and shade shapes (U+2500 to U+25FF),
// which the tables draw with most, so that one lookup finds them: a glyph
// table then stays well within any compiler's budget of compile-time steps.
// 0 where the block's shape has no code.
inline constexpr char32_t kBoxBlockFirst = 0x2500;
inline constexpr std::array<uint8_t, 256> kCp437OfBoxBlock = [] {
  std::array<uint8_t, 256> codes{};
  for (size_t i = 1; i < kCp437Unicode.size(); ++i) {
    const char32_t u = kCp437Unicode[i];
    if (u >= kBoxBlockFirst && u < kBoxBlockFirst + codes.size()) codes[u - kBoxBlockFirst] = static_cast<uint8_t>(i);
  }
  return codes;
}();

// The code whose shape is `u`, if code page 437 has one. ASCII maps to itself;
// U+0000 and U+00A0 map to 0x00 and 0xFF.
constexpr std::optional<uint8_t> Cp437FromUnicode(char32_t u) {
  if (u >= 0x20 && u < 0x7F) return static_cast<uint8_t>(u);
  if (u >= kBoxBlockFirst && u < kBoxBlockFirst + kCp437OfBoxBlock.size()) {
    const uint8_t code = kCp437OfBoxBlock[u - kBoxBlockFirst];
    if (code == 0) return std::nullopt;
    return code;
  }
  for (size_t i = 0; i < kCp437Unicode.size(); ++i) {
    if (kCp437Unicode[i] == u) return static_cast<uint8_t>(i);
  }
  return std::nullopt;
}

// Decodes one UTF-8 sequence starting at s[i]; advances i. Malformed input
// yields U+FFFD, which has no code page 437 code.
constexpr char32_t DecodeUtf8(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  char32_t u = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    u = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    u = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    u = b0 & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size()) return 0xFFFD;
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return 0xFFFD;
    u = (u << 6) | (b & 0x3F);
    ++i;
  }
  return u;
}

// A short run of code page 437 codes made from a UTF-8 string of shapes at
// compile time. Capacity is fixed; a longer or unmappable string does not
// compile.
template <size_t Capacity>
struct Cp437Text {
  std::array<uint8_t, Capacity> codes{};
  uint8_t length = 0;

  constexpr Cp437Text() = default;
  consteval Cp437Text(const char* utf8) {  // NOLINT: implicit on purpose, tables read as strings
    std::string_view s(utf8);
    size_t i = 0;
    while (i < s.size()) {
      const auto code = Cp437FromUnicode(DecodeUtf8(s, i));
      if (!code) throw "character has no code page 437 shape";
      if (length >= Capacity) throw "text longer than its capacity";
      codes[length++] = *code;
    }
  }
  constexpr uint8_t operator[](size_t i) const { return codes[i]; }
  constexpr size_t size() const { return length; }
  constexpr const uint8_t* begin() const { return codes.data(); }
  constexpr const uint8_t* end() const { return codes.data() + length; }
};

// Run-time conversions, for tools and for the terminal front end.
std::string Cp437ToUtf8(uint8_t code);
std::string Cp437ToUtf8(std::string_view codes);
// Text such as a file name: ASCII as itself (control codes included),
// every other code as the UTF-8 of its shape.
std::string Cp437TextToUtf8(std::string_view codes);
// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// code points above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);
// Text read from a UTF-8 file: ASCII as itself (control codes included),
// every other character its code, '?' where it has none.
std::string Utf8TextToCp437(std::string_view utf8);
// Converts UTF-8 text to codes; characters without a shape become '?'.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace ansireel
