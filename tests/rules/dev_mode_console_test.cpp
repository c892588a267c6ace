// Developer mode's console text: its lines and their wrapping.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dev_mode_rules.hpp"

namespace {

using dev_mode::Console;
using Kind = dev_mode::Console::Kind;

std::vector<std::string> texts(const std::vector<Console::Line>& lines) {
  std::vector<std::string> out;
  for (const Console::Line& l : lines) out.push_back(l.text);
  return out;
}

// A text fits when it has at most `n` characters.
dev_mode::Fits at_most(std::size_t n) {
  return [n](std::string_view s) { return s.size() <= n; };
}

TEST(DevConsole, KeepsTheLastEvaluationAndItsNotes) {
  Console c;
  dev_mode::Puzzle p;
  std::ostringstream out;
  dev_mode::GridProcessor proc(&p.grid, &out,
                               [&](const std::string& line, bool last) { c.trace(line, last); });
  proc.eval_grid();
  EXPECT_EQ(texts(c.lines()), (std::vector<std::string>{"Executed: False : []", "---", "{}"}));
  EXPECT_EQ(c.lines().back().kind, Kind::Result);
  EXPECT_EQ(out.str(), "Executed: False : []\n---\n{}\n") << "the trace stream is unchanged";

  c.note(dev_mode::restored_note);
  c.note(dev_mode::restored_note);
  EXPECT_EQ(c.lines().size(), 4u) << "a note said twice in a row shows once";
  EXPECT_EQ(c.lines().back(), (Console::Line{dev_mode::restored_note, Kind::Note}));

  proc.eval_grid();
  EXPECT_EQ(c.lines().size(), 3u) << "the next evaluation starts afresh";
  EXPECT_EQ(c.lines().front().kind, Kind::Rule);
}

TEST(DevConsole, SaysWhenItsTextHasChanged) {
  Console c;
  EXPECT_TRUE(c.take_changed()) << "a new console is still to be drawn";
  EXPECT_FALSE(c.take_changed());
  c.set_active(ParamMap());
  c.set_tab_sets(ParamMap());
  EXPECT_FALSE(c.take_changed()) << "the same rules again";
  ParamMap jump;
  jump.set("jump", 2);
  c.set_active(jump);
  EXPECT_TRUE(c.take_changed());
  EXPECT_EQ(c.active_line(), "Active: {'jump': 2}");
  EXPECT_EQ(c.tab_sets_line(), "TAB sets: {}");
  c.trace("{}", true);
  EXPECT_TRUE(c.take_changed());
}

TEST(DevConsole, WrapsAfterBlanksAndElseBetweenLetters) {
  struct Case {
    const char* text;
    std::size_t width;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"{}", 10, {"{}"}},
      {"", 10, {""}},
      {"Executed: True : ['Jump', 'Equal', 'Num_2']",
       20,
       {"Executed: True : ", "['Jump', 'Equal', ", "'Num_2']"}},
      {"Executed: True : ['Jump', 'Equal', 'Num_2']",
       12,
       {"Executed: ", "True : ", "['Jump', ", "'Equal', ", "'Num_2']"}},
      {"{'on_death': {'vel': 0}}", 8, {"{'on_dea", "th': ", "{'vel': ", "0}}"}},
      {"TAB sets: {'jump': 2, 'vel': -2}", 40, {"TAB sets: {'jump': 2, 'vel': -2}"}},
      {"abc", 1, {"a", "b", "c"}},
      // A rule in words stays whole on its row.
      {"needs VEL = 2. JUMP = 2 will not", 20, {"needs VEL = 2. ", "JUMP = 2 will not"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<std::string> rows = dev_mode::wrap_text(c.text, at_most(c.width));
    EXPECT_EQ(rows, c.rows);
    std::string joined;
    for (const std::string& r : rows) joined += r;
    EXPECT_EQ(joined, c.text) << "the rows give the line back as printed";
  }
}

TEST(DevConsole, PanelRowsKeepTheNewestAndTheClosingLines) {
  Console c;
  for (const char* line :
       {"Executed: True : ['Jump', 'Equal', 'Num_2']", "---", "Executed: False : []", "---"}) {
    c.trace(line, false);
  }
  c.trace("{'jump': 2}", true);
  c.note(dev_mode::restored_note);
  struct Case {
    int rows;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {20,
       {"Executed: True : ", "['Jump', 'Equal', ", "'Num_2']", "---", "Executed: False : []", "---",
        "{'jump': 2}", "Restored the board ", "of the last TAB"}},
      {6, {"---", "{'jump': 2}", "Restored the board ", "of the last TAB"}},
      {2, {}},
      {0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.rows);
    const dev_mode::PanelRows rows = dev_mode::panel_rows(c, at_most(20), k.rows);
    EXPECT_EQ(texts(rows.log), k.log);
    EXPECT_EQ(texts(rows.foot), (std::vector<std::string>{"TAB sets: {}", "Active: {}"}));
    EXPECT_EQ(rows.foot[0].kind, Kind::TabSets);
    EXPECT_EQ(rows.foot[1].kind, Kind::Active);
  }
}

}  // namespace
