#include "MTextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "YqDbMText.h"
#include "YqGiTextStyle.h"
#include "YqMTextParser.h"
#include "YqTextMetrics.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>

namespace yqent {
namespace {

// Where a stack's parts sit, in text heights of its line.
constexpr double kStackScale = 0.7;  // each part's height
constexpr double kStackBar = 0.4;    // the bar above the baseline
constexpr double kStackGap = 0.15;   // between the bar and each part
// Where decorations run, in text heights above the baseline.
constexpr double kUnderline = -0.2, kOverline = 1.2, kStrike = 0.5;

struct Format {
  double height = 0.0;
  double widthFactor = 1.0;
  double oblique = 0.0;
  double tracking = 1.0;
  int colorIndex = -1;
  bool hasRgb = false;
  uint32_t rgb = 0;
  YqString family;
  bool bold = false, italic = false;
  bool underline = false, overline = false, strike = false;
};

enum class Align { kLeft, kCenter, kRight };

// One character, or one stack, in a format.
struct Atom {
  YqString text;  // a code point; for a stack its numerator
  YqString den;   // a stack's denominator
  char16_t stack = 0;  // the stack's separator; 0: a character
  size_t format = 0;
  double advance = 0.0;
  bool blank = false;
  size_t plainBegin = 0, plainEnd = 0;  // kept with glyphs only
};

constexpr size_t kNoBreak = static_cast<size_t>(-1);

// The atoms between two breaks of the contents, with their alignment.
struct Paragraph {
  std::vector<Atom> atoms;
  Align align = Align::kLeft;
  size_t format = 0;  // in force where it starts (the height of an empty one)
  bool columnBreak = false;  // it starts after \N
  size_t breakPlain = kNoBreak;  // the plain "\r\n" ending it (with glyphs)
};

struct Line {
  const Paragraph* para = nullptr;
  size_t begin = 0, end = 0;  // atoms, trailing blanks left out
  bool columnBreak = false;  // the first line after a column break
  double width = 0.0;
  double height = 0.0;  // the tallest format in it
};

// A number argument of a format code; relative: it ends in 'x'.
bool number(const YqString& v, double& out, bool& relative) {
  std::string s;
  for (char16_t c : v) {
    if (c > 0x7F) return false;
    s.push_back(static_cast<char>(c));
  }
  relative = !s.empty() && (s.back() == 'x' || s.back() == 'X');
  if (relative) s.pop_back();
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end != s.c_str() && std::isfinite(out);
}

// Applies a scaling code (\H \W \T): an absolute value, or a factor with x.
void scale(const YqString& v, double& value) {
  double n = 0.0;
  bool relative = false;
  if (!number(v, n, relative) || !(n > 0.0)) return;
  value = relative ? value * n : n;
}

// \f and \F: "family|b1|i0|c134|p2" (a font file for \F).
void setFont(const YqString& v, Format& f) {
  size_t bar = v.find(u'|');
  f.family = v.substr(0, bar);
  while (bar != YqString::npos) {
    const size_t next = v.find(u'|', bar + 1);
    const YqString part = v.substr(bar + 1, next == YqString::npos ? YqString::npos : next - bar - 1);
    if (part.size() >= 2 && part[0] == u'b') f.bold = part[1] == u'1';
    if (part.size() >= 2 && part[0] == u'i') f.italic = part[1] == u'1';
    bar = next;
  }
}

class Builder {
 public:
  Builder(const YqDbMText& m, const YqTextMetrics& metrics, bool glyphs)
      : m_mtext(m), m_metrics(metrics), m_glyphs(glyphs) {
    YqGiTextStyle& style = m_style;
    style.loadFromRecord(m.textStyle());
    Format base;
    base.height = m.textHeight();
    base.widthFactor = style.xScale() > 0.0 ? style.xScale() : 1.0;
    base.oblique = style.obliquingAngle();
    m_formats.push_back(base);
    const int col = (std::clamp(static_cast<int>(m.attachment()), 1, 9) - 1) % 3;
    m_defaultAlign = col == 0 ? Align::kLeft : col == 1 ? Align::kCenter : Align::kRight;
  }

