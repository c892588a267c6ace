// Saving by temporary file, fsync and rename.
#include "save_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "quoted.hpp"

namespace save_file {
namespace {

std::function<void(Stage)> seam;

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
  bool keep = false;
  ~Temporary() {
    if (fd >= 0) ::close(fd);
    if (!keep) ::unlink(path.c_str());
  }
};

}  // namespace

void write(const std::filesystem::path& path, std::string_view text) {
  Temporary tmp;
  tmp.path = path;
  tmp.path += ".tmp";
  tmp.fd = ::open(tmp.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (tmp.fd < 0) fail(path, std::strerror(errno));
  at(Stage::opened);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(tmp.fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail(path, n < 0 ? std::strerror(errno) : "nothing written");
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(tmp.fd) != 0) fail(path, std::strerror(errno));
  const int fd = tmp.fd;
  tmp.fd = -1;
  if (::close(fd) != 0) fail(path, std::strerror(errno));
  at(Stage::written);
  if (::rename(tmp.path.c_str(), path.c_str()) != 0) fail(path, std::strerror(errno));
  tmp.keep = true;
  // The rename itself reaches the disk with the folder.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  at(Stage::renamed);
}

void set_seam(std::function<void(Stage)> s) { seam = std::move(s); }

}  // namespace save_file
