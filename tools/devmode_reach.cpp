// What the developer-mode board can be brought to from the starting puzzle,
// searched with the avatar's own rules (breadth first, so sequences are short).
//
//   devmode_reach goal [--board FILE] [--from KEYS] "2,1=Num_1" "4,1=Num_1;5,1=." ...
//       chains the goals: each search starts where the last one ended and must
//       keep every cell that the earlier goals fixed. Prints the keys, the board
//       and its trace. A goal "=vel=2,jump=2" asks for a board that evaluates to
//       exactly those rules ("=-": to none). --from starts on the board that KEYS
//       make of the starting puzzle, as a later level finds the board the way the
//       level before left it. --board starts on a level's own board
//       (Levels/Level<n>.board) instead of the starting puzzle, the avatar on
//       its starting cell.
//   devmode_reach explore [max_states]
//       visits boards breadth first and prints every distinct parameter map met,
//       with a shortest key sequence to it.
//
// Keys are printed as W A S D (walk), ^ v < > (arrows), _ (SPACE).
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "dev_mode_rules.hpp"
#include "file_read.hpp"
#include "platformer_search.hpp"
#include "quoted.hpp"
#include "tool_args.hpp"

namespace {

using dev_mode::BlockType;

using State = dev_mode::BoardState;

// Boards that differ only in the avatar's facing are one board to the search:
// the facing changes the picture, never what a key does.
bool same_board(const State& a, const State& b) {
  return a.cells == b.cells && a.x == b.x && a.y == b.y && a.selected == b.selected &&
         a.select_dir == b.select_dir;
}

std::size_t board_hash(const State& s) {
  std::uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](unsigned v) { h = (h ^ v) * 1099511628211ull; };
  for (const dev_mode::Block& b : s.cells)
    mix(static_cast<unsigned>(b.type) | (b.locked ? 0x80u : 0u));
  mix(static_cast<unsigned>(s.x));
  mix(static_cast<unsigned>(s.y));
  mix(s.selected ? 1u : 0u);
  mix(static_cast<unsigned>(s.select_dir));
  return static_cast<std::size_t>(h);
}

using tool_args::Want;

bool meets(const State& s, const std::vector<Want>& wants) {
  for (const Want& w : wants) {
    if (s.at(w.x, w.y).type != w.type) return false;
    // A free cell is only free when the avatar is not on it.
    if (w.type == BlockType::Empty && s.x == w.x && s.y == w.y) return false;
  }
  return true;
}

struct Node {
  std::uint32_t parent;
  char key;
};

// Breadth first from `start`; calls visit(state, index) on every new state and
// stops when it returns true. Returns the index found, or -1.
template <typename Visit>
long search(const State& start, std::size_t max_states, std::vector<State>& states,
            std::vector<Node>& nodes, Visit visit) {
  std::ostringstream quiet;
  dev_mode::Puzzle p(&quiet);
  // The set holds indices into `states`, so each board is stored once.
  const auto hash = [&states](std::uint32_t i) { return board_hash(states[i]); };
  const auto equal = [&states](std::uint32_t a, std::uint32_t b) {
    return same_board(states[a], states[b]);
  };
  std::unordered_set<std::uint32_t, decltype(hash), decltype(equal)> seen(1024, hash, equal);
  states.assign(1, start);
  nodes.assign(1, {0, 0});
  seen.insert(0);
  if (visit(start, 0)) return 0;
  for (std::size_t i = 0; i < states.size() && states.size() < max_states; ++i) {
    for (const char c : tool_args::board_keys) {
      dev_mode::restore(states[i], p);
      dev_mode::apply_key(p.player, p.processor, dev_mode::key_from_letter(c));
      const auto index = static_cast<std::uint32_t>(states.size());
      states.push_back(dev_mode::save(p));
      if (!seen.insert(index).second) {
        states.pop_back();
        continue;
      }
      nodes.push_back({static_cast<std::uint32_t>(i), c});
      if (visit(states[index], index)) return index;
    }
  }
  return -1;
}

