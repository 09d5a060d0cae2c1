/*
 * Plays a script to the editor as keys, shift states and screen dumps on a virtual clock. next_
 * walks the timeline: ApplyDue consumes everything but keys and stops at the next key, which only
 * ReadKeyByte consumes. An item's delay counts from anchor_ms_, the moment the last key was fully
 * read, so reading a key late shifts all that follows it.
 */
#include "headless/headless_host.h"

#include <algorithm>

#include "system/program_end.h"

namespace ansireel {

HeadlessHost::HeadlessHost(Script script, DumpWriter write_dump)
    : script_(std::move(script)), write_dump_(std::move(write_dump)) {
  // With an end item always last, ReadKeyByte can look at the next item whenever ended_ is not yet
  // set.
  if (script_.items.empty() || script_.items.back().kind != ScriptItem::Kind::kEnd) {
    script_.items.push_back(ScriptItem{ScriptItem::Kind::kEnd, 0, {}, 0, {}});
  }
}

void HeadlessHost::Ended() const { throw InputEnded{kStatusEndOfScript}; }

void HeadlessHost::CheckInterruption() {
  // Not at every poll: the idle loop polls once a virtual millisecond.
  constexpr unsigned kPollsPerCheck = 64;
  // Asks at polls 0, 64, 128 and so on, so the first poll does ask.
  if (!interrupted_ || polls_++ % kPollsPerCheck != 0) return;
  if (const int status = interrupted_(); status != 0) throw InputEnded{status};
}

void HeadlessHost::ApplyDue(bool at_key_query) {
  if (key_byte_ > 0) return;  // half way through an extended key
  while (next_ < script_.items.size()) {
    const ScriptItem& item = script_.items[next_];
    if (item.kind == ScriptItem::Kind::kKey || DueTime(item) > now_ms_) return;
    switch (item.kind) {
      case ScriptItem::Kind::kShiftOn: shift_ |= item.shift_bit; break;
      case ScriptItem::Kind::kShiftOff: shift_ &= static_cast<uint8_t>(~item.shift_bit); break;
      case ScriptItem::Kind::kDump: {
        // Returning without moving next_ keeps the dump, and every item behind it, in order until
        // a key is asked for.
        if (!at_key_query) return;
        if (display_ && write_dump_) {
          const auto& page = display_->screen.page();
          write_dump_(item.path, std::string(reinterpret_cast<const char*>(page.data()), page.size()));
        }
        break;
      }
      // Only noted here; the key queries throw, and ReadShiftState can still answer after the end.
      case ScriptItem::Kind::kEnd: ended_ = true; break;
      case ScriptItem::Kind::kKey: break;
    }
    ++next_;
  }
}

// Unlike ApplyDue, this ignores due times. Moving next_ along means a second call writes nothing
// twice.
void HeadlessHost::FinishDumps() {
  if (key_byte_ > 0) return;
  for (; next_ < script_.items.size(); ++next_) {
    const ScriptItem& item = script_.items[next_];
    if (item.kind == ScriptItem::Kind::kKey) return;
    if (item.kind == ScriptItem::Kind::kDump && display_ && write_dump_) {
      const auto& page = display_->screen.page();
      write_dump_(item.path, std::string(reinterpret_cast<const char*>(page.data()), page.size()));
    }
  }
}

bool HeadlessHost::NextKeyDue() const {
  if (key_byte_ > 0) return true;
  if (next_ >= script_.items.size()) return false;
  const ScriptItem& item = script_.items[next_];
  return item.kind == ScriptItem::Kind::kKey && DueTime(item) <= now_ms_;
}

bool HeadlessHost::KeyWaiting() {
  CheckInterruption();
  // Must run before the key test, since a due dump or shift change may stand in front of the key.
  ApplyDue(true);
  if (NextKeyDue()) return true;
  if (ended_) Ended();
  ++now_ms_;
  return false;
}

uint8_t HeadlessHost::ReadKeyByte() {
  CheckInterruption();
  for (;;) {
    ApplyDue(true);
    if (NextKeyDue()) break;
    if (ended_) Ended();
    // Nothing is waiting yet: the clock runs on to the next item.
    now_ms_ = std::max(now_ms_ + 1, DueTime(script_.items[next_]));
  }
  const ScriptItem& key = script_.items[next_];
  const uint8_t byte = key.bytes[key_byte_++];
  // The item stays current until its last byte is read, and only then does the anchor move: a key
  // finished at 500 makes an item with delay 200 due at 700.
  if (key_byte_ >= key.bytes.size()) {
    key_byte_ = 0;
    ++next_;
    anchor_ms_ = now_ms_;
  }
  return byte;
}

bool HeadlessHost::EditorKeyByteNext() {
  // Half way through a key: the first byte of an editor key has been read.
  return key_byte_ == 1 && next_ < script_.items.size() && script_.items[next_].editor_key;
}

uint8_t HeadlessHost::ReadShiftState() {
  // Not a key query, so a due dump holds back the shift changes behind it.
  ApplyDue(false);
  return shift_;
}

void HeadlessHost::ToneOn(int frequency_hz) {
  // Repeating the sounding frequency adds no line, so the log holds changes only; 0 stands for
  // silence.
  if (frequency_hz == tone_hz_) return;
  tone_hz_ = frequency_hz;
  speaker_log_ += std::to_string(now_ms_) + " on " + std::to_string(frequency_hz) + "\n";
}

void HeadlessHost::ToneOff() {
  if (tone_hz_ == 0) return;
  tone_hz_ = 0;
  speaker_log_ += std::to_string(now_ms_) + " off\n";
}

void HeadlessHost::Pause(int milliseconds) {
  if (milliseconds > 0) now_ms_ += milliseconds;
}

bool HeadlessHost::PauseUntilKey(int milliseconds) {
  const long long end = now_ms_ + std::max(0, milliseconds);
  if (key_byte_ > 0) return true;
  // The next key of the timeline, past held keys and dumps.
  for (size_t i = next_; i < script_.items.size(); ++i) {
    const ScriptItem& item = script_.items[i];
    if (item.kind == ScriptItem::Kind::kEnd) break;
    if (item.kind != ScriptItem::Kind::kKey) continue;
    const long long due = DueTime(item);
    // A key due exactly at the end is outside the pause: from 0, a pause of 100 with a key at 60
    // stops at 60 and answers true, with one at 100 it runs out and answers false.
    if (due >= end) break;
    // An overdue key must not turn the clock back. next_ is left alone, so the items passed over
    // are applied at a later query.
    now_ms_ = std::max(now_ms_, due);
    return true;
  }
  now_ms_ = end;
  return false;
}

}  // namespace ansireel
