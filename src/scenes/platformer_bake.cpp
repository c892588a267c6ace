// Terrain baking and drawing: every cell's picture composed from its recipe,
// and the level drawn onto the window.
#include <algorithm>
#include <cstring>
#include <map>
#include <new>

#include "location_helper.hpp"
#include "platformer.hpp"
#include "quoted.hpp"

namespace platformer {
namespace fs = std::filesystem;

BlockImages block_images;

void load_grid_file(const fs::path& filename, Grid& grid) {
  Grid loaded = read_level_file(filename);
  try {
    loaded.bake_textures();
  } catch (const std::bad_alloc&) {
    out_of_memory(filename.string());
  }
  grid = std::move(loaded);
}

namespace {
fs::path level_dir() { return location_helper::levels_dir(); }
}  // namespace

fs::path level_file(int n) { return level_dir() / level_file_name(n); }

std::vector<std::string> level_folder_names() {
  const fs::path dir = level_dir();
  std::vector<std::string> names;
  std::error_code ec;
  if (!fs::exists(dir, ec) && !ec) return names;  // the first level's load names it
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  if (ec)
    throw LevelError("cannot read the level folder " + quoted_path(dir.string()) + ": " +
                     ec.message());
  return names;
}

void load_level(int n, Grid& grid) { load_grid_file(level_file(n), grid); }

namespace {

void require_tiles() {
  for (const media::Surface& image : block_images.images) {
    if (!image) throw std::logic_error("the tile images must be loaded before a level is baked");
  }
}

// The air picture with `layers` drawn over it. Rotated tiles are made once per
// bake, not once per cell.
class Composer {
 public:
  media::Surface compose(const std::vector<Layer>& layers) {
    media::Surface texture = media::copy(block_images[Tile::air]);
    for (const Layer& l : layers) media::blit(image(l), texture.get(), 0, 0);
    return texture;
  }

 private:
  SDL_Surface* image(const Layer& l) {
    if (l.rotation == 0) return block_images[l.tile];
    media::Surface& r = rotated_[l];
    if (!r) r = media::rotate_ccw(block_images[l.tile], l.rotation);
    return r.get();
  }
  std::map<Layer, media::Surface> rotated_;
};

}  // namespace

void Grid::bake_textures() {
  require_tiles();
  Composer composer;
  std::map<std::vector<Layer>, std::pair<std::shared_ptr<SDL_Surface>, bool>> baked;
  all_opaque = width > 0 && height > 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::vector<Layer> layers = cell_layers(*this, x, y);
      auto found = baked.find(layers);
      if (found == baked.end()) {
        media::Surface texture = composer.compose(layers);
        const bool opaque = media::prepare_fast_blit(texture);
        found = baked
                    .emplace(std::move(layers),
                             std::make_pair(media::shared(std::move(texture)), opaque))
                    .first;
      }
      Block& block = grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      block.texture = found->second.first;
      block.opaque = found->second.second;
      all_opaque = all_opaque && block.opaque;
    }
  }
}

void Grid::bake_cell(int x, int y, const std::vector<Layer>& layers) {
  require_tiles();
  // A picture of its own: cells with the same recipe share theirs.
  media::Surface texture = Composer().compose(layers);
  Block& block = grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
  block.opaque = media::prepare_fast_blit(texture);
  block.texture = media::shared(std::move(texture));
  all_opaque = all_opaque && block.opaque;
}

bool on_window(const SDL_Surface* win, std::int64_t px, std::int64_t py) {
  return px < win->w && px + block_size > 0 && py < win->h && py + block_size > 0;
}

namespace {

// A cell whose picture is a plain copy of pixels in the window's own format.
bool copied(const Block& b, const SDL_Surface* win) {
  const SDL_Surface* t = b.texture.get();
  return b.opaque && t != nullptr && t->format->format == win->format->format &&
         t->format->BytesPerPixel == 4 && (t->flags & SDL_RLEACCEL) == 0;
}

}  // namespace

void Grid::draw(SDL_Surface* win, std::int64_t offsetx) const {
  const SDL_Rect& clip = win->clip_rect;
  // The columns in view.
  const std::int64_t first =
      std::clamp<std::int64_t>(floor_div(clip.x + offsetx, block_size), 0, width);
  const std::int64_t last =
      std::clamp<std::int64_t>(floor_div(clip.x + clip.w - 1 + offsetx, block_size) + 1, 0, width);
  for (int y = 0; y < height; ++y) {
    const std::int64_t py = std::int64_t{y} * block_size;
    // A row of cells that are all plain copies is written line by line across
    // the window, in the order of its memory, not cell by cell: the same
    // pixels at a third of the cost.
    const auto& cells = grid[static_cast<std::size_t>(y)];
    if (first < last && !SDL_MUSTLOCK(win) &&
        std::all_of(cells.begin() + first, cells.begin() + last,
                    [win](const Block& b) { return copied(b, win); })) {
      const int top = static_cast<int>(std::max<std::int64_t>(py, clip.y));
      const int bottom = static_cast<int>(std::min<std::int64_t>(py + block_size, clip.y + clip.h));
      // Written past the media layer, so said here.
      if (bottom > top) media::note_drawing(win, {clip.x, top, clip.w, bottom - top});
      for (int line = top; line < bottom; ++line) {
        auto* out =
            static_cast<Uint8*>(win->pixels) + static_cast<std::ptrdiff_t>(line) * win->pitch;
        for (std::int64_t x = first; x < last; ++x) {
          const SDL_Surface* t = cells[static_cast<std::size_t>(x)].texture.get();
          const std::int64_t px = x * block_size - offsetx;
          const std::int64_t a = std::max<std::int64_t>(px, clip.x);
          const std::int64_t b = std::min<std::int64_t>(px + block_size, clip.x + clip.w);
          std::memcpy(out + a * 4,
                      static_cast<const Uint8*>(t->pixels) +
                          static_cast<std::ptrdiff_t>(line - py) * t->pitch + (a - px) * 4,
                      static_cast<std::size_t>(b - a) * 4);
        }
      }
      continue;
    }
    for (int x = 0; x < width; ++x) {
      const std::int64_t px = std::int64_t{x} * block_size - offsetx;
      const Block& b = grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      if (!b.texture || !on_window(win, px, py)) continue;
      media::blit(b.texture.get(), win, static_cast<int>(px), static_cast<int>(py));
    }
  }
}

