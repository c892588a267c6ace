// The ladder of hints a level ships with: what it needs, the rows that set
// it, and the board keys that build them, each rung asked for before it shows.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "dev_mode_board.hpp"
#include "level_info.hpp"
#include "types.hpp"

namespace hints {

// A rule set of the level table, "vel=2,jump=2", in words: "VEL = 2, JUMP = 2";
// "-" is "the defaults".
std::string rule_words(std::string_view set);
// The rules of `needs` words ("VEL = -3, JUMP = 2") as the physics reads them;
// throws std::invalid_argument on other text.
ParamMap rules_of(std::string_view needs);

// Whether the level ships a whole ladder.
bool has_hints(const level_info::LevelInfo* info);
// Rung 1: "This level needs VEL = 10. VEL = 2 will not finish it."
std::string needs_line(const level_info::LevelInfo& info);

// The console's line naming the key, and the one after the last rung.
inline constexpr const char* key_note = "H: a hint";
inline constexpr const char* last_rung_note = "No more hints: that was the last";

enum class Rung { None, Needs, Rows, Keys };

// The presses of H on one level, from its start.
class Ladder {
 public:
  struct Press {
    Rung shown = Rung::None;  // the rung this press shows, if any
    std::string ask;          // what the next press will show; empty after the last
  };
  Press press();
  Rung reached() const { return reached_; }

 private:
  Rung reached_ = Rung::None;
  bool asked_ = false;
};
// What a press shows next, in the console's words.
std::string ask_line(Rung next);

// A level's starting board as the game puts it on: Levels/Level<n>.board with
// every cell it leaves out free and the avatar on its starting cell, or the
// starting puzzle where the level has none. Throws file_read::FileError for
// a bad file.
dev_mode::BoardState starting_board(const std::filesystem::path& levels_dir, int level);

}  // namespace hints
