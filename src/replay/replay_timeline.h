// A file replayed as a modem delivered it: its bytes arrive at N / 10 bytes a
// second (8N1) on a clock the caller gives, go through the console driver
// onto an 80 x 25 page, and every tune in the stream is played by the music
// player, which the replay waits for, as a DOS terminal did.
//
// The caller asks for the page at a time (times only go forward; a fresh
// timeline starts over) and takes the speaker's changes with their times.
// A tune is played when it ends, so its tones may lie ahead of the time
// asked for; the bytes after it wait for its last note.
//
// Line ends: a file whose content holds no CR at all (its line ends lost
// them on the way through Unix tools) takes each LF as CR LF; one with any
// CR keeps the console's LF, which keeps the column. A pipe, which cannot
// be read ahead, is judged on what has arrived when its first LF comes.
//
// Pacing: by time T (ms from the start) the first T x N / 10000 bytes have
// arrived; a tune moves the start of the count to its end, a change of speed
// to the moment of the change, and a pipe that had nothing to give to the
// moment its bytes came.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "music/player_state.h"
#include "platform/pc_console.h"
#include "replay/replay_source.h"
#include "replay/tone_recorder.h"

namespace ansireel {

inline constexpr int kUnpaced = 0;

struct TimelineOptions {
  int baud = 14400;   // bits per second; kUnpaced: every byte at once
  bool music = true;  // false: tunes are skipped, nothing waits for them
  long long start_ms = 0;
  // Thousandths of a bit per second beyond `baud`: a replay paced to last a
  // chosen length needs a finer speed than whole bits.
  int baud_thousandths = 0;
};

class ReplayTimeline {
 public:
  // Bytes read from the source at a time.
  static constexpr size_t kReadBytes = 64 * 1024;
  static constexpr uint64_t kNoBudget = std::numeric_limits<uint64_t>::max();
  // What Finish draws at most of a stream without a known end.
  static constexpr uint64_t kStreamFinishBytes = 16 * kReadBytes;

  ReplayTimeline(ReplaySource& source, TimelineOptions options);
  ReplayTimeline(const ReplayTimeline&) = delete;
  ReplayTimeline& operator=(const ReplayTimeline&) = delete;

  // Plays what has arrived by `now_ms`, at most `budget` bytes of it (a
  // front end that must stay responsive gives a budget and calls again).
  void AdvanceTo(long long now_ms, uint64_t budget = kNoBudget);
  // Everything the source holds now, drawn at `now_ms` without its tunes;
  // tones after `now_ms` are dropped. What comes later (a pipe) is paced
  // from then on.
  void Finish(long long now_ms);
  void SetBaud(int baud, long long now_ms);
  int baud() const { return options_.baud; }

  // The whole content is played and its last tune is over, at end_ms().
  bool ended() const { return source_ended_ && buffer_pos_ >= buffer_.size(); }
  long long end_ms() const { return std::max(base_ms_, last_byte_ms_); }
  // The source (a pipe) had nothing more when last asked.
  bool starved() const { return starved_; }
  // When something next happens (a byte, or the end of a tune); nothing
  // once ended.
  std::optional<long long> NextDueMs() const;

  const Display& display() const { return pc_.display(); }
  ConsoleDriver& driver() { return pc_.Con(); }
  uint64_t bytes_played() const { return played_; }
  const ReplaySource& source() const { return source_; }

  // When the next change of the speaker taken by TakeTones is due.
  std::optional<long long> NextToneMs() const;
  // The speaker's changes up to `up_to_ms` (all of them by default), in
  // time order; each is given once.
  std::vector<ToneEvent> TakeTones(long long up_to_ms = std::numeric_limits<long long>::max());

 private:
  // Thousandths of a bit per second; 0: unpaced.
  long long rate() const { return options_.baud * 1000LL + options_.baud_thousandths; }
  uint64_t BytesDue(long long now_ms) const;
  long long ArrivalMs(uint64_t index) const;
  bool Refill(long long now_ms);
  void FeedNextByte();
  void OnTune(std::string_view tune);
  void EndOfContent();
  void ChooseLineEnds();

  ReplaySource& source_;
  TimelineOptions options_;
  ToneRecorder recorder_;
  PcConsole pc_;
  MusicPlayerState player_;
  std::string buffer_;
  size_t buffer_pos_ = 0;
  uint64_t played_ = 0;   // bytes fed to the driver
  uint64_t feeding_ = 0;  // index of the byte being fed
  long long now_ms_ = 0;
  long long base_ms_ = 0;    // the pacing counts from here ...
  uint64_t base_bytes_ = 0;  // ... with this many bytes played
  long long last_byte_ms_ = 0;
  bool source_ended_ = false;
  bool starved_ = false;
  bool tune_ended_ = false;  // a tune ended while feeding: the pacing moved
  bool skipping_tunes_ = false;
  bool line_ends_chosen_ = false;
  bool cr_arrived_ = false;
  size_t tones_taken_ = 0;
};

}  // namespace ansireel
