// What every reader of the player's files owes its messages: the file named
// as given, one short line, nothing in it that acts on a terminal.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "quoted.hpp"

// A message names a line or a section, then says what is wrong with it, a
// value from the file at most quoted_length characters long: 300 is plenty.
inline void check_message(const std::string& m, std::string_view starts_with) {
  FUZZ_CHECK(m.starts_with(starts_with), quoted_content(m));
  const auto characters =
      std::count_if(m.begin(), m.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; });
  FUZZ_CHECK(characters <= 300 && shows_as_written(m), quoted_content(m));
}
