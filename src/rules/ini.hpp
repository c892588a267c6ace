// The INI reader and writer for every text file a person may read or edit:
// SimpleIni on plain bytes, used header-only. Its wide-character conversion
// and Debian's compiled copy (which pulls in ICU) are left out, so nothing
// here needs more than the C++ library; what the game shows of a value goes
// through the quoting rule anyway.
#pragma once

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#include "quoted.hpp"

namespace ini {

// A value that must be a whole number of 0 or more, or an `Error` naming
// `where` and the value as written.
template <typename Int, typename Error>
Int whole_number(const char* text, const std::string& where) {
  const std::string_view s(text);
  Int value{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || value < 0) {
    throw Error(where + " is " + quoted_content(s) + ", not a whole number of 0 or more");
  }
  return value;
}

}  // namespace ini
