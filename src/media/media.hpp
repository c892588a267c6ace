// Loading, scaling and drawing of images, text, sound and music, plus the
// input and cursor seams that let a test drive the game without a window.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace media {

// A file that is missing or cannot be read; the message names the file.
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
// The same picture as a shared owner, the form the SDL-free rule types hold.
inline std::shared_ptr<SDL_Surface> shared(Surface s) {
  return std::shared_ptr<SDL_Surface>(s.release(), SurfaceDeleter{});
}

// shutdown_all closes every open font, because a font closed after TTF_Quit
// touches freed memory; a font of an earlier start is then left alone.
struct FontDeleter {
  unsigned generation = 0;
  void operator()(TTF_Font* f) const;
};
// Scenes that ask for one face at one size share it, and with it the
// shaping tables and glyphs the text library builds for each font it opens.
using Font = std::shared_ptr<TTF_Font>;

struct ChunkDeleter {
  void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
using Sound = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// --- Facilities. Starting one that runs already does nothing. ---
void start_display();
void start_audio();
void start_font();
// SDL's game controllers, with its mapping database; they are plugged in and
// out through events.
void start_controllers();
void shutdown_all();

// How the window went away without a close request, if it did.
enum class WindowLoss {
  none,
  window,   // destroyed by another program
  display,  // the connection to the display lost
};
// Watches `window`'s display, when it is an X display, so that the window
// taken away or the connection lost shows in window_loss() rather than
// ending the program with Xlib's report.
void watch_window(SDL_Window* window);
WindowLoss window_loss();

// --- Images. Every image the game makes is 32-bit ARGB with per-pixel alpha. ---
Surface load_image(const std::filesystem::path& file);
// Loaded and scaled to width × height, nearest pixel.
Surface load_scaled(const std::filesystem::path& file, int width, int height);
Surface make_surface(int width, int height);  // fully transparent
Surface copy(const SDL_Surface* src);
Surface scale_to(const SDL_Surface* src, int width, int height);  // nearest pixel
Surface scale_by(const SDL_Surface* src, int factor);             // nearest pixel
Surface rotate_ccw(const SDL_Surface* src, int degrees);          // 0, 90, 180, 270
// To the display's pixel format with alpha: the window's channel order plus alpha.
Surface convert_display(const SDL_Surface* src);
// To the display's own pixel format, without alpha, for an image with no
// transparent pixel: drawing it is then a plain copy of rows.
Surface convert_display_opaque(const SDL_Surface* src);
// Source-over at an integer position, clipped to the target.
void blit(SDL_Surface* src, SDL_Surface* dst, int x, int y);
void fill(SDL_Surface* dst, Uint8 r, Uint8 g, Uint8 b);
// A rectangle of `dst` in one opaque colour.
void fill(SDL_Surface* dst, SDL_Rect rect, SDL_Color colour);
// The pixel at (x, y) as 0xAARRGGBB, whatever the surface's format; opaque
// when the format has no alpha.
Uint32 pixel(const SDL_Surface* s, int x, int y);
// True when every pixel has full alpha, so the image may be copied without blending.
bool is_opaque(const SDL_Surface* s);
// Sets up an image for cheap drawing without changing a drawn pixel: an
// opaque image becomes a copy in the display's own format, drawn without
// blending; one whose pixels are all clear or opaque is run-length encoded;
// anything else stays plainly blended. Returns whether the image is opaque.
bool prepare_fast_blit(Surface& image);
// True when every pixel is either fully clear or fully opaque. Only such images
// may be run-length encoded: SDL's encoded blit rounds half-transparent pixels
// differently from its plain blend.
bool alpha_is_binary(const SDL_Surface* s);
// Fills all of `dst` that lies outside `covered` (clipped to dst), so a picture
// that will cover the rest opaquely need not be painted over first.
void fill_outside(SDL_Surface* dst, const SDL_Rect& covered, Uint8 r, Uint8 g, Uint8 b);
// Mixes `area` of `dst` (clipped to its clip rectangle) towards the colour by `strength`
// (0-255), exactly: a pixel already of that colour keeps it. A translucent
// backing that keeps text legible over whatever lies under it.
void wash(SDL_Surface* dst, const SDL_Rect& area, Uint8 r, Uint8 g, Uint8 b, Uint8 strength);

// When a picture's file is decoded. The file is read at once either way, so a
// missing or unreadable file is reported at the load; with at_first_draw only
// its size is taken then, and one whose pixels cannot be decoded is reported
// when they are first needed. For pictures not shown in the first frame.
enum class Decode { now, at_first_draw };

// How a picture holds its runs: as few bytes as they allow, or with its busy
// stretches (text, outlines: a run every few pixels) kept as their pixels, so
// that one copy paints what would be dozens of runs. Painting takes about half
// the time for a few hundred kilobytes more a screen: for pictures painted
// whole in every frame.
enum class Keep { small, fast };

// A picture held for drawing whole, in little memory. When every pixel is clear
// or opaque, as in all of the game's art, it is kept as runs of one colour row
// by row, and a row equal to the one above shares its runs: a full-window
// screen of a few dozen colours takes a few hundred kilobytes instead of
// 5.76 MB, and drawing it fills the runs straight into the target, which costs
// about what writing the target's pixels costs. Any other picture is kept as a
// surface prepared by prepare_fast_blit. A file's pixels are read row by row
// into the runs, never decoded whole first. Copies share the pixels, which never
// change. Drawn, it leaves the same pixels as a blit of the image it was made of.
class Picture {
 public:
  Picture() = default;
  explicit Picture(const SDL_Surface* image, Keep keep = Keep::small);

