// Developer mode's rules, all of them: the board and the avatar, the
// evaluation, the key table and the console. Plain data, no SDL.
#pragma once

#include "dev_mode_board.hpp"
#include "dev_mode_console.hpp"
#include "dev_mode_eval.hpp"
#include "dev_mode_keys.hpp"
