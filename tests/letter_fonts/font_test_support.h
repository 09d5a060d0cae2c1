// Helpers of the font tests: a recording editor whose pauses can be watched
// (the box cursor's marks exist only while it pauses), and the replay of an
// art file segment onto a page.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/editor.h"
#include "headless/headless_host.h"
#include "pc/host.h"
#include "pc/pc_console.h"
#include "pc/text_screen.h"
#include "support/session.h"
#include "system/file_system.h"

namespace ansireel::testing::fonts {

// A recording editor (y.ANS open, start values) fed by `script`; `pages`
// holds the text page as it was at each pause, in order.
class WatchedEditor {
 public:
  explicit WatchedEditor(const std::string& script);
  ~WatchedEditor();
  std::string ArtAfterOpening();
  std::vector<TextScreen> pages;
  TempDir dir;
  std::unique_ptr<HeadlessHost> inner;
  std::unique_ptr<Host> host;
  std::unique_ptr<FileSystem> fs;
  std::unique_ptr<PcConsole> pc;
  std::unique_ptr<Editor> ed;
};

// The page after an ANSI terminal draws `art` over `start`.
TextScreen Replay(const TextScreen& start, std::string_view art);
// How many cursor-position sequences (ESC [ rr ; cc H) `art` holds.
int CursorPositionCount(std::string_view art);
// Every canvas cell (rows 1 to 23) `character` in `attribute`.
void FillCanvas(TextScreen& screen, uint8_t character, uint8_t attribute);
// Rows 1 to 23 of both pages, characters and attributes, are the same.
bool SameCanvas(const TextScreen& a, const TextScreen& b);

}  // namespace ansireel::testing::fonts
