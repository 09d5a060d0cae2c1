#include "files/art_file_naming.h"

#include "platform/program_end.h"

namespace ansireel {

namespace {
constexpr size_t kTypedNameLength = 14;
constexpr int kCyan = 3;
constexpr int kBlue = 1;
}  // namespace

std::string BaseNameOf(std::string_view typed) {
  std::string base(typed.substr(0, std::min(typed.find('.'), typed.size())));
  if (base.empty() || base[0] == ' ' || base[0] == '*') base = "y";
  return base;
}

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
    // The existence test asks whether a file of that name is there at all,
    // so an art file that cannot be read is still never replaced unasked.
    if (!ed.fs.Exists(name)) {
      FileHandle created = ed.fs.Create(name);
      ed.fs.Close(created);
      pc.WriteDirectLine("FILE WILL BE NAMED  " + name);
      pc.Pause(2000);
      break;
    }
    pc.SetDirectBackground(kBlue);
    pc.MoveCursor(1, 1);
    pc.WriteDirectLine("ANSI SCREEN FILE ALREADY EXISTS!!!!!!!!         ");
    pc.WriteDirect("        DO YOU WANT TO ERASE AND REWRITE, Y/N : ");
    const std::string answer = pc.ReadLineInput(kTypedNameLength);
    if (!answer.empty() && (answer[0] == 'Y' || answer[0] == 'y')) {
      ed.fs.Erase(name);
      FileHandle created = ed.fs.Create(name);
      ed.fs.Close(created);
      break;
    }
    pc.MoveCursor(1, 2);
    pc.WriteDirect(std::string(47, ' '));
    pc.MoveCursor(1, 1);
    prompt = "__Different__ Name to Save your artwork in :";
  }
  pc.SetDirectBackground(0);
}

}  // namespace ansireel
