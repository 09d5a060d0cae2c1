#include "screens/overlay.h"

#include "core/cursor_and_overlay.h"
#include "core/status_line.h"
#include "screens/screens.h"

namespace ansireel {

namespace {

// The line typed on help page 1 is only a way to turn the page.
constexpr size_t kHelpLineLength = 255;

void WaitForKey(Editor& ed) {
  while (!ed.pc.KeyWaiting()) {
  }
}

}  // namespace

void ReturnFromOverlay(Editor& ed) {
  RestoreScreen(ed);
  RedrawStatusLine(ed);
  RedrawCharacterStrip(ed);
  LeaveOverlay(ed);
}

void ShowMenuScreen(Editor& ed, const CrunchedScreen& screen) {
  EnterOverlay(ed);
  ShowCrunchedScreen(ed.pc.screen(), screen, 0);
  WaitForKey(ed);
  ReturnFromOverlay(ed);
}

void ShowMainMenu(Editor& ed) { ShowMenuScreen(ed, MainMenuScreen()); }

void ShowHelpPages(Editor& ed) {
  EnterOverlay(ed);
  ShowCrunchedScreen(ed.pc.screen(), HelpPage1Screen(), 0);
  ed.pc.ReadLineInput(kHelpLineLength);
  ShowCrunchedScreen(ed.pc.screen(), HelpPage2Screen(), 0);
  WaitForKey(ed);
  // The steps of ReturnFromOverlay, with the cursor put back before the
  // two rows are repainted.
  RestoreScreen(ed);
  LeaveOverlay(ed);
  RedrawStatusLine(ed);
  RedrawCharacterStrip(ed);
}

}  // namespace ansireel
