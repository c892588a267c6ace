// Key names for the settings' rules without SDL: a small table that spells
// them as SDL does, read in any case, numbered as stand-in scancodes.
#pragma once

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

inline const std::vector<std::string>& stand_in_key_names() {
  static const std::vector<std::string> names = {
      "A",     "B",         "D",   "E",      "I",   "J",      "K",        "L",         "P",
      "R",     "S",         "W",   "Y",      "Z",   "Up",     "Down",     "Left",      "Right",
      "Space", "Backspace", "Tab", "Escape", "F11", "Return", "Keypad ,", "Left Shift"};
  return names;
}

inline std::optional<std::string> stand_in_key_name(std::string_view name) {
  const auto folded = [](std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  for (const std::string& n : stand_in_key_names()) {
    if (folded(n) == folded(name)) return n;
  }
  return std::nullopt;
}

// 1 and up in the table's order; 0 for a name it lacks is never asked for.
inline int stand_in_scancode(const std::string& name) {
  const std::vector<std::string>& names = stand_in_key_names();
  return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin()) + 1;
}

}  // namespace test_support
