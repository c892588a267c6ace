#include "dev_mode_support.hpp"

#include <SDL_image.h>

#include <sstream>
#include <stdexcept>

namespace dev_test {
namespace fs = std::filesystem;
using dev_mode::BlockType;

std::unique_ptr<dev_mode::Grid> board(const std::vector<std::string>& rows,
                                      dev_mode::DevPlayer* player, int width, int height) {
  auto g = std::make_unique<dev_mode::Grid>(width, height, player, dev_mode::without_images);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    std::istringstream in(rows[y]);
    std::string cell;
    for (int x = 0; in >> cell; ++x) {
      const bool locked = cell.size() > 1 && cell.back() == '*';
      if (locked) cell.pop_back();
      BlockType type = BlockType::Empty;
      if (cell == "#") {
        type = BlockType::No;
      } else if (cell != ".") {
        auto t = dev_mode::block_from_name(cell);
        if (!t) throw std::invalid_argument("no block kind " + cell);
        type = *t;
      }
      g->set_block(x, static_cast<int>(y), type);
      if (locked) g->lock_block(x, static_cast<int>(y));
    }
  }
  return g;
}

std::vector<std::string> rows_of(const dev_mode::Grid& grid) {
  std::vector<std::string> out;
  for (int y = 0; y < grid.height; ++y) {
    std::string row;
    for (int x = 0; x < grid.width; ++x) {
      const dev_mode::Block& b = grid.at(x, y);
      if (x > 0) row += ' ';
      if (b.type == BlockType::Empty) {
        row += '.';
      } else if (b.type == BlockType::No) {
        row += '#';
      } else {
        row += dev_mode::block_name(b.type);
      }
      if (b.locked) row += '*';
    }
    out.push_back(row);
  }
  return out;
}

dev_mode::Names names(const std::string& text) {
  dev_mode::Names out;
  std::istringstream in(text);
  for (std::string n; in >> n;) out.push_back(n);
  return out;
}

namespace {

// Writes a 32 × 32 PNG in one colour; with `half`, its left half transparent.
void write_png(const fs::path& file, Uint32 argb, int w = 32, int h = 32, bool half = false) {
  fs::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) throw std::runtime_error(SDL_GetError());
  SDL_FillRect(s, nullptr, argb);
  if (half) {
    SDL_Rect left{0, 0, w / 2, h};
    SDL_FillRect(s, &left, 0);
  }
  const int rc = IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) throw std::runtime_error("cannot write " + file.string());
}

bool is_overlay(BlockType t) {
  return t == BlockType::Locked || t == BlockType::Selected || t == BlockType::Arrow_right;
}

}  // namespace

Uint32 DevFixture::colour(BlockType type) {
  const auto i = static_cast<Uint32>(type);
  return 0xFF000000u | ((20 + i * 6) << 16) | ((230 - i * 5) << 8) | (40 + i * 4);
}

Uint32 DevFixture::avatar_colour(dev_mode::PlayerDir dir) {
  const auto i = static_cast<Uint32>(dir);
  return 0xFF000000u | (250u << 16) | ((10 + i * 40) << 8) | 250u;
}

DevFixture::DevFixture() {
  const fs::path blocks = tree_.root() / "Textures" / "Dev" / "blocks";
  for (BlockType t : dev_mode::all_block_types) {
    if (const char* file = dev_mode::block_file(t)) {
      write_png(blocks / file, colour(t), 32, 32, is_overlay(t));
    }
  }
  write_png(blocks / "mode_dev.png", indicator_colour, indicator_w, indicator_h);
  const fs::path chars = tree_.root() / "Textures" / "Dev" / "characters";
  using dev_mode::PlayerDir;
  const std::pair<PlayerDir, const char*> avatar[] = {{PlayerDir::Idle, "nurd.png"},
                                                      {PlayerDir::Right, "nurd_right.png"},
                                                      {PlayerDir::Left, "nurd_left.png"},
                                                      {PlayerDir::Up, "nurd_up.png"},
                                                      {PlayerDir::Down, "nurd_down.png"}};
  // Stored at another size than 32: the loader scales whatever it finds.
  for (const auto& [dir, file] : avatar) write_png(chars / file, avatar_colour(dir), 20, 20);
  tree_.add_music();
  // The scene renders its text with the bundled face when the system has none.
  const fs::path font = fs::path("Textures") / "Fonts" / "ArchivoBlack-Regular.ttf";
  fs::create_directories((tree_.root() / font).parent_path());
  fs::copy_file(fs::path(TUMBO_TEST_DATA).parent_path().parent_path() / font, tree_.root() / font);
}

Uint32 pixel(const SDL_Surface* s, int x, int y) { return media::pixel(s, x, y); }

}  // namespace dev_test

namespace dev_mode {

void PrintTo(const BoardSnapshot& s, std::ostream* os) {
  *os << "avatar (" << s.x << ", " << s.y << ") facing " << static_cast<int>(s.direction)
      << " side " << static_cast<int>(s.select_dir) << (s.selected ? " selected" : "");
  Grid g(s.width, s.height, nullptr, without_images);
  for (std::size_t i = 0; i < s.cells.size(); ++i) {
    g.at(static_cast<int>(i) % s.width, static_cast<int>(i) / s.width) = s.cells[i];
  }
  for (const std::string& row : dev_test::rows_of(g)) *os << "\n  " << row;
}

}  // namespace dev_mode
