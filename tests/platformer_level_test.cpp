// Level files: the format, and the files it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "location_helper.hpp"
#include "platformer.hpp"
#include "platformer_fixture.hpp"

namespace {
using platformer::BlockType;
using platformer::Grid;

// The grid drawn as rows of legend letters, row 0 first.
std::vector<std::string> rows(const Grid& g) {
  std::vector<std::string> out;
  for (int y = 0; y < g.height; ++y) {
    std::string row;
    for (int x = 0; x < g.width; ++x) row += "AGPSCDN"[static_cast<int>(g.get_block(x, y))];
    out.push_back(row);
  }
  return out;
}

struct ParseCase {
  const char* name;
  std::string text;
  std::vector<std::string> expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, GivesTheCells) {
  const Grid g = platformer::parse_level(GetParam().text, "test.grid");
  EXPECT_EQ(rows(g), GetParam().expected);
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

TEST(LevelFile, NumberWithoutLeadingZeros) {
  EXPECT_EQ(platformer::level_file(10),
            location_helper::project_root() / "Levels" / "Level10.grid");
}

struct BadCase {
  const char* name;
  std::string text;  // written to the file; empty name means no file at all
  bool write = true;
  std::vector<std::string> message_parts;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadLevelTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadLevelTest, RefusedWithTheFileNamedAndNothingLoaded) {
  const BadCase& c = GetParam();
  const auto dir = fixture::temp_dir("badlevel");
  const auto file = dir / "Level1.grid";
  if (c.write) fixture::write_text(file, c.text);
  if (std::string(c.name) == "directory") std::filesystem::create_directories(file);

  platformer::set_decoration_draws([](int) { return 1; });
  Grid g = platformer::parse_level("2;1\nG\nD", "before");
  try {
    platformer::load_grid_file(file, g);
    ADD_FAILURE() << "loaded";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    for (const std::string& part : c.message_parts) {
      EXPECT_NE(message.find(part), std::string::npos) << message << " lacks " << part;
    }
  }
  EXPECT_EQ(rows(g), (std::vector<std::string>{"GD"}));
  platformer::set_decoration_draws(nullptr);
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, BadLevelTest,
    testing::Values(
        BadCase{"missing", "", false, {"No such file"}},
        BadCase{"directory", "", false, {"directory"}},
        BadCase{"empty_file", "", true, {"line 1", "header"}},
        BadCase{"no_semicolon", "3 7\nG", true, {"line 1", "header"}},
        BadCase{"one_field", "3;", true, {"line 1", "header"}},
        BadCase{"not_a_number", "3;seven", true, {"line 1", "header"}},
        BadCase{"fraction", "3.5;7", true, {"line 1", "header"}},
        BadCase{"negative_width", "-1;7", true, {"line 1", "negative"}},
        BadCase{"negative_height", "4;-7", true, {"line 1", "negative"}},
        BadCase{"too_many_cells", "1000;1000", true, {"line 1", "100000"}},
        BadCase{"huge_number", "99999999999999999999;1", true, {"line 1", "100000"}},
        BadCase{
            "huge_both", "99999999999999999999;99999999999999999999", true, {"line 1", "100000"}},
        BadCase{"no_columns_but_endless_rows", "0;2000000000", true, {"line 1", "100000"}},
        BadCase{"endless_columns_but_no_rows", "2000000000;0", true, {"line 1", "100000"}},
        BadCase{"more_columns_than_width", "2;2\nGG\n\nG", true, {"line 4", "width"}},
        BadCase{"column_longer_than_height", "2;2\nGG\nGGG", true, {"line 3", "height"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
