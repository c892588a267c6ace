// The level card's words and its fade.
#include "level_card.hpp"

#include <algorithm>

#include "progress.hpp"

namespace level_card {

int alpha(int frame) {
  if (frame < hold_frames) return 255;
  const int into = frame - hold_frames;
  if (into >= fade_frames) return 0;
  return 255 * (fade_frames - 1 - into) / fade_frames;
}

std::string title(int level, int last_level) {
  std::string out = "Level " + std::to_string(level);
  if (last_level >= level) out += " / " + std::to_string(last_level);
  return out;
}

std::string beat_text(const DoorBeat& beat) {
  constexpr const char* dot = " \u00b7 ";
  std::string out = "Level " + std::to_string(beat.level) + " done";
  if (beat.coins_total > 0) {
    out += dot + std::string("coins ") + std::to_string(beat.coins) + "/" +
           std::to_string(beat.coins_total);
  }
  // Hundredths, as the level select and the finish screen show a time and its par.
  out += dot + progress::seconds_text(beat.frames);
  if (beat.par_frames > 0) out += " (par " + progress::seconds_text(beat.par_frames) + ")";
  return out;
}

}  // namespace level_card
