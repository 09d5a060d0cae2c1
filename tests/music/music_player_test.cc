#include "music/music_player.h"

#include <gtest/gtest.h>

#include <string>

#include "headless/headless_host.h"
#include "headless/script.h"
#include "pc/pc_console.h"

namespace ansireel {
namespace {

// A speaker and a virtual clock, and the player state they are played with.
class Player {
 public:
  Player() : host_(Script{{ScriptItem{ScriptItem::Kind::kEnd}}}, nullptr), pc_(host_) {}

  // The speaker log of one tune, times from the start of that tune, and the
  // time at which it ended: "0 on 1048\n437 off\nend 499".
  std::string Play(const std::string& tune) {
    const long long start = host_.now_ms();
    const size_t seen = host_.speaker_log().size();
    PlayMusicString(pc_, state, tune);
    std::string out;
    const std::string log = host_.speaker_log().substr(seen);
    for (size_t at = 0; at < log.size();) {
      const size_t blank = log.find(' ', at);
      const size_t end = log.find('\n', at);
      out += std::to_string(std::stoll(log.substr(at, blank - at)) - start) + log.substr(blank, end - blank + 1);
      at = end + 1;
    }
    return out + "end " + std::to_string(host_.now_ms() - start);
  }
  std::string PlayAfterReset(const std::string& tune) {
    ResetPlayer(state);
    return Play(tune);
  }

  MusicPlayerState state;

