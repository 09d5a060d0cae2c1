#include "replay/replay_timeline.h"

#include <algorithm>

#include "music/music_player.h"

namespace ansireel {

namespace {
// Ten bits a byte (8N1), so N bps is N / 10 bytes a second: 10,000 ms
// x bytes / N; the rate is in thousandths of a bit per second.
constexpr long long kMsBitsPerByte = 10 * 1000;
constexpr long long kRateMs = kMsBitsPerByte * 1000;
}  // namespace

ReplayTimeline::ReplayTimeline(ReplaySource& source, TimelineOptions options)
    : source_(source), options_(options), pc_(recorder_) {
  ResetPlayer(player_);
  now_ms_ = base_ms_ = last_byte_ms_ = options_.start_ms;
  pc_.Con().set_bbs_terminal(true);
  pc_.Con().on_music = [this](std::string_view tune) { OnTune(tune); };
}

uint64_t ReplayTimeline::BytesDue(long long now_ms) const {
  if (now_ms < base_ms_) return base_bytes_;  // a tune is playing
  if (rate() == 0) return kNoBudget;
  const long long elapsed = now_ms - base_ms_;
  // A fast pace long after its base: everything is due.
  if (elapsed > std::numeric_limits<long long>::max() / rate()) return kNoBudget;
  return base_bytes_ + static_cast<uint64_t>(elapsed * rate() / kRateMs);
}

long long ReplayTimeline::ArrivalMs(uint64_t index) const {
  if (rate() == 0 || index < base_bytes_) return base_ms_;
  const long long count = static_cast<long long>(index + 1 - base_bytes_);
  return base_ms_ + (count * kRateMs + rate() - 1) / rate();
}

std::optional<long long> ReplayTimeline::NextDueMs() const {
  if (ended()) return std::nullopt;
  if (now_ms_ < base_ms_ || rate() == 0) return std::max(now_ms_, base_ms_);
  return ArrivalMs(played_);
}

bool ReplayTimeline::Refill(long long now_ms) {
  buffer_pos_ = 0;
  const ReplaySource::ReadState state = source_.Read(buffer_, kReadBytes);
  starved_ = state == ReplaySource::ReadState::kNothingYet;
  switch (state) {
    case ReplaySource::ReadState::kBytes:
      cr_arrived_ = cr_arrived_ || buffer_.find('\r') != std::string::npos;
      return true;
    case ReplaySource::ReadState::kNothingYet:
      // The pipe is behind the modem: its next byte is paced from when it
      // comes, not drawn in a rush to catch up.
      base_ms_ = std::max(base_ms_, now_ms);
      base_bytes_ = played_;
      return false;
    case ReplaySource::ReadState::kEnded: EndOfContent(); return false;
  }
  return false;
}

void ReplayTimeline::EndOfContent() {
  if (source_ended_) return;
  source_ended_ = true;
  // A tune left open at the very end still plays.
  feeding_ = played_ > 0 ? played_ - 1 : 0;
  pc_.Con().Finish();
}

void ReplayTimeline::ChooseLineEnds() {
  line_ends_chosen_ = true;
  const std::optional<bool> holds_cr = source_.ContentHolds('\r');
  pc_.Con().set_unix_line_ends(!holds_cr.value_or(cr_arrived_));
}

void ReplayTimeline::FeedNextByte() {
  feeding_ = played_;
  const char byte = buffer_[buffer_pos_++];
  if (byte == '\n' && !line_ends_chosen_) ChooseLineEnds();
  pc_.Con().Write(static_cast<uint8_t>(byte));
  ++played_;
}

void ReplayTimeline::AdvanceTo(long long now_ms, uint64_t budget) {
  now_ms_ = std::max(now_ms_, now_ms);
  while (budget > 0) {
    const uint64_t due = BytesDue(now_ms_);
    if (played_ >= due) return;
    if (buffer_pos_ >= buffer_.size()) {
      if (source_ended_ || !Refill(now_ms_)) return;
      continue;
    }
    const uint64_t run = std::min<uint64_t>({buffer_.size() - buffer_pos_, due - played_, budget});
    tune_ended_ = false;
    uint64_t fed = 0;
    for (; fed < run && !tune_ended_; ++fed) FeedNextByte();
    budget -= fed;
    if (!tune_ended_) last_byte_ms_ = std::max(last_byte_ms_, ArrivalMs(played_ - 1));
  }
}

void ReplayTimeline::OnTune(std::string_view tune) {
  tune_ended_ = true;
  const long long start = ArrivalMs(feeding_);
  last_byte_ms_ = std::max(last_byte_ms_, start);
  if (!options_.music || skipping_tunes_) return;
  recorder_.set_now_ms(start);
  PlayMusicString(pc_, player_, tune);
  base_ms_ = std::max(base_ms_, recorder_.now_ms());
  base_bytes_ = feeding_ + 1;
}

void ReplayTimeline::Finish(long long now_ms) {
  now_ms_ = std::max(now_ms_, now_ms);
  skipping_tunes_ = true;
  // A file is drawn to its end; a stream that never runs dry (a device)
  // only this far, the rest is paced as usual.
  uint64_t budget = source_.content_limit() ? kNoBudget : kStreamFinishBytes;
  while (budget > 0) {
    if (buffer_pos_ >= buffer_.size() && (source_ended_ || !Refill(now_ms_))) break;
    const uint64_t run = std::min<uint64_t>(buffer_.size() - buffer_pos_, budget);
    for (uint64_t i = 0; i < run; ++i) FeedNextByte();
    budget -= run;
  }
  skipping_tunes_ = false;
  // The tune that was playing stops now.
  auto& events = recorder_.events();
  const auto first_late = std::find_if(events.begin() + static_cast<long>(tones_taken_), events.end(),
                                       [&](const ToneEvent& e) { return e.at_ms > now_ms_; });
  if (first_late != events.end()) {
    events.erase(first_late, events.end());
    if (events.empty() || events.back().frequency_hz != 0) events.push_back(ToneEvent{now_ms_, 0});
  }
  base_ms_ = now_ms_;
  base_bytes_ = played_;
  last_byte_ms_ = now_ms_;
}

void ReplayTimeline::SetBaud(int baud, long long now_ms) {
  now_ms_ = std::max(now_ms_, now_ms);
  base_ms_ = std::max(base_ms_, now_ms_);
  base_bytes_ = played_;
  options_.baud = std::max(0, baud);
  options_.baud_thousandths = 0;
}

std::optional<long long> ReplayTimeline::NextToneMs() const {
  const auto& events = recorder_.events();
  if (tones_taken_ >= events.size()) return std::nullopt;
  return events[tones_taken_].at_ms;
}

std::vector<ToneEvent> ReplayTimeline::TakeTones(long long up_to_ms) {
  auto& events = recorder_.events();
  size_t end = tones_taken_;
  while (end < events.size() && events[end].at_ms <= up_to_ms) ++end;
  std::vector<ToneEvent> taken(events.begin() + static_cast<long>(tones_taken_),
                               events.begin() + static_cast<long>(end));
  tones_taken_ = end;
  if (tones_taken_ == events.size()) {
    events.clear();
    tones_taken_ = 0;
  }
  return taken;
}

}  // namespace ansireel
