// Developer mode's frame (draw with the shipped pictures, and the key update),
// its console panel, and one evaluation of a board with a true rule.
#include <benchmark/benchmark.h>

#include <sstream>

#include "bench_window.hpp"
#include "dev_mode.hpp"
#include "media.hpp"

namespace {

void BM_DevDrawGame(benchmark::State& state) {
  SDL_Surface* window = bench_window();
  dev_mode::initialize(1600, 900);
  for (auto _ : state) {
    media::begin_canvas_frame(window);  // as the loop begins a frame
    dev_mode::update(0);
    dev_mode::draw_game(window);
  }
}
BENCHMARK(BM_DevDrawGame)->Unit(benchmark::kMicrosecond);

// A key every eighth frame, faster than anyone plays: the avatar steps to and
// fro and turns, so the board's picture changes again and again.
void BM_DevDrawGameWhileWalking(benchmark::State& state) {
  SDL_Surface* window = bench_window();
  dev_mode::initialize(1600, 900);
  const SDL_Keycode keys[] = {SDLK_d, SDLK_d, SDLK_a, SDLK_a};
  int frame = 0;
  for (auto _ : state) {
    media::begin_canvas_frame(window);  // as the loop begins a frame
    dev_mode::update(frame % 8 == 0 ? keys[frame / 8 % 4] : 0);
    dev_mode::draw_game(window);
    ++frame;
  }
}
BENCHMARK(BM_DevDrawGameWhileWalking)->Unit(benchmark::kMicrosecond);

// The console panel alone, in a frame where its text has not changed.
void BM_DevConsolePanel(benchmark::State& state) {
  media::start_display();
  dev_mode::initialize(1600, 900);
  dev_mode::update(SDLK_e);
  media::Surface window = media::make_surface(1600, 900);
  for (auto _ : state) dev_mode::draw_console(window.get());
}
BENCHMARK(BM_DevConsolePanel)->Unit(benchmark::kMicrosecond);

void BM_DevEvalTrueRule(benchmark::State& state) {
  std::ostringstream trace;
  dev_mode::Puzzle p(&trace);
  using dev_mode::BlockType;
  p.grid.set_block(5, 1, BlockType::Empty);
  p.grid.set_block(2, 1, BlockType::Num_1);
  p.grid.set_block(4, 1, BlockType::Num_1);
  p.grid.set_block(2, 3, BlockType::Empty);
  p.grid.set_block(2, 2, BlockType::Jump);
  p.grid.set_block(4, 2, BlockType::Num_2);
  for (auto _ : state) {
    trace.str("");
    benchmark::DoNotOptimize(p.processor.eval_grid());
  }
}
BENCHMARK(BM_DevEvalTrueRule)->Unit(benchmark::kMicrosecond);

}  // namespace
