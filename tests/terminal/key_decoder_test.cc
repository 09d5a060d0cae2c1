/*
 * Feeds the bytes that terminals send through KeyDecoder, applies the resulting events to a
 * Keyboard and compares what comes out: key bytes, the shift byte, and what the terminal's replies
 * say about colours. Time is a number handed to Feed and Expire, so the waits that tell a lone Esc
 * from a sequence are tested without sleeping. Type runs the whole path from bytes to text for the
 * larger tables; tests that look at single events, the deadline or the replies drive the objects
 * directly. Decoder and keyboard both carry state from one input to the next, so Type makes a
 * fresh pair per call.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/host.h"
#include "terminal/key_table.h"
#include "terminal/keyboard.h"

namespace ansireel {
namespace {

// Bytes arriving `after_ms` after the previous chunk.
struct Chunk {
  int after_ms;
  std::string bytes;
};

// What a sequence of chunks gives: the key bytes as "27", "0:59" ... and the
// shift byte read once at the end (a long wait after the last chunk).
struct Typed {
  // Separated by single spaces. A key of the editor's own is written "own:240" instead of "0:240",
  // though both kinds are read as a 0 byte and then a second byte.
  std::string keys;
  uint8_t shift = 0;
};

// Decodes all chunks first and only then applies the events, in order, to the keyboard. The clock
// is made up: it starts at 1000 and moves on by each chunk's after_ms.
Typed Type(const std::vector<Chunk>& chunks, Charset charset = Charset::kUtf8) {
  KeyDecoder decoder(charset);
  Keyboard keyboard;
  std::vector<TerminalEvent> events;
  long long now = 1000;
  for (const Chunk& chunk : chunks) {
    now += chunk.after_ms;
    // All bytes of a chunk arrive at the same moment. Expire is not called between chunks, so Feed
    // itself has to notice that the wait has run out: Esc and then "y" 60 ms later must give "27
    // 121", while 20 ms apart they are the one key "0:21".
    for (char c : chunk.bytes) decoder.Feed(static_cast<uint8_t>(c), now, events);
  }
  // Settles what is still pending after the last chunk. Without it a lone Esc would give no key at
  // all, because the decoder holds it back until its wait is over.
  decoder.Expire(now + 1000, events);
  for (const TerminalEvent& e : events) keyboard.Apply(e);
  Typed typed;
  while (keyboard.KeyWaiting()) {
    const uint8_t b = keyboard.PopByte();
    if (!typed.keys.empty()) typed.keys += ' ';
    // Asked after the 0 has been popped and before the second byte is, since it speaks of the byte
    // that comes next. Moving it past the second PopByte would ask about the following key. The
    // answer is used only when b is 0.
    const char* extended = keyboard.EditorKeyByteNext() ? "own:" : "0:";
    typed.keys += b == 0 ? extended + std::to_string(keyboard.PopByte()) : std::to_string(b);
  }
  // Read after the keys and just once, because a shift set through Ctrl-A is gone after one read.
  typed.shift = keyboard.ReadShiftState();
  return typed;
}

// One row of input and the text Type must make of it. Some inputs are split into adjacent
// literals, such as "\x1B" "1", because a \x escape takes in every hex digit that follows it;
// joined, the two would be a single, different escape.
struct KeyCase {
  const char* what;
  std::vector<Chunk> input;
  const char* keys;
};

// clang-format off
const KeyCase kKeyCases[] = {
    // what                                  input                                   PC keys
    {"plain letters and Return",            {{0, "Hi\r"}},                           "72 105 13"},
    {"DEL is Backspace",                    {{0, "\x7F"}},                           "8"},
    {"Tab, Ctrl-C, Ctrl-Z pass",            {{0, "\t\x03\x1A"}},                     "9 3 26"},
    {"UTF-8 typed to code page 437",        {{0, "\xC3\xA9\xE2\x96\x91"}},           "130 176"},
    {"typed ☺ is code 1, not the prefix",   {{0, "\xE2\x98\xBA" "1"}},                "1 49"},
    {"UTF-8 without a PC shape dropped",    {{0, "\xE2\x82\xAC" "a"}},               "97"},
    {"xterm F1-F4 (SS3)",                   {{0, "\x1BOP\x1BOQ\x1BOR\x1BOS"}},       "0:59 0:60 0:61 0:62"},
    {"xterm F5, F10, F11, F12",             {{0, "\x1B[15~\x1B[21~\x1B[23~\x1B[24~"}}, "0:63 0:68 0:87 0:88"},
    {"xterm Shift-F1, Shift-F3, Shift-F10", {{0, "\x1B[1;2P\x1B[1;2R\x1B[21;2~"}},   "0:84 0:86 0:93"},
    {"xterm Alt-F1, Alt-F10",               {{0, "\x1B[1;3P\x1B[21;3~"}},            "0:104 0:113"},
    {"xterm arrows, both cursor modes",     {{0, "\x1B[A\x1B[D\x1BOB\x1BOC"}},       "0:72 0:75 0:80 0:77"},
    {"xterm Home End, both modes",          {{0, "\x1B[H\x1B[F\x1BOH\x1BOF"}},       "0:71 0:79 0:71 0:79"},
    {"Insert Delete PgUp PgDn",             {{0, "\x1B[2~\x1B[3~\x1B[5~\x1B[6~"}},   "0:82 0:83 0:73 0:81"},
    {"Shift-Tab",                           {{0, "\x1B[Z"}},                         "0:15"},
    {"tmux and Linux console Home End",     {{0, "\x1B[1~\x1B[4~"}},                 "0:71 0:79"},
    {"Linux console F1, F5",                {{0, "\x1B[[A\x1B[[E"}},                 "0:59 0:63"},
    {"rxvt F1, Home",                       {{0, "\x1B[11~\x1B[7~"}},                "0:59 0:71"},
    {"rxvt Shift-Up, Shift-Left, Ctrl-Left, Ctrl-Right", {{0, "\x1B[a\x1B[d\x1BOd\x1BOc"}}, "0:72 0:75 0:115 0:116"},
    {"xterm Ctrl-Left, Ctrl-Right",         {{0, "\x1B[1;5D\x1B[1;5C"}},           "0:115 0:116"},
    {"Linux console, rxvt Shift-F3..F10",   {{0, "\x1B[25~\x1B[26~\x1B[28~\x1B[29~\x1B[31~\x1B[32~\x1B[33~\x1B[34~"}},
                                            "0:86 0:87 0:88 0:89 0:90 0:91 0:92 0:93"},
    {"Alt-letters, Alt-digits, Alt-- Alt-=", {{0, "\x1Bx\x1BX\x1B" "1\x1B" "0\x1B-\x1B="}}, "0:45 0:45 0:120 0:129 0:130 0:131"},
    {"Alt-O is ESC O and a wait",           {{0, "\x1BO"}},                          "0:24"},
    {"Alt-O then a letter later",           {{0, "\x1BO"}, {80, "k"}},               "0:24 107"},
    {"Alt-Shift-P is ESC P and a wait",     {{0, "\x1BP"}, {80, "k\x1B\x1BP"}},      "0:25 107 27 0:25"},
    {"a device control string dropped",     {{0, "\x1BP1$r0m\x1B\\" "k"}},           "107"},
    {"lone Esc after the wait",             {{0, "\x1B"}},                           "27"},
    {"Esc, then a key after the wait",      {{0, "\x1B"}, {60, "y"}},                "27 121"},
    {"Esc and a key within the wait",       {{0, "\x1B"}, {20, "y"}},                "0:21"},
    {"Esc Esc",                             {{0, "\x1B\x1B"}},                       "27 27"},
    {"Esc Esc Esc, Esc Esc and a letter",   {{0, "\x1B\x1B\x1B"}, {80, "\x1B\x1Bx"}},  "27 27 27 27 0:45"},
    {"rxvt Alt-F1, Alt-F10, Alt-F3, Alt-Up", {{0, "\x1B\x1B[11~\x1B\x1B[21~\x1B\x1BOR\x1B\x1B[A"}}, "0:104 0:113 0:106 0:152"},
    {"Esc, then Alt-O",                     {{0, "\x1B\x1BO"}},                     "27 0:24"},
    {"Esc just before a reply or kitty key", {{0, "\x1B\x1B[?62c\x1B\x1B[97;;97u"}}, "27 27 97"},
    {"a sequence split over reads",         {{0, "\x1B["}, {5, "1"}, {5, "5~"}},     "0:63"},
    {"unknown sequences dropped whole",     {{0, "\x1B[99~a\x1B[?1;2$zb\x1B]0;t\x07" "c"}}, "97 98 99"},
    {"cut-off sequence dropped after wait", {{0, "\x1B[1;"}, {70, "z"}},             "122"},
    {"replies are not keys",                {{0, "\x1B[?62;22c\x1B[?2026;2$y\x1B[?0u"}}, ""},
    {"kitty text, Shift, Esc, Return",      {{0, "\x1B[97;;97u\x1B[97;2;65u\x1B[27u\x1B[13u"}}, "97 65 27 13"},
    {"kitty Ctrl and Alt letters",          {{0, "\x1B[99;5u\x1B[120;3u\x1B[49;3u"}}, "3 0:45 0:120"},
    {"kitty releases and repeats",          {{0, "\x1B[97;1:3u\x1B[97;1:2;97u\x1B[1;1:3A\x1B[15;1:1~"}}, "97 0:63"},
    {"kitty F1, F3, Shift-Tab, Backspace",  {{0, "\x1B[P\x1B[13~\x1B[9;2u\x1B[127u"}}, "0:59 0:61 0:15 8"},
    {"kitty keypad without Num Lock",       {{0, "\x1B[57417u\x1B[57423u"}},         "0:75 0:71"},
    {"Ctrl-A digits: F1, F10, F11, F12",    {{0, "\x01" "1\x01" "0\x01-\x01="}},     "0:59 0:68 0:87 0:88"},
    {"Ctrl-A shifted digits: Shift-F",      {{0, "\x01!\x01#\x01)"}},                "0:84 0:86 0:93"},
    {"Ctrl-A a digit: Alt-F",               {{0, "\x01" "a1\x01" "a0"}},             "0:104 0:113"},
    {"Ctrl-A Ctrl-A: a plain Ctrl-A",       {{0, "\x01\x01"}},                       "1"},
    {"Ctrl-A u r b p f: the editor's own",  {{0, "\x01u\x01r\x01" "b\x01p\x01" "f"}},   "own:240 own:241 own:242 own:243 own:244"},
    {"Ctrl-A t: the font browser",          {{0, "\x01t"}},                          "own:245"},
    {"Ctrl-A and other keys: dropped",      {{0, "\x01x\x01\x1B[A\x01" "axz"}},      "122"},
    {"Ctrl-A from kitty",                   {{0, "\x1B[97;5u" "5"}},                 "0:63"},
};
// clang-format on

TEST(TerminalKeys, TableOfSequences) {
  // Each row gets its own decoder and keyboard inside Type, so a prefix or an unfinished sequence
  // left by one row cannot reach the next.
  for (const KeyCase& c : kKeyCases) EXPECT_EQ(Type(c.input).keys, c.keys) << c.what;
}

// Every row of the terminals' table, spelled as the terminal sends it, with
// the modifiers that form can carry: exactly that one PC key.
TEST(TerminalKeys, EverySpellingInTheTableDecodesToItsKey) {
  for (const KeySpelling& spelling : KeySpellings()) {
    // Only these two forms are tried with modifiers; rows of other forms are checked once, with
    // none.
    const bool takes_modifiers = spelling.form == KeyForm::kCsiNumber || spelling.form == KeyForm::kCsiLetter;
    for (int modifiers : {0, kModShift, kModAlt, kModCtrl, kModShift | kModCtrl}) {
      if (modifiers != 0 && !takes_modifiers) continue;
      const std::string bytes = SpelledKeyBytes(spelling, modifiers);
      KeyDecoder decoder;
      std::vector<TerminalEvent> events;
      for (char c : bytes) decoder.Feed(static_cast<uint8_t>(c), 0, events);
      // No deadline may be left after the last byte: the sequence has to be complete in itself,
      // not settled by the wait. That is also why Expire is not called here.
      EXPECT_FALSE(decoder.Deadline()) << spelling.sent_by;
      // A spelling can stand for a key with modifiers already in it, so its own are joined to
      // those sent. Comparing the whole vector also catches a stray event before or after the key.
      const std::vector<TerminalEvent> expected = {
          TerminalEvent::Extended(ScanCodeOf(spelling.key, modifiers | spelling.modifiers))};
      EXPECT_EQ(events, expected) << spelling.sent_by << " " << bytes.substr(1) << " with " << modifiers;
    }
  }
}

// In the kitty inputs the number after the first semicolon is 1 plus the modifier bits, and ":3"
// after it marks a release. So 5 is 1 + 4, Ctrl, and 193 is 1 + 64 + 128, Caps Lock and Num Lock.
// The row with both Ctrl keys shows that the two sides are tracked apart: letting go of the right
// one leaves kShiftCtrl set by the left.
struct ShiftCase {
  const char* what;
  std::vector<Chunk> input;
  uint8_t shift;
};

// clang-format off
const ShiftCase kShiftCases[] = {
    {"nothing held",                        {{0, "a"}},                                         0},
    {"kitty left Ctrl held",                {{0, "\x1B[57442;5u"}},                             kShiftCtrl},
    {"kitty left Ctrl released",            {{0, "\x1B[57442;5u\x1B[57442;1:3u"}},              0},
    {"kitty left Shift and right Ctrl",     {{0, "\x1B[57441;2u\x1B[57448;6u"}},                kShiftLeft | kShiftCtrl},
    {"kitty right Shift, Alt",              {{0, "\x1B[57447;2u\x1B[57443;4u"}},                kShiftRight | kShiftAlt},
    {"Ctrl held on both sides, one let go", {{0, "\x1B[57442;5u\x1B[57448;5u\x1B[57448;5:3u"}}, kShiftCtrl},
    {"focus out clears held keys",          {{0, "\x1B[57442;5u\x1B[O"}},                       0},
    {"kitty Scroll Lock pressed once",      {{0, "\x1B[57359u\x1B[57359;1:3u"}},                kShiftScrollLock},
    {"kitty Scroll Lock pressed twice",     {{0, "\x1B[57359u\x1B[57359u"}},                    0},
    {"kitty lock bits",                     {{0, "\x1B[97;193;97u"}},                           kShiftCapsLock | kShiftNumLock},
    {"Ctrl-A s: Scroll Lock on",            {{0, "\x01s"}},                                     kShiftScrollLock},
    {"Ctrl-A s twice: off again",           {{0, "\x01s\x01s"}},                                0},
    {"Ctrl-A c: Ctrl for one read",         {{0, "\x01" "c"}},                                  kShiftCtrl},
    {"Ctrl-A g: left Shift and Ctrl",       {{0, "\x01g"}},                                     kShiftCtrl | kShiftLeft},
};
// clang-format on

TEST(TerminalKeys, HeldKeysAndScrollLock) {
  for (const ShiftCase& c : kShiftCases) EXPECT_EQ(Type(c.input).shift, c.shift) << c.what;
}

// Alt-A, Alt-6, Alt-7, Alt-8, Alt-X, Alt-1, Alt-0, Alt--, Alt-=, Alt-Shift-P,
// Alt-Q as a stock xterm (patch 379) sends them, captured one key at a
// time: with its Alt modes set (after its replies to the query of their
// state), as 8-bit meta in the C locale, and as UTF-8 characters in C.UTF-8.
const std::vector<std::string> kXtermEscAlt = {"\x1B[?1036;2$y\x1B[?1039;2$y",
                                               "\x1B"
                                               "a",
                                               "\x1B"
                                               "6",
                                               "\x1B"
                                               "7",
                                               "\x1B"
                                               "8",
                                               "\x1Bx",
                                               "\x1B"
                                               "1",
                                               "\x1B"
                                               "0",
                                               "\x1B-",
                                               "\x1B=",
                                               "\x1BP",
                                               "\x1Bq"};
// Each byte is the key's ASCII code with the top bit set: "a" is 0x61 and gives 0xE1, "6" is 0x36
// and gives 0xB6.
const std::vector<std::string> kXterm8BitMeta = {"\xE1", "\xB6", "\xB7", "\xB8", "\xF8", "\xB1",
                                                 "\xB0", "\xAD", "\xBD", "\xD0", "\xF1"};
// The same eleven codes as characters in UTF-8: 0xE1 becomes C3 A1, and 0xB6 becomes C2 B6.
const std::vector<std::string> kXtermUtf8Meta = {"\xC3\xA1", "\xC2\xB6", "\xC2\xB7", "\xC2\xB8", "\xC3\xB8", "\xC2\xB1",
                                                 "\xC2\xB0", "\xC2\xAD", "\xC2\xBD", "\xC3\x90", "\xC3\xB1"};
// One scan code per key, in the order of the three lists above, which must stay in step. The
// replies at the head of kXtermEscAlt add no key, so its twelve entries still give eleven.
constexpr const char* kXtermAltScans = "0:30 0:125 0:126 0:127 0:45 0:120 0:129 0:130 0:131 0:25 0:16";

// Each key 60 ms after the last, as typed; `before` comes first.
std::vector<Chunk> Typing(const std::vector<std::string>& keys, const std::string& before = {}) {
  std::vector<Chunk> chunks;
  if (!before.empty()) chunks.push_back({0, before});
  // The 60 ms gap matters to the result. Without it the first three 8-bit bytes, E1 B6 B7, would
  // form one valid UTF-8 character, and ESC P would run on into the next key as the start of a
  // control string.
  for (const std::string& key : keys) chunks.push_back({60, key});
  return chunks;
}

TEST(TerminalKeys, XtermAltAsCaptured) {
  struct Case {
    const char* what;
    std::vector<Chunk> input;
    Charset charset;
    const char* keys;
  };
  // The 3 is 1 + 2, the Alt bit. No release follows, so Alt counts as held for all the keys after
  // it.
  const std::string kAltHeld = "\x1B[57443;3u";  // Alt reported held (kitty)
  // The inputs repeat while the charset and the knowledge that Alt is held vary. With Alt not
  // known, four of the eleven UTF-8 characters have no code page 437 shape and are dropped (the
  // cedilla, ø, the soft hyphen and Ð), which leaves seven codes. In the kitty row, 246 is 118 +
  // 128, the code of "v" with the top bit set, so treating it as 8-bit meta would give Alt-V; it
  // must come out as ö, code 148.
  const Case cases[] = {
      {"Alt modes set: ESC and the key", Typing(kXtermEscAlt), Charset::kUtf8, kXtermAltScans},
      {"8-bit meta", Typing(kXterm8BitMeta), Charset::kUtf8, kXtermAltScans},
      {"UTF-8 meta, Alt known held", Typing(kXtermUtf8Meta, kAltHeld), Charset::kUtf8, kXtermAltScans},
      // Alt not known held: typed characters, those with a PC shape kept.
      {"UTF-8 meta, Alt not known", Typing(kXtermUtf8Meta), Charset::kUtf8, "160 20 250 241 248 171 164"},
      // A code page 437 terminal types its bytes as those characters.
      {"code page 437 bytes", Typing(kXterm8BitMeta), Charset::kCp437, "225 182 183 184 248 177 176 173 189 208 241"},
      {"code page 437, Alt known held", Typing(kXterm8BitMeta, kAltHeld), Charset::kCp437, kXtermAltScans},
      // A kitty key event names the key itself: Alt-ö on a German keyboard
      // is no Alt-V.
      {"kitty Alt and a key above 127", {{0, kAltHeld + "\x1B[246;3;246u"}}, Charset::kUtf8, "148"},
  };
  for (const Case& c : cases) EXPECT_EQ(Type(c.input, c.charset).keys, c.keys) << c.what;
}

TEST(TerminalKeys, PrefixShiftLastsOneRead) {
  Keyboard keyboard;
  // Events are applied without a decoder, so this checks the keyboard's own handling of the
  // prefix.
  keyboard.Apply(TerminalEvent::Plain(kPrefixKey));
  keyboard.Apply(TerminalEvent::Plain('c'));
  EXPECT_EQ(keyboard.ReadShiftState(), kShiftCtrl);
  EXPECT_EQ(keyboard.ReadShiftState(), 0);
  // Neither the prefix nor the "c" may be left behind as a key to read.
  EXPECT_FALSE(keyboard.KeyWaiting());
}

// The host takes Ctrl-C (code 3 as a key, from the kitty protocol) as the
// interrupt; a typed ♥ is code 3 too, but only a character.
TEST(TerminalKeys, TypedHeartIsNotCtrlC) {
  KeyDecoder decoder;
  std::vector<TerminalEvent> events;
  for (char c : std::string("\xE2\x99\xA5\x1B[99;5u")) decoder.Feed(static_cast<uint8_t>(c), 0, events);
  ASSERT_EQ(events.size(), 3u);  // the heart, then the lock bits and Ctrl-C
  ASSERT_EQ(events[0].code, 3);
  // Both events carry code 3, so equality has to cover more than the code for this to hold.
  EXPECT_NE(events[0], TerminalEvent::Plain(3));
  EXPECT_EQ(events.back(), TerminalEvent::Plain(3));
}

TEST(TerminalKeys, EscDeadlineIsTheWait) {
  KeyDecoder decoder;
  std::vector<TerminalEvent> events;
  EXPECT_FALSE(decoder.Deadline());
  decoder.Feed(0x1B, 500, events);
  ASSERT_TRUE(decoder.Deadline());
  // The deadline is a point in time on the caller's clock, not a length of time.
  EXPECT_EQ(*decoder.Deadline(), 500 + KeyDecoder::kEscapeWaitMs);
  // One millisecond early nothing may come out; at exactly the deadline, below, Esc is delivered,
  // so the limit is inclusive.
  decoder.Expire(500 + KeyDecoder::kEscapeWaitMs - 1, events);
  EXPECT_TRUE(events.empty());
  decoder.Expire(500 + KeyDecoder::kEscapeWaitMs, events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], TerminalEvent::Plain(27));
}

}  // namespace
}  // namespace ansireel

namespace ansireel {
namespace {

// The replies that say a terminal has 24-bit colour, and those that do not.
TEST(TerminalKeys, TrueColourReplies) {
  // The digit after ESC P says whether the request was understood: 1 can confirm 24-bit colour, 0
  // cannot. An SGR reply counts only if it still holds the 38:2 colour that was set, with or
  // without the empty field after the 2, and it may end in BEL as well as in ESC and a backslash.
  const std::pair<const char*, bool> kCases[] = {
      {"\x1BP1+r524742=383B323B2531\x1B\\", true},  // XTGETTCAP RGB
      {"\x1BP1+r5463\x1B\\", true},                 // XTGETTCAP Tc
      {"\x1BP0+r524742\x1B\\", false},              // not known
      {"\x1BP1$r0;38:2::1:2:3m\x1B\\", true},       // DECRQSS SGR as set
      {"\x1BP1$r0;38:2:1:2:3m\x07", true},
      {"\x1BP1$r0;38;5;16m\x1B\\", false},  // taken down to 256
      {"\x1BP1$r0m\x1B\\", false},
      {"\x1B]4;1;rgb:0000/0000/1212\x1B\\", false},  // an OSC is no reply of these
  };
  for (const auto& [reply, true_colour] : kCases) {
    KeyDecoder decoder;
    Keyboard keyboard;
    std::vector<TerminalEvent> events;
    // The "k" shows where the reply ends: a decoder still inside the string would swallow it, and
    // one that left early would put reply bytes in front of it.
    for (const char c : std::string(reply) + "k") decoder.Feed(static_cast<uint8_t>(c), 0, events);
    for (const TerminalEvent& e : events) keyboard.Apply(e);
    EXPECT_EQ(keyboard.true_colour_reply(), true_colour) << reply + 1;
    // Stops the case here if there is no key, so that PopByte is not called on an empty keyboard.
    ASSERT_TRUE(keyboard.KeyWaiting()) << "the key after it";
    EXPECT_EQ(keyboard.PopByte(), 'k');
  }
}

// XTGETTCAP's "colors": the number xterm has, whatever TERM says.
TEST(TerminalKeys, ColourCountReplies) {
  // The digits of the count come as hex pairs of their ASCII codes, so 38 is the digit 8. 0 means
  // that no usable count was reported; a number too large gives 0 too, not a clipped value.
  const std::pair<const char*, int> kCases[] = {
      {"\x1BP1+r636F6C6F7273=323536\x1B\\", 256},
      {"\x1BP1+r636F6C6F7273=3136373737323136\x1B\\", 16777216},
      {"\x1BP1+r636F6C6F7273=38\x1B\\", 8},
      {"\x1BP1+r636F6C6F7273=3X\x1B\\", 0},                        // not a number
      {"\x1BP1+r636F6C6F7273=393939393939393939393939\x1B\\", 0},  // past any terminal's
      {"\x1BP0+r636F6C6F7273\x1B\\", 0},
  };
  for (const auto& [reply, count] : kCases) {
    KeyDecoder decoder;
    Keyboard keyboard;
    std::vector<TerminalEvent> events;
    for (const char c : std::string(reply)) decoder.Feed(static_cast<uint8_t>(c), 0, events);
    for (const TerminalEvent& e : events) keyboard.Apply(e);
    // The + 1 leaves the ESC out of the failure message.
    EXPECT_EQ(keyboard.colour_count_reply(), count) << reply + 1;
  }
}

}  // namespace
}  // namespace ansireel
