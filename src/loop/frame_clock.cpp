// The frame rate's schedule: deadlines on the steady clock, slept to, never spun for.
#include "frame_clock.hpp"

#include <cerrno>
#include <ctime>

namespace frame_clock {

namespace {
constexpr Nanos kSecond = 1'000'000'000;
}

Nanos Schedule::deadline() const {
  // Counted from the start, so 60 frames make exactly one second.
  return start_ + frames_ * kSecond / kFramesPerSecond;
}

Nanos Schedule::next(Nanos now) {
  ++frames_;
  const Nanos due = deadline();
  if (now - due > kResyncFrames * kSecond / kFramesPerSecond) {
    restart(now);
    return now;
  }
  return due;
}

void Schedule::restart(Nanos now) {
  start_ = now;
  frames_ = 0;
}

Nanos now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<Nanos>(t.tv_sec) * kSecond + t.tv_nsec;
}

void sleep_until(Nanos deadline) {
  const timespec t{static_cast<time_t>(deadline / kSecond), static_cast<long>(deadline % kSecond)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
  }
}

}  // namespace frame_clock
