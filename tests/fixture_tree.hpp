// A throwaway asset tree for tests that must not depend on the shipped files.
#pragma once

#include <filesystem>
#include <string>

namespace test_support {

class FixtureTree {
 public:
  FixtureTree();  // an empty tree; the asset root points at it until destroyed
  ~FixtureTree();
  FixtureTree(const FixtureTree&) = delete;
  FixtureTree& operator=(const FixtureTree&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // Writes a short silent 44.1 kHz 16-bit WAV (whatever the file's extension).
  void add_wav(const std::string& relative) const;
  // Writes a solid-colour PNG.
  void add_png(const std::string& relative, int width, int height, unsigned rgba) const;
  void add_text(const std::string& relative, const std::string& text) const;
  // The three music tracks the loop plays.
  void add_music() const;
  // Everything the loop itself reads: the music and the window icon.
  void add_loop_files() const;

 private:
  std::filesystem::path root_;
};

}  // namespace test_support
