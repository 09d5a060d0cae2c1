// The editor: its state record, the console it runs on, its files, and the
// one screen snapshot. Everything a run needs lives here, so any number of
// editors can exist side by side.
#pragma once

#include "colour/random_source.h"
#include "core/art_stream.h"
#include "core/editor_state.h"
#include "core/record_file.h"
#include "core/recording_start.h"
#include "edit/corrections_state.h"
#include "fonts/tdf_fonts_state.h"
#include "music/player_state.h"
#include "platform/file_system.h"
#include "platform/pc_console.h"
#include "platform/text_screen.h"

namespace ansireel {

struct Editor {
  // At every wait for a key the recording so far goes to the system.
  Editor(PcConsole& console, FileSystem& files) : pc(console), fs(files), art(files, console), textCompanion(files) {
    pc.set_before_key_wait([this] { art.HandOver(); });
  }
  ~Editor() { pc.set_before_key_wait(nullptr); }
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  PcConsole& pc;
  FileSystem& fs;
  EditorState st;

  // The one ScreenSnapshot. `snapshotHeld` is true from a SaveScreen until
  // the screen is given back, so that a hang-up can put the canvas back.
  TextScreen::Page snapshot{};
  bool snapshotHeld = false;
  // True from EnterOverlay to LeaveOverlay: a hang-up then also puts back the
  // cursor and highest row the overlay found.
  bool overlayEntered = false;

  // How the recording begins and what it gets at exit; the start-up's own
  // way when empty.
  RecordingStart start;

  ArtStream art;
  RecordFile textCompanion;
  MusicPlayerState player;
  Corrections corrections;
  TdfFontsState tdf;
  RandomSource random;

  // True once the exit sequence has closed both files.
  bool filesFinished = false;
};

}  // namespace ansireel
