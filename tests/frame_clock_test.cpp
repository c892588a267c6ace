// The frame schedule: late frames are made up, very late ones start afresh.
#include "frame_clock.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using frame_clock::Nanos;
using frame_clock::Schedule;

constexpr Nanos kStart = 5'000'000'000;
Nanos at(std::int64_t frame) { return kStart + frame * 1'000'000'000 / 60; }

TEST(FrameSchedule, DeadlinesKeepTheirPlaceWhateverTheWakeUps) {
  struct Case {
    const char* name;
    std::vector<Nanos> ends;  // when each frame's work was done
    std::vector<Nanos> due;   // the deadline it is given
  };
  const Nanos ms = 1'000'000;
  const Case cases[] = {
      {"on time", {at(0) + ms, at(1) + ms, at(2) + ms}, {at(1), at(2), at(3)}},
      // A frame 10 ms late waits for nothing, and the next is due on the old schedule.
      {"one late wake-up", {at(0) + ms, at(2) - 6 * ms, at(2) + ms}, {at(1), at(2), at(3)}},
      // Up to four frames behind, the frames run back to back until they catch up.
      {"behind, caught up", {at(4) + ms, at(4) + 2 * ms, at(4) + 3 * ms}, {at(1), at(2), at(3)}},
      // Further behind, a new schedule starts where the frame ended.
      {"far behind", {at(6), at(6) + ms}, {at(6), at(7)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Schedule s(kStart);
    std::vector<Nanos> due;
    for (Nanos end : c.ends) due.push_back(s.next(end));
    EXPECT_EQ(due, c.due);
  }
}

TEST(FrameSchedule, SixtyFramesMakeExactlyOneSecond) {
  Schedule s(kStart);
  Nanos last = 0;
  for (int i = 0; i < 600; ++i) last = s.next(at(i));
  EXPECT_EQ(last, kStart + 10'000'000'000);
}

}  // namespace
