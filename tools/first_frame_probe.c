/* Preloaded into the game by the measuring scripts: notes the wall-clock
 * time of the first frame the game presents, in nanoseconds, in the file
 * named by TUMBO_FIRST_FRAME_FILE, and, when TUMBO_FRAME_LOG names a file,
 * the steady-clock time of every presented frame, one a line. The game
 * itself reads no environment. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static FILE *frame_log(void) {
  static int opened = 0;
  static FILE *out = NULL;
  if (!opened) {
    opened = 1;
    const char *file = getenv("TUMBO_FRAME_LOG");
    out = file != NULL ? fopen(file, "w") : NULL;
    /* A line at a time: the game may be killed rather than quit. */
    if (out != NULL) setvbuf(out, NULL, _IOLBF, 0);
  }
  return out;
}

int SDL_UpdateWindowSurface(void *window) {
  static int (*real)(void *) = NULL;
  static int noted = 0;
  if (real == NULL) real = (int (*)(void *))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
  const int rc = real(window);
  FILE *log = frame_log();
  if (log != NULL) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    fprintf(log, "%lld%09ld\n", (long long)now.tv_sec, now.tv_nsec);
  }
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
