// Evaluation of the board: the scan, rules under an If, action lists, and the
// trace on standard output.
#include "dev_mode_eval.hpp"

#include <algorithm>
#include <iostream>
#include <utility>

namespace dev_mode {

namespace {

ParamValue to_param(const Value& v) {
  return std::visit([](auto x) { return ParamValue(x); }, v);
}

void merge(ParamMap& into, const ParamMap& from) {
  for (const auto& [key, value] : from.entries()) into.set(key, value);
}

std::string joined(const Names& texts) {
  std::string out;
  for (const std::string& t : texts) out += t;
  return out;
}

std::string lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

bool ends_segment(BlockType b) { return b == BlockType::Empty || b == BlockType::No; }

}  // namespace

std::string repr(const Names& names) {
  std::string out = "[";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ", ";
    out += "'" + names[i] + "'";
  }
  return out + "]";
}

GridProcessor::GridProcessor(const Grid* grid_, std::ostream* trace, TraceSink sink)
    : grid(grid_), trace_(trace), sink_(std::move(sink)) {}

void GridProcessor::line(const std::string& text, bool last) const {
  if (silent_) return;
  std::ostream& out = trace_ != nullptr ? *trace_ : std::cout;
  // Flushed line by line, so the trace shows at once even through a pipe.
  out << text << '\n' << std::flush;
  if (sink_) sink_(text, last);
}

ParamMap GridProcessor::eval_silently() const {
  GridProcessor quiet(*this);
  quiet.silent_ = true;
  return quiet.eval_grid();
}

Names GridProcessor::segment(int x, int y) const {
  Names out;
  if (grid == nullptr) return out;
  for (int cx = x; cx < grid->width; ++cx) {
    const BlockType b = grid->get_block(cx, y);
    if (ends_segment(b)) break;
    out.emplace_back(block_name(b));
  }
  return out;
}

Names GridProcessor::convert_to_val(const Names& parameters) {
  Names out;
  out.reserve(parameters.size());
  for (const std::string& name : parameters) {
    if (name == "Plus") {
      out.emplace_back("+");
    } else if (name == "Minus") {
      out.emplace_back("-");
    } else if (name == "Equal") {
      out.emplace_back("==");
    } else if (name == "Not") {
      out.emplace_back(" not ");
    } else if (name.starts_with("Num_")) {
      out.push_back(name.substr(4));
    } else {
      out.push_back(name);
    }
  }
  return out;
}

ParamMap GridProcessor::execute_order(const Names& actions) {
  ParamMap rdata;
  for (const std::string& name : actions) {
    if (name == "Coin") {
      rdata.set("coin_enable", true);
    } else if (name == "Open") {
      rdata.set("gate_open", true);
    } else if (name == "Close") {
      rdata.set("gate_open", false);
    }
  }
  if (actions.size() >= 3 && actions[1] == "Equal") {
    const Names rest(actions.begin() + 2, actions.end());
    if (const std::optional<Value> v = safeeval(joined(convert_to_val(rest)))) {
      rdata.set(lower(actions[0]), to_param(*v));
    }
  }
  return rdata;
}

ParamMap GridProcessor::if_chain(int x, int y) const {
  const Names parameters = segment(x, y);
  const Names actions = segment(x, y + 1);
  Value executed = false;
  if (parameters.size() >= 3) {
    executed = safeeval(joined(convert_to_val(parameters))).value_or(false);
  }
  ParamMap rdata;
  if (!actions.empty()) {
    if (truthy(executed)) {
      rdata = execute_order(actions);
    } else if (std::find(parameters.begin(), parameters.end(), "Death") != parameters.end()) {
      rdata.set("on_death", execute_order(actions));
    }
  }
  line("Executed: " + repr(executed) + " : " + repr(actions));
  line("---");
  return rdata;
}

ParamMap GridProcessor::eval_grid() const {
  ParamMap data;
  if (grid != nullptr) {
    // The skip flag runs across row ends: actions that reach the right edge
    // go on skipping at the start of the next row.
    bool under_if = false;
    for (int y = 0; y < grid->height; ++y) {
      for (int x = 0; x < grid->width; ++x) {
        const BlockType b = grid->get_block(x, y);
        if (ends_segment(b)) {
          under_if = false;
          continue;
        }
        if (under_if) continue;
        const bool first_action = grid->get_block(x - 1, y - 1) == BlockType::If;
        if (b == BlockType::If) {
          merge(data, if_chain(x + 1, y));
        } else if (b == BlockType::Coin || b == BlockType::Open || b == BlockType::Close) {
          merge(data, execute_order({std::string(block_name(b))}));
        } else if ((b == BlockType::Vel || b == BlockType::Jump) && !first_action) {
          merge(data, execute_order(segment(x, y)));
        }
        if (first_action) under_if = true;
      }
    }
  }
  line(data.repr(), true);
  return data;
}

