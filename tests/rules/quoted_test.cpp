// File content as messages show it: short, and nothing in it acts on a terminal.
#include "quoted.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct QuoteCase {
  const char* name;
  std::string text;
  std::string shown;
};

void PrintTo(const QuoteCase& c, std::ostream* os) { *os << c.name; }

class QuoteTest : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteTest, ShowsTheText) { EXPECT_EQ(quoted_content(GetParam().text), GetParam().shown); }

std::string four_bytes(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "\xF3\xB6\xB6\xB6";  // U+F6DB6, private use
  return s;
}

const std::string x59(59, 'x');
const std::string x60(60, 'x');

// GCC 12 at -O2 wrongly sees an overlapping copy in the string sums below
// (its bug 105329); the code is plain std::string concatenation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
INSTANTIATE_TEST_SUITE_P(
    Content, QuoteTest,
    testing::Values(
        QuoteCase{"plain", "100;7", "\"100;7\""}, QuoteCase{"empty", "", "\"\""},
        QuoteCase{"sixty_characters_stay_whole", x60, "\"" + x60 + "\""},
        QuoteCase{"sixty_one_are_cut", x60 + "y", "\"" + x59 + "…\""},
        QuoteCase{"megabytes_are_cut", std::string(10 << 20, 'x'), "\"" + x59 + "…\""},
        QuoteCase{"terminal_codes",
                  "\x1b[2J\x1b]0;owned\x07"
                  "100 7",
                  "\"\\x1b[2J\\x1b]0;owned\\x07100 7\""},
        QuoteCase{"nul_tab_and_delete", std::string("a\0b\tc\x7f", 6), "\"a\\x00b\\x09c\\x7f\""},
        QuoteCase{"byte_order_mark",
                  "\xEF\xBB\xBF"
                  "100;7",
                  "\"\\ufeff100;7\""},
        QuoteCase{"right_to_left_override",
                  "ab\xE2\x80\xAE"
                  "cd",
                  "\"ab\\u202ecd\""},
        QuoteCase{"c1_control_csi",
                  "\xC2\x9B"
                  "2J",
                  "\"\\u009b2J\""},
        QuoteCase{"letters_outside_ascii_stay", "caf\xC3\xA9 \xE2\x82\xAC", "\"café €\""},
        QuoteCase{"invalid_bytes",
                  "\xFF\xFE"
                  "1",
                  "\"\\xff\\xfe1\""},
        QuoteCase{"truncated_sequence", "\xC3", "\"\\xc3\""},
        QuoteCase{"overlong_slash", "\xC0\xAF", "\"\\xc0\\xaf\""},
        QuoteCase{"surrogate", "\xED\xA0\x80", "\"\\xed\\xa0\\x80\""},
        QuoteCase{"beyond_unicode", "\xF4\x90\x80\x80", "\"\\xf4\\x90\\x80\\x80\""},
        QuoteCase{"tag_character", "\xF3\xA0\x80\x81", "\"\\U000e0001\""},
        QuoteCase{"backslash_and_quote", "a\\\"b", "\"a\\\\\\\"b\""},
        // An escape is never cut in two: it goes whole or not at all.
        QuoteCase{"escape_at_the_cut",
                  std::string(57, 'x') + "\x1b"
                                         "y",
                  "\"" + std::string(57, 'x') + "…\""},
        QuoteCase{"escape_ending_exactly_at_sixty", std::string(56, 'x') + "\x1b",
                  "\"" + std::string(56, 'x') + "\\x1b\""},
        QuoteCase{"four_byte_characters_count_as_one", four_bytes(61),
                  "\"" + four_bytes(59) + "…\""},
        QuoteCase{"wide_letters_count_as_one", std::string(59, 'x') + "\xC3\xA9",
                  "\"" + x59 + "é\""}),
    [](const auto& info) { return std::string(info.param.name); });
#pragma GCC diagnostic pop

TEST(ShowsAsWritten, OnlyTextThatNeedsNoEscape) {
  EXPECT_TRUE(shows_as_written("level file café.grid, line 1: \"100;7\" …"));
  for (const char* bad : {"a\x1b[2J",
                          "\xEF\xBB\xBF"
                          "1",
                          "\xFF", "\xC3", "\xC2\x9B", "a\x7F"}) {
    EXPECT_FALSE(shows_as_written(bad)) << quoted_content(bad);
  }
}

}  // namespace
