// Test support: whole headless sessions in a temporary directory, an editor
// that is already recording for unit tests of single features, and pictures
// of the text page for comparisons.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/headless_session.h"
#include "core/editor.h"
#include "headless/headless_host.h"
#include "pc/pc_console.h"
#include "pc/text_screen.h"
#include "system/file_system.h"

namespace ansireel::testing {

// A fresh directory, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // The file's bytes; nullopt when it does not exist.
  std::optional<std::string> Read(const std::string& name) const;
  void Write(const std::string& name, const std::string& bytes) const;
  bool Exists(const std::string& name) const;

 private:
  std::string path_;
};

// The 4000 bytes of a dump as a page.
TextScreen PageFromDump(const std::string& bytes);

// Rows of the page as UTF-8 text (code page 437 shapes, 0x00 and 0xFF as
// blanks), one line per row, each ending in '\n'. Rows 1-based, inclusive.
std::string ScreenText(const TextScreen& screen, int first_row = 1, int last_row = 25);

// A whole run. Run() names the picture by typing `name` and Return first
// (empty: Return alone, which gives y.ANS), then plays `body`, then dumps the
// page into "final.dump" and lets the input end.
struct SessionRun {
  HeadlessOutcome outcome;
  std::string art;   // NAME.ANS, empty if missing
  std::string text;  // NAME.TXT
  TextScreen final_screen;
};

class Session {
 public:
  SessionRun Run(const std::string& body, const std::string& name = "");
  // Plays the script as it is, nothing added.
  HeadlessOutcome RunRaw(const std::string& script);
  HeadlessOptions options;
  TempDir dir;
};

// Script keys that type every canvas cell with a character telling its row
// and column apart, then move the cursor to column 8, row 13 without writing.
std::string FilledCanvas();

// The bytes the art file holds right after start-up (its opening), so tests
// can look at what a session recorded after it.
inline constexpr const char* kArtOpening = "\x1B[2J";
// The art file's closing for a highest row of `row` (already lowered).
std::string ArtClosing(int row);

// An editor that is recording (art file y.ANS and y.TXT open, start values,
// rows 24 and 25 drawn) with keys from `script` available to features that
// read keys. Unit tests call feature operations on `ed` directly.
// The art stream as a recording taken up again would leave it: `change`
// edits its bookkeeping, and recording goes on in the same file.
template <typename Change>
void ResumeArt(Editor& ed, Change change) {
  ArtBookkeeping kept = ed.art.bookkeeping();
  change(kept);
  ed.art.Resume(ed.art.name(), kept);
}

class RecordingEditor {
 public:
  explicit RecordingEditor(const std::string& script = "");
  ~RecordingEditor();
  // Commits and returns what the art file holds so far.
  std::string Art();
  // Art() without the opening ESC[2J.
  std::string ArtAfterOpening();
  TempDir dir;
  std::unique_ptr<HeadlessHost> host;
  std::unique_ptr<FileSystem> fs;
  std::unique_ptr<PcConsole> pc;
  std::unique_ptr<Editor> ed;
};

}  // namespace ansireel::testing