  explicit operator bool() const { return data_ != nullptr; }
  int width() const;
  int height() const;
  bool opaque() const;  // no clear pixel
  // Source over at (x, y), clipped to the target's clip rectangle.
  void draw(SDL_Surface* target, int x, int y) const;
  // The same pixels as filling the picture's rectangle with `ground` and
  // drawing it, in one pass.
  void draw_on(SDL_Surface* target, int x, int y, SDL_Color ground) const;
  // The picture as a plain surface, made on first use and kept with it, for
  // reading pixels; drawing never needs it. The colour of a clear pixel reads 0.
  SDL_Surface* get() const;
  std::size_t bytes() const;  // memory held
  // A picture read for later lets go of its decoded pixels (its copies with
  // it), to decode them again when next needed; any other keeps them.
  void let_go() const;

 private:
  struct Data;
  friend Picture scale_to(const Picture& picture, int width, int height);
  friend Picture load_picture(const std::filesystem::path& file, Decode when, Keep keep);
  const Data& ready() const;  // decoded, if it was read for later
  Surface plain() const;      // a new plain surface of the picture
  // Clear pixels are left alone, or with `ground` written in that colour.
  void paint(SDL_Surface* target, int x, int y, const Uint32* ground) const;
  std::shared_ptr<Data> data_;
};
// load_image, held as a Picture.
Picture load_picture(const std::filesystem::path& file, Decode when = Decode::now,
                     Keep keep = Keep::small);
// The same pixels as scale_to of its image, kept alike; the picture itself
// when it has that size.
Picture scale_to(const Picture& picture, int width, int height);

// --- Text. ---
// The file of a font family: the system's own face of that family, else the
// heavy sans bundled with the game. Never a random system fallback.
std::filesystem::path font_file(const std::string& family);
Font open_font(const std::string& family, int points);
// Anti-aliased on a transparent background.
Surface render_text(TTF_Font* font, const std::string& text, SDL_Color colour);
// The text drawn with its top left corner at (x, y); the width drawn, 0 for no text.
int draw_text(SDL_Surface* on, TTF_Font* font, const std::string& text, SDL_Color colour, int x,
              int y);
// The width in pixels that render_text gives the text.
int text_width(TTF_Font* font, const std::string& text);

// A text's picture, made again only when the text changes: the same pixels as
// making it every frame, for a fraction of the cost.
class TextPicture {
 public:
  // The picture of `text`; `make(text)` gives a Surface when the text is not
  // the one held.
  template <class Make>
  SDL_Surface* of(const std::string& text, Make&& make) {
    if (!image_ || text_ != text) {
      image_ = make(text);
      text_ = text;
    }
    return image_.get();
  }
  // The picture held if it shows `text`, else null.
  SDL_Surface* showing(const std::string& text) const {
    return image_ && text_ == text ? image_.get() : nullptr;
  }

