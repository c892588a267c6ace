// The help slideshow: four full-window pictures that slide sideways like film.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "button.hpp"
#include "media.hpp"
#include "settings.hpp"

namespace helper {

constexpr SDL_Color WHITE{255, 255, 255, 255};
constexpr double button_scale = 2.5;
constexpr int button_screen_offset = 10;
constexpr int slide_animation_speed = 40;

class Slide {
 public:
  Slide(int x, int y, int width, int height, const media::Picture& picture);
  void draw(SDL_Surface* win) const;

  media::Picture image;  // shares the loaded picture when that fits
  int x;
  int y;
};

// One frame of paging and sliding, free of pictures: works on anything with an
// integer `x`. A change starts only while the current slide rests at 0, the
// right arrow first; the change takes its first step in the same frame.
template <class S>
void step_slides(std::vector<S>& slides, int& slide_index, int& last_slide_index, bool right_held,
                 bool left_held, int window_width) {
  const int count = static_cast<int>(slides.size());
  if (count == 0) return;
  if (right_held && slide_index < count - 1 && slides[slide_index].x == 0) {
    last_slide_index = slide_index;
    ++slide_index;
    slides[slide_index].x = window_width;
  } else if (left_held && slide_index > 0 && slides[slide_index].x == 0) {
    last_slide_index = slide_index;
    --slide_index;
    slides[slide_index].x = -window_width;
  }
  S& current = slides[slide_index];
  S& last = slides[last_slide_index];
  if (current.x < 0) {
    current.x = std::min(0, current.x + slide_animation_speed);
    last.x = std::min(last.x + slide_animation_speed, window_width);
  }
  if (current.x > 0) {
    current.x = std::max(0, current.x - slide_animation_speed);
    last.x = std::max(-window_width, last.x - slide_animation_speed);
  }
}

// Loaded with the unit.
extern media::Surface exit_button_image;
extern std::vector<media::Picture> images;  // the four slide pictures, in order
extern media::Font FONT;

// Scene state.
extern std::vector<Slide> slides;
extern int slide_index;
extern int last_slide_index;
extern std::optional<Button> exit_button;
extern std::string slide_position;  // the counter's text, such as "2/4"
extern media::Surface slide_position_text;

// Where a slide shows keys the player may rebind, in the 1600 × 900 picture:
// the caps of `actions` (the running text that names them, for `prose`).
struct KeySpot {
  int slide;
  SDL_Rect area;
  std::vector<settings::Action> actions;
  bool prose;
};
const std::vector<KeySpot>& key_spots();
using KeyTable = std::array<settings::KeyList, settings::action_count>;
// The slide's picture at width × height with the keys as bound: the picture
// itself while every key it shows is the default, else with each spot that
// shows another key painted over and drawn afresh.
media::Picture with_keys(int slide, const media::Picture& picture, const KeyTable& keys, int width,
                         int height);
void load_key_fonts();

void load();
void initialize(int width, int height);
// `pad_key` is a game controller's press, as its key code: SPACE (its A)
// presses the exit button. Its D-pad pages like the arrow keys, as held keys.
std::string update(SDL_Surface* window, SDL_Keycode pad_key = 0);
void draw(SDL_Surface* window);
// Left for the menu: the slides' pixels go, to be decoded again at the next visit.
void leave();

}  // namespace helper
