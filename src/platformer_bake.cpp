// Terrain baking and drawing: every cell's picture composed from its recipe,
// and the level drawn onto the window.
#include <map>

#include "location_helper.hpp"
#include "platformer.hpp"

namespace platformer {
namespace fs = std::filesystem;

BlockImages block_images;

void load_grid_file(const fs::path& filename, Grid& grid) {
  Grid loaded = read_level_file(filename);
  loaded.bake_textures();
  grid = std::move(loaded);
}

namespace {
fs::path level_dir() { return location_helper::project_root() / "Levels"; }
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
  if (ec) throw LevelError("cannot read the level folder " + dir.string() + ": " + ec.message());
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

void Grid::draw(SDL_Surface* win, std::int64_t offsetx) const {
  for (int y = 0; y < height; ++y) {
    const std::int64_t py = std::int64_t{y} * block_size;
    for (int x = 0; x < width; ++x) {
      const std::int64_t px = std::int64_t{x} * block_size - offsetx;
      const Block& b = grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      if (!b.texture || !on_window(win, px, py)) continue;
      media::blit(b.texture.get(), win, static_cast<int>(px), static_cast<int>(py));
    }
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
