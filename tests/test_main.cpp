// Every test runs headless, whoever starts the binary.
#include <gtest/gtest.h>

#include <cstdlib>

// fontconfig keeps a cache for the life of the process, which the leak checker
// would report at exit; every other leak fails the test.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // SDL drops controller events while no window of ours has the keyboard
  // focus, and a window of the dummy driver never gets it.
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
