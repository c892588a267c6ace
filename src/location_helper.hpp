// Finds the asset root: the folder that holds Textures/, Music/ and Levels/.
#pragma once

#include <filesystem>

namespace location_helper {

// Absolute, with links resolved, and the same on every call.
const std::filesystem::path& project_root();

}  // namespace location_helper
