/*
 * Runs scripted sessions in a temporary directory and reads their results back from the files left
 * there. Session wraps a body in keys that name the picture and a final dump, then collects art,
 * text and page. RecordingEditor instead wires host, file system, console and editor together by
 * hand and starts recording, so a test can call the editor directly.
 */
#include "support/session.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/art_stream.h"
#include "editor/main_loop.h"
#include "headless/script.h"
#include "system/cp437.h"

namespace ansireel::testing {

namespace {

void RemoveTree(const std::string& path) {
  if (DIR* d = ::opendir(path.c_str())) {
    while (dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      const std::string child = path + "/" + name;
      struct stat info {};
      // lstat doesn't follow links, so a link to a directory is unlinked and its target's contents
      // stay.
      if (::lstat(child.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        ::chmod(child.c_str(), 0700);
        RemoveTree(child);
      } else {
        ::unlink(child.c_str());
      }
    }
    ::closedir(d);
  }
  ::rmdir(path.c_str());
}

}  // namespace

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string templ = std::string(base && *base ? base : "/tmp") + "/ansireel-test-XXXXXX";
  // mkdtemp replaces the X's in `templ` itself, so the path is taken after the call.
  if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

TempDir::~TempDir() { RemoveTree(path_); }

std::optional<std::string> TempDir::Read(const std::string& name) const {
  std::ifstream in(File(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(File(name), std::ios::binary);
  out << bytes;
}

bool TempDir::Exists(const std::string& name) const { return ::access(File(name).c_str(), F_OK) == 0; }

TextScreen PageFromDump(const std::string& bytes) {
  TextScreen screen;
  // A short dump leaves the remaining bytes as a new screen has them; extra bytes are ignored.
  for (size_t i = 0; i < bytes.size() && i < screen.page().size(); ++i) {
    screen.page()[i] = static_cast<uint8_t>(bytes[i]);
  }
  return screen;
}

std::string ScreenText(const TextScreen& screen, int first_row, int last_row) {
  std::string out;
  for (int row = first_row; row <= last_row; ++row) {
    out += Cp437ToUtf8(screen.RowText(row));
    out += '\n';
  }
  return out;
}

std::string FilledCanvas() {
  std::string script;
  for (int row = 1; row <= 23; ++row) {
    script += "\"";
    for (int column = 1; column <= kColumns; ++column) {
      // Row 1, column 1 gives 8, so '8'; the cell below gives 15, so '?'.
      script += static_cast<char>('0' + (row * 7 + column) % 43);  // '0'..'Z', no quote or backslash
    }
    script += "\"\n";
  }
  return script + "Up*10 Right*7\n";
}

std::string ArtClosing(int row) {
  return std::string("\x1B[s\r\x1B[u\x1B[") + TwoDigits(row) + ";01H\x1B[37;40;0m\r\n\x1A";
}

HeadlessOutcome Session::RunRaw(const std::string& script) {
  // Works on a copy, so the session's options carry over unchanged to the next run.
  HeadlessOptions run = options;
  run.script_text = script;
  run.directory = dir.path();
  return RunHeadless(run);
}

SessionRun Session::Run(const std::string& body, const std::string& name) {
  std::string script;
  if (!name.empty()) {
    std::string quoted;
    for (char c : name) {
      // Quotes and backslashes are escaped so that the name stays one quoted script string.
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
    script += "\"" + quoted + "\" ";
  }
  script += "Return\n" + body + "\ndump final.dump\n";
  SessionRun run;
  run.outcome = RunRaw(script);
  // The name is cut at its first dot: "pic.one" is looked up as "pic.ANS" and "pic.TXT".
  const std::string base = name.empty() ? "y" : name.substr(0, name.find('.'));
  run.art = dir.Read(base + ".ANS").value_or("");
  run.text = dir.Read(base + ".TXT").value_or("");
  // Without a dump, for instance when the run ended early, the page stays a new screen.
  if (auto dump = dir.Read("final.dump")) run.final_screen = PageFromDump(*dump);
  return run;
}

RecordingEditor::RecordingEditor(const std::string& script) {
  ScriptError error;
  auto parsed = ParseScript(script, &error);
  if (!parsed) throw std::runtime_error("bad test script: " + error.message);
  host = std::make_unique<HeadlessHost>(std::move(*parsed), nullptr);
  fs = std::make_unique<FileSystem>(dir.path());
  // The console is built on the host, and the host then gets the console's display, so these steps
  // can't be swapped.
  pc = std::make_unique<PcConsole>(*host);
  host->AttachDisplay(pc->display());
  ed = std::make_unique<Editor>(*pc, *fs);
  pc->SetTextMode();
  pc->SetDirectColours(3, 0);
  // The file names are set before recording begins, and Art() reads this same name.
  ed->st.baseName = "y";
  ed->st.artFileName = "y.ANS";
  BeginRecording(*ed);
}

RecordingEditor::~RecordingEditor() = default;

std::string RecordingEditor::Art() {
  // Commits first, because the bytes are read back from the file.
  ed->art.Commit();
  return dir.Read("y.ANS").value_or("");
}

std::string RecordingEditor::ArtAfterOpening() {
  const std::string art = Art();
  // Skips the four bytes of ESC[2J; the min keeps substr from throwing on a shorter file.
  return art.substr(std::min<size_t>(art.size(), 4));
}

}  // namespace ansireel::testing
