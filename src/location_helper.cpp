#include "location_helper.hpp"

#include <SDL.h>

#include <string>
#include <system_error>

namespace location_helper {
namespace fs = std::filesystem;

namespace {

// An installed copy keeps its data under <prefix>/share/tumbo beside <prefix>/bin.
fs::path packaged_root() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  fs::path exe_dir = fs::path(base);
  SDL_free(base);
  std::error_code ec;
  exe_dir = fs::weakly_canonical(exe_dir, ec);
  if (ec || exe_dir.filename() != fs::path(TUMBO_BIN_SUBDIR).filename()) return {};
  fs::path data = exe_dir.parent_path() / TUMBO_DATA_SUBDIR;
  if (!fs::is_directory(data / "Textures", ec)) return {};
  return fs::canonical(data);
}

fs::path find_root() {
  fs::path packaged = packaged_root();
  if (!packaged.empty()) return packaged;
  // Development layout: the parent of the source folder.
  std::error_code ec;
  fs::path dev = fs::canonical(fs::path(TUMBO_SOURCE_DIR).parent_path(), ec);
  if (ec) return fs::path(TUMBO_SOURCE_DIR).parent_path();
  return dev;
}

}  // namespace

namespace {
fs::path overridden;
}

const fs::path& project_root() {
  static const fs::path root = find_root();
  return overridden.empty() ? root : overridden;
}

void override_root(const fs::path& root) { overridden = root.empty() ? root : fs::absolute(root); }

}  // namespace location_helper
