#include "source_root.hpp"

namespace test_support {

const std::filesystem::path& source_root() {
  static const std::filesystem::path root = std::filesystem::canonical(TUMBO_SOURCE_ROOT);
  return root;
}

}  // namespace test_support