  std::vector<Paragraph> paragraphs(YqStringView contents) {
    YqMTextParser parser(contents);
    std::vector<Format> stack;
    Format cur = m_formats[0];
    m_paras.emplace_back();
    m_paras.back().align = m_defaultAlign;
    const auto& tokens = parser.tokens();
    // The plain offset a token's characters start at: the first plain unit
    // whose source span starts at or after the token.
    const std::vector<YqTextSpan>& spans = parser.plainSpans();
    auto plainAt = [&](uint32_t rawBegin) -> size_t {
      if (!m_glyphs) return 0;
      return static_cast<size_t>(
          std::lower_bound(spans.begin(), spans.end(), rawBegin,
                           [](const YqTextSpan& sp, uint32_t b) { return sp.begin < b; }) -
          spans.begin());
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
      const YqMTextParser::Token& t = tokens[i];
      using K = YqMTextParser::TokenKind;
      switch (t.kind) {
        case K::kText:
        case K::kChar:
          addText(t.value, cur, false, plainAt(t.span.begin), false);
          break;
        case K::kNbsp:
          addText(u"\u00A0", cur, false, plainAt(t.span.begin), false);
          break;
        case K::kTab:
          addText(u"    ", cur, true, plainAt(t.span.begin), true);
          break;
        case K::kParagraph:
        case K::kLineBreak:
        case K::kColumnBreak: {
          const Align align = m_paras.back().align;
          if (m_glyphs) m_paras.back().breakPlain = plainAt(t.span.begin);
          m_paras.emplace_back();
          m_paras.back().align = t.kind == K::kParagraph ? m_defaultAlign : align;
          m_paras.back().format = formatIndex(cur);
          m_paras.back().columnBreak = t.kind == K::kColumnBreak;
          break;
        }
        case K::kStackBegin: {
          const size_t begin = plainAt(t.span.begin);
          i = addStack(tokens, i + 1, cur);
          Atom& stacked = m_paras.back().atoms.back();
          stacked.plainBegin = begin;
          stacked.plainEnd = i < tokens.size() ? plainAt(tokens[i].span.begin) : spans.size();
          break;
        }
        case K::kFormat:
          applyFormat(t.code, t.value, cur);
          break;
        case K::kToggle:
          if (t.code == u'L' || t.code == u'l') cur.underline = t.code == u'L';
          if (t.code == u'O' || t.code == u'o') cur.overline = t.code == u'O';
          if (t.code == u'K' || t.code == u'k') cur.strike = t.code == u'K';
          break;
        case K::kGroupOpen:
          stack.push_back(cur);
          break;
        case K::kGroupClose:
          if (!stack.empty()) {
            cur = stack.back();
            stack.pop_back();
          }
          break;
        default:
          break;
      }
    }
    return std::move(m_paras);
  }

  const std::vector<Format>& formats() const { return m_formats; }
  YqGiTextStyle styleOf(const Format& f) const { return runStyle(m_style, f.family, f.bold, f.italic); }

 private:
  size_t formatIndex(const Format& f) {
    const Format& last = m_formats.back();
    const bool same = last.height == f.height && last.widthFactor == f.widthFactor &&
                      last.oblique == f.oblique && last.tracking == f.tracking &&
                      last.colorIndex == f.colorIndex && last.hasRgb == f.hasRgb &&
                      last.rgb == f.rgb && last.family == f.family && last.bold == f.bold &&
                      last.italic == f.italic && last.underline == f.underline &&
                      last.overline == f.overline && last.strike == f.strike;
    if (!same) m_formats.push_back(f);
    return m_formats.size() - 1;
  }