namespace {

// Names as the player reads the blocks: "JUMP = 2", "NOT DEATH".
std::string shown(const Names& names) {
  std::string out;
  for (const std::string& n : names) {
    if (!out.empty()) out += ' ';
    if (n == "Equal") {
      out += '=';
    } else if (n == "Plus") {
      out += '+';
    } else if (n == "Minus") {
      out += '-';
    } else if (n.starts_with("Num_")) {
      out += n.substr(4);
    } else {
      std::string up = n;
      for (char& c : up) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
      out += up;
    }
  }
  return out;
}

std::string row_name(int y) { return "row " + std::to_string(y + 1); }

bool is_assignment_head(const std::string& name) { return name == "Vel" || name == "Jump"; }

}  // namespace

std::vector<std::string> idle_reasons(const Grid& grid) {
  const GridProcessor reader(&grid);
  // What keeps an IF from acting comes first; then rows that hold no rule.
  std::vector<std::string> out;
  std::vector<std::string> idle_rows;
  std::vector<std::vector<bool>> used(static_cast<std::size_t>(grid.height),
                                      std::vector<bool>(static_cast<std::size_t>(grid.width)));
  const auto mark = [&](int x, int y, std::size_t n) {
    for (std::size_t i = 0; i < n && grid.on_board(x + static_cast<int>(i), y); ++i) {
      used[static_cast<std::size_t>(y)][static_cast<std::size_t>(x) + i] = true;
    }
  };
  bool under_if = false;
  for (int y = 0; y < grid.height; ++y) {
    for (int x = 0; x < grid.width; ++x) {
      const BlockType b = grid.get_block(x, y);
      if (ends_segment(b)) {
        under_if = false;
        continue;
      }
      if (under_if) {
        mark(x, y, 1);
        continue;
      }
      const bool first_action = grid.get_block(x - 1, y - 1) == BlockType::If;
      if (b == BlockType::If) {
        mark(x, y, 1);
        const Names condition = reader.segment(x + 1, y);
        const Names actions = reader.segment(x + 1, y + 1);
        mark(x + 1, y, condition.size());
        mark(x + 1, y + 1, actions.size());
        const bool on_death =
            std::find(condition.begin(), condition.end(), "Death") != condition.end();
        std::optional<Value> value;
        if (condition.size() >= 3)
          value = safeeval(joined(GridProcessor::convert_to_val(condition)));
        if (condition.empty()) {
          out.push_back(row_name(y) + ": the condition is empty; it goes right of the IF");
        } else if (!value && condition.size() >= 2 && is_assignment_head(condition[0]) &&
                   condition[1] == "Equal") {
          out.push_back(row_name(y) + ": " + shown(condition) +
                        " right of the IF is its condition, which compares no numbers and so "
                        "is False; yet it sets " +
                        lower(condition[0]) + " by itself");
        } else if (!value && !on_death) {
          out.push_back(row_name(y) + ": the condition " + shown(condition) +
                        " reads as no comparison, so it is False");
        } else if (value && !truthy(*value) && !on_death) {
          out.push_back(row_name(y) + ": the condition " + shown(condition) + " is False, so " +
                        row_name(y + 1) + " does not run");
        }
        if (actions.empty()) {
          out.push_back(row_name(y + 1) +
                        " holds no actions for the IF above; they start one column right of it");
        }
      } else if (b == BlockType::Coin || b == BlockType::Open || b == BlockType::Close) {
        mark(x, y, 1);
      } else if ((b == BlockType::Vel || b == BlockType::Jump) && !first_action) {
        const Names rule = reader.segment(x, y);
        if (!used[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] &&
            GridProcessor::execute_order(rule).empty()) {
          out.push_back(row_name(y) + ": " + shown(rule) +
                        " sets nothing; a rule reads like JUMP = 2");
        }
        mark(x, y, rule.size());
      }
      if (first_action) {
        mark(x, y, 1);
        under_if = true;
      }
    }
  }
  for (int y = 0; y < grid.height; ++y) {
    Names idle;
    bool has_if = false;
    for (int x = 0; x < grid.width; ++x) {
      const BlockType b = grid.get_block(x, y);
      has_if = has_if || b == BlockType::If;
      if (!ends_segment(b) && !used[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) {
        idle.emplace_back(block_name(b));
      }
    }
    if (idle.empty()) continue;
    // Quoted, so a lone minus does not read as a dash in the sentence.
    idle_rows.push_back(row_name(y) + (has_if ? ": " : " holds no IF: ") + "\"" + shown(idle) +
                        "\" does nothing");
  }
  out.insert(out.end(), idle_rows.begin(), idle_rows.end());
  // A few reasons, so the panel keeps the trace in view.
  if (out.size() > max_idle_reasons) out.resize(max_idle_reasons);
  return out;
}

}  // namespace dev_mode
