// What the fuzz targets share: a failed check stops the run with the reason,
// and libFuzzer keeps the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(condition, ...)                                                         \
  do {                                                                                     \
    if (!(condition)) {                                                                    \
      std::fprintf(stderr, "check failed at %s:%d: %s\n", __FILE__, __LINE__, #condition); \
      fuzz_detail::explain(__VA_ARGS__);                                                   \
      std::abort();                                                                        \
    }                                                                                      \
  } while (false)

namespace fuzz_detail {
inline void explain() {}
inline void explain(const std::string& what) { std::fprintf(stderr, "%s\n", what.c_str()); }
}  // namespace fuzz_detail
