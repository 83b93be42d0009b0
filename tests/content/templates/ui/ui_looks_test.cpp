// The interface's painted panels: their shape (transparent outside the rounded box, the face's gradient
// inside it, the rim at its edge, a row the same read from either end) for wide, tall, lipped and
// rimless looks, and that a look is made once, painted only when its pixels are first needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/templates/ui/ui_looks.h"
#include "engine/render/texture2d.h"

namespace {

using content::panel_look;
using eng::color;

float distance(color a, color b) {
  return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b), std::fabs(a.a - b.a)});
}

TEST(panel_texture, rows_are_symmetric_with_the_face_inside_the_rim_and_nothing_outside) {
  const color top = color::hex(0x8fe35a), bottom = color::hex(0x3ca02c), rim = color::hex(0x1d1a2b);
  const panel_look looks[] = {
      {1300, 780, 36, top, bottom, rim, 5, 0, false},  // a menu's box, wider than tall
      {120, 400, 30, top, bottom, rim, 5, 0, false},   // taller than wide: no middle band
      {520, 90, 34, top, bottom, rim, 5, 10, true},    // a button with its lip and gloss
      {301, 64, 30, top, bottom, rim, 0, 0, false},    // odd width, no rim
  };
  for (const panel_look& l : looks) {
    SCOPED_TRACE(std::to_string(l.width) + "x" + std::to_string(l.height));
    auto tex = content::panel_texture(l);
    ASSERT_EQ(tex->width(), l.width);
    ASSERT_EQ(tex->height(), l.height);
    EXPECT_FALSE(tex->painted()) << "painted at its first use, not when made";
    for (int y = 0; y < l.height; ++y)
      for (int x = 0; x < l.width / 2; ++x)
        ASSERT_EQ(distance(tex->get_pixel(x, y), tex->get_pixel(l.width - 1 - x, y)), 0.0f)
            << "row " << y << " column " << x;
    EXPECT_TRUE(tex->painted());
    // The corners lie outside the rounded box.
    EXPECT_EQ(tex->get_pixel(0, 0).a, 0.0f);
    EXPECT_EQ(tex->get_pixel(0, l.height - 1).a, 0.0f);
    // The rim at the middle of the left side, the face beside it in the middle of the panel.
    const int mid = l.lip + (l.height - l.lip) / 2;
    if (l.rim_width > 0) {
      EXPECT_LT(distance(tex->get_pixel(1, mid), rim), 0.05f);
    }
    const color face = tex->get_pixel(l.width / 2, mid);
    EXPECT_EQ(face.a, 1.0f);
    EXPECT_LT(distance(face, color(0.5f * (top.r + bottom.r), 0.5f * (top.g + bottom.g),
                                   0.5f * (top.b + bottom.b), 1)),
              0.03f);
    // The face is one colour across a row from inside the rim to the middle.
    for (int x = l.rim_width + l.radius; x <= l.width / 2; ++x)
      ASSERT_EQ(distance(tex->get_pixel(x, mid), face), 0.0f) << "column " << x;
    // The top of the face is lighter than its bottom.
    const color high = tex->get_pixel(l.width / 2, l.height - l.rim_width - 3);
    const color low = tex->get_pixel(l.width / 2, l.lip + l.rim_width + 3);
    EXPECT_GT(high.g, low.g);
  }
}

TEST(panel_texture, one_look_is_one_texture) {
  panel_look a;
  a.width = 200;
  a.height = 80;
  panel_look b = a;
  EXPECT_EQ(content::panel_texture(a), content::panel_texture(b));
  b.rim = color::hex(0xff0000);
  EXPECT_NE(content::panel_texture(a), content::panel_texture(b));
}

}  // namespace
