// The progress file read warily and saved by temporary file and rename.
#include "progress_store.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "file_read.hpp"
#include "quoted.hpp"
#include "save_file.hpp"

namespace progress_store {
namespace fs = std::filesystem;

namespace {

// Holds the folder's lock while one copy of the game reads the file, adds
// its own progress and saves, so that a second copy's save in between is not
// lost. A folder that cannot be locked (or a copy that holds it for more than
// a second, stopped in a debugger) is saved without it: the rename still
// keeps the file whole.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& dir)
      : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    for (int tries = 0; tries < 200; ++tries) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
      if (errno != EWOULDBLOCK && errno != EINTR) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // and with it the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

}  // namespace

fs::path default_dir() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // A relative XDG folder is to be ignored, as the base directory rules say.
  if (data != nullptr && data[0] == '/') return fs::path(data) / "tumbo";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return fs::path(home) / ".local" / "share" / "tumbo";
  return {};
}

std::optional<progress::Progress> Store::read(const char* instead) {
  const fs::path path = file();
  if (!file_read::present(path)) return std::nullopt;
  try {
    const std::string text =
        file_read::read_regular_file(path, progress::max_file_bytes, "progress file");
    return progress::parse(text, "progress file " + quoted_path(path.string()));
  } catch (const std::exception& e) {
    const fs::path bad = dir_ / progress::bad_name;
    std::error_code ec;
    fs::remove_all(bad, ec);
    fs::rename(path, bad, ec);
    // One that stays where it is, in a folder that cannot be written, is
    // read again at every save: it is told the first time only.
    if (!bad_left_said_) {
      *err_ << "tumbo: " << e.what() << "; " << instead
            << (ec ? std::string() : ", the old file kept as " + quoted_path(bad.string())) << "\n";
    }
    bad_left_said_ = bad_left_said_ || static_cast<bool>(ec);
    return std::nullopt;
  }
}

progress::Progress Store::load() {
  if (dir_.empty()) return {};
  return read("starting afresh").value_or(progress::Progress());
}

progress::Progress Store::save(const progress::Progress& p) {
  if (dir_.empty()) return p;
  progress::Progress saved = p;
  try {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) {
      throw save_file::SaveError("cannot make the folder " + quoted_path(dir_.string()) + ": " +
                                 ec.message());
    }
    const FolderLock lock(dir_);
    // The file may have changed since it was read: another copy of the game
    // saved, or the player edited it. What either finished is kept.
    if (const std::optional<progress::Progress> on_disk = read("saving this game's own")) {
      progress::merge(saved, *on_disk);
    }
    save_file::write(file(), progress::format(saved));
  } catch (const std::exception& e) {
    if (!failure_said_) {
      *err_ << "tumbo: " << e.what() << "; playing on without saving progress\n";
      failure_said_ = true;
    }
  }
  return saved;
}

}  // namespace progress_store
