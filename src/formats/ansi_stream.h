// ANSI replays rewritten byte by byte, so that they still play as the
// animation they are: the tunes' introducer changed for a BBS that wants
// another, and the whole stream turned into UTF-8 for a modern terminal.
//
// A tune starts at ESC [ M, ESC [ N or ESC [ | with no number (ESC [ n M is
// delete-line) and ends at 0x0E, as the replays read it.
#pragma once

#include <string>
#include <string_view>

namespace ansireel {

// Every tune's introducer letter replaced by `letter` ('M', 'N' or '|').
std::string WithMusicIntroducer(std::string_view ansi, char letter);

enum class TuneHandling { kDrop, kBananacom };

// Code page 437 characters as UTF-8 (the controls the console acts on,
// BEL BS TAB LF CR ESC, stay), escape sequences as they are but the screen
// erase, which homes the cursor as DOS's does; tunes dropped
// or sent as ESC [ | ... 0x0E, which the terminals of the BBS world play
// and modern ones take for nothing, where ESC [ M would delete lines.
std::string AnsiToUtf8Stream(std::string_view ansi, TuneHandling tunes);

}  // namespace ansireel
