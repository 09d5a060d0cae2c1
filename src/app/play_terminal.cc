#include "app/play_terminal.h"

#include <algorithm>
#include <chrono>
#include <tuple>

#include "app/play_length.h"
#include "app/play_progress.h"
#include "app/terminal_run.h"
#include "pc/key_codes.h"
#include "pc/pc_key.h"
#include "replay/replay_timeline.h"
#include "terminal/frame_renderer.h"

namespace ansireel {

namespace {

// At most 60 frames a second: bytes that arrive faster are drawn together.
constexpr int kFrameMs = 1000 / 60;
// Unpaced, a step takes this many bytes at most, so keys are still read.
constexpr uint64_t kBytesPerStep = 1 << 20;
// With --loop, the final picture stays this long before the next file.
constexpr int kLoopHoldMs = 2000;
// How often the end of a pipe is looked at for the SAUCE record after it.
constexpr int kTrailerPollMs = 100;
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

bool IsQuit(PcKey key) { return key == PcKey::Plain('q') || key == PcKey::Plain('Q') || key == PcKey::Plain(kKeyEsc); }

class Player {
 public:
  Player(const PlayOptions& options, TerminalHost& host, TerminalDevice& device)
      : options_(options), host_(host), device_(device), baud_(options.baud) {}

  After PlayFile(ReplaySource& source, const std::array<Rgb, 16>& palette);

 private:
  // What a key does while a file plays; nothing when it plays on.
  std::optional<After> Key(ReplayTimeline& timeline);
  After AtEnd(ReplayTimeline& timeline, ReplaySource& source);
  void ShowProgress(const ReplayTimeline& timeline);
  void Tone(int frequency_hz);
  // The SAUCE record that came after the content (a pipe), the view's
  // hidden row: the window title and the colours follow.
  void FollowSource(ReplaySource& source);
  // The clock stands still while the page cannot be seen.
  void FollowFit();

