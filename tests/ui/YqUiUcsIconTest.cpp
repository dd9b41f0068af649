// The UCS icon painted into a picture: its arms point along the UCS's axes
// as the plan view shows them, and the square at their corner shows only at
// the world UCS.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>
#include <string>

#include "UiTestSupport.h"
#include "YqUiUcsIcon.h"

namespace {

struct IconCase {
  const char* name;
  YqGeUcsFrame ucs;
  // Pixels lit in each quarter around the icon's origin, by direction from
  // it: right, up, left, down (y grows downwards).
  bool right, up, left, down;
  bool square;
};
void PrintTo(const IconCase& c, std::ostream* os) { *os << c.name; }

class UcsIcon : public ::testing::TestWithParam<IconCase> {};

// Counts lit pixels of the 8-pixel-wide band from the origin (ox, oy) out to
// 40 pixels along (dx, dy), leaving out the first 12 pixels (the square).
int armPixels(const QImage& img, int ox, int oy, int dx, int dy) {
  int lit = 0;
  for (int along = 12; along < 40; ++along)
    for (int across = -3; across <= 3; ++across) {
      const int x = ox + dx * along + dy * across, y = oy + dy * along + dx * across;
      if (x >= 0 && y >= 0 && x < img.width() && y < img.height() && qGray(img.pixel(x, y)) > 128) ++lit;
    }
  return lit;
}

TEST_P(UcsIcon, ArmsFollowTheAxes) {
  uitest::ensureApp();
  const IconCase& c = GetParam();
  QImage img(200, 200, QImage::Format_RGB32);
  img.fill(Qt::black);
  {
    QPainter p(&img);
    yqui::paintUcsIcon(p, img.rect(), c.ucs);
  }
  // The origin: 24 pixels in from the lower left corner, moved in further
  // as far as an arm reaches left or up.
  const double kArm = 44.0;
  const YqGeVector3d x = c.ucs.xAxis.normal(), y = c.ucs.zAxis().crossProduct(x);
  const double left = std::max({0.0, -x.x * kArm, -y.x * kArm});
  const double up = std::max({0.0, -x.y * kArm, -y.y * kArm});
  const int ox = int(std::lround(24 + left)), oy = int(std::lround(img.height() - 1 - 24 - up));
  EXPECT_EQ(armPixels(img, ox, oy, 1, 0) > 20, c.right) << "right";
  EXPECT_EQ(armPixels(img, ox, oy, 0, -1) > 20, c.up) << "up";
  EXPECT_EQ(armPixels(img, ox, oy, -1, 0) > 20, c.left) << "left";
  EXPECT_EQ(armPixels(img, ox, oy, 0, 1) > 20, c.down) << "down";
  // The square's far corner lies 7 pixels right of and above the origin.
  int squareLit = 0;
  for (int i = 2; i <= 5; ++i) squareLit += qGray(img.pixel(ox + 7, oy - i)) > 128;
  EXPECT_EQ(squareLit > 0, c.square);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UcsIcon,
    ::testing::Values(IconCase{"world", {}, true, true, false, false, true},
                      IconCase{"moved_origin_only", {{5, 5, 0}}, true, true, false, false, false},
                      IconCase{"quarter_turn", {{}, {0, 1, 0}, {-1, 0, 0}}, false, true, true, false, false},
                      IconCase{"half_turn", {{}, {-1, 0, 0}, {0, -1, 0}}, false, false, true, true, false},
                      // Seen from below (Z down): Y mirrored in the plan.
                      IconCase{"upside_down", {{}, {1, 0, 0}, {0, -1, 0}}, true, false, false, true, false}),
    [](const ::testing::TestParamInfo<IconCase>& info) { return std::string(info.param.name); });

}  // namespace
