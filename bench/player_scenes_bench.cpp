// One frame of the level select, the pause and the settings, update and draw,
// on the window as the loop draws it, the focus moving once a second.
#include <benchmark/benchmark.h>

#include "bench_window.hpp"
#include "level_info.hpp"
#include "level_select.hpp"
#include "location_helper.hpp"
#include "media.hpp"
#include "pause.hpp"
#include "progress.hpp"
#include "settings_scene.hpp"
#include "types.hpp"

namespace {

// An arrow once a second, to and fro, as a player moves the focus briskly:
// the page is painted again then, and left as it is every other frame.
Keycode arrow(int frame) {
  if (frame % 60 != 0) return 0;
  return (frame / 60) % 6 < 3 ? keys::right : keys::left;
}
// The same up and down, for a menu of one column.
Keycode vertical_arrow(int frame) {
  const Keycode k = arrow(frame);
  return k == keys::right ? keys::down : k == keys::left ? keys::up : 0;
}

// Three levels finished, the fourth open, the rest locked.
void BM_LevelSelectFrame(benchmark::State& state) {
  SDL_Surface* win = bench_window();
  level_select::load();
  level_select::initialize(1600, 900);
  progress::Progress p;
  for (int level = 1; level <= 3; ++level) p.finished[level] = {600, 1, 12, 3, 5, 0};
  p.continue_level = 4;
  const level_info::Table facts = level_info::read(location_helper::levels_dir());
  level_select::enter(p, facts, 12);
  int frame = 0;
  for (auto _ : state) {
    media::begin_canvas_frame(win);  // as the loop begins a frame
    level_select::update(arrow(frame++));
    level_select::draw(win);
  }
}
BENCHMARK(BM_LevelSelectFrame)->Unit(benchmark::kMicrosecond);

void BM_PauseFrame(benchmark::State& state) {
  SDL_Surface* win = bench_window();
  pause_scene::load();
  pause_scene::initialize(1600, 900);
  SDL_FillRect(win, nullptr, SDL_MapRGB(win->format, 60, 90, 120));  // the frozen frame
  pause_scene::enter(Scene::GAME);
  int frame = 0;
  for (auto _ : state) {
    media::begin_canvas_frame(win);  // as the loop begins a frame
    pause_scene::update(vertical_arrow(frame++));
    pause_scene::draw(win);
  }
}
BENCHMARK(BM_PauseFrame)->Unit(benchmark::kMicrosecond);

void BM_SettingsFrame(benchmark::State& state) {
  SDL_Surface* win = bench_window();
  settings_scene::load();
  settings_scene::initialize(1600, 900);
  settings_scene::enter(settings::Settings());
  int frame = 0;
  for (auto _ : state) {
    media::begin_canvas_frame(win);  // as the loop begins a frame
    settings_scene::update(vertical_arrow(frame++));
    settings_scene::draw(win);
  }
}
BENCHMARK(BM_SettingsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
