// A whole board evaluated, with its trace: any board of block kinds and locks.
// The board stays as it was, a second evaluation gives the same map and trace,
// the trace is rule pairs in order and ends with the map, and the map holds
// only keys that evaluation can make.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "board_input.hpp"
#include "dev_mode_rules.hpp"
#include "fuzz_check.hpp"

namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

bool is_value(const std::string& s) {
  if (s == "True" || s == "False") return true;
  std::size_t i = s.starts_with('-') ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dev_mode::DevPlayer player(0, 0, dev_mode::without_images);
  dev_mode::Grid grid(dev_mode::grid_size.first, dev_mode::grid_size.second, &player,
                      dev_mode::without_images);
  fuzz_board::fill(grid, data, size);
  const auto before = grid.grid;

  std::ostringstream trace;
  const dev_mode::GridProcessor processor(&grid, &trace);
  const ParamMap map = processor.eval_grid();
  const std::string first = trace.str();
  FUZZ_CHECK(fuzz_board::same_cells(grid.grid, before));

  trace.str("");
  FUZZ_CHECK(processor.eval_grid() == map);
  FUZZ_CHECK(trace.str() == first, first + "\n" + trace.str());

  const std::vector<std::string> written = lines(first);
  FUZZ_CHECK(!written.empty() && written.size() % 2 == 1, first);
  FUZZ_CHECK(written.back() == map.repr(), first);
  int ifs = 0;
  for (const auto& row : grid.grid) {
    for (const dev_mode::Block& b : row) ifs += b.type == dev_mode::BlockType::If ? 1 : 0;
  }
  FUZZ_CHECK(static_cast<int>(written.size() / 2) <= ifs, first);
  for (std::size_t i = 0; i + 1 < written.size(); i += 2) {
    const std::string& rule = written[i];
    FUZZ_CHECK(rule.starts_with("Executed: ") && rule.ends_with("]"), first);
    const std::size_t sep = rule.find(" : [");
    FUZZ_CHECK(sep != std::string::npos && is_value(rule.substr(10, sep - 10)), first);
    FUZZ_CHECK(written[i + 1] == "---", first);
  }

  for (const auto& [key, value] : map.entries()) {
    if (key == "on_death") {
      FUZZ_CHECK(value.is_map(), first);
    } else if (key == "coin_enable") {
      FUZZ_CHECK(value == ParamValue(true), first);
    } else if (key == "gate_open") {
      FUZZ_CHECK(value.is_bool(), first);
    } else {
      // An assignment's key: the lower-cased name of a block kind.
      bool named = false;
      for (dev_mode::BlockType t : dev_mode::all_block_types) {
        std::string lower(dev_mode::block_name(t));
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        named = named || lower == key;
      }
      FUZZ_CHECK(named && !value.is_map(), first);
    }
  }
  return 0;
}
