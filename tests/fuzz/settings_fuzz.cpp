// Any text as a settings file: the read never fails, every line it gives
// shows on a terminal as written, the settings stay in their ranges with no
// key bound twice in a scene, and what format writes reads back the same.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../support/stand_in_keys.hpp"
#include "fuzz_check.hpp"
#include "quoted.hpp"
#include "settings.hpp"

namespace {

constexpr auto key_name = test_support::stand_in_key_name;

void check_sound(const settings::Settings& s) {
  for (const int v : {s.music_volume, s.effects_volume}) {
    FUZZ_CHECK(v >= 0 && v <= 100 && v % 10 == 0, std::to_string(v));
  }
  for (const settings::ActionInfo& a : settings::actions()) {
    for (const std::string& name : s.keys_of(a.action)) {
      FUZZ_CHECK(!settings::never_bound(name), name);
      for (const settings::ActionInfo& b : settings::actions()) {
        if (b.action == a.action || !((a.in_game && b.in_game) || (a.in_dev && b.in_dev))) continue;
        const settings::KeyList& other = s.keys_of(b.action);
        FUZZ_CHECK(std::find(other.begin(), other.end(), name) == other.end(),
                   name + " in " + a.key + " and " + b.key);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const settings::Parsed first = settings::parse(text, "settings file \"f\"", key_name);
  for (const std::string& line : first.problems) FUZZ_CHECK(shows_as_written(line), line);
  check_sound(first.settings);

  const std::string written = settings::format(first.settings);
  const settings::Parsed again = settings::parse(written, "settings file \"f\"", key_name);
  const settings::Settings& a = first.settings;
  const settings::Settings& b = again.settings;
  FUZZ_CHECK(a.music_volume == b.music_volume && a.effects_volume == b.effects_volume &&
                 a.mute == b.mute && a.fullscreen == b.fullscreen && a.keys == b.keys,
             written);
  return 0;
}
