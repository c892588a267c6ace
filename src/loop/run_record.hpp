// Run files on the disk: the one writer, the folder's upkeep, and the checks
// before a replay.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "run_file.hpp"

namespace game_loop {

// Writes `text` to a temporary file beside `file` and renames it over `file`,
// so a crash leaves the old file or the new one, never half of one. Throws
// std::runtime_error with one line naming the file.
void write_whole_file(const std::filesystem::path& file, const std::string& text);

// Deletes the oldest *.run files of `dir` beyond the newest `keep`.
void prune_runs(const std::filesystem::path& dir, std::size_t keep);

// The run in `file` when this game can replay it: the same version and the
// same level files. Otherwise one line on `err` naming why, and no value.
std::optional<run_file::Run> load_run(const std::filesystem::path& file, std::ostream& err);

// Plays `file` back in a window at the game's pace; status 0, or 1 with one line on `err`.
int replay_run(const std::filesystem::path& file, std::ostream& err);

}  // namespace game_loop
