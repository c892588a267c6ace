// tools/levels.tsv: every shipped level with the rules it is built for, the
// developer-mode keys that give those rules, and the level checker's recorded
// run through it. The level checks, the replay test and the soak read it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace platformer {

struct LevelRow {
  int level = 0;
  std::string params;  // "vel=2,jump=2"; "-" for the defaults
  // Developer-mode key letters that give the rules from the level's own board
  // (the starting puzzle for a level without one); "-" for none.
  std::string board;
  std::size_t frames = 0;
  std::string run;  // the recorded run, as format_steps writes it
};

// The rows in table order. Columns are found by the names in the heading
// line, so a column added to the table changes nothing here. Throws
// std::runtime_error naming the file.
std::vector<LevelRow> read_level_table(const std::filesystem::path& file);

}  // namespace platformer
