// A throwaway asset tree for tests that must not depend on the shipped files,
// and the one writer of each kind of file the tests put there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace test_support {

// The colour of pixel (x, y) as 0xAARRGGBB.
using ArgbAt = std::function<std::uint32_t(int x, int y)>;
ArgbAt solid(std::uint32_t argb);

// Both create the file's folder and throw naming the file when they fail.
void write_png(const std::filesystem::path& file, int width, int height, const ArgbAt& argb);
// A tenth of a second of silence, 44.1 kHz 16-bit mono, whatever the extension.
void write_wav(const std::filesystem::path& file);

// Things that stand where a file is looked for but are not files.
enum class NotAFile { fifo, directory, socket, dangling_link, link_loop };
const char* name_of(NotAFile kind);
// Replaces whatever is at `file` with one of them; throws naming the file when it cannot.
void put_not_a_file(const std::filesystem::path& file, NotAFile kind);
inline constexpr NotAFile kNotAFile[] = {NotAFile::fifo, NotAFile::directory, NotAFile::socket,
                                         NotAFile::dangling_link, NotAFile::link_loop};

// An empty temporary folder, removed with what it holds when destroyed; the
// asset root stays where it was. For the player's own folders.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class FixtureTree {
 public:
  FixtureTree();  // an empty tree; the asset root points at it until destroyed
  ~FixtureTree();
  FixtureTree(const FixtureTree&) = delete;
  FixtureTree& operator=(const FixtureTree&) = delete;

  const std::filesystem::path& root() const { return root_; }
  void add_png(const std::string& relative, int width, int height, const ArgbAt& argb) const;
  void add_wav(const std::string& relative) const;
  void add_text(const std::string& relative, const std::string& text) const;
  // The three music tracks the loop plays.
  void add_music() const;
  // The bundled font, which the scenes' text falls back to.
  void add_font() const;
  // Everything the loop itself reads: the music and the window icon.
  void add_loop_files() const;

 private:
  std::filesystem::path root_;
};

}  // namespace test_support
