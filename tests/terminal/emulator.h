// libvterm, an independent terminal emulator, for checking what the front
// end's output leaves on a terminal.
#pragma once

#include <vterm.h>

#include <memory>
#include <string>

namespace ansireel {

class Emulator {
 public:
  Emulator(int rows, int columns) : vt_(vterm_new(rows, columns), vterm_free) {
    vterm_set_utf8(vt_.get(), 1);
    screen_ = vterm_obtain_screen(vt_.get());
    vterm_screen_reset(screen_, 1);
  }
  void Feed(const std::string& bytes) { vterm_input_write(vt_.get(), bytes.data(), bytes.size()); }
  void Resize(int rows, int columns) { vterm_set_size(vt_.get(), rows, columns); }
  VTermScreenCell Cell(int column, int row) const {
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    return cell;
  }
  VTermPos Cursor() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_.get()), &pos);
    return pos;
  }

 private:
  std::unique_ptr<VTerm, void (*)(VTerm*)> vt_;
  VTermScreen* screen_;
};

// Row `row` (1-based) of the emulator as text, blanks as spaces, non-ASCII as '?'.
inline std::string EmulatorRow(const Emulator& em, int row, int columns) {
  std::string text;
  for (int c = 1; c <= columns; ++c) {
    const uint32_t ch = em.Cell(c, row).chars[0];
    text += ch == 0 ? ' ' : ch < 0x80 ? static_cast<char>(ch) : '?';
  }
  return text;
}

}  // namespace ansireel
