// The main menu: Start, Help and Quit over the menu background, read from the live mouse.
#include "main_menu.hpp"

#include <algorithm>

#include "location_helper.hpp"

namespace main_menu {

media::Picture background_image;
media::Surface help_button_image;
media::Surface start_button_image;
media::Surface quit_button_image;
media::Surface logo_image;

media::Picture background;
media::Picture logo;
std::optional<Button> help_button;
std::optional<Button> start_button;
std::optional<Button> quit_button;
std::optional<int> highlighted;

namespace {
std::optional<SDL_Point> last_pointer;

// One press of the D-pad or A; true when it presses the highlighted button.
bool steer(SDL_Keycode pad_key) {
  if (pad_key != SDLK_LEFT && pad_key != SDLK_RIGHT && pad_key != SDLK_SPACE) return false;
  if (!highlighted) {
    highlighted = highlight_start;  // the first press shows where the highlight is
    return false;
  }
  if (pad_key == SDLK_LEFT) highlighted = std::max(highlight_help, *highlighted - 1);
  if (pad_key == SDLK_RIGHT) highlighted = std::min(highlight_quit, *highlighted + 1);
  return pad_key == SDLK_SPACE;
}
}  // namespace

Layout button_rects(int width, int height) {
  // The extra 2 on Help makes the two gaps between the buttons equal.
  const int y = height / 2 - side_button_height / 2 + y_shift;
  return Layout{
      {width / 3 / 2 - side_button_width / 2 + x_shift + 2, y, side_button_width,
       side_button_height},
      {width / 2 - start_button_width / 2, height / 2 - start_button_height / 2 + y_shift,
       start_button_width, start_button_height},
      {width / 3 * 2 + width / 3 / 2 - side_button_width / 2 - x_shift, y, side_button_width,
       side_button_height},
  };
}

SDL_Point logo_position(int window_width, int window_height) {
  return {window_width - logo_width - x_logo_offset, window_height - logo_height - y_logo_offset};
}

void load() {
  media::start_audio();
  const std::filesystem::path dir = location_helper::misc_dir();
  background_image = media::load_picture(dir / "main_screen.png");
  help_button_image = media::load_image(dir / "help_button.png");
  start_button_image = media::load_image(dir / "start_button.png");
  quit_button_image = media::load_image(dir / "quit_button.png");
  logo_image = media::load_image(dir / "studio_logo.png");
}

void initialize(int width, int height) {
  const Layout at = button_rects(width, height);
  auto make = [](const SDL_Rect& r, const media::Surface& picture) {
    return Button(r.x, r.y, r.w, r.h, picture.get());
  };
  help_button.emplace(make(at.help, help_button_image));
  start_button.emplace(make(at.start, start_button_image));
  quit_button.emplace(make(at.quit, quit_button_image));
  highlighted.reset();
  last_pointer.reset();
  background = media::scale_to(background_image, width, height);
  logo = media::Picture(media::scale_to(logo_image.get(), logo_width, logo_height).get());
}

std::string update(SDL_Surface*, SDL_Keycode pad_key) {
  const media::MouseState m = media::mouse();
  if (last_pointer && (last_pointer->x != m.x || last_pointer->y != m.y)) highlighted.reset();
  last_pointer = SDL_Point{m.x, m.y};
  const bool pad_press = steer(pad_key);
  const bool on_any = help_button->cursor_collision() || start_button->cursor_collision() ||
                      quit_button->cursor_collision();
  media::set_cursor(on_any ? media::Cursor::HAND : media::Cursor::ARROW);
  const auto pressed = [pad_press](Button& button, int place) {
    const bool lit = highlighted == place;
    return button.update(lit) || (lit && pad_press);
  };
  // The first press wins; the buttons after it skip their hover step this frame.
  if (pressed(*start_button, highlight_start)) return "play";
  if (pressed(*help_button, highlight_help)) return "help";
  if (pressed(*quit_button, highlight_quit)) return "quit";
  return "";
}

void draw(SDL_Surface* window) {
  background.draw(window, 0, 0);
  const SDL_Point at = logo_position(window->w, window->h);
  logo.draw(window, at.x, at.y);
  start_button->draw(window);
  help_button->draw(window);
  quit_button->draw(window);
}

}  // namespace main_menu
