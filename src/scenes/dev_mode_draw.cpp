// Developer mode's images: loading the block and avatar pictures, and painting
// the board with the avatar and its selection mark.
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "dev_mode.hpp"
#include "location_helper.hpp"

namespace dev_mode {

namespace {
std::size_t index_of(BlockType type) { return static_cast<std::size_t>(type); }
}  // namespace

std::filesystem::path dev_folder() { return location_helper::project_root() / "Textures" / "Dev"; }

Image_storage::Image_storage() : folder(dev_folder()) {
  const std::filesystem::path dir = folder / "blocks";
  for (BlockType type : all_block_types) {
    if (const char* file = block_file(type)) {
      block_images[index_of(type)] = media::load_scaled(dir / file, block_size, block_size);
    }
  }
}

SDL_Surface* Image_storage::get_image(BlockType type) const {
  SDL_Surface* image = block_images[index_of(type)].get();
  return image != nullptr ? image : block_images[index_of(BlockType::Empty)].get();
}

Grid::Grid(int width_, int height_, DevPlayer* player_)
    : Grid(width_, height_, player_, without_images) {
  // A board made while another lives, as at every restart, shares its
  // pictures rather than reading them a second time.
  static std::weak_ptr<Image_storage> last;
  imgs = last.lock();
  if (!imgs || imgs->folder != dev_folder()) {
    imgs = std::make_shared<Image_storage>();
    last = imgs;
  }
}

DevPlayer::DevPlayer(int x_, int y_) : DevPlayer(x_, y_, without_images) {
  const std::filesystem::path dir = dev_folder() / "characters";
  for (PlayerDir d : all_facings) {
    player_images[static_cast<std::size_t>(d)] =
        media::shared(media::load_scaled(dir / avatar_file(d), block_size, block_size));
  }
}

SDL_Surface* DevPlayer::get_image() const {
  SDL_Surface* image = player_images[static_cast<std::size_t>(direction)].get();
  return image != nullptr ? image : player_images[static_cast<std::size_t>(PlayerDir::Idle)].get();
}

namespace {

// What one position of the board shows, bottom first: the block or the arrow,
// the lock, the avatar, the selection mark.
struct Stack {
  int cx = 0;  // cell position, which may lie off the board
  int cy = 0;
  std::vector<SDL_Surface*> layers;
  bool operator==(const Stack&) const = default;
};

SDL_Surface* image_of(const Grid& g, const Paint& paint) {
  return paint.avatar ? g.player->get_image() : g.imgs->get_image(paint.type);
}

// The paints of the board gathered by position, each position's in order.
// Pictures at different positions never overlap, so only that order counts.
void stacks_of(const Grid& g, std::vector<Stack>& out) {
  out.clear();
  for (const Paint& paint : board_paints(g)) {
    SDL_Surface* image = image_of(g, paint);
    if (image == nullptr) continue;
    // Most paints land on the position painted last or just before it.
    auto at = std::find_if(out.rbegin(), out.rend(),
                           [&](const Stack& s) { return s.cx == paint.x && s.cy == paint.y; });
    if (at == out.rend()) {
      out.push_back(Stack{paint.x, paint.y, {image}});
    } else {
      at->layers.push_back(image);
    }
  }
}

std::array<std::shared_ptr<SDL_Surface>, facing_count> avatar_images(const Grid& g) {
  if (g.player == nullptr) return {};
  return g.player->player_images;
}

}  // namespace

// The board's picture, kept until the board, the avatar or the view changes,
// so a frame in which nothing moved re-makes nothing. It is composed as the
// board's own surface is, each position's stack over transparency; a stack
// once composed is kept while the board shows it. It is held as Pictures a
// cell high, so composing never needs a surface of the whole board.
class BoardPicture {
 public:
  // Composed again if the board, the avatar or the view changed.
  void update(const Grid& g, SDL_Rect view, int scroll_x, int scroll_y) {
    stacks_of(g, stacks_);
    if (stacks_ != shown_ || view.w != w_ || view.h != h_ || scroll_x != scroll_x_ ||
        scroll_y != scroll_y_ || g.imgs != imgs_ || avatar_images(g) != avatar_) {
      compose(g, view.w, view.h, scroll_x, scroll_y);
      picture_remade(Remade::board);
    }
  }

