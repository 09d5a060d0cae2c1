/*
 * Checks the path of scripted input from text to the program: key names become bytes, a script
 * becomes a list of items with delays, and a headless host plays the items on a clock of its own
 * in milliseconds. That clock moves through pauses, through polls that find no key and through
 * blocking reads, so the expected times are exact. Delays count from the moment the key before
 * them was read, which is why the host tests read keys in a set order. The Timeline fixture joins
 * parser and host and notes the time of each dump.
 */
#include "headless/script.h"

#include <gtest/gtest.h>

#include "headless/headless_host.h"
#include "platform/host.h"
#include "platform/key_codes.h"
#include "platform/program_end.h"

namespace ansireel {
namespace {

using Bytes = std::vector<uint8_t>;

// Plain keys give one byte; extended keys give 0 and then their scan code, as on a PC keyboard.
TEST(ScriptKeys, NamesGiveTheirBytes) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"Esc", {27}},         {"Return", {13}},       {"Tab", {9}},         {"Backspace", {8}},
      {"Space", {32}},       {"Shift-Tab", {0, 15}}, {"Up", {0, 72}},      {"Down", {0, 80}},
      {"Left", {0, 75}},     {"Right", {0, 77}},     {"Home", {0, 71}},    {"End", {0, 79}},
      {"PgUp", {0, 73}},     {"PgDn", {0, 81}},      {"Insert", {0, 82}},  {"Delete", {0, 83}},
      {"F1", {0, 59}},       {"F10", {0, 68}},       {"F11", {0, 87}},     {"F12", {0, 88}},
      {"Shift-F1", {0, 84}}, {"Shift-F10", {0, 93}}, {"Alt-F1", {0, 104}}, {"Alt-F10", {0, 113}},
      {"Alt-Q", {0, 16}},    {"Alt-P", {0, 25}},     {"Alt-A", {0, 30}},   {"Alt-L", {0, 38}},
      {"Alt-Z", {0, 44}},    {"Alt-M", {0, 50}},     {"Alt-1", {0, 120}},  {"Alt-9", {0, 128}},
      {"Alt-0", {0, 129}},   {"Alt--", {0, 130}},    {"Alt-=", {0, 131}},  {"Ctrl-A", {1}},
      {"Ctrl-Z", {26}},      {"byte:255", {255}},    {"byte:1", {1}},      {"scan:200", {0, 200}},
      {"Undo", {0, 240}},    {"Redo", {0, 241}},     {"Block", {0, 242}},  {"Paste", {0, 243}},
      {"Flood", {0, 244}},   {"Fonts", {0, 245}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyBytesOfName(c.name), c.bytes) << c.name;
  // Names are case-sensitive. A plain byte must be 1 to 255, because 0 announces an extended key;
  // scan:0 is accepted, as the printing test shows.
  for (const char* bad : {"F13", "Shift-F11", "Alt-F11", "byte:0", "byte:256", "Ctrl-a", "alt-x", "Enter"}) {
    EXPECT_TRUE(KeyBytesOfName(bad).empty()) << bad;
  }
}

// Leaves out shift changes, dumps and the end item, so the parser tests can compare keystrokes
// alone.
std::vector<Bytes> Keys(const Script& script) {
  std::vector<Bytes> keys;
  for (const ScriptItem& item : script.items) {
    if (item.kind == ScriptItem::Kind::kKey) keys.push_back(item.bytes);
  }
  return keys;
}

TEST(ScriptParse, StringsRepeatsAndComments) {
  ScriptError error;
  // Between quotes each character is a key and a backslash escapes a quote or a backslash. A #
  // starts a comment outside quotes, but is a key inside them. A repeat applies to the whole
  // string.
  const auto script = ParseScript("\"a \\\"b\\\\\" # comment \"x\"\nF1*2 \"#\"*2 Esc\n", &error);
  ASSERT_TRUE(script) << error.message;
  const std::vector<Bytes> expected = {{'a'}, {' '}, {'"'}, {'b'}, {'\\'}, {0, 59}, {0, 59}, {'#'}, {'#'}, {27}};
  EXPECT_EQ(Keys(*script), expected);
  EXPECT_EQ(script->items.back().kind, ScriptItem::Kind::kEnd);
}

