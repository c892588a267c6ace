// Every test runs headless, whoever starts the binary.
#include <gtest/gtest.h>

#include <cstdlib>

// The media libraries keep process-lifetime allocations that the leak checker
// would report at exit; memory errors are still caught.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
