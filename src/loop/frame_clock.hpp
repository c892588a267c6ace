// The frame rate's schedule: frame n ends at start + n / 60 s on the steady
// clock, so a late wake-up is made up by the next frame instead of lost.
#pragma once

#include <cstdint>

namespace frame_clock {

using Nanos = std::int64_t;

constexpr std::int64_t kFramesPerSecond = 60;
// Later than this, the lost time is given up and a new schedule starts from
// now, rather than racing through the frames to catch up.
constexpr std::int64_t kResyncFrames = 4;

class Schedule {
 public:
  explicit Schedule(Nanos start = 0) : start_(start) {}

  // The deadline of the frame that just ended, given the time now; a new
  // schedule from `now` when the frame is more than kResyncFrames late.
  Nanos next(Nanos now);
  void restart(Nanos now);

 private:
  Nanos deadline() const;
  Nanos start_;
  std::int64_t frames_ = 0;
};

// The steady clock, and a sleep to an absolute time on it; interrupted
// sleeps go on to the same time.
Nanos now();
void sleep_until(Nanos deadline);

}  // namespace frame_clock
