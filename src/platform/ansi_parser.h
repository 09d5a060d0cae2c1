// Bytes to events: the escape-sequence parser of the console driver.
//
// The parser never fails. Arguments live in a fixed buffer with an explicit
// "missing" value; unknown or malformed sequences are consumed and reported
// as such, never drawn as stray characters.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ansireel {

inline constexpr int kCsiArgMissing = -1;
inline constexpr int kCsiMaxArgs = 16;
inline constexpr int kCsiArgMax = 9999;
// An ANSI music string longer than this is not music: it is dropped.
inline constexpr size_t kMusicMaxLength = 1024;
// As a BBS terminal reads tunes: the longest one the music player holds; a
// longer one is cut here, and what is left of it up to its end is skipped.
inline constexpr size_t kBbsLongestTune = 255;

struct CsiSequence {
  std::array<int, kCsiMaxArgs> args{};
  int arg_count = 0;
  char private_marker = 0;  // '<', '=', '>' or '?' right after the '['
  char intermediate = 0;    // last byte 0x20-0x2F, if any
  char final_byte = 0;
  // Bit i: argument i came after a colon, a sub-argument of the one before
  // (38:2::R:G:B), which a semicolon form reads differently.
  uint16_t colon_mask = 0;

  bool AfterColon(int i) const { return i > 0 && i < kCsiMaxArgs && ((colon_mask >> i) & 1) != 0; }
  int Arg(int i, int fallback) const { return (i < arg_count && args[i] != kCsiArgMissing) ? args[i] : fallback; }
};

class AnsiEvents {
 public:
  virtual ~AnsiEvents() = default;
  // A byte to draw (everything that is not part of a sequence).
  virtual void Text(uint8_t byte) = 0;
  virtual void Csi(const CsiSequence& seq) = 0;
  // ESC "[M" ... 0x0E: an ANSI music string, from its M to the byte before
  // 0x0E (for example "MFMNO2C4").
  //
  // With the BBS terminal's rules (files from the scene carry stray and
  // unterminated tunes), ESC "[N" and ESC "[|" open one too (without the M),
  // and a tune
  // also ends at the first byte that cannot belong to one (a control code,
  // ESC, a letter the music language does not know, a byte above 126),
  // which is then read as usual.
  virtual void Music(std::string_view tune) = 0;
};

class AnsiParser {
 public:
  explicit AnsiParser(AnsiEvents& sink) : sink_(sink) {}
  // The BBS terminal's rules for tunes (above); the console's own by default.
  void set_bbs_tunes(bool on) { bbs_tunes_ = on; }
  bool bbs_tunes() const { return bbs_tunes_; }
  void Feed(uint8_t byte);
  void Feed(std::string_view bytes) {
    for (char c : bytes) Feed(static_cast<uint8_t>(c));
  }
  // Drops a sequence half read.
  void Reset() {
    state_ = State::kGround;
    music_.clear();
  }
  // The stream has ended: with the BBS rules, a tune not yet ended ends here.
  void Finish();

 private:
  enum class State { kGround, kEscape, kCsi, kMusic };
  void StartCsi();
  void CsiByte(uint8_t byte);
  void StartMusic(std::string_view opening);
  void MusicByte(uint8_t byte);
  void EndMusic();

  AnsiEvents& sink_;
  State state_ = State::kGround;
  CsiSequence seq_;
  bool arg_started_ = false;
  std::string music_;
  // The byte after an M is its argument (F, B, N, L, S).
  bool after_m_ = false;
  bool bbs_tunes_ = false;
};

}  // namespace ansireel
