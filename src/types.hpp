// Types shared by the scene loop and the scenes.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

enum class Scene { MAIN_MENU, HELPER, GAME, DEV, BSOD };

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
