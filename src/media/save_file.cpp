// Saving by temporary file, fsync and rename.
#include "save_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "quoted.hpp"

namespace save_file {
namespace {

std::function<void(Stage)> seam;
Calls calls;
std::atomic<unsigned> serial{0};

// A new file only: never one another save is writing, nor a pipe or a link
// that something left where a temporary file goes.
int open_temporary(const char* path) {
  if (calls.open) return calls.open(path);
  return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
}
ssize_t write_some(int fd, const void* data, std::size_t size) {
  return calls.write ? calls.write(fd, data, size) : ::write(fd, data, size);
}
int flush(int fd) { return calls.fsync ? calls.fsync(fd) : ::fsync(fd); }
int rename_file(const char* from, const char* to) {
  return calls.rename ? calls.rename(from, to) : ::rename(from, to);
}

void at(Stage stage) {
  if (seam) seam(stage);
}

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& why) {
  throw SaveError("cannot save " + quoted_path(path.string()) + ": " + why);
}

// Closes and removes the temporary file unless the save got through.
struct Temporary {
  std::filesystem::path path;
  int fd = -1;
  bool made = false;  // by this save: only then is the name its to remove
  bool keep = false;
  ~Temporary() {
    if (fd >= 0) ::close(fd);
    if (made && !keep) ::unlink(path.c_str());
  }
};

// The temporary files of saves cut short by a crash: `path`'s name, a dot,
// the pid of a process no longer running, a dash, a number, ".tmp". Those of
// a copy of the game still running may be its save under way, and stay.
void remove_leftovers(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const std::string prefix = path.filename().string() + ".";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix) || !name.ends_with(".tmp")) continue;
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    const std::size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos ||
        middle.find_first_not_of("0123456789-") != std::string::npos) {
      continue;
    }
    const long pid = std::strtol(middle.substr(0, dash).c_str(), nullptr, 10);
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) ::unlink(it->path().c_str());
  }
}

}  // namespace

void write(const std::filesystem::path& path, std::string_view text) {
  Temporary tmp;
  // A name of this save's own: a second copy of the game saving at the same
  // moment writes another file, and a crashed save's leftover is passed by.
  for (int tries = 0; tries < 100; ++tries) {
    // Appended piece by piece: GCC 12 warns falsely about the joined string in release builds.
    std::string suffix = ".";
    suffix += std::to_string(::getpid());
    suffix += '-';
    suffix += std::to_string(serial++);
    suffix += ".tmp";
    tmp.path = path;
    tmp.path += suffix;
    tmp.fd = open_temporary(tmp.path.c_str());
    if (tmp.fd >= 0 || errno != EEXIST) break;
  }
  if (tmp.fd < 0) fail(path, std::strerror(errno));
  tmp.made = true;
  at(Stage::opened);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write_some(tmp.fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail(path, n < 0 ? std::strerror(errno) : "nothing written");
    done += static_cast<std::size_t>(n);
  }
  if (flush(tmp.fd) != 0) fail(path, std::strerror(errno));
  const int fd = tmp.fd;
  tmp.fd = -1;
  if (::close(fd) != 0) fail(path, std::strerror(errno));
  at(Stage::written);
  if (rename_file(tmp.path.c_str(), path.c_str()) != 0) fail(path, std::strerror(errno));
  tmp.keep = true;
  // The rename itself reaches the disk with the folder.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  at(Stage::renamed);
  remove_leftovers(path);
}

void set_seam(std::function<void(Stage)> s) { seam = std::move(s); }

void set_calls(Calls c) { calls = std::move(c); }

}  // namespace save_file
