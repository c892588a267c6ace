// Developer mode's console panel: its lines and how they wrap into the panel.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "types.hpp"

namespace dev_mode {

// The lines of the last evaluation as the trace wrote them, notes after them,
// and the two closing lines: what TAB sets now and what the game runs on.
class Console {
 public:
  enum class Kind { Rule, Result, Note, TabSets, Active };
  struct Line {
    std::string text;
    Kind kind;
    bool operator==(const Line&) const = default;
  };

  // One trace line; the first line after a finished evaluation or a note
  // starts the next evaluation's lines afresh.
  void trace(const std::string& line, bool last);
  void note(const std::string& line);
  void set_tab_sets(const ParamMap& rules);
  void set_active(const ParamMap& rules);

  const std::vector<Line>& lines() const { return lines_; }
  std::string tab_sets_line() const { return "TAB sets: " + tab_sets_.repr(); }
  std::string active_line() const { return "Active: " + active_.repr(); }
  // True once after anything shown has changed, so the panel is drawn again
  // only then.
  bool take_changed();

 private:
  std::vector<Line> lines_;
  bool fresh_ = true;  // the next trace line begins a new evaluation
  ParamMap tab_sets_;
  ParamMap active_;
  bool changed_ = true;
};

// The console's lines for its notes.
inline constexpr const char* restored_note = "Restored the board of the last TAB";
inline constexpr const char* nothing_to_restore_note = "No TAB yet: nothing to restore";
inline constexpr const char* nothing_to_redo_note = "Nothing to redo";
inline constexpr const char* board_reset_note =
    "Board reset: Z brings back your board, R the board of the last TAB";
inline constexpr const char* level_board_note = "This level's own board: Z brings back yours";

// Whether a text fits the width it is wrapped to.
using Fits = std::function<bool(std::string_view)>;
// Breaks a text into rows that fit, after a blank where one fits, else
// between letters; the rows joined give the text back unchanged. A row's
// trailing blank is not measured.
std::vector<std::string> wrap_text(const std::string& text, const Fits& fits);

// The console's rows in a panel of `rows` text rows: the two closing lines
// at its foot, and above them the log, wrapped, newest at the bottom; when the
// log is too long, its oldest rows go.
struct PanelRows {
  std::vector<Console::Line> log;
  std::vector<Console::Line> foot;
};
PanelRows panel_rows(const Console& console, const Fits& fits, int rows);

}  // namespace dev_mode
