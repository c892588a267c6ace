// Prints what the game's rules make of a scene, for pictures drawn outside
// the game (the asset generator's previews and screens).
//
//   rules_print layers < LEVEL
//       LEVEL is a level drawn upright (the file's letters, row 0 first), then
//       optionally an empty line and the decoration draws, numbers that the
//       AIR cells take in row order, six each (cloud, cloud, cloud 0..25, bush
//       0..4, rock 0..6, brontle 0..3000); without them every draw is 1, a
//       sky with no decoration. Prints a line per cell in row order:
//       "x y tile tile@rotation ...", the layers over the air picture, bottom first.
//   rules_print rows FILE
//       prints the level file FILE upright, a line per row, row 0 first: the
//       input layers takes.
//   rules_print paints [--board FILE] [KEYS]
//       plays KEYS (W A S D walk, ^ v < > arrows, _ SPACE) on the starting
//       puzzle, or with --board on a level's own board as the game reads it,
//       and prints what the board paints, bottom first, a line each:
//       "x y file", the picture's cell and its file.
//
// Exit status: 0 done, 1 bad input, 2 bad arguments.
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dev_mode_rules.hpp"
#include "platformer_level.hpp"
#include "quoted.hpp"

namespace {

int layers() {
  std::vector<std::string> rows;
  std::string line;
  while (std::getline(std::cin, line) && !line.empty()) rows.push_back(line);
  std::vector<int> draws;
  for (int d; std::cin >> d;) draws.push_back(d);
  if (!std::cin.eof()) throw std::invalid_argument("a decoration draw is a whole number");

  std::size_t next = 0;
  if (!draws.empty()) {
    platformer::set_decoration_draws([&](int max) {
      if (next == draws.size()) throw std::invalid_argument("the decoration draws ran out");
      const int d = draws[next++];
      if (d < 0 || d > max) {
        throw std::invalid_argument("draw " + std::to_string(next) + " is " + std::to_string(d) +
                                    ", outside 0.." + std::to_string(max));
      }
      return d;
    });
  } else {
    platformer::set_decoration_draws([](int) { return 1; });
  }
  const platformer::Grid grid = platformer::grid_from_rows(rows);
  std::ostringstream out;  // nothing is printed for input that fails
  for (int y = 0; y < grid.height; ++y) {
    for (int x = 0; x < grid.width; ++x) {
      out << x << ' ' << y;
      for (const platformer::Layer& l : platformer::cell_layers(grid, x, y)) {
        out << ' ' << platformer::tile_file(l.tile);
        if (l.rotation != 0) out << '@' << l.rotation;
      }
      out << '\n';
    }
  }
  if (next != draws.size()) {
    throw std::invalid_argument(std::to_string(draws.size() - next) +
                                " decoration draws left over");
  }
  std::cout << out.str();
  return 0;
}

int rows(const std::string& file) {
  for (const std::string& row : platformer::upright_rows(platformer::read_level_file(file)))
    std::cout << row << '\n';
  return 0;
}

int paints(const std::string& board, const std::string& keys) {
  std::ostringstream quiet;
  dev_mode::Puzzle p(&quiet);
  if (!board.empty()) {
    const std::optional<dev_mode::BoardState> state = dev_mode::read_board_file(board);
    if (!state) throw std::runtime_error("no board in " + quoted_path(board));
    dev_mode::restore(*state, p);
  }
  for (char k : keys) {
    const Keycode key = dev_mode::key_from_letter(k);
    if (key == 0)
      throw std::invalid_argument("no key is written " + quoted_content(std::string(1, k)));
    dev_mode::apply_key(p.player, p.processor, key);
  }
  for (const dev_mode::Paint& paint : dev_mode::board_paints(p.grid)) {
    std::cout << paint.x << ' ' << paint.y << ' '
              << (paint.avatar ? dev_mode::avatar_file(paint.facing)
                               : dev_mode::block_file(paint.type))
              << '\n';
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc >= 2 ? argv[1] : "";
  try {
    if (command == "layers" && argc == 2) return layers();
    if (command == "rows" && argc == 3) return rows(argv[2]);
    const bool board = argc >= 3 && std::string(argv[2]) == "--board";
    const int keys = board ? 4 : 2;
    if (command == "paints" && argc >= keys && argc <= keys + 1)
      return paints(board ? argv[3] : "", argc == keys + 1 ? argv[keys] : "");
  } catch (const std::exception& e) {
    std::cerr << "rules_print: " << e.what() << '\n';
    return 1;
  }
  std::cerr << "usage: rules_print layers < LEVEL | rows FILE | paints [--board FILE] [KEYS]\n";
  return 2;
}