  const PlayOptions& options_;
  TerminalHost& host_;
  TerminalDevice& device_;
  int baud_;
  ReplayClock clock_;
  int tone_hz_ = 0;  // what the replay sounds now
  bool speaker_on_ = false;
  Display blank_;                     // shown between two files
  std::optional<PlayLength> length_;  // the file's, where it could be found
  bool finished_early_ = false;       // End was pressed
  // What the progress row last showed: seconds, total, bar, speed, pause, record.
  std::tuple<long long, long long, int, int, bool, const SauceRecord*> progress_shown_{-1, -1, -1, -1, false, nullptr};
  bool sauce_shown_ = false;
  int hidden_row_shown_ = -1;
  bool paused_to_fit_ = false;
};

void Player::FollowSource(ReplaySource& source) {
  source.ReadTrailer();
  const SauceRecord* sauce = source.sauce() ? &*source.sauce() : nullptr;
  const int hidden = host_.HiddenRow();
  if (sauce_shown_ == (sauce != nullptr) && hidden_row_shown_ == hidden) return;
  sauce_shown_ = sauce != nullptr;
  hidden_row_shown_ = hidden;
  host_.set_ice_colours(options_.ice_colours || (sauce && sauce->IceColours()));
  std::string title = WindowTitle(FileNameOf(source.name()), sauce);
  // The 24-row view has no row for the progress: the title says which row
  // of the page is out of sight.
  if (hidden != 0) title = "row " + std::to_string(hidden) + " hidden - " + title;
  device_.SetTitle(title);
}

void Player::FollowFit() {
  const bool fits = host_.PageFits();
  if (!fits && !clock_.paused()) {
    clock_.Pause();
    paused_to_fit_ = true;
    Tone(tone_hz_);
  } else if (fits && paused_to_fit_) {
    paused_to_fit_ = false;
    clock_.Resume();
    Tone(tone_hz_);
  }
}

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
    // Played to its end, the time it took; cut short by End, the time it
    // takes at this speed.
    p.total_ms = std::max(timeline.end_ms(), finished_early_ && length_ ? length_->TotalMs(timeline.baud()) : 0);
    p.done = 1;
  } else if (limit && *limit > 0) {
    const long long left = static_cast<long long>(*limit - std::min(*limit, timeline.bytes_played()));
    const long long from = std::max(p.elapsed_ms, timeline.NextDueMs().value_or(p.elapsed_ms));
    const long long tunes = length_ ? length_->TunesLeftMs(timeline.bytes_played()) : 0;
    p.total_ms = from + tunes + (timeline.baud() == kUnpaced ? 0 : left * 10'000 / timeline.baud());
    p.done = static_cast<double>(timeline.bytes_played()) / static_cast<double>(*limit);
  }
  // The row changes once a second, or with a key: built only then.
  const auto shown = std::make_tuple(p.elapsed_ms / 1000, p.total_ms.value_or(-1) / 1000,
                                     static_cast<int>(p.done * kColumns), p.baud, p.paused, p.sauce);
  if (shown == progress_shown_) return;
  progress_shown_ = shown;
  host_.set_below_page(BelowPage{ProgressRow(p), kProgressAttribute});
}

std::optional<After> Player::Key(ReplayTimeline& timeline) {
  const PcKey key = ReadPcKey(host_);
  const long long now = clock_.NowMs();
  if (key == PcKey::Extended(kScanEnd)) {
    finished_early_ = true;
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

After Player::AtEnd(ReplayTimeline& timeline, ReplaySource& source) {
  Tone(0);
  ShowProgress(timeline);
  if (options_.exit_at_end && !options_.loop) {
    host_.Present();
    return After::kNext;
  }
  // Only the keys that say so go on; the speed keys change the speed (and
  // the time the row gives), Home plays the file again, End is there already.
  const auto hold_end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLoopHoldMs);
  // The view's hidden row is known once the final page is drawn.
  host_.Present();
  FollowSource(source);
  ShowProgress(timeline);
  for (;;) {
    int wait = -1;
    if (options_.loop) {
      wait = static_cast<int>(std::max<long long>(
          0,
          std::chrono::duration_cast<std::chrono::milliseconds>(hold_end - std::chrono::steady_clock::now()).count()));
    }
    // A pipe's SAUCE record may come after its content.
    if (source.TrailerPending()) wait = wait < 0 ? kTrailerPollMs : std::min(wait, kTrailerPollMs);
    const bool key_came = host_.WaitForKey(wait);
    FollowSource(source);
    ShowProgress(timeline);
    if (!key_came) {
      if (options_.loop && std::chrono::steady_clock::now() >= hold_end) return After::kNext;
      continue;
    }
    const PcKey key = ReadPcKey(host_);
    if (IsQuit(key)) return After::kQuit;
    if (key == PcKey::Plain(kKeySpace) || key == PcKey::Plain(kKeyReturn) || key == PcKey::Plain('n') ||
        key == PcKey::Plain('N')) {
      return After::kNext;
    }
    if (key == PcKey::Extended(kScanHome) && timeline.source().CanRewind()) return After::kAgain;
    if (key == PcKey::Plain('+') || key == PcKey::Plain('=')) {
      baud_ = FasterSpeed(timeline.baud());
      timeline.SetBaud(baud_, clock_.NowMs());
    } else if (key == PcKey::Plain('-') || key == PcKey::Plain('_')) {
      baud_ = SlowerSpeed(timeline.baud());
      timeline.SetBaud(baud_, clock_.NowMs());
    }
    ShowProgress(timeline);
  }
}

After Player::PlayFile(ReplaySource& source, const std::array<Rgb, 16>& palette) {
  length_ = PlayLength::Of(source, options_.sound);
  progress_shown_ = {-1, -1, -1, -1, false, nullptr};
  finished_early_ = false;
  ReplayTimeline timeline(source, TimelineOptions{baud_, options_.sound, 0});
  host_.set_palette(palette);
  host_.AttachDisplay(timeline.display());
  sauce_shown_ = source.sauce().has_value();
  hidden_row_shown_ = -1;
  FollowSource(source);
  clock_.Restart();
  paused_to_fit_ = false;
  // Frames are counted on the wall clock, which goes on while paused.
  const auto wall_start = std::chrono::steady_clock::now();
  const auto wall_ms = [&wall_start] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - wall_start).count();
  };
  long long last_frame_ms = -kFrameMs;
  After after = After::kNext;
  for (;;) {
    FollowFit();
    const long long now = clock_.NowMs();
    if (!clock_.paused()) {
      timeline.AdvanceTo(now, kBytesPerStep);
      for (const ToneEvent& e : timeline.TakeTones(now)) Tone(e.frequency_hz);
    }
    if (timeline.ended() && now >= timeline.end_ms()) {
      after = AtEnd(timeline, source);
      break;
    }
    ShowProgress(timeline);
    // One frame a tick at the most, counted from the frame before: what
    // comes sooner is drawn with the next one.
    const long long wall = wall_ms();
    const bool frame_due = wall - last_frame_ms >= kFrameMs;
    if (frame_due) {
      host_.Present();
      last_frame_ms = wall;
      FollowSource(source);
    }
    int wait = -1;
    if (!clock_.paused()) {
      // The next byte, the end of a tune, a change of tone, or the next
      // second of the progress row, but no sooner than the next frame.
      const long long due = timeline.NextDueMs().value_or(now + 1000);
      const long long next_frame = now + (last_frame_ms + kFrameMs - wall);
      long long next = std::max(std::min(due, (now / 1000 + 1) * 1000), next_frame);
      if (const auto tone = timeline.NextToneMs()) next = std::min(next, *tone);
      // Work left over from a step's budget goes on at once.
      if (due <= now && timeline.baud() == kUnpaced && !timeline.starved()) next = now;
      wait = static_cast<int>(std::clamp<long long>(next - now, 0, 1000));
    }
    // A change not yet drawn is drawn when its frame is due.
    if (!frame_due)
      wait = wait < 0 ? static_cast<int>(last_frame_ms + kFrameMs - wall)
                      : std::min<long long>(wait, last_frame_ms + kFrameMs - wall);
    if (const int blink = host_.BlinkWaitMs(); blink >= 0) wait = wait < 0 ? blink : std::min(wait, blink);
    if (!host_.WaitForKey(wait, /*present=*/false)) continue;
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

ProgramEnd PlayInTerminal(const PlayOptions& options, Playlist& pictures) {
  const auto play = [&](TerminalHost& host, TerminalDevice& device) {
    host.set_short_view(true);
    Player player(options, host, device);
    std::vector<bool> played(pictures.size(), false);
    try {
      for (size_t i = 0; i < pictures.size();) {
        if (played[i] && !pictures.Repeats(i)) {
          // A pipe plays once, even in a loop.
          ++i;
        } else {
          played[i] = true;
          PictureInput& picture = pictures.Open(i);
          ReplaySource& source = *picture.replay;
          const After after = player.PlayFile(source, picture.cells && picture.cells->palette
                                                          ? *picture.cells->palette
                                                          : RendererOptions::VgaColours());
          if (after == After::kQuit) break;
          if (after == After::kNext) ++i;
        }
        if (i == pictures.size() && options.loop && pictures.AnyRepeats()) i = 0;
      }
    } catch (const ProgramEnd& end) {
      return end;
    }
    return ProgramEnd{};
  };
  return RunWithTerminal(options.sound, play, "use --dump-at MS OUT to play headless", options.charset,
                         options.colours);
}

}  // namespace ansireel
