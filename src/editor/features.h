// The entry points the key dispatch calls in the feature subsystems, each
// declared by its feature. Each runs to completion (possibly with a key loop
// of its own) and returns to the main loop.
#pragma once

#include "colour/fills.h"             // Alt-W, Alt-N
#include "colour/palettes.h"          // Alt-A, Alt-C, Alt-S, Alt-D
#include "draw/half_block.h"          // Alt-X
#include "draw/line_drawing.h"        // ScrollLock on: lines and trails
#include "draw/macros.h"              // the row and run macros, Insert
#include "files/text_load.h"          // Alt-T
#include "letter_fonts/font_keys.h"   // the keys that open a font
#include "letter_fonts/font_menus.h"  // Alt-F, Alt-O
#include "music_editor/music_editor.h"  // Alt-6, Alt-7, Alt-8
#include "screens/overlay.h"          // Alt-M, Alt-H
