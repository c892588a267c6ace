// Types shared by the scene loop, the scenes and the rules. No SDL here: the
// rules and the tools built on them must compile without it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// The five designed scenes keep their numbers; the finish screen and the
// player's own scenes come after them.
enum class Scene { MAIN_MENU, HELPER, GAME, DEV, BSOD, FINISH, LEVEL_SELECT, PAUSE, SETTINGS };

// A key code as the platform numbers it (SDL_Keycode is the same integer).
using Keycode = std::int32_t;

// The codes the rules read. They are the platform's own values, so a key
// handed on by the loop compares equal; media_input.cpp checks each against SDL.
namespace keys {
constexpr Keycode scancode_bit = Keycode{1} << 30;
constexpr Keycode backspace = '\b';
constexpr Keycode enter = '\r';
constexpr Keycode tab = '\t';
constexpr Keycode escape = 27;
constexpr Keycode space = ' ';
constexpr Keycode a = 'a';
constexpr Keycode d = 'd';
constexpr Keycode e = 'e';
constexpr Keycode p = 'p';
constexpr Keycode r = 'r';
constexpr Keycode s = 's';
constexpr Keycode w = 'w';
constexpr Keycode x = 'x';
constexpr Keycode y = 'y';
constexpr Keycode z = 'z';
constexpr Keycode f11 = 68 | scancode_bit;
constexpr Keycode right = 79 | scancode_bit;
constexpr Keycode left = 80 | scancode_bit;
constexpr Keycode down = 81 | scancode_bit;
constexpr Keycode up = 82 | scancode_bit;
constexpr Keycode keypad_enter = 88 | scancode_bit;
// No key the platform gives: what a rebound action's old key becomes, so it does nothing.
constexpr Keycode unbound = 511 | scancode_bit;
}  // namespace keys

struct ParamValue;

// Rule parameters: a map that keeps its keys in first-insertion order, because
// that order shows in the evaluation trace.
class ParamMap {
 public:
  using Entry = std::pair<std::string, ParamValue>;

  // Writing an existing key keeps its place and replaces its value.
  void set(const std::string& key, ParamValue value);
  const ParamValue* find(const std::string& key) const;
  bool contains(const std::string& key) const { return find(key) != nullptr; }
  // The value as a number (true is 1, false is 0); `fallback` when absent or a map.
  int number(const std::string& key, int fallback) const;
  bool empty() const;
  std::size_t size() const;
  const std::vector<Entry>& entries() const { return entries_; }
  // Python-style text, as the trace shows it: {'jump': 2, 'on_death': {'vel': 0}}
  std::string repr() const;
  bool operator==(const ParamMap& other) const;
  // The same keys with the same values, in any order: the rules that two boards
  // set alike, whichever row sets which.
  bool same_entries(const ParamMap& other) const;

 private:
  std::vector<Entry> entries_;
};

// The keys of ParamMap that the game's physics reads, each the lower-cased
// name of the block that assigns it.
inline constexpr const char* param_vel = "vel";
inline constexpr const char* param_jump = "jump";

struct ParamValue {
  std::variant<int, bool, ParamMap> value;

  ParamValue(int v) : value(v) {}
  ParamValue(bool v) : value(v) {}
  ParamValue(ParamMap v) : value(std::move(v)) {}

  bool is_int() const { return std::holds_alternative<int>(value); }
  bool is_bool() const { return std::holds_alternative<bool>(value); }
  bool is_map() const { return std::holds_alternative<ParamMap>(value); }
  std::string repr() const;
  bool operator==(const ParamValue& other) const { return value == other.value; }
};