 private:
  HeadlessHost host_;
  PcConsole pc_;
};

std::string Tone(int hz, int on_ms, int off_ms) {
  return "0 on " + std::to_string(hz) + "\n" + std::to_string(on_ms) + " off\nend " + std::to_string(on_ms + off_ms);
}
std::string Silence(int ms) { return "end " + std::to_string(ms); }

struct TuneCase {
  const char* tune;
  std::string timeline;
};

TEST(MusicPlayer, ArticulationsAtEveryLength) {
  // Tempo 120: normal 7/8, legato 1, staccato 3/4 of each length.
  const TuneCase cases[] = {
      {"O2MNC1", Tone(262, 1750, 250)},
      {"O2MLC1", Tone(262, 2000, 0)},
      {"O2MSC1", Tone(262, 1500, 500)},
      {"O2MNC4", Tone(262, 437, 62)},
      {"O2MLC4", Tone(262, 500, 0)},
      {"O2MSC4", Tone(262, 375, 125)},
      {"O2MNC8", Tone(262, 218, 31)},
      {"O2MLC8", Tone(262, 250, 0)},
      {"O2MSC8", Tone(262, 187, 62)},
      {"O2MNC16", Tone(262, 109, 15)},
      {"O2MLC16", Tone(262, 125, 0)},
      {"O2MSC16", Tone(262, 93, 31)},
      {"O2MNC64", Tone(262, 27, 3)},
      {"O2MLC64", Tone(262, 31, 0)},
      {"O2MSC64", Tone(262, 23, 7)},
      // The same lengths set as the default with L.
      {"O2L16C", Tone(262, 109, 15)},
      {"O2MSL8C", Tone(262, 187, 62)},
  };
  Player p;
  for (const TuneCase& c : cases) EXPECT_EQ(p.PlayAfterReset(c.tune), c.timeline) << c.tune;
}

TEST(MusicPlayer, NotesPausesAndCommands) {
  const TuneCase cases[] = {
      {"C", Tone(1048, 437, 62)},  // octave 4 after a reset
      {"", Silence(0)},
      {"MFMNO2", Silence(0)},  // the editor's opening sounds nothing
      {"O2A", Tone(440, 437, 62)},
      {"O2A+", Tone(466, 437, 62)},
      {"O2A#", Tone(466, 437, 62)},
      {"O2A-", Tone(416, 437, 62)},
      {"O2C-", Tone(247, 437, 62)},  // B of octave 1
      {"O0C-", Silence(499)},        // below the table: the note's time in silence
      {"O6B+", Silence(499)},        // above it
      {"O7C", Tone(1048, 437, 62)},  // an octave out of range gives 4
      {"O0<C", Tone(65, 437, 62)},
      {"O6>C", Tone(4192, 437, 62)},
      {"O2<C", Tone(131, 437, 62)},
      {"O2>C", Tone(524, 437, 62)},
      {"T150C", Tone(1048, 350, 50)},
      {"C.", Tone(1048, 655, 62)},
      {"C..", Tone(1048, 983, 62)},
      {"C4..", Tone(1048, 983, 62)},
      {"L8C.", Tone(1048, 327, 31)},
      {"O2C+8.", Tone(278, 327, 31)},
      {"P4", Silence(500)},
      {"P64", Silence(31)},
      {"P0", Silence(2000)},
      {"P", Silence(2000)},
      {"P100", Silence(31)},
      {"T150P4", Silence(400)},
      {"N1", Tone(65, 437, 62)},
      {"N84", Tone(7904, 437, 62)},
      {"N85", Silence(499)},  // above the table: a rest of the note's length
      {"N0", Silence(437)},   // only the sounding share of a note
      {"MSN0", Silence(375)},
      {"N1.", Tone(65, 437, 62)},       // no dot after an N note
      {"MSmnC", Tone(1048, 375, 125)},  // lower-case n after M is no articulation
      {"mlC", Tone(1048, 437, 62)},
      {"mLC", Tone(1048, 500, 0)},       // a lower-case m is a command all the same
      {"L8L0C", Tone(1048, 218, 31)},    // L0 keeps the length
      {"C0", Tone(1048, 437, 62)},       // a note of length 0 has the default length
      {"T150T0C", Tone(1048, 437, 62)},  // tempo 0 is the start tempo
      {"T150TC", Tone(1048, 437, 62)},
      {"T1C", Tone(1048, 52500, 7500)},
      {"T1C1", Tone(1048, 65535, 30000)},   // 210000 ms, cut to what a pause can wait
      {"P99999", Silence(31)},              // read as 32767, then clamped to 64
      {"XYZ#+-.9 C", Tone(1048, 437, 62)},  // unknown characters are skipped
  };
  Player p;
  for (const TuneCase& c : cases) EXPECT_EQ(p.PlayAfterReset(c.tune), c.timeline) << c.tune;
  // Each dot makes a note half as long again: thousands of them once made
  // the factor infinite, and a note too short to sound, times that, no number.
  const std::string dots(2000, '.');
  EXPECT_EQ(p.PlayAfterReset("L8000T32767C" + dots), Tone(1048, 0, 0));
  EXPECT_EQ(p.PlayAfterReset("C" + dots), Tone(1048, 65535, 62));
}

TEST(MusicPlayer, NotesFollowOneAnother) {
  Player p;
  EXPECT_EQ(p.PlayAfterReset("O2CMLDMSE"), "0 on 262\n437 off\n499 on 294\n999 off\n999 on 330\n1374 off\nend 1499");
}

TEST(MusicPlayer, StateCarriesOverUntilReset) {
  Player p;
  // Before any reset the octave is 3 and everything else is as a reset leaves it.
  EXPECT_EQ(p.Play("C"), Tone(524, 437, 62));
  EXPECT_EQ(p.Play("T150L8MS"), Silence(0));
  EXPECT_EQ(p.Play("O2C"), Tone(262, 150, 50));
  // A tune that ends with O: the blank after it is its digit, octave 4.
  EXPECT_EQ(p.Play("O2CO"), Tone(262, 150, 50));
  EXPECT_EQ(p.state.playerOctave, 4);
  EXPECT_EQ(p.Play("<C"), Tone(524, 150, 50));
  EXPECT_EQ(p.PlayAfterReset("C"), Tone(1048, 437, 62));
}

}  // namespace
}  // namespace ansireel
