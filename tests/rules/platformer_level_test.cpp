// Level text: the format, read into cells.
#include "platformer_level.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using platformer::BlockType;
using platformer::Grid;

struct ParseCase {
  const char* name;
  std::string text;
  std::vector<std::string> expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, GivesTheCells) {
  const Grid g = platformer::parse_level(GetParam().text, "test.grid");
  EXPECT_EQ(platformer::upright_rows(g), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Format, ParseTest,
    testing::Values(ParseCase{"columns_run_down", "3;2\nAG\nPG\nAD", {"APA", "GGD"}},
                    ParseCase{"leading_blanks_trimmed", "1;3\n  GG", {"G", "G", "A"}},
                    ParseCase{"inner_blank_is_air", "1;3\nG G", {"G", "A", "G"}},
                    ParseCase{"unknown_characters_are_air", "4;1\ng\n7\nx\nS", {"AAAS"}},
                    ParseCase{"header_only_is_all_air", "2;2", {"AA", "AA"}},
                    ParseCase{"blank_column_line_still_counts", "3;1\nG\n   \nG", {"GAG"}},
                    ParseCase{
                        "short_and_missing_columns_stay_air", "3;3\nG\nGG", {"GGA", "AGA", "AAA"}},
                    ParseCase{"crlf_endings", "2;1\r\nG\r\nD\r\n", {"GD"}},
                    ParseCase{"lone_cr_endings", "2;1\rG\rD\r", {"GD"}},
                    ParseCase{"mixed_endings", "3;1\nG\r\nD\rC", {"GDC"}},
                    ParseCase{"signs_blanks_and_extra_fields", " +2 ; 1 ;junk;9 \nP\nS", {"PS"}},
                    ParseCase{"trailing_blank_lines_beyond_width", "1;1\nG\n\n  \n\n", {"G"}},
                    ParseCase{"zero_size", "0;0\n", {}},
                    ParseCase{"multibyte_character_is_one_cell", "1;2\n\xC3\xA9G", {"A", "G"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Grid, OutsideIsNo) {
  const Grid g = platformer::parse_level("4;3", "t");
  EXPECT_EQ(g.width, 4);
  EXPECT_EQ(g.height, 3);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {4, 3}}) {
    EXPECT_EQ(g.get_block(x, y), BlockType::NO) << x << "," << y;
  }
  EXPECT_EQ(g.get_block(3, 2), BlockType::AIR);
}

TEST(Grid, HundredBySevenHeader) {
  const Grid g = platformer::parse_level(" 100 ; 7 \n", "t");
  EXPECT_EQ(g.width, 100);
  EXPECT_EQ(g.height, 7);
}

// Upright rows read back as they are printed; short rows end in AIR, and any
// letter outside the legend is AIR.
TEST(Upright, RowsReadBackAsPrinted) {
  const Grid g = platformer::grid_from_rows({"APSCD", "G", "x.GA"});
  EXPECT_EQ(g.width, 5);
  EXPECT_EQ(g.height, 3);
  EXPECT_EQ(platformer::upright_rows(g), (std::vector<std::string>{"APSCD", "GAAAA", "AAGAA"}));
}

}  // namespace
