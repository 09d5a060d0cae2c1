// The terminal key decoder on any bytes at any times: every key is a plain
// code 1-255 or 0 and a scan code a PC key has (a typed character without a
// shape only carries the Alt key it may be), and so is every key the
// keyboard then gives the editor; nothing is pending once the Esc wait is
// over; and streams built from the terminals' spellings decode to exactly
// their keys.
//
// The first byte picks the form of the rest: odd, bytes fed as they are,
// all at once but where 0xFF and a count stand for a wait of that many
// times 5 ms (0xFE still stands for the bytes no character starts with);
// even, one choice per byte from the table of spellings.
#include "terminal/key_decoder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "check.h"
#include "pc/key_codes.h"
#include "terminal/key_table.h"
#include "terminal/keyboard.h"

namespace ansireel {
namespace {

// The scan codes a PC keyboard gives: the function and cursor keys with
// any modifiers, Alt with a letter, a digit, minus or equals.
std::array<bool, 256> RealScanCodes() {
  std::array<bool, 256> real{};
  for (int key = 0; key <= static_cast<int>(FunctionKey::kShiftTab); ++key) {
    for (int modifiers = 0; modifiers < 8; ++modifiers)
      real[ScanCodeOf(static_cast<FunctionKey>(key), modifiers)] = true;
  }
  for (char c = 'A'; c <= 'Z'; ++c) real[ScanAltLetter(c)] = true;
  for (int d = 0; d <= 9; ++d) real[ScanAltDigit(d)] = true;
  real[kScanAltMinus] = real[kScanAltEquals] = true;
  real[0] = false;
  return real;
}

void CheckKeys(const std::vector<TerminalEvent>& events) {
  static const std::array<bool, 256> kReal = RealScanCodes();
  for (const TerminalEvent& e : events) {
    if (e.kind != TerminalEvent::Kind::kKey) continue;
    if (e.code != 0) {
      FUZZ_CHECK(e.scan == 0);
    } else if (e.scan == 0) {
      // A typed character without a PC shape, kept only for its Alt key.
      FUZZ_CHECK(e.alt_scan != 0);
    } else {
      FUZZ_CHECK(kReal[e.scan]);
    }
    if (e.alt_scan != 0) FUZZ_CHECK(kReal[e.alt_scan]);
  }
}

// What the editor reads after the keyboard (the Ctrl-A prefix, held keys):
// plain codes, and 0 with a real scan code or the code of an editor key.
void CheckKeyboard(const std::vector<TerminalEvent>& events) {
  static const std::array<bool, 256> kReal = RealScanCodes();
  Keyboard keyboard;
  for (const TerminalEvent& e : events) keyboard.Apply(e);
  while (keyboard.KeyWaiting()) {
    if (keyboard.PopByte() != 0) continue;
    FUZZ_CHECK(keyboard.KeyWaiting());
    const bool editor_key = keyboard.EditorKeyByteNext();
    const uint8_t scan = keyboard.PopByte();
    if (editor_key) {
      FUZZ_CHECK(scan >= kEditorKeyByte && scan < kEditorKeyByte + kEditorKeyCount);
    } else {
      FUZZ_CHECK(kReal[scan]);
    }
  }
}

void Raw(const uint8_t* data, size_t size) {
  KeyDecoder decoder;
  std::vector<TerminalEvent> events;
  long long now = 0;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF) {
      if (++i < size) now += data[i] * 5;
      continue;
    }
    decoder.Feed(data[i], now, events);
  }
  now += KeyDecoder::kEscapeWaitMs;
  decoder.Expire(now, events);
  FUZZ_CHECK(!decoder.Deadline());
  CheckKeys(events);
  CheckKeyboard(events);
}

void Spelled(const uint8_t* data, size_t size) {
  const auto spellings = KeySpellings();
  KeyDecoder decoder;
  std::vector<TerminalEvent> events;
  std::vector<TerminalEvent> expected;
  for (size_t i = 0; i < size; ++i) {
    const size_t choice = data[i] % (spellings.size() + 1);
    if (choice == spellings.size()) {
      // A typed letter between the sequences.
      const auto letter = static_cast<uint8_t>('a' + data[i] % 26);
      decoder.Feed(letter, 0, events);
      expected.push_back(TerminalEvent::Plain(letter));
      continue;
    }
    const KeySpelling& spelling = spellings[choice];
    const bool takes_modifiers = spelling.form == KeyForm::kCsiNumber || spelling.form == KeyForm::kCsiLetter;
    const int modifiers = takes_modifiers ? (data[i] >> 5) & (kModShift | kModAlt | kModCtrl) : 0;
    for (char c : SpelledKeyBytes(spelling, modifiers)) decoder.Feed(static_cast<uint8_t>(c), 0, events);
    expected.push_back(TerminalEvent::Extended(ScanCodeOf(spelling.key, modifiers | spelling.modifiers)));
  }
  FUZZ_CHECK(!decoder.Deadline());
  FUZZ_CHECK(events == expected);
  CheckKeys(events);
}

}  // namespace
}  // namespace ansireel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if (data[0] & 1) {
    ansireel::Raw(data + 1, size - 1);
  } else {
    ansireel::Spelled(data + 1, size - 1);
  }
  return 0;
}
