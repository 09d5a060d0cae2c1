/*
 * Runs a recording editor on a headless host from a script of keys, with its art going to y.ANS in
 * a temporary directory. PeekingHost stands between console and host and keeps the text of the
 * page before a long pause goes through.
 */
#include "music_editor/music_rig.h"

#include <stdexcept>

#include "editor/main_loop.h"
#include "headless/script.h"

namespace ansireel::testing {

namespace {
Script ParseOrThrow(const std::string& keys) {
  ScriptError error;
  auto parsed = ParseScript(keys, &error);
  if (!parsed) throw std::runtime_error("bad test script: " + error.message);
  return std::move(*parsed);
}
}  // namespace

void PeekingHost::Pause(int milliseconds) {
  if (milliseconds >= 500 && display) {
    TextScreen copy;
    copy.page() = display->screen.page();
    long_pause_screens.push_back(ScreenText(copy));
  }
  inner_.Pause(milliseconds);
}

MusicRig::MusicRig(const std::string& keys)
    : host(ParseOrThrow(keys), nullptr), peek(host), fs(dir.path()), pc(peek), ed(pc, fs) {
  // The members are built in declaration order, host before pc, so the display can be attached
  // only here.
  host.AttachDisplay(pc.display());
  peek.display = &pc.display();
  pc.SetTextMode();
  pc.SetDirectColours(3, 0);
  ed.st.baseName = "y";
  ed.st.artFileName = "y.ANS";
  BeginRecording(ed);
}

std::string MusicRig::ArtAfterOpening() {
  ed.art.Commit();
  const std::string art = dir.Read("y.ANS").value_or("");
  // ESC[2J is four bytes; a shorter or absent file gives an empty string, where substr(4) alone
  // would throw.
  return art.substr(std::min<size_t>(art.size(), 4));
}

}  // namespace ansireel::testing
