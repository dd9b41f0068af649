// The in-place editor's frame: background and frame per column, highlights,
// and the turn of the unrotated frame into the text's orientation.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "CBackground.h"
#include "CPtSystem.h"
#include "YqDbMText.h"
#include "YqGiRecorder.h"
#include "YqGiViewport.h"

namespace {

// Hands the frame a text and its columns, both set directly by the tests.
class FakeEditor : public TextEditorInternal {
 public:
  const YqDbMText* editedText() const override { return &text; }
  std::vector<Column> columns(YqGiViewportDraw*) const override { return cols; }
  YqDbMText text;
  std::vector<Column> cols;
};

struct Drawn {
  int backgrounds = 0, frames = 0, highlights = 0;
};

// Records one draw of the frame and sorts every primitive by fill and colour. A filled one in the
// system background colour is a background, an unfilled one in 0x967D67 is a frame, and a filled
// one in 0x103E74 is a highlight. Any other colour fails the test.
Drawn draw(CBackground& frame) {
  YqGiRecorder rec;
  rec.setViewport(YqGiViewport({0, 0}, 10.0, 800, 600));
  rec.draw(&frame);
  const uint32_t background = CPtSystem::instance()->backgroundColor();
  Drawn d;
  for (const YqGiPrimitive& p : rec.primitives()) {
    if (p.filled && p.rgb == background) ++d.backgrounds;
    else if (!p.filled && p.rgb == 0x967D67) ++d.frames;
    else if (p.filled && p.rgb == 0x103E74) ++d.highlights;
    else ADD_FAILURE() << "unexpected primitive in colour " << std::hex << p.rgb;
  }
  return d;
}

TEST(CBackground, DrawsABackgroundAndAFramePerColumnAndEachHighlight) {
  struct Case {
    const char* name;
    int columns;
    double width;
    std::vector<double> highlights;
    Drawn expected;
  } cases[] = {
      {"one column", 1, 10, {}, {1, 1, 0}},
      {"three columns of a text with a width", 3, 30, {1, 2, 3, 1}, {3, 3, 1}},
      {"three columns of a text without width", 3, 0, {1, 2, 3, 1, 1, 0, 2, 1}, {3, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeEditor editor;
    editor.text.setWidth(c.width);
    // Columns of the same size, 12 apart along X.
    for (int i = 0; i < c.columns; ++i) editor.cols.push_back({{i * 12.0, 5, 0}, 10, 5});
    CBackground frame(&editor);
    frame.setHighlights(c.highlights);
    const Drawn d = draw(frame);
    EXPECT_EQ(d.backgrounds, c.expected.backgrounds);
    EXPECT_EQ(d.frames, c.expected.frames);
    EXPECT_EQ(d.highlights, c.expected.highlights);
  }
}

TEST(CBackground, TurnsPointsIntoTheTextsOrientationAboutItsLocation) {
  FakeEditor editor;
  editor.text.setLocation({10, 20, 0});
  CBackground frame(&editor);
  YqGePoint3d p(13, 24, 0);
  frame.tranPoint(p);  // along world X in the XY plane: unchanged
  EXPECT_TRUE(p.isEqualTo({13, 24, 0}));
  editor.text.setRotation(std::numbers::pi / 2);
  p = {13, 24, 0};
  frame.tranPoint(p);  // (3, 4) from the location, turned a quarter
  // (3, 4) turned a quarter counterclockwise is (−4, 3), so the point lands at (6, 23).
  EXPECT_NEAR(p.x, 10 - 4, 1e-9);
  EXPECT_NEAR(p.y, 20 + 3, 1e-9);
  // With no editor there is no text to turn by, so points pass through unchanged.
  CBackground none(nullptr);
  p = {13, 24, 0};
  none.tranPoint(p);
  EXPECT_TRUE(p.isEqualTo({13, 24, 0}));
}

TEST(CBackground, CopiesShareTheEditorAndAMoveEmptiesTheSource) {
  FakeEditor editor;
  editor.cols.push_back({{0, 5, 0}, 10, 5});
  CBackground a(&editor);
  a.setHighlights({1, 2, 3, 4});
  // A copy keeps the highlights. The move below empties a, yet c still draws its single highlight
  // from the four numbers.
  CBackground b(a);
  EXPECT_EQ(b.highlights(), a.highlights());
  CBackground c(std::move(a));
  EXPECT_EQ(c.highlights().size(), 4u);
  EXPECT_TRUE(a.highlights().empty());  // NOLINT(bugprone-use-after-move): the moved-from state is specified
  EXPECT_EQ(draw(c).highlights, 1);
  // The frame is drawn but never stored in a database: it is not persistent and has no object id.
  EXPECT_FALSE(c.isPersistent());
  EXPECT_TRUE(c.id().isNull());
}

}  // namespace
