// The program's entry: the command line first, then the game.
#include <malloc.h>

#include <iostream>

#include "main.hpp"

int main(int argc, char** argv) {
  game_loop::Launch launch;
  if (const auto status =
          game_loop::command_line({argv + 1, argv + argc}, std::cout, std::cerr, launch)) {
    return *status;
  }
  // Pictures are decoded through large buffers that live a moment; mapped
  // on their own, they go back to the system when freed instead of staying
  // in the heap for good.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_TRIM_THRESHOLD, 256 * 1024);
  // The sound and display threads allocate little: one heap for all.
  mallopt(M_ARENA_MAX, 1);
  return game_loop::run_game(launch);
}