  int draw(const Grid& g, SDL_Surface* display, SDL_Rect view, int scroll_x, int scroll_y,
           const SDL_Color* ground, BoardShown* shown = nullptr) {
    update(g, view, scroll_x, scroll_y);
    if (!cells_) {
      if (shown != nullptr) *shown = {};
      if (ground != nullptr) media::fill(display, view, *ground);
      draw_blended(g, display, view.x, view.y, scroll_x, scroll_y, view.w, view.h);
      return static_cast<int>((view.h + block_size - 1) / block_size);
    }
    if (ground != nullptr) return draw_flat(display, view, *ground, shown);
    for (std::size_t i = 0; i < strips_.size(); ++i) {
      strips_[i].draw(display, view.x, view.y + static_cast<int>(i) * block_size);
    }
    return static_cast<int>(strips_.size());
  }

 private:
  using Key = std::vector<SDL_Surface*>;  // the layers, bottom first

  // On its ground the board is painted run by run straight into the window:
  // the scene paints it only when it changed, so a copy kept in the window's
  // format would cost a second board's memory for no frame's gain.
  int draw_flat(SDL_Surface* display, SDL_Rect view, SDL_Color ground, BoardShown* shown) {
    // Only the rows made since the surface last showed them, where it shows this view.
    const bool kept = shown != nullptr && shown->x == view.x && shown->y == view.y &&
                      shown->rows.size() == made_.size();
    int painted = 0;
    for (std::size_t i = 0; i < strips_.size(); ++i) {
      if (kept && shown->rows[i] == made_[i]) continue;
      strips_[i].draw_on(display, view.x, view.y + static_cast<int>(i) * block_size, ground);
      ++painted;
    }
    if (shown != nullptr) *shown = {view.x, view.y, made_};
    return painted;
  }

  void compose(const Grid& g, int w, int h, int scroll_x, int scroll_y) {
    // The images are held while stacks made of them are, so no key can come
    // to name another image.
    const bool same_images = g.imgs == imgs_ && avatar_images(g) == avatar_;
    if (!same_images) tiles_.clear();
    // A row of cells whose stacks are as they were keeps its picture.
    const bool rows_kept = same_images && cells_ && w == w_ && h == h_ && scroll_x == scroll_x_ &&
                           scroll_y == scroll_y_ && !strips_.empty();
    imgs_ = g.imgs;
    avatar_ = avatar_images(g);
    w_ = w;
    h_ = h;
    scroll_x_ = scroll_x;
    scroll_y_ = scroll_y;
    std::vector<Stack> before = std::exchange(shown_, stacks_);
    // An image of another size than a cell would reach into its neighbours.
    cells_ = std::all_of(stacks_.begin(), stacks_.end(), [](const Stack& s) {
      return std::all_of(s.layers.begin(), s.layers.end(), [](const SDL_Surface* i) {
        return i->w == block_size && i->h == block_size;
      });
    });
    if (!cells_) {
      strips_.clear();
      made_.clear();
      return;
    }
    std::map<Key, media::Surface> kept;
    for (const Stack& s : stacks_) {
      if (kept.contains(s.layers)) continue;
      auto made = tiles_.find(s.layers);
      kept.emplace(s.layers, made != tiles_.end() ? std::move(made->second) : tile_of(s));
    }
    // Only what the board shows now stays, so memory does not grow with play.
    tiles_ = std::move(kept);
    const auto count = static_cast<std::size_t>((h + block_size - 1) / block_size);
    if (!rows_kept) {
      strips_.assign(count, media::Picture());
      made_.assign(count, 0);
    }
    for (std::size_t i = 0; i < count; ++i) {
      const int top = static_cast<int>(i) * block_size;
      const int strip_h = std::min(block_size, h - top);
      std::vector<Stack> in_row = in_strip(stacks_, top, strip_h, scroll_y);
      if (rows_kept && in_row == in_strip(before, top, strip_h, scroll_y)) continue;
      strips_[i] = media::Picture();  // let go of before the new one is made
      media::Surface strip = media::make_surface(w, strip_h);
      for (const Stack& s : in_row) {
        // The strip is clear where the stack goes, so copying it is blending it there.
        media::blit(tiles_.at(s.layers).get(), strip.get(), s.cx * block_size - scroll_x,
                    s.cy * block_size - scroll_y - top);
      }
      strips_[i] = media::Picture(strip.get());
      made_[i] = ++makes;
    }
  }