TEST(ScriptParse, WaitsAccumulateUntilTheNextKey) {
  ScriptError error;
  const auto script = ParseScript("\"a\" wait 10 press ctrl wait 20 \"b\" release ctrl wait 5", &error);
  ASSERT_TRUE(script);
  const auto& items = script->items;
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[1].kind, ScriptItem::Kind::kShiftOn);
  EXPECT_EQ(items[1].delay_ms, 10);
  // The shift change at 10 does not restart the count: both waits add up to 10 + 20, measured from
  // the reading of "a".
  EXPECT_EQ(items[2].delay_ms, 30);  // "b"
  EXPECT_EQ(items[3].delay_ms, 0);   // release, right when "b" was read
  EXPECT_EQ(items[4].delay_ms, 5);   // the end of the input
}

TEST(ScriptParse, ErrorsNameTheLine) {
  struct Case {
    const char* text;
    int line;
  };
  for (const Case& c :
       {Case{"\"a\"\nBogus", 2}, Case{"wait", 1}, Case{"\n\nwait x", 3}, Case{"press shift", 1},
        Case{"scrolllock maybe", 1}, Case{"\"open", 1}, Case{"\"\x01\"", 1}, Case{"F1*x", 1}, Case{"dump", 1}}) {
    ScriptError error;
    EXPECT_FALSE(ParseScript(c.text, &error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_FALSE(error.message.empty());
  }
}

// Repeat counts once made one item per key (Space*200000000 ended in
// bad_alloc), and waits cost CPU in proportion to their virtual time.
TEST(ScriptParse, BoundsOnKeysAndWaitsAreErrorsNamingTheLine) {
  struct Case {
    const char* text;
    int line;
  };
  // The bounds hold for totals, not for single numbers: "ab"*500001 makes 1000002 keys, and the
  // two waits add up to 86400001 ms, one more than a day. The line named is the one where the
  // total goes over. 2147483648 no longer fits a 32-bit int and must be an error as well.
  for (const Case& c : {Case{"Esc\nSpace*20000000", 2}, Case{"Space*200000000", 1}, Case{"\"ab\"*500001", 1},
                        Case{"F1*2147483647", 1}, Case{"F1*2147483648", 1}, Case{"\n\n\"x\"*1000001", 3},
                        Case{"wait 2000000000", 1}, Case{"wait 50000000\n\"a\" wait 36400001", 2}}) {
    ScriptError error;
    EXPECT_FALSE(ParseScript(c.text, &error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_FALSE(error.message.empty());
  }
  // A day of waits in all is still a script.
  ScriptError error;
  const auto day = ParseScript("wait 50000000 \"ab\"*3 wait 36400000 Esc*10", &error);
  ASSERT_TRUE(day) << error.message;
  // Six letters, ten Esc keys and the end item; waits become delays and add no items.
  EXPECT_EQ(day->items.size(), 17u);
}

TEST(ScriptPrint, PrintedScriptParsesToTheSameItems) {
  for (const char* text : {"", "wait 7", "\"Hi \\\"x\\\\\" Return*3 F1 Shift-F10 Alt-= Ctrl-Z byte:255 scan:0",
                           "\"a\" wait 10 press ctrl wait 20 \"b\" release ctrl wait 5",
                           "press lshift press rshift press alt release alt scrolllock on wait 1 scrolllock off",
                           "dump a\"b.bin \"x\" wait 3 dump /tmp/p wait 4", "Undo Redo*2 Block Paste Flood Fonts scan:240"}) {
    ScriptError error;
    const auto script = ParseScript(text, &error);
    ASSERT_TRUE(script) << text << ": " << error.message;
    // The printed text may differ from the source, so items are compared. A wait at the end of a
    // script lives in the end item and has to be printed too.
    const std::string printed = PrintScript(*script);
    const auto again = ParseScript(printed, &error);
    ASSERT_TRUE(again) << printed << ": " << error.message;
    EXPECT_EQ(*again, *script) << text << "\nprinted as\n" << printed;
  }
}

// The host's timeline, driven the way the editor drives it.
struct Timeline {
  // The text must parse, since the result is used unchecked. The callback captures this, so a
  // Timeline must stay where it was built.
  explicit Timeline(const char* text)
      : host(*ParseScript(text, nullptr), [this](const std::string& path, const std::string&) {
          dumps.push_back(path + "@" + std::to_string(host.now_ms()));
        }) {
    host.AttachDisplay(display);
  }
  Display display;
  std::vector<std::string> dumps;
  // Declared last, so the display and the list of dumps exist before the host and outlive it.
  HeadlessHost host;
};

TEST(HeadlessHost, WaitsDelayKeysAndPollingLetsTimePass) {
  Timeline t("\"a\" wait 30 \"b\"");
  EXPECT_TRUE(t.host.KeyWaiting());
  EXPECT_EQ(t.host.ReadKeyByte(), 'a');
  t.host.Pause(10);
  int polls = 0;
  while (!t.host.KeyWaiting()) ++polls;
  EXPECT_EQ(t.host.now_ms(), 30);
  // Each poll that finds no key lets 1 ms pass: after the pause of 10, twenty polls reach the 30
  // ms of the wait. A polling loop therefore ends, and once the keys are used up the query throws.
  EXPECT_EQ(polls, 20);
  EXPECT_EQ(t.host.ReadKeyByte(), 'b');
  EXPECT_THROW(t.host.KeyWaiting(), InputEnded);
}

TEST(HeadlessHost, BlockingReadRunsTheClockToTheKey) {
  Timeline t("wait 500 F1 \"x\"");
  EXPECT_EQ(t.host.ReadKeyByte(), 0);
  // The read jumps straight to the time the key is due. Its second byte has no delay of its own.
  EXPECT_EQ(t.host.now_ms(), 500);
  EXPECT_TRUE(t.host.KeyWaiting());  // the scan code is still waiting
  EXPECT_EQ(t.host.ReadKeyByte(), 59);
  EXPECT_EQ(t.host.ReadKeyByte(), 'x');
  try {
    t.host.ReadKeyByte();
    FAIL() << "the input should have ended";
  } catch (const InputEnded& ended) {
    EXPECT_EQ(ended.status, 3);
  }
}

TEST(HeadlessHost, HeldKeysFollowTheTimeline) {
  Timeline t("\"a\" press ctrl scrolllock on wait 100 release ctrl \"b\"");
  EXPECT_EQ(t.host.ReadShiftState(), 0);  // nothing before "a" was read
  t.host.ReadKeyByte();
  // Both changes have no delay, so they take effect as soon as "a" is read. The release is due at
  // 100: still held after 99 ms, gone after one more, with scroll lock left on.
  EXPECT_EQ(t.host.ReadShiftState(), kShiftCtrl | kShiftScrollLock);
  t.host.Pause(99);
  EXPECT_EQ(t.host.ReadShiftState(), kShiftCtrl | kShiftScrollLock);
  t.host.Pause(1);
  EXPECT_EQ(t.host.ReadShiftState(), kShiftScrollLock);
}

TEST(HeadlessHost, DumpsWaitForTheWholeKeyAndAKeyQuery) {
  Timeline t("F1 dump one wait 50 dump two \"x\"");
  t.host.ReadKeyByte();  // 0 of F1
  EXPECT_TRUE(t.host.KeyWaiting());
  EXPECT_TRUE(t.dumps.empty());
  t.host.ReadKeyByte();  // 59
  t.host.Pause(20);
  EXPECT_TRUE(t.dumps.empty());  // a pause is not a key query
  EXPECT_FALSE(t.host.KeyWaiting());
  // Due at 0, but taken at the first key query after the whole key, hence the stamp of 20. The
  // query dumps before it lets its own millisecond pass.
  EXPECT_EQ(t.dumps, std::vector<std::string>{"one@20"});
  EXPECT_EQ(t.host.ReadKeyByte(), 'x');
  // The blocking read runs the clock to 50 and takes the second dump before it hands over the key
  // that follows it.
  EXPECT_EQ(t.dumps, (std::vector<std::string>{"one@20", "two@50"}));
}

// The editor's own keys travel as 0 and a code, marked as the editor's; a PC
// key with the same bytes is not.
TEST(HeadlessHost, EditorKeysAreMarkedAndAPcKeyWithTheirBytesIsNot) {
  // Undo and scan:240 both send 0 and 240, so the mark is all that tells them apart. It can be
  // asked for between the two bytes and is gone once the code is read.
  Timeline t("Undo scan:240 Flood");
  const bool expected_marks[] = {true, false, true};
  for (bool marked : expected_marks) {
    EXPECT_EQ(t.host.ReadKeyByte(), 0);
    EXPECT_EQ(t.host.EditorKeyByteNext(), marked);
    t.host.ReadKeyByte();
    EXPECT_FALSE(t.host.EditorKeyByteNext());
  }
}

TEST(HeadlessHost, SpeakerLogRecordsChangesOnly) {
  Timeline t("");
  t.host.ToneOn(440);
  t.host.Pause(5);
  t.host.ToneOn(440);
  t.host.ToneOn(880);
  t.host.Pause(7);
  t.host.ToneOff();
  t.host.ToneOff();
  // Repeating the same tone or a second off adds no line. The times are 0, 5 and 5 + 7 = 12.
  EXPECT_EQ(t.host.speaker_log(), "0 on 440\n5 on 880\n12 off\n");
}

}  // namespace
}  // namespace ansireel
