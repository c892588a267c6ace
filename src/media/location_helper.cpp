// Where the asset root is: beside the installed program, or the source tree's root.
#include "location_helper.hpp"

#include <SDL.h>

#include <string>
#include <system_error>

namespace location_helper {
namespace fs = std::filesystem;

namespace {

// Programs run from the build folder use the development layout; a copy
// anywhere else is an installed one, whose data lies under
// <prefix>/share/tumbo beside its own folder (<prefix>/bin, or /usr/games
// for the Debian package), present or not.
fs::path packaged_root() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  const fs::path exe_dir = fs::path(base);
  SDL_free(base);
  std::error_code ec;
  const fs::path here = fs::weakly_canonical(exe_dir, ec);
  if (ec || here == fs::weakly_canonical(fs::path(TUMBO_BUILD_DIR), ec)) return {};
  return fs::weakly_canonical(here.parent_path() / TUMBO_DATA_SUBDIR, ec);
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

fs::path overridden;

}  // namespace

const fs::path& project_root() {
  static const fs::path root = find_root();
  return overridden.empty() ? root : overridden;
}

void override_root(const fs::path& root) { overridden = root.empty() ? root : fs::absolute(root); }

fs::path levels_dir() { return project_root() / "Levels"; }

fs::path misc_dir() { return project_root() / "Textures" / "Misc"; }

}  // namespace location_helper
