/*
 * Turns the text of a key script into a list of timed items and prints such a list back as text.
 * ParseScript hands the text to a Parser that runs once: NextToken cuts off a token, Token decides
 * what it means and appends items, and a closing kEnd item takes any wait left over. Key names go
 * through KeyBytesOfName, which gives one byte for a plain key, or 0 and a second byte for an
 * extended one. Waits gather in a counter that a key clears and other items leave standing;
 * PrintScript has to undo that sum.
 */
#include "headless/script.h"

#include <cctype>
#include <charconv>

#include "platform/host.h"
#include "platform/key_codes.h"
#include "platform/pc_key.h"

namespace ansireel {

namespace {

// A nonzero `plain` makes the key a single byte; otherwise KeyBytesOfName sends 0 and then `scan`,
// so an entry fills just one of the two.
struct NamedKey {
  std::string_view name;
  uint8_t plain;  // 0 for an extended key
  uint8_t scan;
};

// clang-format off
constexpr NamedKey kNamedKeys[] = {
    {"Esc", kKeyEsc, 0},        {"Return", kKeyReturn, 0}, {"Tab", kKeyTab, 0},
    {"Backspace", kKeyBackspace, 0}, {"Space", kKeySpace, 0},
    {"Shift-Tab", 0, kScanShiftTab},
    {"Up", 0, kScanUp},         {"Down", 0, kScanDown},    {"Left", 0, kScanLeft},   {"Right", 0, kScanRight},
    {"Home", 0, kScanHome},     {"End", 0, kScanEnd},      {"PgUp", 0, kScanPgUp},   {"PgDn", 0, kScanPgDn},
    {"Insert", 0, kScanInsert}, {"Delete", 0, kScanDelete},
    {"Alt--", 0, kScanAltMinus}, {"Alt-=", 0, kScanAltEquals},
};

struct NamedEditorKey {
  std::string_view name;
  EditorKey key;
};
constexpr NamedEditorKey kEditorKeys[] = {
    {"Undo", EditorKey::kUndo},   {"Redo", EditorKey::kRedo},   {"Block", EditorKey::kBlock},
    {"Paste", EditorKey::kPaste}, {"Flood", EditorKey::kFlood},   {"Fonts", EditorKey::kFonts},
};
// Ties the table to the number of editor keys: a key added without a name here stops the build,
// where PrintScript would otherwise drop it silently.
static_assert(std::size(kEditorKeys) == kEditorKeyCount);
// clang-format on

std::optional<int> Number(std::string_view s) {
  int value = 0;
  if (s.empty()) return std::nullopt;
  // from_chars stops at the first character that is no digit, so the end check is what refuses
  // "12x". A value too large for int comes back as an error code, and a leading '+' or blank is
  // refused too; a minus sign is accepted, so callers check the range themselves.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// "F1".."F12" style suffix: the number after `prefix`, within 1..max.
std::optional<int> Suffix(std::string_view name, std::string_view prefix, int max) {
  // This test also guards the next line: once the prefix matches, the name is at least that long
  // and substr can't throw. "Alt-F" with nothing after it gives an empty number and so no value,
  // which leaves it free to be read as Alt and the letter F.
  if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
  const auto n = Number(name.substr(prefix.size()));
  if (!n || *n < 1 || *n > max) return std::nullopt;
  return n;
}

// The keys press and release name, and their bits of the shift byte.
struct NamedShift {
  std::string_view name;
  uint8_t bit;
};
constexpr NamedShift kShiftKeys[] = {
    {"ctrl", kShiftCtrl}, {"lshift", kShiftLeft}, {"rshift", kShiftRight}, {"alt", kShiftAlt}};

std::optional<uint8_t> ShiftBitOf(std::string_view name) {
  for (const NamedShift& key : kShiftKeys) {
    if (key.name == name) return key.bit;
  }
  return std::nullopt;
}

class Parser {
 public:
  Parser(std::string_view text, ScriptError* error) : text_(text), error_(error) {}

  // Moves script_ out at the end, so a Parser serves for one run. Empty text still gives a script,
  // holding a single kEnd item with delay 0.
  std::optional<Script> Run() {
    while (NextToken()) {
      if (!Token()) return std::nullopt;
    }
    ScriptItem end;
    end.kind = ScriptItem::Kind::kEnd;
    end.delay_ms = pending_wait_;
    script_.items.push_back(end);
    return std::move(script_);
  }

 private:
  // Returns false so that a caller can report and stop in one statement. The line is that of the
  // current token, and a null error pointer just drops the message.
  bool Fail(std::string message) {
    if (error_) *error_ = ScriptError{token_line_, std::move(message)};
    return false;
  }

  // Reads the next token into token_; quoted strings are kept with their quotes
  // and their escapes resolved into quoted_.
  bool NextToken() {
    // Loops because a comment may be followed by more blanks and further comments. A '#' counts as
    // a comment only where a token would start: in "a#b" it belongs to the token.
    for (;;) {
      while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
        if (text_[pos_] == '\n') ++line_;
        ++pos_;
      }
      if (pos_ >= text_.size()) return false;
      if (text_[pos_] == '#') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
        continue;
      }
      break;
    }
    // Taken before the token is read, so an error in a string that runs over several lines names
    // the line of its opening quote.
    token_line_ = line_;
    quoted_.reset();
    if (text_[pos_] == '"') {
      std::string value;
      size_t i = pos_ + 1;
      bool closed = false;
      while (i < text_.size()) {
        const char c = text_[i];
        if (c == '\\' && i + 1 < text_.size() && (text_[i + 1] == '"' || text_[i + 1] == '\\')) {
          value += text_[i + 1];
          i += 2;
          continue;
        }
        if (c == '"') {
          closed = true;
          ++i;
          break;
        }
        if (c == '\n') ++line_;
        value += c;
        ++i;
      }
      if (!closed) {
        unterminated_ = true;
        pos_ = text_.size();
        return true;
      }
      quoted_ = value;
      // A repeat count may follow the closing quote: "ab"*3.
      const size_t start = i;
      while (i < text_.size() && !std::isspace(static_cast<unsigned char>(text_[i]))) ++i;
      // For a quoted string token_ holds just what follows the closing quote: "*3" after "ab"*3,
      // or nothing when a blank follows directly.
      token_ = std::string(text_.substr(start, i - start));
      pos_ = i;
      return true;
    }
    const size_t start = pos_;
    while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    token_ = std::string(text_.substr(start, pos_ - start));
    return true;
  }

