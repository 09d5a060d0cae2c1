#include "app/play_terminal.h"

#include <algorithm>
#include <chrono>

#include "app/play_progress.h"
#include "app/terminal_run.h"
#include "platform/key_codes.h"
#include "platform/pc_key.h"
#include "replay/replay_timeline.h"

namespace ansireel {

namespace {

// At most 60 frames a second: bytes that arrive faster are drawn together.
constexpr int kFrameMs = 1000 / 60;
// Unpaced, a step takes this many bytes at most, so keys are still read.
constexpr uint64_t kBytesPerStep = 1 << 20;
// With --loop, the final picture stays this long before the next file.
constexpr int kLoopHoldMs = 2000;
// The row under the page: light grey on blue.
constexpr uint8_t kProgressAttribute = 0x17;

// The replay's own time: a monotonic clock that stands still while paused.
class ReplayClock {
 public:
  long long NowMs() const { return paused_ ? paused_at_ : RealMs() - paused_total_; }
  bool paused() const { return paused_; }
  void Restart() {
    start_ = std::chrono::steady_clock::now();
    paused_ = false;
    paused_total_ = 0;
  }
  void Pause() {
    if (paused_) return;
    paused_at_ = NowMs();
    paused_ = true;
  }
  void Resume() {
    if (!paused_) return;
    paused_total_ = RealMs() - paused_at_;
    paused_ = false;
  }

 private:
  long long RealMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
  }
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  bool paused_ = false;
  long long paused_at_ = 0;
  long long paused_total_ = 0;
};

enum class After { kNext, kQuit, kAgain };

PcKey ReadPcKey(TerminalHost& host) {
  const uint8_t first = host.ReadKeyByte();
  return first != 0 ? PcKey::Plain(first) : PcKey::Extended(host.ReadKeyByte());
}

bool IsQuit(PcKey key) { return key == PcKey::Plain('q') || key == PcKey::Plain('Q') || key == PcKey::Plain(kKeyEsc); }

class Player {
 public:
  Player(const PlayOptions& options, TerminalHost& host, TerminalDevice& device)
      : options_(options), host_(host), device_(device), baud_(options.baud) {}

  After PlayFile(ReplaySource& source);

 private:
  // What a key does while a file plays; nothing when it plays on.
  std::optional<After> Key(ReplayTimeline& timeline);
  After AtEnd(ReplayTimeline& timeline);
  void ShowProgress(const ReplayTimeline& timeline);
  void Tone(int frequency_hz);

