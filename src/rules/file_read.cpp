// Whole-file reads that refuse what is not a regular file before reading it.
#include "file_read.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "quoted.hpp"

namespace file_read {
namespace {

std::string kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

[[noreturn]] void refuse(const std::string& what, const std::filesystem::path& path,
                         const std::string& why) {
  throw FileError("cannot read " + what + " " + quoted_path(path.string()) + ": " + why);
}

}  // namespace

int open_regular_file(const std::filesystem::path& path, const std::string& what) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) refuse(what, path, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) refuse(what, path, "it is " + kind_of(info.st_mode));
  // Opened without waiting, in case something else took the name since.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) refuse(what, path, std::strerror(errno));
  std::string why;
  if (::fstat(fd, &info) != 0) {
    why = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    why = "it is " + kind_of(info.st_mode);
  }
  if (why.empty()) return fd;
  ::close(fd);
  refuse(what, path, why);
}

bool present(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::string read_regular_file(const std::filesystem::path& path, std::size_t max_bytes,
                              const std::string& what) {
  const int fd = open_regular_file(path, what);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) refuse(what, path, std::strerror(errno));
  const auto too_large = [&] {
    refuse(what, path, "it holds more than the " + std::to_string(max_bytes) + " bytes allowed");
  };
  if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) too_large();
  std::string bytes;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      refuse(what, path, std::strerror(errno));
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same bound.
    if (bytes.size() + static_cast<std::size_t>(n) > max_bytes) too_large();
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

}  // namespace file_read
