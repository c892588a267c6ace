// One frame of the game (update plus draw) on the first level, 100 × 7 cells,
// at 1600 × 900, with and without the ghost of the level's run, and the load
// and bake of that level.
#include <benchmark/benchmark.h>

#include "bench_window.hpp"
#include "media.hpp"
#include "platformer.hpp"

namespace {

// The real scene on the dummy display's window surface, as the loop draws it.
class Game {
 public:
  Game() {
    canvas = bench_window();
    platformer::load();
    platformer::level = 1;
    platformer::initialize(1600, 900);
  }

  // Runs right and jumps now and then, so the camera, sprite and texts
  // change; a new player takes over after a death or the door.
  void frame() {
    frame(canvas, [](SDL_Surface* on) { platformer::draw(on); });
  }
  template <class Draw>
  void frame(SDL_Surface* on, Draw&& draw) {
    input_.held = (frame_++ / 40) % 3 == 0 ? held_jump_ : held_;
    media::set_input_override(&input_);
    platformer::update(0, 1600, param_);
    draw(on);
    media::set_input_override(nullptr);
    if (!platformer::player.alive || platformer::player.win) {
      platformer::player = platformer::Player();
      platformer::player.grid = &platformer::grid;
    }
  }

  SDL_Surface* canvas = nullptr;

 private:
  media::InputOverride input_;
  const std::vector<SDL_Scancode> held_{SDL_SCANCODE_D};
  const std::vector<SDL_Scancode> held_jump_{SDL_SCANCODE_D, SDL_SCANCODE_SPACE};
  ParamMap param_;
  int frame_ = 0;
};

Game& game() {
  static Game g;
  return g;
}

void BM_GameFrame(benchmark::State& state) {
  Game& g = game();
  for (auto _ : state) g.frame();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The same frames with the ghost shown: its physics step and its faint sprite.
// It restarts with the level, so it keeps running and drawing.
void BM_GameFrameWithGhost(benchmark::State& state) {
  Game& g = game();
  platformer::allow_ghost(true);
  if (!platformer::ghost_shown()) platformer::toggle_ghost(SDLK_g);
  int frames = 0;
  for (auto _ : state) {
    g.frame();
    if (++frames % 700 == 0) platformer::restart_ghost();
  }
  platformer::toggle_ghost(SDLK_g);
  platformer::allow_ghost(false);
}
BENCHMARK(BM_GameFrameWithGhost)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The ghost alone: one step of its run and its draw.
void BM_GhostStepAndDraw(benchmark::State& state) {
  Game& g = game();
  platformer::allow_ghost(true);
  if (!platformer::ghost_shown()) platformer::toggle_ghost(SDLK_g);
  int frames = 0;
  for (auto _ : state) {
    platformer::step_ghost();
    platformer::draw_ghost(g.canvas);
    if (++frames % 700 == 0) platformer::restart_ghost();
  }
  platformer::toggle_ghost(SDLK_g);
  platformer::allow_ghost(false);
}
BENCHMARK(BM_GhostStepAndDraw)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The game on a 1366 × 768 screen, its canvas shown in a 1360 × 765 window:
// drawn and presented as the loop does, the level straight into the window
// (1), or the whole canvas drawn and then scaled into it (0).
void BM_GameFrameScaledWindow(benchmark::State& state) {
  Game& g = game();
  SDL_Window* window = SDL_CreateWindow("bench scaled", 0, 0, 1360, 765, 0);
  SDL_Surface* shown = SDL_GetWindowSurface(window);
  media::Surface canvas(SDL_CreateRGBSurfaceWithFormat(0, 1600, 900, 32, shown->format->format));
  const SDL_Rect place = media::letterbox(shown->w, shown->h, 1600, 900);
  const bool straight = state.range(0) != 0;
  for (auto _ : state) {
    g.frame(canvas.get(), [&](SDL_Surface* on) {
      if (straight) media::offer_window(on, shown, place);
      platformer::draw(on);
      media::blit_scaled(on, shown, place, media::withdraw_window().parts);
    });
  }
  SDL_DestroyWindow(window);
}
BENCHMARK(BM_GameFrameScaledWindow)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_LoadAndBakeLevel(benchmark::State& state) {
  game();
  platformer::Grid grid;
  for (auto _ : state) platformer::load_level(1, grid);
}
BENCHMARK(BM_LoadAndBakeLevel)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