  const PlayOptions& options_;
  TerminalHost& host_;
  TerminalDevice& device_;
  int baud_;
  ReplayClock clock_;
  int tone_hz_ = 0;  // what the replay sounds now
  bool speaker_on_ = false;
  Display blank_;  // shown between two files
};

void Player::Tone(int frequency_hz) {
  tone_hz_ = frequency_hz;
  const bool on = tone_hz_ > 0 && !clock_.paused();
  if (on) {
    host_.ToneOn(tone_hz_);
  } else if (speaker_on_) {
    host_.ToneOff();
  }
  speaker_on_ = on;
}

void Player::ShowProgress(const ReplayTimeline& timeline) {
  const ReplaySource& source = timeline.source();
  PlayProgress p;
  p.name = FileNameOf(source.name());
  p.sauce = source.sauce() ? &*source.sauce() : nullptr;
  p.baud = timeline.baud();
  p.paused = clock_.paused();
  p.elapsed_ms = clock_.NowMs();
  const auto limit = source.content_limit();
  if (timeline.ended()) {
    p.total_ms = timeline.end_ms();
    p.done = 1;
  } else if (limit && *limit > 0) {
    const long long left = static_cast<long long>(*limit - std::min(*limit, timeline.bytes_played()));
    const long long from = std::max(p.elapsed_ms, timeline.NextDueMs().value_or(p.elapsed_ms));
    p.total_ms = from + (timeline.baud() == kUnpaced ? 0 : left * 10'000 / timeline.baud());
    p.done = static_cast<double>(timeline.bytes_played()) / static_cast<double>(*limit);
  }
  host_.set_below_page(BelowPage{ProgressRow(p), kProgressAttribute});
}

std::optional<After> Player::Key(ReplayTimeline& timeline) {
  const PcKey key = ReadPcKey(host_);
  const long long now = clock_.NowMs();
  if (key == PcKey::Extended(kScanEnd)) {
    timeline.Finish(now);
    for (const ToneEvent& e : timeline.TakeTones(now)) Tone(e.frequency_hz);
  } else if (key == PcKey::Extended(kScanHome)) {
    if (timeline.source().CanRewind()) return After::kAgain;
  } else if (key == PcKey::Plain(kKeySpace)) {
    if (clock_.paused()) {
      clock_.Resume();
    } else {
      clock_.Pause();
    }
    Tone(tone_hz_);
  } else if (key == PcKey::Plain('+') || key == PcKey::Plain('=')) {
    baud_ = FasterSpeed(timeline.baud());
    timeline.SetBaud(baud_, now);
  } else if (key == PcKey::Plain('-') || key == PcKey::Plain('_')) {
    baud_ = SlowerSpeed(timeline.baud());
    timeline.SetBaud(baud_, now);
  } else if (key == PcKey::Plain('n') || key == PcKey::Plain('N')) {
    return After::kNext;
  } else if (IsQuit(key)) {
    return After::kQuit;
  }
  return std::nullopt;
}

After Player::AtEnd(ReplayTimeline& timeline) {
  Tone(0);
  ShowProgress(timeline);
  if (options_.exit_at_end && !options_.loop) {
    host_.Present();
    return After::kNext;
  }
  if (!host_.WaitForKey(options_.loop ? kLoopHoldMs : -1)) return After::kNext;
  const PcKey key = ReadPcKey(host_);
  if (IsQuit(key)) return After::kQuit;
  if (key == PcKey::Extended(kScanHome) && timeline.source().CanRewind()) return After::kAgain;
  return After::kNext;
}

After Player::PlayFile(ReplaySource& source) {
  ReplayTimeline timeline(source, TimelineOptions{baud_, options_.sound, 0});
  const bool ice = source.sauce() && source.sauce()->IceColours();
  host_.set_ice_colours(ice);
  host_.AttachDisplay(timeline.display());
  device_.SetTitle(WindowTitle(FileNameOf(source.name()), source.sauce() ? &*source.sauce() : nullptr));
  clock_.Restart();
  long long last_frame_ms = -kFrameMs;
  After after = After::kNext;
  for (;;) {
    const long long now = clock_.NowMs();
    if (!clock_.paused()) {
      timeline.AdvanceTo(now, kBytesPerStep);
      for (const ToneEvent& e : timeline.TakeTones(now)) Tone(e.frequency_hz);
    }
    if (timeline.ended() && now >= timeline.end_ms()) {
      after = AtEnd(timeline);
      break;
    }
    ShowProgress(timeline);
    int wait = -1;
    if (!clock_.paused()) {
      // The next byte, the end of a tune, a change of tone, or the next
      // second of the progress row, but no sooner than the next frame.
      const long long due = timeline.NextDueMs().value_or(now + 1000);
      long long next = std::max(std::min(due, (now / 1000 + 1) * 1000), last_frame_ms + kFrameMs);
      if (const auto tone = timeline.NextToneMs()) next = std::min(next, *tone);
      // Work left over from a step's budget goes on at once.
      if (due <= now && timeline.baud() == kUnpaced && !timeline.starved()) next = now;
      wait = static_cast<int>(std::clamp<long long>(next - now, 0, 1000));
    }
    last_frame_ms = now;
    if (!host_.WaitForKey(wait)) continue;
    if (const std::optional<After> key = Key(timeline)) {
      after = *key;
      break;
    }
  }
  Tone(0);
  host_.AttachDisplay(blank_);
  return after;
}

}  // namespace

ProgramEnd PlayInTerminal(const PlayOptions& options, std::vector<std::unique_ptr<ReplaySource>>& sources) {
  const auto play = [&](TerminalHost& host, TerminalDevice& device) {
    Player player(options, host, device);
    std::vector<bool> played(sources.size(), false);
    for (size_t i = 0; i < sources.size();) {
      ReplaySource& source = *sources[i];
      if (played[i] && !source.Rewind()) {
        // A pipe plays once, even in a loop.
        ++i;
      } else {
        played[i] = true;
        const After after = player.PlayFile(source);
        if (after == After::kQuit) break;
        if (after == After::kNext) ++i;
      }
      if (i == sources.size() && options.loop &&
          std::any_of(sources.begin(), sources.end(), [](const auto& s) { return s->CanRewind(); })) {
        i = 0;
      }
    }
    return ProgramEnd{};
  };
  return RunWithTerminal(options.sound, play, "use --dump-at MS OUT to play headless", options.charset,
                         options.colours);
}

}  // namespace ansireel
