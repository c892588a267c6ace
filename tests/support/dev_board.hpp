// Developer-mode boards for tests, written in the board notation.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dev_mode_rules.hpp"

namespace dev_test {

// A board without images from rows in the board notation; missing cells are
// Empty. The avatar, if any, is only attached, not placed.
std::unique_ptr<dev_mode::Grid> board(const std::vector<std::string>& rows,
                                      dev_mode::DevPlayer* player = nullptr, int width = 9,
                                      int height = 6);

// The names of a list written "Jump Equal Num_2".
dev_mode::Names names(const std::string& text);

}  // namespace dev_test

namespace dev_mode {
// A board state in test messages: the avatar, then the rows in the board notation.
void PrintTo(const BoardState& s, std::ostream* os);
}  // namespace dev_mode
