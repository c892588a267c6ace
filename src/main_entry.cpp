#include "main.hpp"

int main() { return game_loop::run_game(); }