void draw_ground_scaled(const Grid& grid, std::int64_t offsetx, SDL_Surface* canvas,
                        const media::ScaledWindow& to) {
  // Made again every frame the camera moves, into the same memory.
  static struct {
    std::vector<Uint32> white;  // read from the column it stands in
    std::vector<media::LineSpan> spans;
    std::vector<std::int64_t> cells;  // each span's column of cells, or -1 for white
    std::vector<const Uint8*> first;  // each row's pieces' first lines; white's null
    std::vector<int> pitch;
    std::vector<bool> copies;  // the row's cells in view are plain copies
  } s;
  const int w = canvas->w;
  const Uint32 white = SDL_MapRGB(canvas->format, 255, 255, 255);
  s.white.assign(static_cast<std::size_t>(std::max(w, block_size)), white);
  // The canvas's columns: white left of the level, its cells, white right of it.
  s.spans.clear();
  s.cells.clear();
  const auto add = [&](std::int64_t from, std::int64_t past, int at, std::int64_t cell) {
    if (past <= from) return;
    s.spans.push_back({static_cast<int>(from), static_cast<int>(past - from), at});
    s.cells.push_back(cell);
  };
  const std::int64_t level_w = std::int64_t{grid.width} * block_size;
  const std::int64_t left = std::clamp<std::int64_t>(-offsetx, 0, w);
  const std::int64_t right = std::clamp<std::int64_t>(level_w - offsetx, left, w);
  add(0, left, 0, -1);
  for (std::int64_t x = floor_div(left + offsetx, block_size); x * block_size - offsetx < right;
       ++x) {
    const std::int64_t px = x * block_size - offsetx;
    const std::int64_t a = std::max(px, left);
    add(a, std::min(px + block_size, right), static_cast<int>(a - px), x);
  }
  add(right, w, static_cast<int>(right), -1);

  // Each row of cells in view, found once; a row with a cell that is not a
  // plain copy is left to the canvas.
  const int rows = std::max(0, std::min(grid.height, (canvas->h + block_size - 1) / block_size));
  const std::size_t n = s.spans.size();
  s.first.assign(static_cast<std::size_t>(rows) * n, nullptr);
  s.pitch.assign(s.first.size(), 0);
  s.copies.assign(static_cast<std::size_t>(rows), true);
  for (int y = 0; y < rows; ++y) {
    const auto& cells_of_row = grid.grid[static_cast<std::size_t>(y)];
    for (std::size_t i = 0; i < n; ++i) {
      if (s.cells[i] < 0) continue;
      const Block& b = cells_of_row[static_cast<std::size_t>(s.cells[i])];
      if (!copied(b, canvas)) {
        s.copies[static_cast<std::size_t>(y)] = false;
        break;
      }
      s.first[static_cast<std::size_t>(y) * n + i] = static_cast<const Uint8*>(b.texture->pixels);
      s.pitch[static_cast<std::size_t>(y) * n + i] = b.texture->pitch;
    }
  }
  media::scale_lines_nearest(
      w, canvas->h, s.spans, to.window, to.place, [&](int line, const Uint32** sources) {
        const int y = line / block_size;
        if (y >= rows) {
          std::fill_n(sources, n, s.white.data());
          return true;
        }
        if (!s.copies[static_cast<std::size_t>(y)]) return false;
        const std::ptrdiff_t within = line - y * block_size;
        const std::size_t at = static_cast<std::size_t>(y) * n;
        for (std::size_t i = 0; i < n; ++i) {
          sources[i] =
              s.first[at + i] == nullptr
                  ? s.white.data()
                  : reinterpret_cast<const Uint32*>(s.first[at + i] + within * s.pitch[at + i]);
        }
        return true;
      });
  media::drew_into_window();
  for (int y = 0; y < rows; ++y) {
    if (!s.copies[static_cast<std::size_t>(y)])
      media::note_drawing(canvas, {0, y * block_size, w, block_size});
  }
}

void Grid::draw_blended(SDL_Surface* win, std::int64_t offsetx) const {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Block& b = grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      if (!b.texture) continue;
      const std::int64_t px = std::int64_t{x} * block_size - offsetx;
      if (!on_window(win, px, y * block_size)) continue;
      media::Surface plain = media::copy(b.texture.get());  // blended
      SDL_SetSurfaceRLE(plain.get(), 0);                    // a copy keeps the wish for encoding
      media::blit(plain.get(), win, static_cast<int>(px), y * block_size);
    }
  }
}

}  // namespace platformer
