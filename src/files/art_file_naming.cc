#include "files/art_file_naming.h"

#include <algorithm>
#include <cerrno>

#include "system/printable_text.h"
#include "system/program_end.h"

namespace ansireel {

namespace {
constexpr size_t kTypedNameLength = 14;
constexpr int kCyan = 3;
constexpr int kBlue = 1;
// The width a reason is padded to, so that it covers the answer to the
// overwrite question.
constexpr size_t kReasonWidth = 47;
constexpr const char* kInUse = "FILE IN USE: ANOTHER ANSIREEL IS RECORDING INTO IT";
}  // namespace

std::string BaseNameOf(std::string_view typed) {
  std::string base(typed.substr(0, std::min(typed.find('.'), typed.size())));
  if (base.empty() || base[0] == ' ' || base[0] == '*') base = "y";
  return base;
}

namespace {

// Why a name is refused, said on row 2 under the prompt for a different
// one (blanks alone after a no to the overwrite question).
void AskForADifferentName(Editor& ed, std::string reason, std::string& prompt) {
  PcConsole& pc = ed.pc;
  pc.SetDirectBackground(kBlue);
  reason.resize(std::max<size_t>(reason.size(), kReasonWidth), ' ');
  pc.MoveCursor(1, 2);
  pc.WriteDirect(reason);
  pc.MoveCursor(1, 1);
  prompt = "__Different__ Name to Save your artwork in :";
}

void CreateEmpty(Editor& ed, const std::string& name) {
  FileHandle created = ed.fs.Create(name);
  ed.fs.Close(created);
}

// The text companion of the art file `name` can be made (a link, a
// directory or a file that cannot be written under its name ends the run
// here, naming it), before anything of an earlier recording goes.
void CheckTextCompanion(Editor& ed, const std::string& name) {
  ed.fs.ProbeWritable(name.substr(0, name.size() - 4) + ".TXT");
}

// The earlier recording is replaced by an empty file in one rename, and
// the new file holds the lock before it takes the name: no other editor
// can take the name in between, as one could after an erase.
void ReplaceWithEmpty(Editor& ed, const std::string& name) {
  ed.fs.RequireRegular("create", name);
  std::string fresh;
  FileHandle created = ed.fs.CreateBeside(name, fresh);
  if (!ed.fs.LockOpened(name, created)) {
    ed.fs.Close(created);
    ed.fs.Erase(fresh);
    throw IoErrorEnd("cannot lock " + PrintableText(ed.fs.HostName(name)), EWOULDBLOCK);
  }
  ed.fs.Close(created);
  ed.fs.Rename(fresh, name);
}

}  // namespace

void NameArtFile(Editor& ed) {
  PcConsole& pc = ed.pc;
  pc.MoveCursor(1, 1);
  pc.SetDirectForeground(kCyan);
  std::string prompt = "ENTER NAME OF FILE TO SAVE YOUR ARTWORK IN :";
  for (;;) {
    pc.WriteDirect(prompt);
    const std::string typed = pc.ReadLineInput(kTypedNameLength);
    pc.WriteDirectLine(typed);
    ed.st.baseName = BaseNameOf(typed);
    ed.st.artFileName = ed.st.baseName.str() + ".ANS";
    pc.WriteDirectLine(ed.st.artFileName.str());
    const std::string& name = ed.st.artFileName.str();
    // The files are always made in the working directory.
    if (name.find('/') != std::string::npos) {
      AskForADifferentName(ed, "NO \"/\" IN A NAME: THE FILES STAY IN THIS DIRECTORY", prompt);
      continue;
    }
    // The existence test asks whether a file of that name is there at all,
    // so an art file that cannot be read is still never replaced unasked.
    if (!ed.fs.Exists(name)) {
      CheckTextCompanion(ed, name);
      if (!ed.fs.Lock(name, /*create=*/true)) {
        AskForADifferentName(ed, kInUse, prompt);
        continue;
      }
      CreateEmpty(ed, name);
      pc.WriteDirectLine("FILE WILL BE NAMED  " + name);
      pc.Pause(2000);
      break;
    }
    // Another editor recording into it: a yes would mix two recordings.
    if (!ed.fs.Lock(name, /*create=*/false)) {
      AskForADifferentName(ed, kInUse, prompt);
      continue;
    }
    pc.SetDirectBackground(kBlue);
    pc.MoveCursor(1, 1);
    pc.WriteDirectLine("ANSI SCREEN FILE ALREADY EXISTS!!!!!!!!         ");
    pc.WriteDirect("        DO YOU WANT TO ERASE AND REWRITE, Y/N : ");
    const std::string answer = pc.ReadLineInput(kTypedNameLength);
    if (!answer.empty() && (answer[0] == 'Y' || answer[0] == 'y')) {
      CheckTextCompanion(ed, name);
      ReplaceWithEmpty(ed, name);
      break;
    }
    ed.fs.Unlock(name);
    AskForADifferentName(ed, "", prompt);
  }
  pc.SetDirectBackground(0);
}

}  // namespace ansireel
