// The main menu: Start, Help and Quit over the menu background, read from the live mouse.
#include "main_menu.hpp"

#include <algorithm>
#include <array>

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
std::optional<Button> continue_button;
std::optional<Button> levels_button;
std::optional<Button> settings_button;
std::optional<int> highlighted;

namespace {
std::optional<SDL_Point> last_pointer;
media::Font row_font;
int continue_level = 1;
// Where each button stood when the canvas was last painted, in drawing order;
// only a button that moved or grew is painted again, with what lies under it.
std::array<SDL_Rect, 6> painted_at{};
bool repaint = true;  // a picture changed that no button's place shows

std::array<Button*, 6> in_order() {
  return {&*start_button,    &*help_button,   &*quit_button,
          &*continue_button, &*levels_button, &*settings_button};
}

void paint(SDL_Surface* window) {
  background.draw(window, 0, 0);
  const SDL_Point at = logo_position(window->w, window->h);
  logo.draw(window, at.x, at.y);
  for (Button* b : in_order()) b->draw(window);
}

// The second row's pictures are drawn here rather than painted: a word on a
// plate in the colours of the designed buttons.
media::Surface plate(int w, int h, const std::string& text) {
  media::Surface s = media::make_surface(w, h);
  const auto rgb = [&s](Uint8 r, Uint8 g, Uint8 b) { return SDL_MapRGBA(s->format, r, g, b, 255); };
  SDL_Rect outer{0, 0, w, h};
  SDL_FillRect(s.get(), &outer, rgb(38, 30, 52));
  SDL_Rect inner{6, 6, w - 12, h - 12};
  SDL_FillRect(s.get(), &inner, rgb(236, 178, 62));
  SDL_Rect shade{6, h - 18, w - 12, 12};
  SDL_FillRect(s.get(), &shade, rgb(196, 128, 40));
  media::Surface words = media::render_text(row_font.get(), text, SDL_Color{38, 30, 52, 255});
  media::blit(words.get(), s.get(), (w - words->w) / 2, (h - 12 - words->h) / 2 + 2);
  return s;
}

void make_continue_button(const SDL_Rect& r) {
  const double was = continue_button ? continue_button->scale : 1.0;
  const media::Surface picture = plate(r.w, r.h, "Continue: " + std::to_string(continue_level));
  continue_button.emplace(r.x, r.y, r.w, r.h, picture.get());
  continue_button->scale = was;
  repaint = true;
}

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

PlayerRow player_rects(int width, int height) {
  // Under the designed row, clear of its grown pictures and of the logo.
  constexpr int w = 256;
  constexpr int h = 88;
  const int y = height / 2 + y_shift + start_button_height / 2 + 40;
  constexpr int gap = 20;
  const int mid = width / 2 - w / 2;
  return PlayerRow{{mid - gap - w, y, w, h}, {mid, y, w, h}, {mid + w + gap, y, w, h}};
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
  media::start_font();
  row_font = media::open_font("Arial Black", 28);
}

void initialize(int width, int height) {
  const Layout at = button_rects(width, height);
  auto make = [](const SDL_Rect& r, const media::Surface& picture) {
    return Button(r.x, r.y, r.w, r.h, picture.get());
  };
  help_button.emplace(make(at.help, help_button_image));
  start_button.emplace(make(at.start, start_button_image));
  quit_button.emplace(make(at.quit, quit_button_image));
  const PlayerRow row = player_rects(width, height);
  continue_button.reset();
  make_continue_button(row.continue_game);
  const media::Surface levels_picture = plate(row.levels.w, row.levels.h, "Levels");
  levels_button.emplace(row.levels.x, row.levels.y, row.levels.w, row.levels.h,
                        levels_picture.get());
  const media::Surface settings_picture = plate(row.settings.w, row.settings.h, "Settings");
  settings_button.emplace(row.settings.x, row.settings.y, row.settings.w, row.settings.h,
                          settings_picture.get());
  highlighted.reset();
  last_pointer.reset();
  background = media::scale_to(background_image, width, height);
  logo = media::Picture(media::scale_to(logo_image.get(), logo_width, logo_height).get());
  repaint = true;
}

std::string update(SDL_Surface*, SDL_Keycode pad_key) {
  const media::MouseState m = media::mouse();
  if (last_pointer && (last_pointer->x != m.x || last_pointer->y != m.y)) highlighted.reset();
  last_pointer = SDL_Point{m.x, m.y};
  const bool pad_press = steer(pad_key);
  const bool on_any = help_button->cursor_collision() || start_button->cursor_collision() ||
                      quit_button->cursor_collision() || continue_button->cursor_collision() ||
                      levels_button->cursor_collision() || settings_button->cursor_collision();
  media::set_cursor(on_any ? media::Cursor::HAND : media::Cursor::ARROW);
  const auto pressed = [pad_press](Button& button, int place) {
    const bool lit = highlighted == place;
    return button.update(lit) || (lit && pad_press);
  };
  // The first press wins; the buttons after it skip their hover step this frame.
  if (pressed(*start_button, highlight_start)) return "play";
  if (pressed(*help_button, highlight_help)) return "help";
  if (pressed(*quit_button, highlight_quit)) return "quit";
  // The second row is the pointer's; the pad's highlight stays on the designed three.
  if (continue_button->update()) return "continue";
  if (levels_button->update()) return "levels";
  if (settings_button->update()) return "settings";
  return "";
}

void leave() {
  // Each size a button grew through is a prepared picture of its own; the
  // rest of a session has no use for them.
  for (Button* b : in_order()) b->let_go();
}

void draw(SDL_Surface* window) {
  const std::array<Button*, 6> buttons = in_order();
  const bool kept = !repaint && media::canvas_shows(&painted_at, window);
  bool changed = !kept;
  if (!kept) paint(window);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const SDL_Rect now = buttons[i]->shown_rect();
    if (kept && media::paint_moved(window, painted_at[i], now, paint)) changed = true;
    painted_at[i] = now;
  }
  repaint = false;
  media::canvas_drawn(&painted_at, window, changed);
}

void set_continue_level(int level) {
  if (level == continue_level && continue_button) return;
  continue_level = level;
  if (continue_button) make_continue_button(continue_button->rect);
}

}  // namespace main_menu
