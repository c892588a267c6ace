// What ships beside each level file: its name and its proven pars.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace level_info {

struct LevelInfo {
  std::string name;
  std::int64_t par_frames = 0;  // the proven shortest run, in game frames
  // The fewest board keys from the level's starting board; none where the
  // search cannot settle it in reach of a check.
  std::optional<int> board_par;
  bool operator==(const LevelInfo&) const = default;
};

// By level number.
using Table = std::map<int, LevelInfo>;

class InfoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file's name in Levels/.
constexpr std::string_view file_name = "levels.ini";
constexpr std::size_t max_file_bytes = 1 << 20;

// One "[level N]" section a level, with `name`, `par_frames` and (when
// proven) `board_par`.
// Anything else in a section is a mistake worth a message, as is a number
// that does not read whole; `source` names the text in it.
Table parse(std::string_view text, const std::string& source);

// The table in the file's own notation, as parse() reads it.
std::string format(const Table& table);

// The table from the level folder; a folder without the file has none.
Table read(const std::filesystem::path& levels_dir);

}  // namespace level_info
