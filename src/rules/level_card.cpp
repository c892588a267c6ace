// The level card's words and its fade.
#include "level_card.hpp"

#include <algorithm>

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

std::string seconds_text(std::int64_t frames) {
  // Rounded to the nearest tenth, so par shows as levelcheck's figure does.
  const std::int64_t tenths = (std::max<std::int64_t>(0, frames) * 10 + 30) / 60;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

std::string beat_text(const DoorBeat& beat) {
  constexpr const char* dot = " \u00b7 ";
  std::string out = "Level " + std::to_string(beat.level) + " done";
  if (beat.coins_total > 0) {
    out += dot + std::string("coins ") + std::to_string(beat.coins) + "/" +
           std::to_string(beat.coins_total);
  }
  out += dot + seconds_text(beat.frames);
  if (beat.par_frames > 0) out += " (par " + seconds_text(beat.par_frames) + ")";
  return out;
}

}  // namespace level_card
