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

}  // namespace dev_mode