std::string path_to(const std::vector<Node>& nodes, std::size_t index) {
  std::string keys;
  while (index != 0) {
    keys.insert(keys.begin(), nodes[index].key);
    index = nodes[index].parent;
  }
  return keys;
}

void print_board(const State& s) {
  std::ostringstream quiet;
  dev_mode::Puzzle p(&quiet);
  dev_mode::restore(s, p);
  for (const std::string& row : dev_mode::board_rows(p.grid, 8)) std::cout << row << '\n';
  std::cout << "avatar at " << s.x << ',' << s.y << '\n';
}

ParamMap evaluate_map(const State& s, std::string* trace_out = nullptr) {
  std::ostringstream trace;
  dev_mode::Puzzle p(&trace);
  dev_mode::restore(s, p);
  ParamMap m = p.processor.eval_grid();
  if (trace_out != nullptr) *trace_out = trace.str();
  return m;
}
std::string evaluate(const State& s, std::string* trace_out = nullptr) {
  return evaluate_map(s, trace_out).repr();
}

// Puts a level's board file on the puzzle, the avatar on its starting cell.
bool put_board(dev_mode::Puzzle& p, const std::string& file) {
  const std::optional<dev_mode::BoardState> board = dev_mode::read_board_file(file);
  if (!board) {
    std::cerr << "--board: no board file " << quoted_path(file) << '\n';
    return false;
  }
  dev_mode::restore(*board, p);
  return true;
}

int goal(const tool_args::ReachArgs& args) {
  std::ostringstream quiet;
  dev_mode::Puzzle p(&quiet);
  if (!args.board.empty()) {
    try {
      if (!put_board(p, args.board)) return 2;
    } catch (const std::exception& e) {
      std::cerr << "--board: " << e.what() << '\n';
      return 2;
    }
  }
  for (const char c : args.from) {
    dev_mode::apply_key(p.player, p.processor, dev_mode::key_from_letter(c));
  }
  State at = save(p);
  std::vector<Want> kept;
  std::string keys;
  std::vector<State> states;
  std::vector<Node> nodes;
  for (const tool_args::Goal& g : args.goals) {
    kept.insert(kept.end(), g.cells.begin(), g.cells.end());
    const long found = search(at, args.max_states, states, nodes, [&](const State& s, std::size_t) {
      return meets(s, kept) && (!g.rules || evaluate_map(s).same_entries(*g.rules));
    });
    if (found < 0) {
      std::cerr << "goal " << quoted_content(g.text) << " not reached within " << args.max_states
                << " states\n";
      return 1;
    }
    const std::string part = path_to(nodes, static_cast<std::size_t>(found));
    std::cout << "goal " << g.text << ": " << part << " (" << states.size() << " states)\n";
    keys += part;
    at = states[static_cast<std::size_t>(found)];
  }
  std::string trace;
  evaluate(at, &trace);
  std::cout << "keys: " << keys << " (" << keys.size() << ")\n";
  print_board(at);
  std::cout << trace;
  return 0;
}

int explore(std::size_t max_states) {
  std::ostringstream quiet;
  dev_mode::Puzzle p(&quiet);
  std::vector<State> states;
  std::vector<Node> nodes;
  std::map<std::string, std::size_t> first;
  search(save(p), max_states, states, nodes, [&](const State& s, std::size_t index) {
    first.emplace(evaluate(s), index);
    return false;
  });
  std::cout << states.size() << " boards visited\n";
  for (const auto& [map, index] : first) {
    std::cout << map << "  " << path_to(nodes, index) << '\n';
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  tool_args::ReachArgs args;
  try {
    args =
        tool_args::reach(std::vector<std::string>(argv + 1, argv + argc), std::getenv("REACH_MAX"));
  } catch (const tool_args::ArgError& e) {
    std::cerr << "devmode_reach: " << e.what() << '\n';
    return 2;
  }
  return args.explore ? explore(args.explore_states) : goal(args);
}
