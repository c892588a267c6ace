#include "dev_board.hpp"

#include <sstream>

namespace dev_test {

std::unique_ptr<dev_mode::Grid> board(const std::vector<std::string>& rows,
                                      dev_mode::DevPlayer* player, int width, int height) {
  auto g = std::make_unique<dev_mode::Grid>(width, height, player, dev_mode::without_images);
  dev_mode::write_board(*g, rows);
  return g;
}

dev_mode::Names names(const std::string& text) {
  dev_mode::Names out;
  std::istringstream in(text);
  for (std::string n; in >> n;) out.push_back(n);
  return out;
}

}  // namespace dev_test

namespace dev_mode {

void PrintTo(const BoardState& s, std::ostream* os) {
  Puzzle p;
  restore(s, p);
  *os << "avatar (" << s.x << ", " << s.y << ") facing " << static_cast<int>(s.direction)
      << " side " << static_cast<int>(s.select_dir) << (s.selected ? " selected" : "") << " tick "
      << s.tick;
  for (const std::string& row : board_rows(p.grid, 6)) *os << "\n  " << row;
}

}  // namespace dev_mode
