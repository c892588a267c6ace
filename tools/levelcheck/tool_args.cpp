// The developer tools' command lines: every number checked before it is used.
#include "tool_args.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "quoted.hpp"

namespace tool_args {

namespace {

[[noreturn]] void refuse(const std::string& what, std::string_view text, const std::string& want) {
  throw ArgError(what + " is " + want + ", not " + quoted_content(text));
}

std::string range(std::uint64_t least, std::uint64_t most) {
  if (most == std::numeric_limits<std::uint64_t>::max()) {
    return "a whole number from " + std::to_string(least);
  }
  return "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
}

// What a reader of the level table's notation refuses, as a refusal of the argument.
template <typename Read>
void checked(const std::string& what, Read read) {
  try {
    read();
  } catch (const std::invalid_argument& e) {
    throw ArgError(what + ": " + e.what());
  } catch (const std::out_of_range& e) {
    throw ArgError(what + ": " + e.what());
  }
}

}  // namespace

std::uint64_t count(std::string_view text, const std::string& what, std::uint64_t least,
                    std::uint64_t most) {
  // from_chars alone takes no sign and no blank, where stoul reads "-5" as 2^64 - 5.
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || text[0] < '0' || text[0] > '9' || error != std::errc() || stop != end ||
      value < least || value > most) {
    refuse(what, text, range(least, most));
  }
  return value;
}

double real(std::string_view text, const std::string& what, double least, double most, bool zero) {
  std::ostringstream want;
  want << "a number from " << least << " to " << most << (zero ? ", or 0" : "");
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // nan and inf pass from_chars; neither is a size.
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) ||
      !((zero && value == 0) || (value >= least && value <= most))) {
    refuse(what, text, want.str());
  }
  return value;
}

LevelcheckArgs levelcheck(const std::vector<std::string>& args) {
  LevelcheckArgs out;
  int positional = 0;
  for (std::size_t a = 0; a < args.size(); ++a) {
    const std::string& arg = args[a];
    const bool has_value = a + 1 < args.size();
    if (arg == "--show") {
      out.show = true;
    } else if (arg == "--first" || arg == "--replay" || arg == "--resolution" ||
               arg == "--max-states") {
      if (!has_value) throw ArgError(arg + " wants a value");
      const std::string& value = args[++a];
      if (arg == "--first") {
        checked(arg, [&] { platformer::parse_params(value); });
        out.first = value;
      } else if (arg == "--replay") {
        checked(arg, [&] { platformer::parse_steps(value); });
        out.replay = value;
      } else if (arg == "--resolution") {
        // The speed grain divides every speed into a 64-bit key; a grain this
        // fine or finer would overflow it.
        out.limits.speed_resolution = real(value, "--resolution", 1e-6, 1e6, true);
      } else {
        out.limits.max_states = count(value, "--max-states", 1, std::uint64_t{1} << 40);
      }
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      throw ArgError("no option " + quoted_content(arg));
    } else if (positional == 0) {
      out.file = arg;
      ++positional;
    } else if (positional == 1) {
      checked("the rule set", [&] { platformer::parse_params(arg); });
      out.params = arg;
      ++positional;
    } else {
      throw ArgError("one level file and one rule set at most, not also " + quoted_content(arg));
    }
  }
  if (out.file.empty()) throw ArgError("no level file given");
  return out;
}

Goal goal(const std::string& text) {
  Goal out{text, {}, std::nullopt};
  if (text.starts_with('=')) {
    checked("goal " + quoted_content(text),
            [&] { out.rules = platformer::parse_params(std::string_view(text).substr(1)); });
    return out;
  }
  std::istringstream in(text);
  for (std::string item; std::getline(in, item, ';');) {
    const auto comma = item.find(',');
    const auto eq = item.find('=');
    if (comma == std::string::npos || eq == std::string::npos || eq < comma) {
      throw ArgError("a goal is x,y=Type;...: " + quoted_content(item));
    }
    const std::string name = item.substr(eq + 1);
    const std::optional<dev_mode::Block> cell = dev_mode::cell_from_text(name);
    if (!cell)
      throw ArgError("goal " + quoted_content(item) + ": no block kind " + quoted_content(name));
    const auto [width, height] = dev_mode::grid_size;
    const std::string where = "goal " + quoted_content(item) + ": the ";
    const auto x = count(std::string_view(item).substr(0, comma), where + "column", 0,
                         static_cast<std::uint64_t>(width - 1));
    const auto y = count(std::string_view(item).substr(comma + 1, eq - comma - 1), where + "row", 0,
                         static_cast<std::uint64_t>(height - 1));
    out.cells.push_back({static_cast<int>(x), static_cast<int>(y), cell->type});
  }
  if (out.cells.empty()) throw ArgError("goal " + quoted_content(text) + " names no cell");
  return out;
}

ReachArgs reach(const std::vector<std::string>& args, const char* reach_max) {
  ReachArgs out;
  if (reach_max != nullptr) {
    out.max_states = count(reach_max, "REACH_MAX", 1, std::uint64_t{1} << 32);
  }
  const std::string usage =
      "usage: devmode_reach goal [--board FILE] [--from KEYS] \"x,y=Type;...\" ... | explore "
      "[max_states]";
  if (args.empty()) throw ArgError(usage);
  if (args[0] == "explore") {
    out.explore = true;
    if (args.size() > 2) throw ArgError(usage);
    if (args.size() == 2)
      out.explore_states = count(args[1], "explore's max_states", 1, std::uint64_t{1} << 32);
    return out;
  }
  if (args[0] != "goal") throw ArgError(usage);
  std::size_t a = 1;
  if (a < args.size() && args[a] == "--board") {
    if (a + 1 >= args.size() || args[a + 1].empty()) throw ArgError("--board wants a board file");
    out.board = args[a + 1];
    a += 2;
  }
  if (a < args.size() && args[a] == "--from") {
    if (a + 1 >= args.size()) throw ArgError("--from wants board keys");
    out.from = args[a + 1];
    for (const char c : out.from) {
      if (board_keys.find(c) == std::string_view::npos) {
        throw ArgError("--from: no board key " + quoted_content(std::string(1, c)));
      }
    }
    a += 2;
  }
  for (; a < args.size(); ++a) out.goals.push_back(goal(args[a]));
  if (out.goals.empty()) throw ArgError(usage);
  return out;
}

}  // namespace tool_args