  // Reads the word after a keyword, which may stand on a later line. On failure the keyword's line
  // is put back, so the error points at the word that lacks its argument.
  bool Argument(std::string& out) {
    const int line = token_line_;
    if (!NextToken() || quoted_) {
      token_line_ = line;
      return false;
    }
    out = token_;
    return true;
  }

  // Takes `count` more keys into the script's budget, before they are made.
  bool CountKeys(long long count) {
    keys_ += count;
    if (keys_ > kMaxScriptKeys) return Fail("more than " + std::to_string(kMaxScriptKeys) + " keys");
    return true;
  }

  // A key takes the gathered wait and clears it, because delays count from the previous key. In a
  // repeated key only the first copy waits: "wait 100 Up*3" gives delays 100, 0 and 0.
  void AddKey(std::vector<uint8_t> bytes, bool editor_key = false) {
    ScriptItem item;
    item.kind = ScriptItem::Kind::kKey;
    item.delay_ms = pending_wait_;
    item.bytes = std::move(bytes);
    item.editor_key = editor_key;
    script_.items.push_back(std::move(item));
    pending_wait_ = 0;
  }

  // Leaves pending_wait_ standing, since only a key restarts the count. "wait 100 press ctrl wait
  // 50 Up" gives the press a delay of 100 and Up a delay of 150.
  void AddEvent(ScriptItem item) {
    item.delay_ms = pending_wait_;
    script_.items.push_back(std::move(item));
  }

