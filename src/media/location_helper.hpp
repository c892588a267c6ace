// Finds the asset root: the folder that holds Textures/, Music/ and Levels/.
#pragma once

#include <filesystem>

namespace location_helper {

// Absolute, with links resolved, and the same on every call.
const std::filesystem::path& project_root();

// Points project_root() at another tree (tests use fixture trees); empty: back
// to the real root.
void override_root(const std::filesystem::path& root);

// Textures/Misc: the pictures of the menu, the help screen and the crash screen.
std::filesystem::path misc_dir();

// Levels: the level files, their boards and the facts shipped beside them.
std::filesystem::path levels_dir();

}  // namespace location_helper
