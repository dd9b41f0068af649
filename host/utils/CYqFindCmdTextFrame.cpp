#include "CYqFindCmdTextFrame.h"

#include "CPtSystem.h"
#include "CYqFindCmdTextEditor.h"
#include "YqDbMText.h"
#include "YqEdDisplay.h"
#include "YqGiTextStyle.h"
#include "YqTextMetrics.h"

namespace {
YqTextFrameFactory g_factory = nullptr;

// The text turned about its location so that it runs along world X in the
// world XY plane: the frame's coordinates are given there.
YqDbMText unrotated(const YqDbMText& text) {
  YqDbMText flat(text);
  flat.setNormal(YqGeVector3d::kZAxis);
  flat.setDirection(YqGeVector3d::kXAxis);
  return flat;
}
}  // namespace

TextEditorInternal::~TextEditorInternal() = default;

void yqutSetTextFrameFactory(YqTextFrameFactory factory) { g_factory = factory; }

std::unique_ptr<CYqFindCmdTextFrame> CYqFindCmdTextFrame::make() {
  if (!g_factory) return nullptr;
  auto frame = std::unique_ptr<CYqFindCmdTextFrame>(new CYqFindCmdTextFrame);
  frame->m_drawable.reset(g_factory(frame.get()));
  if (!frame->m_drawable) return nullptr;
  return frame;
}

CYqFindCmdTextFrame::~CYqFindCmdTextFrame() {
  if (m_shown) yqedRemoveTransient(m_drawable.get());
}

bool CYqFindCmdTextFrame::show(const CYqFindCmdTextEditor& editor, std::unique_ptr<YqDbMText> text) {
  YqTextSpan range;
  if (!text || !editor.selectedRange(range)) return false;
  const YqDbMText flat = unrotated(*text);
  YqDbExtents box;
  if (flat.getGeomExtents(box) != Yqx::eOk) return false;

  // Columns: the block's box, cut into the text's columns when it has them.
  m_columns.clear();
  const YqGePoint3d top(box.minPoint().x, box.maxPoint().y, box.minPoint().z);
  const double height = box.maxPoint().y - box.minPoint().y;
  if (flat.columnType() != YqDbMText::kNoColumns && flat.columnCount() > 1 && flat.columnWidth() > 0.0) {
    const double step = flat.columnWidth() + flat.columnGutterWidth();
    for (int c = 0; c < flat.columnCount(); ++c)
      m_columns.push_back({{top.x + c * step, top.y, top.z}, flat.columnWidth(), height});
  } else {
    m_columns.push_back({top, box.maxPoint().x - box.minPoint().x, height});
  }

  // One rectangle per line of the occurrence, from where its first
  // character is drawn, as wide as its characters, a line high.
  const YqString plain = editor.getTextInTxtEditor();
  const YqTextMetrics& metrics = YqTextMetrics::current();
  const double lineHeight = metrics.lineHeight(flat.textStyle(), flat.textHeight());
  std::vector<double> rects;
  CPtSystem* view = CPtSystem::instance();
  uint32_t begin = range.begin;
  while (begin < range.end) {
    uint32_t end = begin;
    while (end < range.end && plain[end] != u'\r' && plain[end] != u'\n') ++end;
    YqGePoint3d at;
    if (end > begin && view->characterPosition(flat, static_cast<int>(begin), static_cast<int>(end - begin), at)) {
      const double width = metrics.width(YqStringView(plain).substr(begin, end - begin), flat.textStyle(),
                                         flat.textHeight(), 1.0);
      rects.insert(rects.end(), {at.x, at.y, width, lineHeight});
    }
    begin = end;
    while (begin < range.end && (plain[begin] == u'\r' || plain[begin] == u'\n')) ++begin;
  }
  m_text = std::move(text);
  m_drawable->setHighlights(std::move(rects));
  if (!m_shown) yqedAddTransient(m_drawable.get());
  m_shown = true;
  yqedUpdateDisplay();
  return true;
}
