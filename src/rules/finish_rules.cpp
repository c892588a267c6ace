// The run's statistics and the finish screen's words, and which door ends the game.
#include "finish_rules.hpp"

#include <algorithm>
#include <cstdio>
#include <set>

#include "platformer_level.hpp"
#include "progress.hpp"

namespace finish {

int last_level(const std::vector<std::string>& file_names) {
  std::set<int> numbers;
  for (const std::string& name : file_names) {
    if (const int n = platformer::level_file_number(name); n > 0) numbers.insert(n);
  }
  int count = 0;
  while (numbers.contains(count + 1)) ++count;
  const bool beyond_gap = !numbers.empty() && *numbers.rbegin() > count;
  return beyond_gap ? 0 : count;
}

void RunStats::count_frame(Scene scene) {
  if (scene == Scene::GAME || scene == Scene::DEV || scene == Scene::BSOD) ++frames;
}

std::string clock_text(std::int64_t frames) {
  const std::int64_t seconds = std::max<std::int64_t>(0, frames) / 60;
  const long long h = seconds / 3600;
  const long long m = seconds / 60 % 60;
  const long long s = seconds % 60;
  char text[48];
  if (h > 0) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
  }
  return text;
}

std::array<std::string, 4> lines(const Result& r) {
  // A set of one level is finished, not "all 1 levels".
  return {r.levels == 1 ? std::string("You finished the level!")
                        : "You finished all " + std::to_string(r.levels) + " levels!",
          "Deaths: " + std::to_string(r.stats.deaths) +
              " \u00b7 Restarts: " + std::to_string(r.stats.restarts),
          "Time: " + clock_text(r.stats.frames), "SPACE or click: back to the menu"};
}

std::string level_line(const LevelTime& t) {
  std::string out = std::to_string(t.level) + ": " + progress::seconds_text(t.frames);
  if (t.par_frames > 0) out += ", par " + progress::seconds_text(t.par_frames);
  if (t.hints > 0) out += ", " + std::to_string(t.hints) + (t.hints == 1 ? " hint" : " hints");
  return out;
}

bool Leave::update(Keycode key, bool left_held) {
  ++frames_;
  bool clicked = false;
  if (!left_held) {
    clicked = pressed_;
    pressed_ = false;
    up_seen_ = true;
  } else if (up_seen_) {
    pressed_ = true;
  }
  if (frames_ <= guard_frames) return false;
  return clicked || key == keys::space;
}

}  // namespace finish