  bool Token() {
    if (unterminated_) return Fail("unterminated string");
    if (quoted_) {
      int repeat = 1;
      if (!token_.empty()) {
        const auto n = token_[0] == '*' ? Number(std::string_view(token_).substr(1)) : std::nullopt;
        if (!n || *n < 0) return Fail("bad repeat after string: " + token_);
        repeat = *n;
      }
      // The whole string is checked before a key is added; a line break inside the quotes is
      // refused here as well, being below 32.
      for (unsigned char c : *quoted_) {
        if (c < 32 || c > 126) return Fail("strings hold the printable keys 32 to 126 only");
      }
      // Multiplied as long long: a repeat of 2147483647 on a string of two characters would
      // overflow an int. Counting first keeps a huge repeat from filling memory before it is
      // refused.
      if (!CountKeys(static_cast<long long>(repeat) * static_cast<long long>(quoted_->size()))) return false;
      for (int r = 0; r < repeat; ++r) {
        for (unsigned char c : *quoted_) AddKey({c});
      }
      return true;
    }
    // A copy, because Argument overwrites token_ while the keyword is still needed for messages,
    // and because `name` below is a view into it.
    const std::string word = token_;
    if (word == "wait") {
      std::string arg;
      const auto ms = Argument(arg) ? Number(arg) : std::nullopt;
      if (!ms || *ms < 0) return Fail("wait needs a number of milliseconds");
      // This total runs over the whole script, while pending_wait_ starts again at each key, so
      // many short waits can't slip past the limit.
      total_wait_ms_ += *ms;
      if (total_wait_ms_ > kMaxScriptWaitMs) {
        return Fail("the waits add up to more than " + std::to_string(kMaxScriptWaitMs) + " ms");
      }
      pending_wait_ += *ms;
      return true;
    }
    if (word == "press" || word == "release") {
      std::string arg;
      const auto bit = Argument(arg) ? ShiftBitOf(arg) : std::nullopt;
      if (!bit) return Fail(word + " needs ctrl, lshift, rshift or alt");
      ScriptItem item;
      item.kind = word == "press" ? ScriptItem::Kind::kShiftOn : ScriptItem::Kind::kShiftOff;
      item.shift_bit = *bit;
      AddEvent(std::move(item));
      return true;
    }
    if (word == "scrolllock") {
      std::string arg;
      if (!Argument(arg) || (arg != "on" && arg != "off")) return Fail("scrolllock needs on or off");
      ScriptItem item;
      item.kind = arg == "on" ? ScriptItem::Kind::kShiftOn : ScriptItem::Kind::kShiftOff;
      // ScrollLock is an on/off item like the shift keys but is absent from kShiftKeys, so "press"
      // doesn't accept it and PrintScript handles it separately.
      item.shift_bit = kShiftScrollLock;
      AddEvent(std::move(item));
      return true;
    }
    if (word == "dump") {
      std::string arg;
      if (!Argument(arg)) return Fail("dump needs a file name");
      ScriptItem item;
      item.kind = ScriptItem::Kind::kDump;
      item.path = arg;
      AddEvent(std::move(item));
      return true;
    }
    // KEY or KEY*N. A key name may itself contain '*' only as the repeat.
    std::string_view name = word;
    int repeat = 1;
    const size_t star = word.rfind('*');
    // A star in first place is no repeat, so "*3" is looked up whole and refused as unknown.
    // "byte:42*2" splits at its last star into byte:42 and 2. A repeat of 0 is accepted: it adds
    // no key and leaves a gathered wait for the next one.
    if (star != std::string::npos && star > 0) {
      const auto n = Number(std::string_view(word).substr(star + 1));
      if (!n || *n < 0) return Fail("bad repeat count: " + word);
      repeat = *n;
      name = std::string_view(word).substr(0, star);
    }
    auto bytes = KeyBytesOfName(name);
    if (bytes.empty()) return Fail("unknown key or word: " + word);
    if (!CountKeys(repeat)) return false;
    // The bytes alone don't show whether a key was written by name or as scan:N with the same
    // code, so the flag keeps the difference for PrintScript and for comparing items.
    const bool editor_key = EditorKeyOfName(name).has_value();
    for (int r = 0; r < repeat; ++r) AddKey(bytes, editor_key);
    return true;
  }

  std::string_view text_;
  ScriptError* error_;
  size_t pos_ = 0;
  int line_ = 1;
  int token_line_ = 1;
  std::string token_;
  std::optional<std::string> quoted_;
  bool unterminated_ = false;
  long long pending_wait_ = 0;
  long long total_wait_ms_ = 0;
  long long keys_ = 0;
  Script script_;
};

}  // namespace

