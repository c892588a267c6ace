// The developer tools' command lines, read into values or refused with one line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dev_mode_rules.hpp"
#include "platformer_search.hpp"
#include "types.hpp"

namespace tool_args {

// A command line the tool refuses; what() is one line saying why, with any
// argument quoted.
class ArgError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// `text` as a whole number of decimal digits alone (no sign, no blank, no
// fraction) from `least` to `most`; `what` names it in the refusal.
std::uint64_t count(std::string_view text, const std::string& what, std::uint64_t least,
                    std::uint64_t most);

// `text` as a finite number from `least` to `most`, or 0 when `zero` allows it.
double real(std::string_view text, const std::string& what, double least, double most,
            bool zero = false);

struct LevelcheckArgs {
  platformer::SearchLimits limits;
  std::string file;
  std::string params;
  std::optional<std::string> replay;
  std::optional<std::string> first;
  bool show = false;
};
// The arguments after the program's name.
LevelcheckArgs levelcheck(const std::vector<std::string>& args);

// The keys that change a developer-mode board, in the letters the tools print.
inline constexpr std::string_view board_keys = dev_mode::board_key_letters;

// One cell a goal fixes.
struct Want {
  int x, y;
  dev_mode::BlockType type;
};
// A goal: cells ("2,1=Num_1;5,1=."), or rules the board must give exactly ("=vel=2").
struct Goal {
  std::string text;
  std::vector<Want> cells;
  std::optional<ParamMap> rules;
};
Goal goal(const std::string& text);

struct ReachArgs {
  bool explore = false;
  std::string board;  // a level's own board file to start from; empty: the starting puzzle
  std::string from;   // board keys, for goals
  std::vector<Goal> goals;
  std::size_t max_states = 4000000;  // REACH_MAX, for goals
  std::size_t explore_states = 200000;
};
// `reach_max` is the REACH_MAX environment variable, when set.
ReachArgs reach(const std::vector<std::string>& args, const char* reach_max);

}  // namespace tool_args
