// The one writer of the player's files: a temporary file in the same folder,
// written, flushed to the disk, then renamed over the old one, so a crash or
// a power cut mid-save leaves the old file whole.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace save_file {

// Why a save failed; what() names the file with its path quoted.
class SaveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a save stands, for the test seam.
enum class Stage {
  opened,   // the temporary file exists, empty
  written,  // it holds the whole text, flushed; the old file is untouched
  renamed,  // the new file is in place
};

// Writes `text` to `path`. On failure the temporary file is removed and the
// old file is left as it was. Each save has a temporary file of its own, so
// two saves at once (two copies of the game) never write into one file: the
// later rename wins, whole.
void write(const std::filesystem::path& path, std::string_view text);

// The calls a save makes on the disk, each replaceable by a test to fail as a
// full disk, a read-only folder or a refused rename would, with errno set.
// Empty: the system's own.
struct Calls {
  // Opens the temporary file for writing: a descriptor, or -1. A test may open
  // something else (/dev/full); the save still removes only its own name.
  std::function<int(const char* path)> open = {};
  std::function<ssize_t(int fd, const void* data, std::size_t size)> write = {};
  std::function<int(int fd)> fsync = {};
  std::function<int(const char* from, const char* to)> rename = {};
};
void set_calls(Calls calls);

// Called at each stage of every save; a test may throw from it to make the
// save fail there, or stop the process there. Empty: nothing is called.
void set_seam(std::function<void(Stage)> seam);

}  // namespace save_file