std::optional<EditorKey> EditorKeyOfName(std::string_view name) {
  for (const NamedEditorKey& key : kEditorKeys) {
    if (key.name == name) return key.key;
  }
  return std::nullopt;
}

std::vector<uint8_t> KeyBytesOfName(std::string_view name) {
  if (const auto key = EditorKeyOfName(name)) return {0, EditorKeyByte(*key)};
  for (const NamedKey& key : kNamedKeys) {
    if (key.name == name) {
      if (key.plain != 0) return {key.plain};
      return {0, key.scan};
    }
  }
  if (auto n = Suffix(name, "Shift-F", 10)) return {0, ScanShiftF(*n)};
  if (auto n = Suffix(name, "Alt-F", 10)) return {0, ScanAltF(*n)};
  if (name.size() >= 2 && name[0] == 'F') {
    if (auto n = Suffix(name, "F", 12)) return {0, ScanF(*n)};
  }
  if (name.size() == 5 && name.substr(0, 4) == "Alt-") {
    const char c = name[4];
    if (c >= '0' && c <= '9') return {0, ScanAltDigit(c - '0')};
    if (c >= 'A' && c <= 'Z') return {0, ScanAltLetter(c)};
  }
  if (name.size() == 6 && name.substr(0, 5) == "Ctrl-") {
    const char c = name[5];
    // Letters map to the control codes 1 to 26: Ctrl-A gives 1 and Ctrl-I gives 9. Lower-case
    // letters are not accepted.
    if (c >= 'A' && c <= 'Z') return {static_cast<uint8_t>(c - 'A' + 1)};
  }
  if (name.substr(0, 5) == "byte:") {
    const auto n = Number(name.substr(5));
    // 0 is refused because a first byte of 0 announces an extended key; as the second byte, in
    // scan:N, it is allowed.
    if (n && *n >= 1 && *n <= 255) return {static_cast<uint8_t>(*n)};
  }
  if (name.substr(0, 5) == "scan:") {
    const auto n = Number(name.substr(5));
    if (n && *n >= 0 && *n <= 255) return {0, static_cast<uint8_t>(*n)};
  }
  return {};
}

std::optional<Script> ParseScript(std::string_view text, ScriptError* error) { return Parser(text, error).Run(); }

std::string PrintScript(const Script& script) {
  std::string text;
  // An item's delay counts from the previous key; the waits already
  // printed since that key are part of it.
  long long printed_ms = 0;
  for (const ScriptItem& item : script.items) {
    // Prints only the part of the delay not yet written. A press at 100 followed by a key at 150
    // comes out as "wait 100", the press, "wait 50", the key; after the key the count returns to
    // 0, as it does in the parser. A kEnd item prints its wait too.
    if (item.delay_ms > printed_ms) text += "wait " + std::to_string(item.delay_ms - printed_ms) + "\n";
    printed_ms = item.delay_ms;
    switch (item.kind) {
      case ScriptItem::Kind::kKey:
        if (item.editor_key) {
          for (const NamedEditorKey& key : kEditorKeys) {
            if (item.bytes == std::vector<uint8_t>{0, EditorKeyByte(key.key)}) text += std::string(key.name) + "\n";
          }
        } else if (item.bytes.size() == 2) {
          text += "scan:" + std::to_string(item.bytes[1]) + "\n";
        } else if (item.bytes.size() == 1) {
          text += "byte:" + std::to_string(item.bytes[0]) + "\n";
        }
        printed_ms = 0;
        break;
      case ScriptItem::Kind::kShiftOn:
      case ScriptItem::Kind::kShiftOff: {
        const bool on = item.kind == ScriptItem::Kind::kShiftOn;
        if (item.shift_bit == kShiftScrollLock) {
          text += on ? "scrolllock on\n" : "scrolllock off\n";
          break;
        }
        for (const NamedShift& key : kShiftKeys) {
          if (key.bit == item.shift_bit) text += std::string(on ? "press " : "release ") + std::string(key.name) + "\n";
        }
        break;
      }
      case ScriptItem::Kind::kDump: text += "dump " + item.path + "\n"; break;
      case ScriptItem::Kind::kEnd: break;
    }
  }
  return text;
}

}  // namespace ansireel
