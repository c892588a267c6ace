// The progress file read warily and saved by temporary file and rename.
#include "progress_store.hpp"

#include <cstdlib>
#include <system_error>

#include "file_read.hpp"
#include "quoted.hpp"
#include "save_file.hpp"

namespace progress_store {
namespace fs = std::filesystem;

fs::path default_dir() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // The base directory spec: a relative value is to be ignored.
  if (data != nullptr && data[0] == '/') return fs::path(data) / "tumbo";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return fs::path(home) / ".local" / "share" / "tumbo";
  return {};
}

progress::Progress Store::load() {
  if (dir_.empty()) return {};
  const fs::path path = file();
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return {};
  try {
    const std::string text =
        file_read::read_regular_file(path, progress::max_file_bytes, "progress file");
    return progress::parse(text, "progress file " + quoted_path(path.string()));
  } catch (const std::exception& e) {
    const fs::path bad = dir_ / progress::bad_name;
    fs::remove_all(bad, ec);
    fs::rename(path, bad, ec);
    *err_ << "tumbo: " << e.what() << "; starting afresh"
          << (ec ? std::string() : ", the old file kept as " + quoted_path(bad.string())) << "\n";
    return {};
  }
}

void Store::save(const progress::Progress& p) {
  if (dir_.empty()) return;
  try {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) {
      throw save_file::SaveError("cannot make the folder " + quoted_path(dir_.string()) + ": " +
                                 ec.message());
    }
    save_file::write(file(), progress::format(p));
  } catch (const std::exception& e) {
    if (!failure_said_) {
      *err_ << "tumbo: " << e.what() << "; playing on without saving progress\n";
      failure_said_ = true;
    }
  }
}

}  // namespace progress_store
