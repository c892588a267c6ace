// The repository the tests were built from: its levels, its bundled font and
// tests/data, whatever the asset root points at.
#pragma once

#include <filesystem>

namespace test_support {

const std::filesystem::path& source_root();  // absolute, with links resolved

}  // namespace test_support