 private:
  std::string text_;
  Surface image_;
};

// --- Sound effects and music. ---
Sound load_sound(const std::filesystem::path& file);
// Volume 0..1, set just before the playback; a new playback never cuts one off.
// The player's effects setting scales it.
void play_sound(Mix_Chunk* sound, double volume);
// Stop, load, set the volume, start from the beginning in an endless loop.
// The player's music setting scales it.
void play_music(const std::filesystem::path& file, double volume);
const std::filesystem::path& music_file();
double music_volume();  // as played: the track's volume times the setting
// What the player's settings multiply the music's and the effects' volumes
// by, 1 for exactly the game's own; the music playing takes it at once.
void set_volume_scales(double music, double effects);
// How many tracks have been started, so a restart of the same track shows.
int music_starts();

// Every playback is recorded here while recording is on (tests read it).
struct SoundPlay {
  const Mix_Chunk* sound;
  double volume;
};
void record_sounds(bool on);
std::vector<SoundPlay>& sound_log();

// --- Cursor. ---
enum class Cursor { NONE, ARROW, HAND };
void set_cursor(Cursor c);
Cursor current_cursor();

// --- Live input, as of the last poll. A test may override it. ---
struct MouseState {
  int x = 0;
  int y = 0;
  bool left = false;
};
// Held on the keyboard, or by a game controller (set_pad_held).
bool key_held(SDL_Scancode code);
// Every key key_held() finds held, ascending: what a recording keeps of a frame.
std::vector<SDL_Scancode> held_keys();
// Held on the keyboard (or the test's input) alone; held by a controller alone.
bool keyboard_held(SDL_Scancode code);
bool pad_holds(SDL_Scancode code);
// The keyboard keys the game controllers hold down, as of the last poll.
void set_pad_held(std::vector<SDL_Scancode> keys);
// The pointer in canvas pixels, wherever the canvas is shown in the window.
// Its left button reads held while it is, and also for the one frame after a
// poll that saw it pressed, even when it was let go in the same poll.
MouseState mouse();
// The loop's poll: begins, and has seen a left press.
void begin_poll();
void note_left_press();
// Where a canvas shows in a window of another size: as large as fits with its
// aspect kept, centred, with bars on the two other sides.
SDL_Rect letterbox(int window_width, int window_height, int canvas_width, int canvas_height);
// A rectangle filled, and a whole surface copied to (x, y) with nothing
// blended, clipped to the target's clip rectangle: the pixels of SDL_FillRect
// and of an unblended SDL_BlitSurface between surfaces of one format, with
// ordinary stores, which are much faster for rectangles narrower than the window.
void fill_plain(SDL_Surface* to, SDL_Rect rect, Uint32 colour);
// fill_plain of `area` but for two rectangles, each pixel written once.
void fill_plain_around(SDL_Surface* to, SDL_Rect area, SDL_Rect a, SDL_Rect b, Uint32 colour);
void copy_plain(SDL_Surface* from, SDL_Surface* to, int x, int y);
// A blank page in the window's own format, which does not blend when copied.
Surface page_like(const SDL_Surface* window);
// The canvas keeps its pixels from one frame to the next, so a scene whose
// picture did not change need not paint it again, nor the loop present it.
// The loop begins each of its frames with the canvas it will present; a scene
// that keeps its picture names itself by the address of something of its own.
// Without a loop (a test drawing a scene on a surface) nothing is ever kept.
void begin_canvas_frame(const SDL_Surface* canvas);
// Whatever the canvas showed is not to be trusted: the window was resized, or shown again.
void forget_canvas();
// The loop has ended; a later one begins afresh.
void end_canvas_frames();
// True when `canvas` is the loop's and still shows what `owner` left on it last frame.
bool canvas_shows(const void* owner, const SDL_Surface* canvas);
// True when `canvas` is the loop's, drawn on this frame: what a scene
// remembers of a picture it painted elsewhere is no memory of the canvas.
bool is_loop_canvas(const SDL_Surface* canvas);
// Said by a scene that keeps its picture, after this frame's draw: what it
// shows now is its own, and whether any pixel changed.
void canvas_drawn(const void* owner, const SDL_Surface* canvas, bool changed);
// True when this frame left every pixel of the canvas as the last one did.
bool canvas_unchanged();
// A frame drawn on a canvas shown in a window, 1:1 (the canvas is the
// window) or scaled into a window of another size. The loop offers the window
// before the scene draws on `canvas`; from then on every area drawn on is
// noted, so that only those areas need scaling into the window and handing
// to the display. Where `may_take`, a scene that can draw its ground (what
// lies under all else it draws) straight into the window takes the offer:
// before anything is drawn on an area of the canvas, `ground` paints the
// ground there (the clip rectangle set to it). take_window gives null when
// nothing may be taken for `canvas`.
struct ScaledWindow {
  SDL_Surface* window = nullptr;
  SDL_Rect place{};   // where the canvas shows in it
  bool kept = false;  // it still shows the last frame presented
};
void offer_window(SDL_Surface* canvas, SDL_Surface* window, SDL_Rect place, bool may_take = true,
                  bool kept = false);
const ScaledWindow* take_window(SDL_Surface* canvas, std::function<void(SDL_Surface*)> ground);
// Said before drawing on `area` of `on`; every drawing here says it itself.
// A scene draws on the canvas only through them: what it drew otherwise
// would not reach a scaled window.
void note_drawing(SDL_Surface* on, const SDL_Rect& area);
// After the draw, the offer ends, with what it saw.
struct Drawn {
  // The canvas's areas drawn on this frame, held until the next offer; null
  // when nothing was offered.
  const std::vector<SDL_Rect>* parts = nullptr;
  // The window was taken: it shows the ground, which the canvas does not.
  bool taken = false;
  // The scene drew into the taken window itself, all over it.
  bool window_drawn = false;
};
Drawn withdraw_window();
// Said by a scene that took the window, once it has drawn into it.
void drew_into_window();
// `paint(on)` again within `area` alone: every drawing here keeps to the
// clip rectangle, so the pixels there are those of painting the whole.
template <class Paint>
void paint_within(SDL_Surface* on, const SDL_Rect& area, Paint&& paint) {
  const SDL_Rect before = on->clip_rect;
  SDL_SetClipRect(on, &area);
  paint(on);
  SDL_SetClipRect(on, &before);
}
// Something that stood at `was` and stands at `now`: `paint` again over both,
// as paint_within does; false, painting nothing, when it has not moved.
template <class Paint>
bool paint_moved(SDL_Surface* on, const SDL_Rect& was, const SDL_Rect& now, Paint&& paint) {
  if (SDL_RectEquals(&was, &now)) return false;
  SDL_Rect both{};
  SDL_UnionRect(&was, &now, &both);
  paint_within(on, both, paint);
  return true;
}
// Copies all of `from` into `rect` of `to`, scaled to the nearest pixel, and
// paints the rest of `to` black; both of one 32-bit format. The same picture
// as SDL_BlitScaled's, at a fraction of its cost.
void blit_scaled_nearest(const SDL_Surface* from, SDL_Surface* to, SDL_Rect rect);
// Of that picture, only the pixels of `to` whose source lies in `part` of `from`.
void blit_scaled_part(const SDL_Surface* from, SDL_Surface* to, SDL_Rect rect, SDL_Rect part);
// blit_scaled_nearest, or with `parts` (the areas withdraw_window gives) those alone.
void blit_scaled(const SDL_Surface* from, SDL_Surface* to, SDL_Rect rect,
                 const std::vector<SDL_Rect>* parts);
// A canvas line made of pieces of other lines: its columns [x, x + w) are a
// source line's pixels from `from` on, which that source holds to its w-th.
struct LineSpan {
  int x = 0;
  int w = 0;
  int from = 0;
};
// blit_scaled_nearest of a canvas_w × canvas_h canvas that is never drawn:
// `line(y, sources)` gives its line y as one source line for each of `spans`
// (which cover it left to right), or false to leave that line's rows of `to`
// as they are.
void scale_lines_nearest(int canvas_w, int canvas_h, const std::vector<LineSpan>& spans,
                         SDL_Surface* to, SDL_Rect rect,
                         const std::function<bool(int, const Uint32**)>& line);
// The window's rectangle of the pixels that blit_scaled_nearest takes from
// `part` of a canvas_width × canvas_height canvas shown at `placement`.
SDL_Rect window_cover(SDL_Rect part, SDL_Rect placement, int canvas_width, int canvas_height);
// Where the canvas of canvas_width × canvas_height is shown in the window.
void set_canvas_placement(SDL_Rect placement, int canvas_width, int canvas_height);
// A window point in canvas pixels; points on the bars fall outside the canvas.
SDL_Point window_to_canvas(SDL_Point p, SDL_Rect placement, int canvas_width, int canvas_height);
// With an override in place, key_held and mouse read these instead of SDL's
// keyboard and mouse; what the controllers hold still counts.
struct InputOverride {
  std::vector<SDL_Scancode> held;
  MouseState mouse;
};
void set_input_override(const InputOverride* input);  // nullptr: back to SDL

}  // namespace media