  // plain: where text starts in the plain text; whole: text stands for the
  // one plain unit there (a tab's blanks).
  void addText(YqStringView text, const Format& f, bool blank, size_t plain, bool whole) {
    if (text.empty()) return;
    const size_t fi = formatIndex(f);
    m_metrics.advancesInStyle(text, styleOf(f), f.height, f.widthFactor, m_units);
    std::vector<Atom>& atoms = m_paras.back().atoms;
    for (size_t i = 0; i < text.size();) {
      Atom a;
      a.format = fi;
      size_t n = 1;
      if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size()) n = 2;
      a.text = YqString(text.substr(i, n));
      a.advance = m_units[i] * f.tracking;
      a.blank = blank || text[i] == u' ';
      a.plainBegin = whole ? plain : plain + i;
      a.plainEnd = whole ? plain + 1 : plain + i + n;
      atoms.push_back(std::move(a));
      i += n;
    }
  }

  // The stacked text from tokens[i] to its end; answers the last token used.
  size_t addStack(const std::vector<YqMTextParser::Token>& tokens, size_t i, const Format& f) {
    using K = YqMTextParser::TokenKind;
    Atom a;
    a.stack = u'/';
    bool below = false;
    for (; i < tokens.size() && tokens[i].kind != K::kStackEnd; ++i) {
      if (tokens[i].kind == K::kStackSeparator) {
        below = true;
        if (!tokens[i].value.empty()) a.stack = tokens[i].value[0];
      } else {
        (below ? a.den : a.text) += tokens[i].value;
      }
    }
    a.format = formatIndex(f);
    const double h = f.height * kStackScale;
    const YqGiTextStyle style = styleOf(f);
    const double wn = m_metrics.width(a.text, style, h, f.widthFactor);
    const double wd = m_metrics.width(a.den, style, h, f.widthFactor);
    a.advance = a.stack == u'#' ? wn + 0.5 * f.height + wd : std::max(wn, wd);
    m_paras.back().atoms.push_back(std::move(a));
    return i;
  }

  void applyFormat(char16_t code, const YqString& v, Format& f) {
    double n = 0.0;
    bool relative = false;
    switch (code) {
      case u'H': scale(v, f.height); break;
      case u'W': scale(v, f.widthFactor); break;
      case u'T': scale(v, f.tracking); break;
      case u'Q':
        if (number(v, n, relative)) f.oblique = n * std::numbers::pi / 180.0;
        break;
      case u'C':
        if (number(v, n, relative) && n >= 0 && n <= 256) {
          f.colorIndex = static_cast<int>(n);
          f.hasRgb = false;
        }
        break;
      case u'c':
        if (number(v, n, relative) && n >= 0) {
          f.rgb = static_cast<uint32_t>(n) & 0xFFFFFFu;
          f.hasRgb = true;
        }
        break;
      case u'f':
      case u'F': setFont(v, f); break;
      case u'p': {
        // "\pxqc;": q and a letter set the paragraph's alignment.
        const size_t q = v.find(u'q');
        if (q != YqString::npos && q + 1 < v.size()) {
          const char16_t a = v[q + 1];
          m_paras.back().align = a == u'c' ? Align::kCenter : a == u'r' ? Align::kRight : Align::kLeft;
        }
        break;
      }
      default: break;
    }
  }

