// The rules' expression language on any text. Besides never failing, the
// value must agree with what the language says of texts built from it: blanks
// around a text change nothing, "not" turns its truth, a sum with a second
// text adds its value, and "==" between two numbers compares them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dev_mode_rules.hpp"
#include "fuzz_check.hpp"

namespace {

using dev_mode::safeeval;
using dev_mode::truthy;
using dev_mode::Value;

std::string shown(std::string_view text, const std::optional<Value>& v) {
  return "\"" + std::string(text) + "\" gives " + (v ? dev_mode::repr(*v) : "no value");
}

// The checks that a single text must pass.
std::optional<Value> checked(std::string_view text) {
  const std::optional<Value> v = safeeval(text);
  const std::string t(text);
  FUZZ_CHECK(safeeval(" " + t) == v, shown(text, v));
  FUZZ_CHECK(safeeval(t + " ") == v, shown(text, v));
  if (!v) return v;
  // Booleans come only from "==" and "not"; a number's text holds neither "==".
  if (std::holds_alternative<bool>(*v)) {
    FUZZ_CHECK(t.find("==") != std::string::npos || t.find("not") != std::string::npos,
               shown(text, v));
  } else {
    FUZZ_CHECK(t.find("==") == std::string::npos, shown(text, v));
    FUZZ_CHECK(safeeval(t + "==" + t) == std::optional<Value>(true), shown(text, v));
  }
  FUZZ_CHECK(safeeval(" not " + t) == std::optional<Value>(!truthy(*v)), shown(text, v));
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // Two texts, split at the first NUL byte; without one the second is empty.
  const std::size_t nul = input.find('\0');
  const std::string_view a = input.substr(0, nul);
  const std::string_view b = nul == std::string_view::npos ? "" : input.substr(nul + 1);
  const std::optional<Value> va = checked(a);
  const std::optional<Value> vb = checked(b);
  if (va && vb && std::holds_alternative<int>(*va) && std::holds_alternative<int>(*vb)) {
    const std::int64_t x = std::get<int>(*va);
    const std::int64_t y = std::get<int>(*vb);
    const std::string sa(a);
    const std::string sb(b);
    const std::optional<Value> sum = safeeval(sa + "+" + sb);
    // A sum whose steps overflow has no value; one that has a value is right.
    if (sum) FUZZ_CHECK(*sum == Value(static_cast<int>(x + y)), sa + " + " + sb);
    if (sum) FUZZ_CHECK(x + y >= INT32_MIN && x + y <= INT32_MAX, sa + " + " + sb);
    FUZZ_CHECK(safeeval(sa + "==" + sb) == std::optional<Value>(x == y), sa + " == " + sb);
  }
  return 0;
}
