// The player's saved progress: which levels are finished and how well, and
// where to continue. Text in, value out, and back; only the loop touches the disk.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "level_info.hpp"

namespace progress {

// The best of every finished run of one level. A level never finished has no record.
struct LevelRecord {
  std::int64_t best_frames = 0;  // game frames from the level's start to its door
  int fewest_deaths = 0;
  int best_board_keys = 0;  // board keys pressed from the level's start
  int best_coins = 0;       // coins taken in one run, at most
  int coins_total = 0;      // the coins the level holds
  int fewest_hints = 0;     // hint rungs shown in one run, at the fewest
  bool operator==(const LevelRecord&) const = default;
};

struct Progress {
  int continue_level = 1;  // where Continue starts
  std::map<int, LevelRecord> finished;
  bool operator==(const Progress&) const = default;
};

// What one run of a level counted, up to its door.
struct LevelRun {
  std::int64_t frames = 0;
  int deaths = 0;
  int board_keys = 0;
  int coins = 0;
  int coins_total = 0;
  int hints = 0;  // hint rungs shown
};

class ProgressError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr int version = 1;
constexpr std::string_view file_name = "progress.ini";
constexpr std::string_view bad_name = "progress.bad";
// Far beyond what a few hundred levels write; anything larger is not ours.
constexpr std::size_t max_file_bytes = 64 * 1024;

// Throws ProgressError naming `source` for anything that is not a progress
// file of this version or an older one.
Progress parse(std::string_view text, const std::string& source);
std::string format(const Progress& p);

// The first level not yet finished, of 1..last_level; 1 when all are.
int first_unfinished(const Progress& p, int last_level);
// The first level is always open; every other once the one before is finished.
bool is_open(const Progress& p, int level);
// Keeps the better of each figure, and moves Continue on.
void record(Progress& p, int level, const LevelRun& run, int last_level);
// Adds `other`'s finished levels to `into`'s, keeping the better of each
// figure; `into` keeps its own Continue and coin totals. Nothing finished in
// either is lost.
void merge(Progress& into, const Progress& other);
// Whether the best time or board keys meet the level's proven par.
bool time_at_par(const LevelRecord& r, const level_info::LevelInfo* info);
bool keys_at_par(const LevelRecord& r, const level_info::LevelInfo* info);

// Frames at 60 a second to a hundredth, rounded: "12.57 s".
std::string seconds_text(std::int64_t frames);
// One line of `tumbo --progress`: "level 3: finished, time 12.57 s (par 12.57 s),
// deaths 0, board keys 18 (par 18), coins 30/31, hints 0", "level 4: open", "level 5: locked".
std::string summary_line(const Progress& p, int level, const level_info::Table& info);

}  // namespace progress