  const YqDbMText& m_mtext;
  const YqTextMetrics& m_metrics;
  const bool m_glyphs;
  YqGiTextStyle m_style;
  std::vector<Format> m_formats;
  std::vector<Paragraph> m_paras;
  std::vector<double> m_units;
  Align m_defaultAlign = Align::kLeft;
};

// Where a line may start in a paragraph, by the Unicode line-breaking rules
// (ICU): after a blank, between two Chinese characters, not inside a Latin
// word. breaks[i]: a line may start at atom i (a stack counts as one object).
std::vector<bool> lineBreaks(const Paragraph& p) {
  const size_t n = p.atoms.size();
  std::vector<bool> breaks(n + 1, false);
  breaks[n] = true;
  icu::UnicodeString text;
  std::vector<size_t> atomAt;  // code unit -> atom
  for (size_t i = 0; i < n; ++i) {
    const Atom& a = p.atoms[i];
    if (a.stack)
      text.append(static_cast<UChar>(0xFFFC));
    else
      text.append(reinterpret_cast<const UChar*>(a.text.data()), static_cast<int32_t>(a.text.size()));
    atomAt.resize(static_cast<size_t>(text.length()), i);
  }
  // One iterator a thread: making one costs far more than using it.
  thread_local std::unique_ptr<icu::BreakIterator> t_lines;
  if (!t_lines) {
    UErrorCode status = U_ZERO_ERROR;
    t_lines.reset(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) t_lines.reset();
  }
  icu::BreakIterator* it = t_lines.get();
  if (!it) {
    for (size_t i = 0; i < n; ++i) breaks[i] = p.atoms[i].blank || (i > 0 && p.atoms[i - 1].blank);
    return breaks;
  }
  it->setText(text);
  for (int32_t b = it->first(); b != icu::BreakIterator::DONE; b = it->next())
    if (b > 0 && static_cast<size_t>(b) < atomAt.size()) breaks[atomAt[static_cast<size_t>(b)]] = true;
  return breaks;
}

// Cuts a paragraph into lines no wider than width (0: no limit) where the
// line-breaking rules allow; a word wider than the width stays whole and
// runs past it, as in a CAD program's multiline text.
void wrap(const Paragraph& p, const std::vector<Format>& formats, double width,
          std::vector<Line>& lines) {
  size_t begin = 0;
  const size_t n = p.atoms.size();
  auto close = [&](size_t b, size_t e) {
    Line line;
    line.para = &p;
    line.columnBreak = p.columnBreak && b == 0;
    line.begin = b;
    while (e > b && p.atoms[e - 1].blank) --e;
    line.end = e;
    line.height = formats[b < n ? p.atoms[b].format : p.format].height;
    for (size_t i = b; i < e; ++i) {
      line.width += p.atoms[i].advance;
      line.height = std::max(line.height, formats[p.atoms[i].format].height);
    }
    lines.push_back(line);
  };
  if (n == 0) {
    Line line;
    line.para = &p;
    line.columnBreak = p.columnBreak;
    line.height = formats[p.format].height;
    lines.push_back(line);
    return;
  }
  // The break opportunities, found when a line first runs over.
  std::vector<bool> breaks;
  while (begin < n) {
    double x = 0.0;
    size_t i = begin;
    for (; i < n; ++i) {
      const Atom& a = p.atoms[i];
      if (width > 0.0 && i > begin && !a.blank && x + a.advance > width) break;
      x += a.advance;
    }
    size_t end = i;
    if (i < n) {
      if (breaks.empty()) breaks = lineBreaks(p);
      size_t j = i;
      while (j > begin && !breaks[j]) --j;
      if (j > begin) {
        end = j;
      } else {  // one word wider than the line: whole
        j = i + 1;
        while (j < n && !breaks[j]) ++j;
        end = j;
      }
    }
    close(begin, end);
    begin = end;
    while (begin < n && p.atoms[begin].blank) ++begin;
  }
}

// The glyphs of lines[li] from x on its baseline yb: its atoms, the blanks
// wrapping cut off after it, and the break ending its paragraph.
void addGlyphs(const std::vector<Line>& lines, size_t li, const std::vector<Format>& formats,
               double x, double yb, std::vector<MTextGlyph>& glyphs) {
  const Line& l = lines[li];
  const Paragraph& p = *l.para;
  const bool last = li + 1 == lines.size() || lines[li + 1].para != l.para;
  const size_t end = last ? p.atoms.size() : lines[li + 1].begin;
  for (size_t i = l.begin; i < end; ++i) {
    const Atom& a = p.atoms[i];
    glyphs.push_back({a.plainBegin, a.plainEnd, x, yb, a.advance, formats[a.format].height});
    x += a.advance;
  }
  if (last && p.breakPlain != kNoBreak)
    glyphs.push_back({p.breakPlain, p.breakPlain + 2, x, yb, 0.0, l.height});
}

}  // namespace

YqGiTextStyle runStyle(const YqGiTextStyle& base, const YqString& family, bool bold, bool italic) {
  if (family.empty()) return base;
  YqGiTextStyle style = base;
  style.setTypeface(family);
  style.setBoldItalic(bold, italic);
  return style;
}

