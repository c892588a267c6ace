// Finds the asset root: the folder that holds Textures/, Music/ and Levels/.
#pragma once

#include <filesystem>

namespace location_helper {

// Absolute, with links resolved, and the same on every call.
const std::filesystem::path& project_root();

// Points project_root() at another tree (tests use fixture trees); empty: back
// to the real root.
void override_root(const std::filesystem::path& root);

}  // namespace location_helper
