// Developer mode's images: loading the block and avatar pictures, and painting
// the board with the avatar and its selection mark.
#include <stdexcept>

#include "dev_mode.hpp"
#include "location_helper.hpp"

namespace dev_mode {

namespace {
std::size_t index_of(BlockType type) { return static_cast<std::size_t>(type); }
}  // namespace

std::filesystem::path dev_folder() { return location_helper::project_root() / "Textures" / "Dev"; }

Image_storage::Image_storage() {
  const std::filesystem::path dir = dev_folder() / "blocks";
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
  imgs = std::make_shared<Image_storage>();
}

DevPlayer::DevPlayer(int x_, int y_) : DevPlayer(x_, y_, without_images) {
  const std::filesystem::path dir = dev_folder() / "characters";
  for (PlayerDir d :
       {PlayerDir::Idle, PlayerDir::Right, PlayerDir::Left, PlayerDir::Up, PlayerDir::Down}) {
    player_images[static_cast<std::size_t>(d)] =
        media::shared(media::load_scaled(dir / avatar_file(d), block_size, block_size));
  }
}

SDL_Surface* DevPlayer::get_image() const {
  SDL_Surface* image = player_images[static_cast<std::size_t>(direction)].get();
  return image != nullptr ? image : player_images[static_cast<std::size_t>(PlayerDir::Idle)].get();
}

void Grid::draw(SDL_Surface* display, int offset_x, int offset_y, int scroll_x, int scroll_y,
                int max_x, int max_y) {
  if (!imgs) throw std::logic_error("a board without images cannot be drawn");
  const int w = max_x != 0 ? max_x : width * block_size - scroll_x;
  const int h = max_y != 0 ? max_y : height * block_size - scroll_y;
  if (w <= 0 || h <= 0) return;  // nothing of the board is in view
  // The board's picture is made on a transparent surface of its own, so holes
  // show what lies under the board; the surface is kept for the next frame.
  if (!canvas_ || canvas_->w != w || canvas_->h != h) {
    canvas_ = media::shared(media::make_surface(w, h));
  } else {
    SDL_FillRect(canvas_.get(), nullptr, 0);
  }
  SDL_Surface* canvas = canvas_.get();

  for (const Paint& paint : board_paints(*this)) {
    SDL_Surface* image = paint.avatar ? player->get_image() : imgs->get_image(paint.type);
    if (image != nullptr) {
      media::blit(image, canvas, paint.x * block_size - scroll_x, paint.y * block_size - scroll_y);
    }
  }
  media::blit(canvas, display, offset_x, offset_y);
}

}  // namespace dev_mode
