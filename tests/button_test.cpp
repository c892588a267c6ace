// The hover button: pointer test, hover scale, press and the grown picture.
#include "button.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "media.hpp"
#include "misc_fixture.hpp"

namespace {

using test_support::rgb_at;

constexpr Uint32 kRed = 0xFF0000;

media::Surface red_picture(int w, int h) {
  media::Surface s = media::make_surface(w, h);
  media::fill(s.get(), 255, 0, 0);
  return s;
}

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override { media::set_input_override(&input); }
  void TearDown() override { media::set_input_override(nullptr); }

  void point(int x, int y, bool left = false) { input.mouse = {x, y, left}; }

  media::InputOverride input;
  media::Surface picture = red_picture(4, 2);
  Button button{640, 450, 320, 160, picture.get()};
};

TEST_F(ButtonTest, PointerInsideExcludesRightAndBottomEdges) {
  struct Case {
    int x, y;
    bool on;
  };
  const std::vector<Case> cases = {
      {640, 450, true},  {959, 609, true},  {960, 450, false}, {640, 610, false},
      {639, 450, false}, {640, 449, false}, {959, 610, false}, {800, 530, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    point(c.x, c.y);
    EXPECT_EQ(button.cursor_collision(), c.on);
  }
}

TEST_F(ButtonTest, HoverScaleStepsAndClips) {
  struct Case {
    const char* name;
    int frames_on, frames_off;
    double scale;
  };
  const std::vector<Case> cases = {
      {"one frame on", 1, 0, 1.0 + 0.02},
      {"ten frames reach the top exactly", 10, 0, 1.2},
      {"held longer stays at the top", 25, 0, 1.2},
      {"ten frames off are back at exactly 1", 10, 10, 1.0},
      {"nine frames off are not yet back", 10, 9, 1.0199999999999998},
      {"off from the start stays at 1", 0, 5, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Button b(640, 450, 320, 160, picture.get());
    point(700, 500);
    for (int i = 0; i < c.frames_on; ++i) b.update();
    point(10, 10);
    for (int i = 0; i < c.frames_off; ++i) b.update();
    EXPECT_EQ(b.scale, c.scale);
  }
}

TEST_F(ButtonTest, PressIsALevelInsideTheBaseRectangleOnly) {
  struct Frame {
    const char* name;
    int x, y;
    bool left;
    bool pressed;
  };
  // One continuous session, frame by frame.
  const std::vector<Frame> frames = {
      {"held outside", 500, 500, true, false},
      {"dragged in while held", 640, 500, true, true},
      {"still held", 700, 500, true, true},
      {"released", 700, 500, false, false},
      {"pressed again", 700, 500, true, true},
      {"held on the right edge", 960, 500, true, false},
      {"held on the grown margin above", 700, 445, true, false},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.name);
    point(f.x, f.y, f.left);
    EXPECT_EQ(button.update(), f.pressed);
  }
}

TEST_F(ButtonTest, GrownMarginCountsAsOffAndShrinks) {
  point(700, 500);
  for (int i = 0; i < 10; ++i) button.update();
  point(700, 440);  // inside the picture at 1.2 (top 434), above rect
  EXPECT_FALSE(button.cursor_collision());
  button.update();
  EXPECT_LT(button.scale, 1.2);
}

TEST_F(ButtonTest, DrawsTheGrownPictureAboutTheCentre) {
  struct Case {
    int frames_on, frames_off;
    SDL_Rect drawn;
  };
  const std::vector<Case> cases = {
      {0, 0, {640, 450, 320, 160}},  {1, 0, {636, 448, 326, 163}},  {5, 0, {624, 442, 352, 176}},
      {10, 0, {608, 434, 384, 192}}, {30, 0, {608, 434, 384, 192}}, {10, 10, {640, 450, 320, 160}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frames_on << " on, " << c.frames_off << " off");
    Button b(640, 450, 320, 160, picture.get());
    point(700, 500);
    for (int i = 0; i < c.frames_on; ++i) b.update();
    point(0, 0);
    for (int i = 0; i < c.frames_off; ++i) b.update();
    media::Surface win = test_support::canvas();
    b.draw(win.get());
    const SDL_Rect& r = c.drawn;
    const int right = r.x + r.w - 1;
    const int bottom = r.y + r.h - 1;
    EXPECT_EQ(rgb_at(win.get(), r.x, r.y), kRed);
    EXPECT_EQ(rgb_at(win.get(), right, bottom), kRed);
    EXPECT_EQ(rgb_at(win.get(), r.x - 1, r.y), 0u);
    EXPECT_EQ(rgb_at(win.get(), r.x, r.y - 1), 0u);
    EXPECT_EQ(rgb_at(win.get(), right + 1, bottom), 0u);
    EXPECT_EQ(rgb_at(win.get(), right, bottom + 1), 0u);
  }
}

TEST_F(ButtonTest, FractionalValuesAreCutTowardZero) {
  struct Case {
    double x, y, w, h;
    SDL_Rect rect;
  };
  const std::vector<Case> cases = {
      {1510.0, 10.0, 80.0, 80.0, {1510, 10, 80, 80}},
      {1509.6, 10.9, 80.5, 80.99, {1509, 10, 80, 80}},
      {-0.7, -1.5, 2.5, 3.9, {0, -1, 2, 3}},
  };
  for (const Case& c : cases) {
    Button b(c.x, c.y, c.w, c.h, picture.get());
    EXPECT_EQ(b.rect.x, c.rect.x);
    EXPECT_EQ(b.rect.y, c.rect.y);
    EXPECT_EQ(b.rect.w, c.rect.w);
    EXPECT_EQ(b.rect.h, c.rect.h);
    EXPECT_EQ(b.image->w, c.rect.w);
    EXPECT_EQ(b.image->h, c.rect.h);
  }
}

}  // namespace
