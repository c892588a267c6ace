// Small pieces of play through the real loop, shared by the session tests.
#include "loop_play.hpp"

#include <string_view>

#include "platformer.hpp"
#include "run_file.hpp"

namespace test_support {

bool rises(game_loop::Loop& loop, media::InputOverride& input, SDL_Scancode key) {
  for (int i = 0; i < 120 && !platformer::player.on_ground; ++i) loop.frame();
  const std::int64_t ground = platformer::player.y;
  input.held = {key};
  bool rose = false;
  for (int i = 0; i < 20; ++i) {
    loop.frame();
    rose = rose || platformer::player.y < ground;
  }
  input.held = {};
  return rose;
}

std::uint64_t canvas_hash(const SDL_Surface* s) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        static_cast<const char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    h = run_file::fnv1a64(std::string_view(row, static_cast<std::size_t>(s->w) * 4), h);
  }
  return h;
}

}  // namespace test_support
