// Run files on the disk: the folder's upkeep, and the checks
// before a replay.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "run_file.hpp"

namespace game_loop {

// Deletes the oldest *.run files of `dir` beyond the newest `keep`.
void prune_runs(const std::filesystem::path& dir, std::size_t keep);

// The run in `file` when this game can replay it: the same version and the
// same level files. Otherwise one line on `err` naming why, and no value.
std::optional<run_file::Run> load_run(const std::filesystem::path& file, std::ostream& err);

// Plays `file` back in a window at the game's pace; status 0, or 1 with one line on `err`.
int replay_run(const std::filesystem::path& file, std::ostream& err);

}  // namespace game_loop
