#include "pc/ansi_parser.h"

#include <string_view>

#include "system/ascii_case.h"

namespace ansireel {

namespace {
constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kMusicEnd = 0x0E;


// What the music language is made of: notes A-G, the commands L M N O P T,
// numbers, sharps, flats, dots, octave steps and blanks; after an M, its
// letter.
bool BelongsToTune(uint8_t byte, bool after_m) {
  const char c = AsciiUpper(static_cast<char>(byte));
  if (after_m) return c == 'F' || c == 'B' || c == 'N' || c == 'L' || c == 'S';
  if ((c >= 'A' && c <= 'G') || (c >= '0' && c <= '9')) return true;
  return c != '\0' && std::string_view("LMNOPT #+-.<>").find(c) != std::string_view::npos;
}

}  // namespace

void AnsiParser::StartMusic(std::string_view opening) {
  music_.assign(opening);
  after_m_ = opening == "M";
  state_ = State::kMusic;
}

void AnsiParser::EndMusic() {
  state_ = State::kGround;
  if (!music_.empty() || !bbs_tunes_) sink_.Music(music_);
  music_.clear();
}

void AnsiParser::MusicByte(uint8_t byte) {
  if (byte == kMusicEnd) {
    EndMusic();
    return;
  }
  if (!bbs_tunes_) {
    if (music_.size() >= kMusicMaxLength) {
      // Runaway music string: drop it and go back to drawing.
      music_.clear();
      state_ = State::kGround;
      Feed(byte);
    } else {
      music_ += static_cast<char>(byte);
    }
    return;
  }
  if (after_m_ && music_ == "M" && !BelongsToTune(byte, true)) {
    // ESC[M as the tune's opening alone (ESC[MT120L8CDE...): the M is not the
    // start of an MF, MB, MN, ML or MS, and the tune starts with this byte.
    music_.clear();
    after_m_ = false;
  }
  if (!BelongsToTune(byte, after_m_)) {
    // An unterminated tune: it ends here, and the byte is drawn or read as
    // the start of what follows, so a tune never swallows the picture.
    EndMusic();
    Feed(byte);
    return;
  }
  after_m_ = !after_m_ && AsciiUpper(static_cast<char>(byte)) == 'M';
  // A tune longer than the player holds is cut: the rest of it, up to its
  // end, is neither kept nor drawn.
  if (music_.size() < kBbsLongestTune) music_ += static_cast<char>(byte);
}

void AnsiParser::Finish() {
  if (bbs_tunes_ && state_ == State::kMusic) EndMusic();
}

void AnsiParser::StartCsi() {
  seq_ = CsiSequence{};
  arg_started_ = false;
  state_ = State::kCsi;
}

void AnsiParser::Feed(uint8_t byte) {
  switch (state_) {
    case State::kGround:
      if (byte == kEsc) {
        state_ = State::kEscape;
      } else {
        sink_.Text(byte);
      }
      return;
    case State::kEscape:
      if (byte == '[') {
        StartCsi();
      } else if (byte == kEsc) {
        // ESC ESC: the first one is dropped, the second may start a sequence.
      } else {
        // ESC followed by anything else is not a sequence this console knows:
        // both bytes are consumed.
        state_ = State::kGround;
      }
      return;
    case State::kCsi: CsiByte(byte); return;
    case State::kMusic: MusicByte(byte); return;
  }
}

void AnsiParser::CsiByte(uint8_t byte) {
  if (byte >= '0' && byte <= '9') {
    if (seq_.arg_count == 0) seq_.arg_count = 1;
    if (!arg_started_) {
      seq_.args[seq_.arg_count - 1] = 0;
      arg_started_ = true;
    }
    int& arg = seq_.args[seq_.arg_count - 1];
    arg = arg * 10 + (byte - '0');
    if (arg > kCsiArgMax) arg = kCsiArgMax;
    return;
  }
  if (byte == ';' || byte == ':') {
    if (seq_.arg_count == 0) {
      seq_.arg_count = 1;
      seq_.args[0] = kCsiArgMissing;
    }
    if (seq_.arg_count < kCsiMaxArgs) {
      if (byte == ':') seq_.colon_mask = static_cast<uint16_t>(seq_.colon_mask | (1u << seq_.arg_count));
      seq_.args[seq_.arg_count++] = kCsiArgMissing;
    }
    // Arguments past the buffer are folded into the last one and ignored.
    arg_started_ = false;
    return;
  }
  if (byte >= 0x3C && byte <= 0x3F) {
    if (seq_.arg_count == 0 && seq_.private_marker == 0) seq_.private_marker = static_cast<char>(byte);
    return;
  }
  if (byte >= 0x20 && byte <= 0x2F) {
    seq_.intermediate = static_cast<char>(byte);
    return;
  }
  if (byte >= 0x40 && byte <= 0x7E) {
    seq_.final_byte = static_cast<char>(byte);
    state_ = State::kGround;
    const bool plain = seq_.arg_count == 0 && seq_.private_marker == 0 && seq_.intermediate == 0;
    if (plain && (byte == 'M' || ((byte == 'N' || byte == '|') && bbs_tunes_))) {
      // ESC[M opens an ANSI music string, ended by 0x0E; the tune as the
      // editor writes it starts with that M (MFMNO2...). With a number,
      // ESC[nM is delete lines (on a BBS terminal), which is why some BBS
      // terminals open tunes with ESC[N or ESC[| instead.
      StartMusic(byte == 'M' ? "M" : "");
      return;
    }
    sink_.Csi(seq_);
    return;
  }
  if (byte == kEsc) {
    state_ = State::kEscape;
    return;
  }
  // Any other byte breaks the sequence off; the byte itself is dropped with
  // it, so a malformed sequence never leaves stray characters.
  state_ = State::kGround;
}

}  // namespace ansireel
