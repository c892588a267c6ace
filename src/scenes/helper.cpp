// The help slideshow: four pictures sliding sideways, paged by the arrows, left by its button.
#include "helper.hpp"

#include "controls.hpp"
#include "location_helper.hpp"

namespace helper {

media::Surface exit_button_image;
std::vector<media::Picture> images;
media::Font FONT;

std::vector<Slide> slides;
int slide_index = 0;
int last_slide_index = 0;
std::optional<Button> exit_button;
std::string slide_position;
media::Surface slide_position_text;

namespace {
KeyTable keys_drawn;  // the keys the slides show
int slides_w = 0;
int slides_h = 0;

// What the canvas shows when the slides rest, so that then only the exit
// button is painted again, and only as it grows or shrinks.
struct Resting {
  int slide = -1;
  std::string position;
  SDL_Rect exit{};
};
Resting resting;
bool repaint = true;  // a slide's picture changed

// The slides again with the keys now bound, when they are others than drawn.
void draw_bound_keys() {
  const KeyTable& bound = media::bound_keys();
  if (bound == keys_drawn) return;
  keys_drawn = bound;
  for (std::size_t i = 0; i < slides.size() && i < images.size(); ++i) {
    slides[i].image = with_keys(static_cast<int>(i), images[i], keys_drawn, slides_w, slides_h);
  }
  repaint = true;
}
}  // namespace

Slide::Slide(int x, int y, int width, int height, const media::Picture& picture)
    : image(media::scale_to(picture, width, height)), x(x), y(y) {}

void Slide::draw(SDL_Surface* win) const { image.draw(win, x, y); }

void load() {
  media::start_display();
  media::start_audio();
  media::start_font();
  const std::filesystem::path dir = location_helper::misc_dir();
  exit_button_image = media::load_image(dir / "X.png");
  images.clear();
  for (const char* name :
       {"help_screen.png", "help_screen2.png", "help_screen3.png", "help_screen4.png"}) {
    // Not shown before Help is opened: decoded then.
    // Sliding, two of them are painted in every frame.
    images.push_back(
        media::load_picture(dir / name, media::Decode::at_first_draw, media::Keep::fast));
  }
  FONT = media::open_font("Arialblack", 46);
  load_key_fonts();
}

void initialize(int width, int height) {
  const double button_width = exit_button_image->w * button_scale;
  exit_button.emplace(width - button_width - button_screen_offset, button_screen_offset,
                      button_width, button_width, exit_button_image.get());
  slides.clear();
  for (const media::Picture& picture : images) slides.emplace_back(0, 0, width, height, picture);
  slides_w = width;
  slides_h = height;
  keys_drawn = settings::Settings().keys;  // as the pictures show them
  slide_index = 0;
  last_slide_index = 0;
  slide_position.clear();
  slide_position_text.reset();
  repaint = true;
}

std::string update(SDL_Surface* window, SDL_Keycode pad_key) {
  draw_bound_keys();
  media::set_cursor(exit_button->cursor_collision() ? media::Cursor::HAND : media::Cursor::ARROW);
  step_slides(slides, slide_index, last_slide_index, media::key_held(SDL_SCANCODE_RIGHT),
              media::key_held(SDL_SCANCODE_LEFT), window->w);
  const std::string text = std::to_string(slide_index + 1) + "/" + std::to_string(slides.size());
  // Rendered only when it changes; the picture is the same either way.
  if (text != slide_position || slide_position_text == nullptr) {
    slide_position = text;
    slide_position_text = media::render_text(FONT.get(), text, WHITE);
  }
  const bool clicked = exit_button->update();
  return clicked || pad_key == SDLK_SPACE ? "exit" : "";
}

namespace {
SDL_Rect opaque_area(const Slide& s) {
  if (!s.image.opaque()) return {0, 0, 0, 0};
  return {s.x, s.y, s.image.width(), s.image.height()};
}

void paint(SDL_Surface* window) {
  const Slide& current = slides[slide_index];
  const bool both = current.x != 0;
  // The white shows only where no opaque slide lies; side by side, as they
  // slide, two slides cover one rectangle.
  SDL_Rect covered = opaque_area(current);
  if (both) {
    const SDL_Rect other = opaque_area(slides[last_slide_index]);
    if (covered.w > 0 && other.w > 0 && other.y == covered.y && other.h == covered.h &&
        other.x <= covered.x + covered.w && covered.x <= other.x + other.w) {
      SDL_UnionRect(&covered, &other, &covered);
    }
  }
  media::fill_outside(window, covered, WHITE.r, WHITE.g, WHITE.b);
  if (both) slides[last_slide_index].draw(window);
  current.draw(window);
  exit_button->draw(window);
  if (slide_position_text != nullptr) {
    media::blit(slide_position_text.get(), window, button_screen_offset * 2, button_screen_offset);
  }
}
}  // namespace

void leave() {
  // The slides are decoded again at the next visit: most of a session is
  // spent elsewhere, and the pictures are four windows' worth of runs.
  keys_drawn = settings::Settings().keys;
  for (std::size_t i = 0; i < slides.size() && i < images.size(); ++i) {
    slides[i].image = media::scale_to(images[i], slides_w, slides_h);
    images[i].let_go();
  }
  if (exit_button) exit_button->let_go();
  repaint = true;
}

void draw(SDL_Surface* window) {
  const bool rests = slides[slide_index].x == 0;
  const SDL_Rect exit = exit_button->shown_rect();
  const bool kept = !repaint && rests && media::canvas_shows(&resting, window) &&
                    resting.slide == slide_index && resting.position == slide_position;
  if (!kept) paint(window);
  const bool changed = !kept || media::paint_moved(window, resting.exit, exit, paint);
  repaint = false;
  // Sliding, every frame is painted whole, so nothing is kept.
  resting = rests ? Resting{slide_index, slide_position, exit} : Resting{};
  media::canvas_drawn(rests ? &resting : nullptr, window, changed);
}

}  // namespace helper
