#include "platform/ansi_parser.h"

namespace ansireel {

namespace {
constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kMusicEnd = 0x0E;
}  // namespace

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
    case State::kCsi:
      CsiByte(byte);
      return;
    case State::kMusic:
      if (byte == kMusicEnd) {
        state_ = State::kGround;
        // The tune as the editor wrote it: the M of the introducer is its
        // first character (MFMNO2...).
        sink_.Music("M" + music_);
        music_.clear();
      } else if (music_.size() >= kMusicMaxLength) {
        // Runaway music string: drop it and go back to drawing.
        music_.clear();
        state_ = State::kGround;
        Feed(byte);
      } else {
        music_ += static_cast<char>(byte);
      }
      return;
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
    if (byte == 'M' && seq_.arg_count == 0 && seq_.private_marker == 0 && seq_.intermediate == 0) {
      // ESC[M opens an ANSI music string, ended by 0x0E.
      music_.clear();
      state_ = State::kMusic;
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
