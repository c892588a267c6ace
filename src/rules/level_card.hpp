// What the game says of a level as it begins, and of the one just left by its
// door: the words and how long they show. Plain data, no SDL.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace level_card {

// How the card shows: at full strength, then fading out; play goes on under it.
constexpr int hold_frames = 120;
constexpr int fade_frames = 40;
// The card's opacity (0-255) in the `frame`-th game frame of its level.
int alpha(int frame);

// "Level 7 / 12"; without a known last level, "Level 7".
std::string title(int level, int last_level);

// The level left by its door: its coins and the time of the attempt that
// reached it, against the level's par.
struct DoorBeat {
  int level = 0;
  int coins = 0;
  int coins_total = 0;
  std::int64_t frames = 0;
  std::int64_t par_frames = 0;  // 0: the level has no par
  bool operator==(const DoorBeat&) const = default;
};
// "Level 6 done · coins 3/5 · 14.20 s (par 12.57 s)", leaving out what the
// level has none of.
std::string beat_text(const DoorBeat& beat);

}  // namespace level_card
