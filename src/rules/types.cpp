// The rule parameters' map and its text, shared by the loop, the scenes and the rules.
#include "types.hpp"

void ParamMap::set(const std::string& key, ParamValue value) {
  for (auto& entry : entries_) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(key, std::move(value));
}

const ParamValue* ParamMap::find(const std::string& key) const {
  for (const auto& entry : entries_) {
    if (entry.first == key) return &entry.second;
  }
  return nullptr;
}

int ParamMap::number(const std::string& key, int fallback) const {
  const ParamValue* v = find(key);
  if (v == nullptr) return fallback;
  if (v->is_int()) return std::get<int>(v->value);
  if (v->is_bool()) return std::get<bool>(v->value) ? 1 : 0;
  return fallback;
}

bool ParamMap::empty() const { return entries_.empty(); }
std::size_t ParamMap::size() const { return entries_.size(); }

bool ParamMap::operator==(const ParamMap& other) const { return entries_ == other.entries_; }

bool ParamMap::same_entries(const ParamMap& other) const {
  if (size() != other.size()) return false;
  for (const auto& [key, value] : entries_) {
    const ParamValue* there = other.find(key);
    if (there == nullptr || !(*there == value)) return false;
  }
  return true;
}

std::string ParamMap::repr() const {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : entries_) {
    if (!first) out += ", ";
    first = false;
    out += "'" + key + "': " + value.repr();
  }
  return out + "}";
}

std::string ParamValue::repr() const {
  if (is_int()) return std::to_string(std::get<int>(value));
  if (is_bool()) return std::get<bool>(value) ? "True" : "False";
  return std::get<ParamMap>(value).repr();
}
