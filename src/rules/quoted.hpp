// Anything a message shows: file content, an argument, a path. A file may hold anything: a line of
// ten megabytes, terminal control codes, a byte-order mark, bytes that are not UTF-8. Quoted
// through here, none of it can flood, hide in or act on the terminal that shows the message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// At most this many characters stand between the quotes, "…" included.
constexpr std::size_t quoted_length = 60;

// `text` in double quotes, cut with "…" after quoted_length − 1 characters when
// it is longer. Control bytes, invalid UTF-8 bytes and invisible or
// direction-changing characters are written as escapes (\x1b, \ufeff), and a
// backslash or quote in the text as \\ and \", so what is shown reads back
// to the bytes unambiguously. An escape counts with all its characters and is
// never cut in two.
std::string quoted_content(std::string_view text, std::size_t limit = quoted_length);

// A path in a message: escaped as above, but never cut, so it still names the file.
std::string quoted_path(std::string_view path);

// True when `text` shows on a terminal as what it says: well-formed UTF-8
// with no control byte and no invisible or direction-changing character.
bool shows_as_written(std::string_view text);
