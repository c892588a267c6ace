// The text of developer mode's console panel: the last evaluation's trace,
// notes, and the rules that TAB would set and that the game runs on.
#include "dev_mode_console.hpp"

#include <algorithm>
#include <utility>

namespace dev_mode {

void Console::trace(const std::string& line, bool last) {
  if (fresh_) {
    lines_.clear();
    fresh_ = false;
  }
  lines_.push_back({line, last ? Kind::Result : Kind::Rule});
  if (last) fresh_ = true;
  changed_ = true;
}

void Console::note(const std::string& line) {
  // Said once, however often in a row.
  if (!lines_.empty() && lines_.back() == Line{line, Kind::Note}) return;
  lines_.push_back({line, Kind::Note});
  fresh_ = true;
  changed_ = true;
}

void Console::set_tab_sets(const ParamMap& rules) {
  if (rules == tab_sets_) return;
  tab_sets_ = rules;
  changed_ = true;
}

void Console::set_active(const ParamMap& rules) {
  if (rules == active_) return;
  active_ = rules;
  changed_ = true;
}

bool Console::take_changed() {
  const bool was = changed_;
  changed_ = false;
  return was;
}

std::vector<std::string> wrap_text(const std::string& text, const Fits& fits) {
  const auto measured = [](std::string_view row) {
    while (!row.empty() && row.back() == ' ') row.remove_suffix(1);
    return row;
  };
  std::vector<std::string> rows;
  std::string row;
  std::size_t at = 0;
  while (at < text.size()) {
    // The next word with the blanks after it; a rule such as "JUMP = 2" is
    // one word, so a row never ends on its "=".
    std::size_t gap = text.find(' ', at);
    while (gap != std::string::npos &&
           ((gap > 0 && text[gap - 1] == '=') || (gap + 1 < text.size() && text[gap + 1] == '='))) {
      gap = text.find(' ', gap + 1);
    }
    std::size_t end = text.find_first_not_of(' ', gap);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    if (fits(measured(row + word))) {
      row += word;
    } else if (!row.empty() && fits(measured(word))) {
      rows.push_back(row);
      row = word;
    } else {
      // Too long for a row of its own: broken between letters, at least one
      // letter to a row.
      for (char c : word) {
        if (!row.empty() && !fits(measured(row + c))) {
          rows.push_back(row);
          row.clear();
        }
        row += c;
      }
    }
    at = end;
  }
  if (!row.empty() || rows.empty()) rows.push_back(row);
  return rows;
}

PanelRows panel_rows(const Console& console, const Fits& fits, int rows) {
  PanelRows out;
  const auto add = [&](std::vector<Console::Line>& to, const std::string& text, Console::Kind k) {
    for (std::string& r : wrap_text(text, fits)) to.push_back({std::move(r), k});
  };
  add(out.foot, console.tab_sets_line(), Console::Kind::TabSets);
  add(out.foot, console.active_line(), Console::Kind::Active);
  for (const Console::Line& line : console.lines()) add(out.log, line.text, line.kind);
  const std::size_t room =
      static_cast<std::size_t>(std::max(0, rows - static_cast<int>(out.foot.size())));
  if (out.log.size() > room) {
    out.log.erase(out.log.begin(), out.log.end() - static_cast<std::ptrdiff_t>(room));
  }
  return out;
}

}  // namespace dev_mode
