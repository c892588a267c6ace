// The program's entry: the command line first, then the game.
#include <iostream>

#include "main.hpp"

int main(int argc, char** argv) {
  std::filesystem::path config_dir;
  if (const auto status =
          game_loop::command_line({argv + 1, argv + argc}, std::cout, std::cerr, &config_dir)) {
    return *status;
  }
  return game_loop::run_game(config_dir);
}
