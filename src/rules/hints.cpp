// The hints' words and rungs, and the starting board rung 3 plays from.
#include "hints.hpp"

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "dev_mode_eval.hpp"
#include "file_read.hpp"

namespace hints {

std::string rule_words(std::string_view set) {
  if (set == "-" || set.empty()) return "the defaults";
  std::string out;
  std::size_t at = 0;
  while (at <= set.size()) {
    const std::size_t comma = std::min(set.find(',', at), set.size());
    const std::string_view rule = set.substr(at, comma - at);
    const std::size_t eq = rule.find('=');
    std::string name(rule.substr(0, eq));
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!out.empty()) out += ", ";
    out += name;
    if (eq != std::string_view::npos) out += " = " + std::string(rule.substr(eq + 1));
    at = comma + 1;
  }
  return out;
}

ParamMap rules_of(std::string_view needs) {
  ParamMap rules;
  std::size_t at = 0;
  while (at < needs.size()) {
    const std::size_t comma = std::min(needs.find(", ", at), needs.size());
    const std::string_view rule = needs.substr(at, comma - at);
    const std::size_t eq = rule.find(" = ");
    if (eq == std::string_view::npos || eq == 0) {
      throw std::invalid_argument("a rule reads \"NAME = N\", not \"" + std::string(rule) + "\"");
    }
    std::string name(rule.substr(0, eq));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string_view digits = rule.substr(eq + 3);
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
      throw std::invalid_argument("a rule reads \"NAME = N\", not \"" + std::string(rule) + "\"");
    }
    rules.set(name, value);
    at = comma + 2;
  }
  return rules;
}

bool has_hints(const level_info::LevelInfo* info) {
  return info != nullptr && !info->needs.empty() && !info->rule_rows.empty() &&
         !info->board_keys.empty();
}

std::string needs_line(const level_info::LevelInfo& info) {
  std::string cannot = rule_words(info.not_enough);
  if (cannot == "the defaults") cannot = "The defaults";
  return "This level needs " + info.needs + ". " + cannot + " will not finish it.";
}

Ladder::Press Ladder::press() {
  if (reached_ == Rung::Keys) return {Rung::None, last_rung_note};
  const auto next = static_cast<Rung>(static_cast<int>(reached_) + 1);
  if (!asked_) {
    asked_ = true;
    return {Rung::None, ask_line(next)};
  }
  reached_ = next;
  // Showing a rung asks for the next at once, so each further press shows one.
  if (reached_ == Rung::Keys) {
    asked_ = false;
    return {reached_, ""};
  }
  return {reached_, ask_line(static_cast<Rung>(static_cast<int>(reached_) + 1))};
}

std::string ask_line(Rung next) {
  switch (next) {
    case Rung::Needs:
      return "H again: what this level needs";
    case Rung::Rows:
      return "H again: the rule's rows, faint at the foot of this panel";
    case Rung::Keys:
      return "H again: the board keys played from the level's start (Z brings your board back)";
    case Rung::None:
      break;
  }
  return "";
}

dev_mode::BoardState starting_board(const std::filesystem::path& levels_dir, int level) {
  if (const auto own = dev_mode::read_board_file(levels_dir / dev_mode::board_file_name(level))) {
    return *own;
  }
  const dev_mode::Puzzle puzzle;
  return dev_mode::save(puzzle.grid, puzzle.player);
}

}  // namespace hints
