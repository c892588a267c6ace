/* Preloaded into the game by tools/measure_startup.sh: notes the wall-clock
 * time of the first frame the game presents, in nanoseconds, in the file
 * named by TUMBO_FIRST_FRAME_FILE. The game itself reads no environment. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

int SDL_UpdateWindowSurface(void *window) {
  static int (*real)(void *) = NULL;
  static int noted = 0;
  if (real == NULL) real = (int (*)(void *))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
  const int rc = real(window);
  if (!noted) {
    noted = 1;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const char *file = getenv("TUMBO_FIRST_FRAME_FILE");
    FILE *out = file != NULL ? fopen(file, "w") : NULL;
    if (out != NULL) {
      fprintf(out, "%lld%09ld\n", (long long)now.tv_sec, now.tv_nsec);
      fclose(out);
    }
  }
  return rc;
}
