// What ships beside each level file: its name, its proven pars, its hints and
// the run its ghost plays.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace level_info {

struct LevelInfo {
  std::string name;
  std::int64_t par_frames = 0;  // the proven shortest run, in game frames
  // The fewest board keys from the level's starting board; none where the
  // search cannot settle it in reach of a check.
  std::optional<int> board_par;
  // The hints, empty for a level that needs no rules: the rules in words
  // ("VEL = 2, JUMP = 2"), a rule set that cannot finish the level in the level
  // table's notation ("vel=2"; "-" the defaults), the rows of blocks that set
  // the rules, each row's block names blank-separated, and the fewest board
  // keys from the level's starting board that build them (W A S D ^ v < > _).
  std::string needs;
  std::string not_enough;
  std::vector<std::string> rule_rows;
  std::string board_keys;
  // The proven shortest run from the level's start under its rules, as
  // "R26 RJ1 N3"; empty: no ghost.
  std::string ghost_run;
  bool operator==(const LevelInfo&) const = default;
};

// By level number.
using Table = std::map<int, LevelInfo>;

class InfoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One step of a shipped run: the keys held, for this many frames.
struct RunStep {
  bool left = false;
  bool right = false;
  bool jump = false;
  std::int64_t frames = 0;
  bool operator==(const RunStep&) const = default;
};
// Far longer than any level's run: five minutes of frames.
constexpr std::int64_t max_run_frames = 18000;
// A run's text, "R26 RJ1 N3", as steps; throws InfoError naming `where`.
std::vector<RunStep> steps_of(std::string_view text, const std::string& where);

// The file's name in Levels/.
constexpr std::string_view file_name = "levels.ini";
constexpr std::size_t max_file_bytes = 1 << 20;

// One "[level N]" section a level, with `name`, `par_frames`, (when
// proven) `board_par`, and the optional `needs`, `not_enough`, `rule_rows`
// (rows parted by " / "), `board_keys` and `ghost_run`.
// Anything else in a section is a mistake worth a message, as is a number
// that does not read whole; `source` names the text in it.
Table parse(std::string_view text, const std::string& source);

// The table in the file's own notation, as parse() reads it.
std::string format(const Table& table);

// The table from the level folder; a folder without the file has none.
Table read(const std::filesystem::path& levels_dir);

}  // namespace level_info
