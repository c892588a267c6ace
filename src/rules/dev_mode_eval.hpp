// Developer mode's evaluation: the expression language of the rules and the
// reading of the board into rule parameters, with its trace.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dev_mode_board.hpp"
#include "types.hpp"

namespace dev_mode {

// --- The expression language of the rules. ---

// A result is an integer or a boolean.
using Value = std::variant<int, bool>;
// Reads and validates the whole text, then evaluates it. Any error (a bad
// number, a text that is not one expression, a name that gets evaluated, an
// integer overflow) gives no value.
std::optional<Value> safeeval(std::string_view text);
// True and every non-zero integer count as true.
bool truthy(const Value& v);
std::string repr(const Value& v);  // "True", "False", "-2"

using Names = std::vector<std::string>;
std::string repr(const Names& names);  // "['Jump', 'Equal', 'Num_2']"

// Hears every trace line beside the trace stream; `last` marks the map line
// that closes an evaluation.
using TraceSink = std::function<void(const std::string& line, bool last)>;

class GridProcessor {
 public:
  GridProcessor() = default;
  explicit GridProcessor(const Grid* grid, std::ostream* trace = nullptr, TraceSink sink = {});

  // The rule parameters of the whole board; writes the trace.
  ParamMap eval_grid() const;
  // The same parameters, with no trace written anywhere.
  ParamMap eval_silently() const;
  // The rule whose If stands left of (x, y); writes the rule's two trace lines.
  ParamMap if_chain(int x, int y) const;
  static ParamMap execute_order(const Names& actions);
  static Names convert_to_val(const Names& parameters);
  // Names of (x, y) and the cells to its right, up to the first Empty or No.
  Names segment(int x, int y) const;

  const Grid* grid = nullptr;  // read, never changed, not owned

 private:
  void line(const std::string& text, bool last = false) const;
  std::ostream* trace_ = nullptr;  // standard output when null
  TraceSink sink_;
  bool silent_ = false;
};

// Why parts of the board do nothing, in words for the console, rows counted
// from 1 at the top: "row 2 holds no IF: JUMP = 2 does nothing", "row 1: the
// condition right of the IF is empty". Follows the evaluation's own scan; the
// trace is not touched.
// At most max_idle_reasons, those about an IF first.
constexpr std::size_t max_idle_reasons = 4;
std::vector<std::string> idle_reasons(const Grid& grid);

// The starting puzzle with its avatar and evaluator wired together, without
// images: what tests and tools play on. Pinned in place, because the three
// refer to each other.
struct Puzzle {
  explicit Puzzle(std::ostream* trace = nullptr);
  Puzzle(const Puzzle&) = delete;
  Puzzle& operator=(const Puzzle&) = delete;

  DevPlayer player;
  Grid grid;
  GridProcessor processor;
};

// The snapshot of the puzzle's board and avatar (dev_mode_board.hpp).
BoardState save(const Puzzle& puzzle);
void restore(const BoardState& state, Puzzle& puzzle);

}  // namespace dev_mode
