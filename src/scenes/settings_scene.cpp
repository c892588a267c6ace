// The settings scene: the page is drawn again only when something on it changes.
#include "settings_scene.hpp"

#include <algorithm>
#include <optional>

#include "button.hpp"
#include "menu_focus.hpp"
#include "platformer.hpp"

namespace settings_scene {

settings_menu::Menu menu;

namespace {

using settings_menu::Kind;

constexpr SDL_Color ink{246, 246, 238, 255};
constexpr SDL_Color dim{150, 156, 176, 255};
constexpr SDL_Color gold{250, 210, 90, 255};

constexpr int left_x = 60;
constexpr int left_w = 700;
constexpr int right_x = 820;
constexpr int right_w = 720;
constexpr int top = 150;

media::Font big_font;
media::Font row_font;
media::Font small_font;
bool stale = true;  // the canvas, if it shows the page, shows it as it was
menu_focus::Click click;
std::optional<SDL_Point> last_pointer;
bool key_from_pad = false;
int key_scancode = 0;
int canvas_w = 1600;
int canvas_h = 900;

// What the page shows, to tell when it must be composed again.
struct Shown {
  int focus = -1;
  std::optional<settings::Action> waiting;
  std::string word;
  int music = -1, effects = -1;
  bool mute = false, fullscreen = false;
  std::array<settings::KeyList, settings::action_count> keys;
};
Shown shown;

Shown now() {
  const settings::Settings& s = menu.settings();
  return {menu.focus(),     menu.waiting(), menu.word(),  s.music_volume,
          s.effects_volume, s.mute,         s.fullscreen, s.keys};
}

// Asked every frame, so it compares in place rather than copy what is shown.
bool shows_now() {
  const settings::Settings& s = menu.settings();
  return shown.focus == menu.focus() && shown.waiting == menu.waiting() &&
         shown.word == menu.word() && shown.music == s.music_volume &&
         shown.effects == s.effects_volume && shown.mute == s.mute &&
         shown.fullscreen == s.fullscreen && shown.keys == s.keys;
}

using media::draw_text;
using media::fill;

// Text standing in the middle of a row's height.
void row_text(SDL_Surface* on, TTF_Font* font, const std::string& words, SDL_Color colour, int x,
              const SDL_Rect& r) {
  if (words.empty()) return;
  media::Surface t = media::render_text(font, words, colour);
  media::blit(t.get(), on, x, r.y + (r.h - t->h) / 2);
}

void frame(SDL_Surface* on, SDL_Rect r, SDL_Color c, int t) {
  fill(on, {r.x - t, r.y - t, r.w + 2 * t, t}, c);
  fill(on, {r.x - t, r.y + r.h, r.w + 2 * t, t}, c);
  fill(on, {r.x - t, r.y, t, r.h}, c);
  fill(on, {r.x + r.w, r.y, t, r.h}, c);
}

void compose(SDL_Surface* s) {
  media::fill(s, 24, 26, 40);
  draw_text(s, big_font.get(), "Settings", gold, 44, 36);
  draw_text(s, small_font.get(),
            "Arrows: choose    Left/Right: volume    Enter or SPACE: change    BACKSPACE: back    "
            "ESC: quit",
            dim, 300, 54);
  draw_text(s, small_font.get(), "Sound and screen", dim, left_x, top - 36);
  draw_text(s, small_font.get(), "Keys: choose one, then press its new key", dim, right_x,
            top - 36);
  const settings::Settings& set = menu.settings();
  for (int i = 0; i < settings_menu::row_count; ++i) {
    const SDL_Rect r = row_rect(i);
    const bool lit = i == menu.focus();
    const Kind kind = settings_menu::row(i).kind;
    const bool waiting = kind == Kind::Key && menu.waiting() == settings_menu::row(i).action;
    fill(s, r, lit ? SDL_Color{72, 80, 128, 255} : SDL_Color{44, 48, 74, 255});
    if (lit) frame(s, r, gold, 4);
    TTF_Font* font = kind == Kind::Key ? small_font.get() : row_font.get();
    if (kind == Kind::Back || kind == Kind::Defaults) {
      media::Surface t = media::render_text(font, settings_menu::label(i), ink);
      media::blit(t.get(), s, r.x + (r.w - t->w) / 2, r.y + (r.h - t->h) / 2);
      continue;
    }
    row_text(s, font, settings_menu::label(i), ink, r.x + 18, r);
    const std::string value = settings_menu::value(set, i);
    if (kind == Kind::MusicVolume || kind == Kind::EffectsVolume) {
      const SDL_Rect bar = slider_rect(i);
      fill(s, bar, {24, 26, 40, 255});
      const int v = kind == Kind::MusicVolume ? set.music_volume : set.effects_volume;
      const bool silent = set.mute;
      fill(s, {bar.x, bar.y, bar.w * v / 100, bar.h}, silent ? dim : gold);
      for (int step = 0; step <= 10; ++step) {
        fill(s, {bar.x + bar.w * step / 10 - 1, bar.y + bar.h + 3, 2, 6}, dim);
      }
      const int knob_x = bar.x + bar.w * v / 100;
      fill(s, {knob_x - 6, bar.y - 8, 12, bar.h + 16}, ink);
      row_text(s, row_font.get(), value, silent ? dim : ink, bar.x + bar.w + 24, r);
    } else if (kind == Kind::Key) {
      row_text(s, font, waiting ? "press a key..." : value, waiting ? gold : ink, r.x + 370, r);
    } else {
      row_text(s, row_font.get(), value, value == "on" ? gold : ink, r.x + 330, r);
    }
  }
  // What the last choice of a key did, or how to make one.
  draw_text(s, small_font.get(), menu.word(), menu.waiting() ? gold : ink, left_x, canvas_h - 60);
  shown = now();
  stale = false;
}

int pointed_row(int x, int y) { return button::pointed(settings_menu::row_count, row_rect, x, y); }

// The volume a click at x gives on a volume row's slider, or none off it.
std::optional<int> slider_volume(int index, int x) {
  const Kind kind = settings_menu::row(index).kind;
  if (kind != Kind::MusicVolume && kind != Kind::EffectsVolume) return std::nullopt;
  const SDL_Rect bar = slider_rect(index);
  constexpr int slack = 16;  // a click just past an end is that end
  if (x < bar.x - slack || x >= bar.x + bar.w + slack) return std::nullopt;
  return std::clamp((x - bar.x) * 100 / bar.w, 0, 100);
}

std::string outcome(const settings_menu::Outcome& o) {
  if (o.effects_sound) {
    // Heard at the new volume now; the loop saves it as it applies it.
    const settings::Settings& s = menu.settings();
    media::set_volume_scales(s.music_scale(), s.effects_scale());
    media::play_sound(
        platformer::sound_effects[static_cast<std::size_t>(platformer::Effect::jump)].get(),
        platformer::jump_volume);
  }
  if (o.back) return "back";
  return o.changed ? "changed" : "";
}

}  // namespace

SDL_Rect row_rect(int index) {
  if (index < settings_menu::first_key_row) return {left_x, top + index * 84, left_w, 64};
  if (index < settings_menu::defaults_row) {
    return {right_x, top + (index - settings_menu::first_key_row) * 52, right_w, 44};
  }
  if (index == settings_menu::defaults_row) return {left_x, top + 4 * 84 + 40, 320, 64};
  return {canvas_w - 44 - 200, canvas_h - 70, 200, 52};  // Back, where the level select has Menu
}

SDL_Rect slider_rect(int index) {
  const SDL_Rect r = row_rect(index);
  return {r.x + 330, r.y + r.h / 2 - 6, 240, 12};
}

void load() {
  media::start_font();
  big_font = media::open_font("Arial Black", 40);
  row_font = media::open_font("Arial Black", 26);
  small_font = media::open_font("Arial Black", 20);
}

void initialize(int width, int height) {
  canvas_w = width;
  canvas_h = height;
  stale = true;
}

void enter(const settings::Settings& in_force) {
  menu.enter(in_force);
  click.enter();
  last_pointer.reset();
  stale = true;
}

void set_input(const settings::Settings& in_force, bool from_pad, int scancode) {
  menu.sync(in_force);
  key_from_pad = from_pad;
  key_scancode = scancode;
}

std::string update(SDL_Keycode key) {
  const media::MouseState m = media::mouse();
  const int pointed = pointed_row(m.x, m.y);
  // The focus follows the pointer only as it moves, so the keys can move it off.
  if (last_pointer && (last_pointer->x != m.x || last_pointer->y != m.y)) menu.point(pointed);
  last_pointer = SDL_Point{m.x, m.y};
  media::set_cursor(pointed >= 0 ? media::Cursor::HAND : media::Cursor::ARROW);
  std::string word;
  if (click.update(m.left)) {
    word = pointed >= 0 ? outcome(menu.click(pointed, slider_volume(pointed, m.x)))
                        : outcome(menu.click(-1));
  } else {
    const char* name = key_from_pad || key_scancode <= 0
                           ? ""
                           : SDL_GetScancodeName(static_cast<SDL_Scancode>(key_scancode));
    word = outcome(menu.press(key, name, key_from_pad));
  }
  if (!shows_now()) stale = true;
  return word;
}

void leave() { stale = true; }

void draw(SDL_Surface* window) {
  // Painted only when something on it changed or the canvas lost it.
  const bool paint = stale || !media::canvas_shows(&shown, window);
  if (paint) compose(window);
  media::canvas_drawn(&shown, window, paint);
}

}  // namespace settings_scene
