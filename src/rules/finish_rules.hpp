// The end of a run: which level's door ends the game, what the run counted,
// and what the finish screen says. Plain data, no SDL.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "types.hpp"

namespace finish {

// The level whose door ends the game, from the names of the files in the level
// folder: the count of Level1.grid, Level2.grid, ... without a gap. A set with
// a numbered file beyond a gap is broken, and gives 0: no door ends the game,
// so the missing file is reported when the door before it is reached.
int last_level(const std::vector<std::string>& file_names);

// Deaths, restarts and time of one run, from Start to the last door. R's
// restart is counted apart: the player chose it, the spikes did not.
struct RunStats {
  int deaths = 0;
  std::int64_t frames = 0;  // of the game, developer mode and the crash screen
  int restarts = 0;         // R in the game
  // Counts one frame of `scene` when it belongs to the run.
  void count_frame(Scene scene);
  bool operator==(const RunStats&) const = default;
};

// A frame count as a clock at 60 frames a second: "0:07", "12:34", "1:02:03".
std::string clock_text(std::int64_t frames);

// One level's time in this run, from its last start to its door, against its par.
struct LevelTime {
  int level = 0;
  std::int64_t frames = 0;
  std::int64_t par_frames = 0;  // 0: no par shipped
  int hints = 0;                // hint rungs shown on the way
  bool at_par() const { return par_frames > 0 && frames <= par_frames; }
  bool operator==(const LevelTime&) const = default;
};

struct Result {
  int levels = 0;
  RunStats stats;
  std::vector<LevelTime> level_times{};  // in the order the doors were reached
  std::string run_file = {};             // the session's run file, named on the screen; empty: none
  bool operator==(const Result&) const = default;
};

// A level's line beside the panel: "3: 5.17 s, par 5.17 s", with ", 2 hints"
// after it when any were shown.
std::string level_line(const LevelTime& t);

// The screen's four lines: the title, the deaths and restarts, the time and
// the way back.
std::array<std::string, 4> lines(const Result& result);

// When the screen hands back to the menu: on SPACE, or on a click made on the
// screen itself, pressed and let go here, so that a button still held cannot
// press a menu button in the menu's first frame. For the first moments nothing
// counts, so a jump key that carried Tumbo into the door does not skip the screen.
class Leave {
 public:
  static constexpr int guard_frames = 30;

  void enter() { *this = Leave(); }
  // One frame with its handed key and the live left button; true: leave now.
  bool update(Keycode key, bool left_held);

 private:
  int frames_ = 0;
  bool up_seen_ = false;  // the button was up at some frame on this screen
  bool pressed_ = false;  // ... and has gone down since
};

}  // namespace finish
