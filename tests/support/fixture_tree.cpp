#include "fixture_tree.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "location_helper.hpp"
#include "source_root.hpp"

namespace test_support {
namespace fs = std::filesystem;

namespace {
void put16(std::ofstream& out, std::uint16_t v) {
  out.put(static_cast<char>(v & 0xFF));
  out.put(static_cast<char>(v >> 8));
}
void put32(std::ofstream& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}
fs::path prepared(const fs::path& file) {
  fs::create_directories(file.parent_path());
  return file;
}
}  // namespace

ArgbAt solid(std::uint32_t argb) {
  return [argb](int, int) { return argb; };
}

void write_png(const fs::path& file, int width, int height, const ArgbAt& argb) {
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888),
      SDL_FreeSurface);
  if (s == nullptr)
    throw std::runtime_error("cannot make " + file.string() + ": " + SDL_GetError());
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < width; ++x) row[x] = argb(x, y);
  }
  if (IMG_SavePNG(s.get(), prepared(file).c_str()) != 0) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

void write_wav(const fs::path& file) {
  std::ofstream out(prepared(file), std::ios::binary);
  const std::uint32_t samples = 4410;
  const std::uint32_t data_bytes = samples * 2;
  out.write("RIFF", 4);
  put32(out, 36 + data_bytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, 44100);
  put32(out, 44100 * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, data_bytes);
  for (std::uint32_t i = 0; i < samples; ++i) put16(out, 0);
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

const char* name_of(NotAFile kind) {
  switch (kind) {
    case NotAFile::fifo:
      return "fifo";
    case NotAFile::directory:
      return "directory";
    case NotAFile::socket:
      return "socket";
    case NotAFile::dangling_link:
      return "dangling_link";
    case NotAFile::link_loop:
      return "link_loop";
  }
  return "?";
}

void put_not_a_file(const fs::path& file, NotAFile kind) {
  fs::remove_all(prepared(file));
  const auto failed = [&](const char* what) {
    throw std::runtime_error(std::string("cannot make ") + what + " at " + file.string());
  };
  switch (kind) {
    case NotAFile::fifo:
      if (::mkfifo(file.c_str(), 0600) != 0) failed("a pipe");
      break;
    case NotAFile::directory:
      fs::create_directory(file);
      break;
    case NotAFile::socket: {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      const std::string path = file.string();
      if (path.size() >= sizeof address.sun_path) failed("a socket (the path is too long)");
      path.copy(address.sun_path, path.size());
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      // The name stays once the socket is closed; nobody listens on it.
      const bool bound =
          fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      if (fd >= 0) ::close(fd);
      if (!bound) failed("a socket");
      break;
    }
    case NotAFile::dangling_link:
      fs::create_symlink(file.string() + ".nowhere", file);
      break;
    case NotAFile::link_loop:
      fs::remove_all(file.string() + ".loop");
      fs::create_symlink(file.string() + ".loop", file);
      fs::create_symlink(file, file.string() + ".loop");
      break;
  }
}

namespace {
fs::path new_temp_dir(const char* pattern) {
  std::string name = (fs::temp_directory_path() / pattern).string();
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return fs::canonical(name);
}
}  // namespace

TempDir::TempDir() : path_(new_temp_dir("tumbo-temp-XXXXXX")) {}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

FixtureTree::FixtureTree() {
  root_ = new_temp_dir("tumbo-fixture-XXXXXX");
  location_helper::override_root(root_);
}

FixtureTree::~FixtureTree() {
  location_helper::override_root({});
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void FixtureTree::add_png(const std::string& relative, int width, int height,
                          const ArgbAt& argb) const {
  write_png(root_ / relative, width, height, argb);
}

void FixtureTree::add_wav(const std::string& relative) const { write_wav(root_ / relative); }

void FixtureTree::add_text(const std::string& relative, const std::string& text) const {
  std::ofstream out(prepared(root_ / relative), std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + (root_ / relative).string());
}

void FixtureTree::add_music() const {
  add_wav("Music/Musik/AmbientMenu.wav");
  fs::copy_file(source_root() / "tests" / "data" / "silence.mp3",
                prepared(root_ / "Music/Musik/AmbientPlatformer.mp3"),
                fs::copy_options::overwrite_existing);
  add_wav("Music/Musik/AmbientDeveloper.wav");
}

void FixtureTree::add_font() const {
  const fs::path font = fs::path("Textures") / "Fonts" / "ArchivoBlack-Regular.ttf";
  fs::copy_file(source_root() / font, prepared(root_ / font), fs::copy_options::overwrite_existing);
}

void FixtureTree::add_loop_files() const {
  add_music();
  add_png("Textures/Misc/window_icon.png", 64, 64, solid(0xFF8060C0));
}

}  // namespace test_support
