// Reading a whole file that may not be what its name says: a pipe, a
// directory, a device, a link to nowhere, or far too large.
#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace file_read {

// Why a file could not be read. what() is one line that names the file with
// its path quoted, so no byte of the path reaches a terminal raw.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether anything is at `path`, a broken link included: nothing there is a
// player's fresh start or a level without a board, anything else is read,
// and refused if it is not a file.
bool present(const std::filesystem::path& path);

// The bytes of `path`, which must be a regular file (or a link to one) of at
// most `max_bytes`. Anything else is refused before a byte is read, and a
// pipe or a device never blocks the caller: the file is opened without
// waiting and checked again once open. `what` names the kind of file in the
// message ("level file", "progress file").
std::string read_regular_file(const std::filesystem::path& path, std::size_t max_bytes,
                              const std::string& what);

// An open, read-only descriptor of `path`, refused as read_regular_file
// refuses, for a reader that streams or hands the file to a library. It is
// left non-blocking, which a regular file ignores. The caller closes it.
int open_regular_file(const std::filesystem::path& path, const std::string& what);

}  // namespace file_read
