/*
 * Runs an editor on scripted keys and keeps a copy of the text page at each pause. A wrapper
 * around the headless host passes calls on and reports pauses, which is how short-lived marks
 * become visible to a test. The remaining helpers fill, compare and redraw the canvas, so a
 * recorded piece of art can be checked against the screen.
 */
#include "letter_fonts/font_test_support.h"

#include <functional>
#include <regex>
#include <stdexcept>

#include "editor/main_loop.h"
#include "headless/script.h"
#include "pc/console_driver.h"
#include "pc/display.h"

namespace ansireel::testing::fonts {

namespace {

class PausesWatched final : public Host {
 public:
  PausesWatched(Host& inner, std::function<void()> on_pause) : inner_(inner), on_pause_(std::move(on_pause)) {}
  bool KeyWaiting() override { return inner_.KeyWaiting(); }
  uint8_t ReadKeyByte() override { return inner_.ReadKeyByte(); }
  uint8_t ReadShiftState() override { return inner_.ReadShiftState(); }
  void ToneOn(int frequency_hz) override { inner_.ToneOn(frequency_hz); }
  void ToneOff() override { inner_.ToneOff(); }
  void Pause(int milliseconds) override {
    // The copy is taken before the pause is passed on.
    on_pause_();
    inner_.Pause(milliseconds);
  }
  int QueryVideoMode() override { return inner_.QueryVideoMode(); }

 private:
  Host& inner_;
  std::function<void()> on_pause_;
};

}  // namespace

WatchedEditor::WatchedEditor(const std::string& script) {
  ScriptError error;
  auto parsed = ParseScript(script, &error);
  if (!parsed) throw std::runtime_error("bad test script: " + error.message);
  inner = std::make_unique<HeadlessHost>(std::move(*parsed), nullptr);
  // Uses `pc`, which is created two steps later, so nothing may pause before then.
  host = std::make_unique<PausesWatched>(*inner, [this] { pages.push_back(pc->screen()); });
  fs = std::make_unique<FileSystem>(dir.path());
  pc = std::make_unique<PcConsole>(*host);
  inner->AttachDisplay(pc->display());
  ed = std::make_unique<Editor>(*pc, *fs);
  pc->SetTextMode();
  ed->st.baseName = "y";
  ed->st.artFileName = "y.ANS";
  BeginRecording(*ed);
  // Drops pages from the setup; pages[0] belongs to the test's own run.
  pages.clear();
}

WatchedEditor::~WatchedEditor() = default;

std::string WatchedEditor::ArtAfterOpening() {
  ed->art.Commit();
  const std::string art = dir.Read("y.ANS").value_or("");
  // Skips the 4 bytes of the clear-screen opening; the minimum keeps substr from throwing on a
  // shorter or absent file.
  return art.substr(std::min<size_t>(art.size(), 4));
}

TextScreen Replay(const TextScreen& start, std::string_view art) {
  Display display;
  display.screen = start;
  ConsoleDriver driver(display);
  driver.Write(art);
  return display.screen;
}

int CursorPositionCount(std::string_view art) {
  static const std::regex kPosition("\x1B\\[[0-9]+;[0-9]+H");
  const std::string text(art);
  return static_cast<int>(
      std::distance(std::sregex_iterator(text.begin(), text.end(), kPosition), std::sregex_iterator()));
}

void FillCanvas(TextScreen& screen, uint8_t character, uint8_t attribute) {
  // Stops before row 24, leaving the status rows alone.
  for (int i = 0; i < CellIndexOf(1, 24); ++i) screen.PutCell(i, character, attribute);
}

bool SameCanvas(const TextScreen& a, const TextScreen& b) {
  for (int i = 0; i < CellIndexOf(1, 24); ++i) {
    if (a.GetCell(i) != b.GetCell(i)) return false;
  }
  return true;
}

}  // namespace ansireel::testing::fonts