  // The stacks that reach into the strip at `top`, in place order: stacks at
  // different places never overlap, so these alone make its picture.
  static std::vector<Stack> in_strip(const std::vector<Stack>& all, int top, int strip_h,
                                     int scroll_y) {
    std::vector<Stack> in;
    for (const Stack& s : all) {
      const int y = s.cy * block_size - scroll_y - top;
      if (y < strip_h && y + block_size > 0) in.push_back(s);
    }
    std::sort(in.begin(), in.end(), [](const Stack& a, const Stack& b) {
      return std::pair(a.cy, a.cx) < std::pair(b.cy, b.cx);
    });
    return in;
  }

  static media::Surface tile_of(const Stack& s) {
    media::Surface tile = media::make_surface(block_size, block_size);
    for (SDL_Surface* layer : s.layers) media::blit(layer, tile.get(), 0, 0);
    SDL_SetSurfaceBlendMode(tile.get(), SDL_BLENDMODE_NONE);
    return tile;
  }

  std::vector<Stack> stacks_;  // this frame's, reused
  std::vector<Stack> shown_;   // what strips_ show
  int w_ = 0;
  int h_ = 0;
  int scroll_x_ = 0;
  int scroll_y_ = 0;
  std::shared_ptr<Image_storage> imgs_;
  std::array<std::shared_ptr<SDL_Surface>, facing_count> avatar_;
  std::map<Key, media::Surface> tiles_;
  std::vector<media::Picture> strips_;  // the board, a cell high each, top first
  std::vector<std::uint64_t> made_;     // each strip's make, told apart by number
  // Counted across every board, so a new board's rows never pass for an old one's.
  static inline std::uint64_t makes = 0;
  bool cells_ = true;  // every image is one cell big
};

namespace {

// The board's surface: its size, or nothing when none of the board is in view.
std::optional<SDL_Rect> board_view(const Grid& g, int offset_x, int offset_y, int scroll_x,
                                   int scroll_y, int max_x, int max_y) {
  if (!g.imgs) throw std::logic_error("a board without images cannot be drawn");
  const int w = max_x != 0 ? max_x : g.width * block_size - scroll_x;
  const int h = max_y != 0 ? max_y : g.height * block_size - scroll_y;
  if (w <= 0 || h <= 0) return std::nullopt;
  return SDL_Rect{offset_x, offset_y, w, h};
}

}  // namespace

void Grid::draw(SDL_Surface* display, int offset_x, int offset_y, int scroll_x, int scroll_y,
                int max_x, int max_y) {
  const auto view = board_view(*this, offset_x, offset_y, scroll_x, scroll_y, max_x, max_y);
  if (!view) return;
  if (!picture_) picture_ = std::make_shared<BoardPicture>();
  picture_->draw(*this, display, *view, scroll_x, scroll_y, nullptr);
}

int Grid::draw_on_ground(std::uint32_t ground, SDL_Surface* display, int offset_x, int offset_y,
                         BoardShown* shown) {
  const auto view = board_view(*this, offset_x, offset_y, 0, 0, 0, 0);
  if (!view) return 0;
  if (!picture_) picture_ = std::make_shared<BoardPicture>();
  const SDL_Color colour{static_cast<Uint8>(ground >> 16), static_cast<Uint8>(ground >> 8),
                         static_cast<Uint8>(ground), 255};
  return picture_->draw(*this, display, *view, 0, 0, &colour, shown);
}

void Grid::update_picture() {
  const auto view = board_view(*this, 0, 0, 0, 0, 0, 0);
  if (!view) return;
  if (!picture_) picture_ = std::make_shared<BoardPicture>();
  picture_->update(*this, *view, 0, 0);
}

void draw_blended(const Grid& g, SDL_Surface* display, int offset_x, int offset_y, int scroll_x,
                  int scroll_y, int max_x, int max_y) {
  const auto view = board_view(g, offset_x, offset_y, scroll_x, scroll_y, max_x, max_y);
  if (!view) return;
  // The board's picture is made on a transparent surface of its own, so holes
  // show what lies under the board.
  media::Surface canvas = media::make_surface(view->w, view->h);
  for (const Paint& paint : board_paints(g)) {
    if (SDL_Surface* image = image_of(g, paint)) {
      media::blit(image, canvas.get(), paint.x * block_size - scroll_x,
                  paint.y * block_size - scroll_y);
    }
  }
  media::blit(canvas.get(), display, offset_x, offset_y);
}

}  // namespace dev_mode
