// The ghost: a translucent Tumbo playing the level's proven shortest run from
// its start, on a Player of its own, so the player's physics, coins and sounds
// never see it.
#include "hints.hpp"
#include "platformer.hpp"

namespace platformer {

namespace {
constexpr Uint8 ghost_alpha = 100;

struct GhostState {
  bool allowed = false;  // the level has been finished once
  bool on = false;
  std::vector<level_info::RunStep> steps;
  ParamMap rules;
  Player body;
  std::size_t step = 0;
  std::int64_t into_step = 0;
  std::vector<SoundPlay> unheard;
  std::array<media::Surface, sprite_count> images;  // the player's, made faint
  std::array<const SDL_Surface*, sprite_count> made_from{};
};
GhostState ghost;

void read_run() {
  ghost.steps.clear();
  ghost.rules = ParamMap();
  // The facts read at load; a bad run or rule there means no ghost.
  try {
    const auto found = level_facts.find(level);
    if (found == level_facts.end()) return;
    ghost.steps = level_info::steps_of(found->second.ghost_run, "ghost_run");
    ghost.rules = hints::rules_of(found->second.needs);
  } catch (const std::exception&) {
    ghost.steps.clear();
  }
}

// The sprite with its alpha scaled into the pixels, run-length encoded: a
// blended blit of its clear runs costs nothing, where a surface-wide alpha
// would blend all of it.
media::Surface faint_copy(SDL_Surface* sprite) {
  media::Surface out = media::copy(sprite);
  SDL_LockSurface(out.get());
  for (int y = 0; y < out->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < out->w; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(row[x], out->format, &r, &g, &b, &a);
      row[x] = SDL_MapRGBA(out->format, r, g, b, static_cast<Uint8>(a * ghost_alpha / 255));
    }
  }
  SDL_UnlockSurface(out.get());
  SDL_SetSurfaceRLE(out.get(), 1);
  return out;
}

// The faint sprites, made once for the pictures they copy, and only once the
// ghost shows: most sessions never see it.
void make_faint_sprites() {
  for (std::size_t i = 0; i < sprite_count; ++i) {
    SDL_Surface* from = player_images.images[i].get();
    if (ghost.made_from[i] == from) continue;
    ghost.images[i] = from == nullptr ? media::Surface() : faint_copy(from);
    ghost.made_from[i] = from;
  }
}

}  // namespace

void allow_ghost(bool allowed) { ghost.allowed = allowed; }
bool ghost_shown() { return ghost.allowed && ghost.on && !ghost.steps.empty(); }
const Player& ghost_body() { return ghost.body; }

void restart_ghost() {
  read_run();
  ghost.body = Player();
  ghost.body.grid = &grid;
  ghost.step = 0;
  ghost.into_step = 0;
}

bool toggle_ghost(Keycode key) {
  if (key != SDLK_g || !ghost.allowed) return false;
  ghost.on = !ghost.on;
  return true;
}

void step_ghost() {
  // It runs while hidden too, so that G shows it where the run has got to.
  if (ghost.steps.empty() || !ghost.body.alive || ghost.body.win) return;
  if (ghost.step >= ghost.steps.size()) return;  // the run is over: it stands
  const level_info::RunStep& s = ghost.steps[ghost.step];
  ghost.unheard.clear();
  ghost.body.update({s.left, s.right, s.jump}, ghost.rules, ghost.unheard);
  if (++ghost.into_step == s.frames) {
    ++ghost.step;
    ghost.into_step = 0;
  }
}

SDL_Rect ghost_rect(const SDL_Surface* window) {
  if (!ghost_shown()) return {};
  // The faint sprites are the size of the ones they copy.
  return sprite_rect(window, player_images[choose_sprite(ghost.body)], ghost.body, camx);
}

void draw_ghost(SDL_Surface* window) {
  if (!ghost_shown()) return;
  make_faint_sprites();
  SDL_Surface* sprite = ghost.images[static_cast<std::size_t>(choose_sprite(ghost.body))].get();
  const SDL_Rect at = sprite_rect(window, sprite, ghost.body, camx);
  if (!SDL_RectEmpty(&at)) media::blit(sprite, window, at.x, at.y);
}

}  // namespace platformer