void mtextFrame(const YqDbMText& mtext, YqGeVector3d& xDir, YqGeVector3d& yDir,
                YqGeVector3d& normal) {
  normal = mtext.normal().length() > 0.0 ? mtext.normal().normal() : YqGeVector3d::kZAxis;
  xDir = mtext.direction() - normal * mtext.direction().dotProduct(normal);
  xDir = xDir.length() > 0.0 ? xDir.normal() : normal.perpVector().normal();
  yDir = normal.crossProduct(xDir);
}

MTextLayout layoutMText(const YqDbMText& mtext, bool withGlyphs) {
  MTextLayout out;
  const YqTextMetrics& metrics = YqTextMetrics::current();
  Builder builder(mtext, metrics, withGlyphs);
  const std::vector<Paragraph> paras = builder.paragraphs(mtext.contents());
  const std::vector<Format>& formats = builder.formats();
  const bool columns = mtext.columnType() != YqDbMText::kNoColumns && mtext.columnCount() > 0 &&
                       mtext.columnWidth() > 0.0;
  const double wrapWidth = columns ? mtext.columnWidth() : mtext.width();

  std::vector<Line> lines;
  for (const Paragraph& p : paras) wrap(p, formats, wrapWidth, lines);
  out.lines = static_cast<int>(lines.size());

  double longest = 0.0;
  for (const Line& l : lines) longest = std::max(longest, l.width);
  const double pitch = 5.0 / 3.0 * mtext.lineSpacingFactor();
  // Lines flow down a column to its height (the defined height, or the
  // column's own), or at a column break, into the next; columns without any
  // height share the lines evenly.
  const int n = columns ? mtext.columnCount() : 1;
  double tallest = mtext.height();
  for (double ch : mtext.columnHeights()) tallest = std::max(tallest, ch);
  auto columnHeight = [&](int c) {
    const auto& hs = mtext.columnHeights();
    const double own = static_cast<size_t>(c) < hs.size() ? hs[c] : 0.0;
    return own > 0.0 ? own : mtext.height();
  };
  const size_t perColumn = tallest > 0.0 ? lines.size() : (lines.size() + n - 1) / n;
  std::vector<double> baselines;
  std::vector<int> lineColumn;
  double y = 0.0, deepest = 0.0;
  int c = 0;
  size_t inColumn = 0;
  for (const Line& l : lines) {
    if (columns && c + 1 < n && inColumn > 0) {
      const double below = -(y - pitch * l.height);
      const double limit = columnHeight(c);
      if (l.columnBreak || (limit > 0.0 ? below > limit + 1e-9 : inColumn >= perColumn)) {
        ++c;
        inColumn = 0;
        y = 0.0;
      }
    }
    y -= inColumn == 0 ? l.height : pitch * l.height;
    ++inColumn;
    baselines.push_back(y);
    lineColumn.push_back(c);
    deepest = std::max(deepest, -y);
  }
  const double frameWidth = columns ? mtext.columnWidth() : mtext.width() > 0.0 ? mtext.width() : longest;
  const double columnStep = columns ? mtext.columnWidth() + mtext.columnGutterWidth() : 0.0;
  const double blockWidth = columns ? n * mtext.columnWidth() + (n - 1) * mtext.columnGutterWidth() : frameWidth;
  const double blockHeight = columns && tallest > 0.0 ? tallest : deepest;
  const int a = std::clamp(static_cast<int>(mtext.attachment()), 1, 9) - 1;
  const double left = -0.5 * (a % 3) * blockWidth;
  const double top = 0.5 * (a / 3) * blockHeight;
  out.x0 = left;
  out.x1 = left + blockWidth;
  out.y1 = top;
  out.y0 = top - blockHeight;

  auto addInk = [&](const MTextRun& r) {
    double descent = 0.0, ascent = 0.0;
    metrics.inkBand(r.text, mtext.textStyle(), r.height, descent, ascent);
    out.x0 = std::min(out.x0, r.x);
    out.x1 = std::max(out.x1, r.x + r.width);
    out.y0 = std::min(out.y0, r.y - descent);
    out.y1 = std::max(out.y1, r.y + ascent);
  };
  auto textRun = [&](const Format& f, YqString text, double x, double yb, double h, double w) {
    MTextRun r;
    r.text = std::move(text);
    r.x = x;
    r.y = yb;
    r.width = w;
    r.height = h;
    r.widthFactor = f.widthFactor;
    r.oblique = f.oblique;
    r.colorIndex = f.colorIndex;
    r.hasRgb = f.hasRgb;
    r.rgb = f.rgb;
    r.fontFamily = f.family;
    r.bold = f.bold;
    r.italic = f.italic;
    addInk(r);
    out.runs.push_back(std::move(r));
  };
  auto bar = [&](const Format& f, double x, double yb, double x2, double y2) {
    MTextRun r;
    r.kind = MTextRun::kBar;
    r.x = x;
    r.y = yb;
    r.x2 = x2;
    r.y2 = y2;
    r.colorIndex = f.colorIndex;
    r.hasRgb = f.hasRgb;
    r.rgb = f.rgb;
    out.x0 = std::min({out.x0, x, x2});
    out.x1 = std::max({out.x1, x, x2});
    out.y0 = std::min({out.y0, yb, y2});
    out.y1 = std::max({out.y1, yb, y2});
    out.runs.push_back(r);
  };
  auto decorate = [&](const Format& f, double x, double yb, double w) {
    if (w <= 0.0) return;
    if (f.underline) bar(f, x, yb + kUnderline * f.height, x + w, yb + kUnderline * f.height);
    if (f.overline) bar(f, x, yb + kOverline * f.height, x + w, yb + kOverline * f.height);
    if (f.strike) bar(f, x, yb + kStrike * f.height, x + w, yb + kStrike * f.height);
  };

  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    const Align align = l.para->align;
    double x = left + columnStep * lineColumn[li] + (align == Align::kCenter   ? 0.5 * (frameWidth - l.width)
                       : align == Align::kRight ? frameWidth - l.width
                                                : 0.0);
    const double yb = baselines[li] + top;
    const std::vector<Atom>& atoms = l.para->atoms;
    if (withGlyphs) addGlyphs(lines, li, formats, x, yb, out.glyphs);
    for (size_t i = l.begin; i < l.end;) {
      const Atom& at = atoms[i];
      const Format& f = formats[at.format];
      if (at.stack) {
        const double h = f.height, s = h * kStackScale;
        const YqGiTextStyle style = builder.styleOf(f);
        const double wn = metrics.width(at.text, style, s, f.widthFactor);
        const double wd = metrics.width(at.den, style, s, f.widthFactor);
        if (at.stack == u'#') {
          textRun(f, at.text, x, yb + 0.5 * h, s, wn);
          bar(f, x + wn, yb - 0.1 * h, x + wn + 0.5 * h, yb + 1.1 * h);
          textRun(f, at.den, x + wn + 0.5 * h, yb - 0.1 * h, s, wd);
        } else {
          const double barY = yb + kStackBar * h;
          textRun(f, at.text, x + 0.5 * (at.advance - wn), barY + kStackGap * h, s, wn);
          if (at.stack == u'/') bar(f, x, barY, x + at.advance, barY);
          textRun(f, at.den, x + 0.5 * (at.advance - wd), barY - kStackGap * h - s, s, wd);
        }
        decorate(f, x, yb, at.advance);
        x += at.advance;
        ++i;
        continue;
      }
      // A run: the atoms in this format up to the next stack (one atom a run
      // when tracking spreads the characters).
      YqString text;
      double w = 0.0;
      size_t j = i;
      do {
        text += atoms[j].text;
        w += atoms[j].advance;
        ++j;
      } while (j < l.end && f.tracking == 1.0 && atoms[j].format == at.format && !atoms[j].stack);
      textRun(f, std::move(text), x, yb, f.height, w);
      decorate(f, x, yb, w);
      x += w;
      i = j;
    }
  }
  return out;
}

}  // namespace yqent
