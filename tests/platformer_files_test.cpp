// Level files: where the game looks for them, and the files it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture_tree.hpp"
#include "location_helper.hpp"
#include "platformer.hpp"

namespace {
using platformer::Grid;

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
  const test_support::FixtureTree dir;
  const auto file = dir.root() / "Level1.grid";
  if (c.write) dir.add_text("Level1.grid", c.text);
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
  EXPECT_EQ(platformer::upright_rows(g), (std::vector<std::string>{"GD"}));
  platformer::set_decoration_draws(nullptr);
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
