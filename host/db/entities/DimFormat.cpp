/*
 * Turns dimension measurements into text using a dimension style's format variables. It also reads
 * and writes per-dimension overrides of those variables, kept as code/value pairs in a DSTYLE
 * brace list inside extended data. DimFormatVars::of copies the variables from a style, and
 * applyOverrides then replaces those the pairs set. formatLinear or formatAngle renders a value
 * with the result, and withDimpost wraps it. withOverride returns a new chain with one pair added
 * or replaced, leaving its input untouched.
 */
#include "DimFormat.h"

#include <charconv>
#include <cmath>
#include <numeric>
#include <string>

#include "EntityGeom.h"
#include "YqDbDimStyleTableRecord.h"

namespace yqent {
namespace {

// These are the extended-data type codes used for the DSTYLE list: its name string, its brace
// controls, and the real and 16-bit integer entries of its pairs.
constexpr short kXDataString = 1000;
constexpr short kXDataControl = 1002;
constexpr short kXDataReal = 1040;
constexpr short kXDataShort = 1070;

// A value passes only if it is finite and whole: 3.0 passes, while 3.5 and NaN fail.
bool isIntegral(double v) { return std::isfinite(v) && v == std::floor(v); }

// Each byte becomes one UTF-16 unit, which is right for the ASCII text that to_chars and to_string
// produce here.
YqString fromAscii(const std::string& s) { return YqString(s.begin(), s.end()); }

// v with `places` decimals; "." stays the point (the caller swaps it).
std::string fixed(double v, int places) {
  if (!std::isfinite(v)) return {};
  // A value that rounds to zero at this precision is set to 0 first; otherwise -0.004 at 2 places
  // would print with a minus sign.
  if (std::fabs(v) < 0.5 * std::pow(10.0, -places)) v = 0.0;  // no "-0.00"
  char buf[400];  // the longest double in fixed notation, with 8 places
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, places);
  if (res.ec != std::errc()) return {};
  return std::string(buf, res.ptr);
}

// With trailing set, zeros after the point are stripped, then the point too if nothing follows it:
// "2.500" becomes "2.5" and "3.000" becomes "3". With leading set, a zero before the point is
// dropped: "-0.25" becomes "-.25".
void dropZeros(std::string& s, bool leading, bool trailing) {
  const size_t point = s.find('.');
  if (trailing && point != std::string::npos) {
    size_t end = s.size();
    while (end > point + 1 && s[end - 1] == '0') --end;
    if (end == point + 1) --end;
    s.erase(end);
  }
  if (leading && point != std::string::npos) {
    const size_t digit = s[0] == '-' ? 1 : 0;
    if (s.size() > digit + 1 && s[digit] == '0' && s[digit + 1] == '.') s.erase(digit, 1);
  }
}

// Every '.' is replaced by the code unit held in sep, so a sep of 44 gives a comma.
YqString withSeparator(const std::string& s, int sep) {
  YqString out = fromAscii(s);
  for (char16_t& c : out)
    if (c == u'.') c = static_cast<char16_t>(sep);
  return out;
}

YqString decimal(double v, int places, bool dropLeading, bool dropTrailing, int sep) {
  std::string s = fixed(v, places);
  dropZeros(s, dropLeading, dropTrailing);
  return withSeparator(s, sep);
}

// Writes the mantissa with dec places; zin bit 8 trims its trailing zeros. The exponent keeps the
// form to_chars writes, so 1234.5 at 2 places gives "1.23E+03".
YqString scientific(double v, const DimFormatVars& f) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, f.dec);
  if (res.ec != std::errc()) return {};
  std::string s(buf, res.ptr);
  const size_t e = s.find('e');
  std::string mantissa = s.substr(0, e);
  dropZeros(mantissa, false, (f.zin & 8) != 0);
  return withSeparator(mantissa + "E" + s.substr(e + 1), f.dsep);
}

// Which zero feet and zero inches show (DIMZIN bits 0..1).
struct FeetInches {
  bool showZeroFeet;
  bool showZeroInches;
};
// Bits 0..1 of zin select the rule: 0 hides both zero feet and zero inches, 1 shows both, 2 shows
// zero feet only, and 3 shows zero inches only.
FeetInches zeroRule(int zin) {
  switch (zin & 3) {
    case 1: return {true, true};
    case 2: return {true, false};
    case 3: return {false, true};
    default: return {false, false};
  }
}

// Inches always show when feet are hidden, so a zero length is never empty. With zin 0: feet 0 and
// "6" give 6", feet 2 with zero inches give 2', and feet 2 with "6" give 2'-6".
YqString joinFeetInches(int64_t feet, const YqString& inches, bool inchesZero, int zin) {
  const FeetInches rule = zeroRule(zin);
  const bool feetShown = feet != 0 || rule.showZeroFeet;
  const bool inchesShown = !inchesZero || rule.showZeroInches || !feetShown;
  YqString out;
  if (feetShown) out += fromAscii(std::to_string(feet)) + u"'";
  if (feetShown && inchesShown) out += u"-";
  if (inchesShown) out += inches + u"\"";
  return out;
}

// whole and fraction of v (>= 0) to 1/2^dec: "12 3/8", "3/8", "12".
YqString fraction(int64_t units, int64_t denominator, bool wholeAlways) {
  // units counts steps of 1/denominator, and the remainder is reduced by its gcd. So 27 eighths
  // give "3 3/8" and 4 eighths give "1/2".
  const int64_t whole = units / denominator;
  int64_t num = units % denominator;
  int64_t den = denominator;
  const int64_t g = std::gcd(num, den);
  if (g > 1) {
    num /= g;
    den /= g;
  }
  YqString out;
  // The whole part shows when it is non-zero, when there is no fraction (so 0 gives "0"), or when
  // wholeAlways asks for it.
  if (whole != 0 || num == 0 || wholeAlways) out = fromAscii(std::to_string(whole));
  if (num != 0) {
    if (!out.empty()) out += u" ";
    out += fromAscii(std::to_string(num) + "/" + std::to_string(den));
  }
  return out;
}

YqString engineering(double v, const DimFormatVars& f) {
  const double scale = std::pow(10.0, f.dec);
  // Rounding the total first keeps feet and inches in step with the places shown. For example,
  // 30.5 at 1 place splits into 2 feet and 6.5 inches.
  const double total = std::round(v * scale) / scale;  // to the places shown
  int64_t feet = static_cast<int64_t>(std::floor(total / 12.0));
  double inches = total - 12.0 * static_cast<double>(feet);
  // Floating error can leave inches that print as 12 at these places; such a value moves into the
  // next foot instead.
  if (std::round(inches * scale) >= 12.0 * scale) {
    ++feet;
    inches = 0.0;
  }
  // zin bits 4 and 8 drop leading and trailing zeros of the inches. Zero inches are judged at the
  // places shown, not by exact equality.
  const YqString text = decimal(inches, f.dec, (f.zin & 4) != 0, (f.zin & 8) != 0, f.dsep);
  return joinFeetInches(feet, text, std::round(inches * scale) == 0.0, f.zin);
}

YqString architectural(double v, const DimFormatVars& f) {
  // dec is the power of two of the finest fraction, so dec 3 counts eighths. 30.375 is 243
  // eighths, which is 2 feet with 51 eighths over, and shows as 2'-6 3/8".
  const int64_t den = int64_t{1} << f.dec;
  const int64_t units = std::llround(v * static_cast<double>(den));
  const int64_t perFoot = 12 * den;
  const int64_t feet = units / perFoot;
  const int64_t rest = units % perFoot;
  // Below one inch the whole 0 is forced, giving "0 3/8" rather than a bare "3/8".
  return joinFeetInches(feet, fraction(rest, den, rest < den), rest == 0, f.zin);
}

YqString degreesMinutesSeconds(double degrees, int places, const DimFormatVars& f) {
  // With places 0 only whole degrees are shown: 45.6 gives 46°.
  if (places == 0) return fromAscii(fixed(degrees, 0)) + u"\u00B0";
  // With 1 or 2 places the value is rounded to whole minutes: 30.5 is 1830 minutes and gives
  // 30°30'.
  if (places <= 2) {
    const int64_t minutes = std::llround(degrees * 60.0);
    return fromAscii(std::to_string(minutes / 60)) + u"\u00B0" +
           fromAscii(std::to_string(minutes % 60)) + u"'";
  }
  // From 3 places up, seconds appear, with places minus 4 decimals (none up to 4 places). 30.5125
  // is 109845 seconds and gives 30°30'45".
  const int secondPlaces = places <= 4 ? 0 : places - 4;
  const double scale = std::pow(10.0, secondPlaces);
  const double seconds = std::round(degrees * 3600.0 * scale) / scale;
  const int64_t wholeMinutes = static_cast<int64_t>(std::floor(seconds / 60.0));
  const double s = seconds - 60.0 * static_cast<double>(wholeMinutes);
  return fromAscii(std::to_string(wholeMinutes / 60)) + u"\u00B0" +
         fromAscii(std::to_string(wholeMinutes % 60)) + u"'" +
         decimal(s, secondPlaces, false, false, f.dsep) + u"\"";
}

// Gives the extended-data type a DSTYLE value is written with: code 3 (post) as a string, 45 and
// 144 (rnd, lfac) as reals, and every other code as a 16-bit integer.
short xdataTypeOf(int code) {
  if (code == 3) return kXDataString;
  if (code == 45 || code == 144) return kXDataReal;
  return kXDataShort;
}

// The opening brace of the DSTYLE list, or null.
template <class Buf>
Buf* dstyleList(Buf* list) {
  // Finds a DSTYLE string followed directly by an opening-brace control. The brace is returned, so
  // the pairs start at its rbnext. The template serves both const and mutable chains.
  for (Buf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == kXDataString && rb->asString() == u"DSTYLE" && rb->rbnext &&
        rb->rbnext->restype == kXDataControl && rb->rbnext->asString() == u"{")
      return rb->rbnext;
  }
  return nullptr;
}

}  // namespace


// Copies the style's format variables; a null style leaves the defaults of DimFormatVars.
DimFormatVars DimFormatVars::of(const YqDbDimStyleTableRecord* style) {
  DimFormatVars v;
  if (!style) return v;
  v.lunit = style->dimlunit();
  v.dec = style->dimdec();
  v.zin = style->dimzin();
  v.rnd = style->dimrnd();
  v.lfac = style->dimlfac();
  v.post = style->dimpost();
  v.dsep = style->dimdsep();
  v.aunit = style->dimaunit();
  v.adec = style->dimadec();
  v.azin = style->dimazin();
  return v;
}

// Only whole values within each integer code's range are accepted, and only finite reals for rnd
// (45, not negative) and lfac (144, non-zero, negative allowed). Unknown codes fail. Capping dec
// (271) at 8 keeps 1 << dec small and fits the fixed-notation buffer.
bool isValidDimVar(int code, double v) {
  switch (code) {
    case 277: return isIntegral(v) && v >= 1 && v <= 6;
    case 271: return isIntegral(v) && v >= 0 && v <= 8;
    case 78: return isIntegral(v) && v >= 0 && v <= 15;
    case 45: return std::isfinite(v) && v >= 0;
    case 144: return std::isfinite(v) && v != 0;
    case 278: return isIntegral(v) && v >= 1 && v <= 0xFFFF;
    case 275: return isIntegral(v) && v >= 0 && v <= 4;
    case 179: return isIntegral(v) && v >= -1 && v <= 8;
    case 79: return isIntegral(v) && v >= 0 && v <= 3;
    default: return false;
  }
}

// Code 3 takes only a string. Every other code takes an integer or a real, is validated as a
// double, and is stored as an int, except rnd and lfac, which keep the double. A rejected value
// returns false and leaves the field unchanged.
bool DimFormatVars::set(int code, const YqResBuf::Value& value) {
  if (code == 3) {
    const YqString* s = std::get_if<YqString>(&value);
    if (!s) return false;
    post = *s;
    return true;
  }
  double v = 0;
  if (const auto* i = std::get_if<int64_t>(&value)) v = static_cast<double>(*i);
  else if (const auto* d = std::get_if<double>(&value)) v = *d;
  else return false;
  if (!isValidDimVar(code, v)) return false;
  const int n = static_cast<int>(v);
  switch (code) {
    case 277: lunit = n; break;
    case 271: dec = n; break;
    case 78: zin = n; break;
    case 45: rnd = v; break;
    case 144: lfac = v; break;
    case 278: dsep = n; break;
    case 275: aunit = n; break;
    case 179: adec = n; break;
    case 79: azin = n; break;
    default: return false;
  }
  return true;
}

void DimFormatVars::applyOverrides(const YqResBuf* acadXData) {
  const YqResBuf* open = dstyleList(acadXData);
  if (!open) return;
  // Walks the pairs two nodes at a time from just after the opening brace. It stops at the closing
  // brace or at a key that has no value node.
  for (const YqResBuf* rb = open->rbnext; rb && rb->rbnext; rb = rb->rbnext->rbnext) {
    if (rb->restype == kXDataControl) break;  // the closing brace
    // A key that is not a 16-bit integer skips its whole pair; set drops unknown codes and invalid
    // values.
    if (rb->restype != kXDataShort) continue;
    set(static_cast<int>(rb->asInt()), rb->rbnext->value);
  }
}

YqString formatLinear(double value, const DimFormatVars& f) {
  if (!std::isfinite(value)) return {};
  // The length is scaled by the magnitude of lfac, so a negative factor scales like a positive
  // one. It is then snapped to a multiple of rnd when rnd is positive: 7.3 with rnd 0.25 gives
  // 7.25.
  double v = value * std::fabs(f.lfac);
  if (f.rnd > 0) v = std::round(v / f.rnd) * f.rnd;
  // Scaling or rounding can overflow to infinity, which yields empty text.
  if (!std::isfinite(v)) return {};
  const bool dropLeading = (f.zin & 4) != 0;
  const bool dropTrailing = (f.zin & 8) != 0;
  // lunit 1 is scientific, 3 engineering, 4 architectural and 5 a bare fraction; every other value
  // falls through to decimal.
  switch (f.lunit) {
    case 1: return scientific(v, f);
    case 3:
    case 4:
    case 5: {
      if (std::fabs(v) > 1e15) break;  // beyond whole inches in 64 bits: decimal
      // The feet-and-inch and fraction forms work on the magnitude and put the sign back in front.
      const YqString sign = v < 0 ? u"-" : u"";
      YqString text;
      if (f.lunit == 3) text = engineering(std::fabs(v), f);
      else if (f.lunit == 4) text = architectural(std::fabs(v), f);
      else text = fraction(std::llround(std::fabs(v) * (1 << f.dec)), int64_t{1} << f.dec, false);
      // Only "0" and "0\"" come back unsigned, so a tiny negative architectural length shows 0"
      // rather than -0".
      if (text == u"0" || text == u"0\"") return text;
      return sign + text;
    }
    default: break;
  }
  return decimal(v, f.dec, dropLeading, dropTrailing, f.dsep);
}

YqString formatAngle(double radians, const DimFormatVars& f) {
  if (!std::isfinite(radians)) return {};
  // An adec of -1 means angles use the linear dec places.
  const int places = f.adec < 0 ? f.dec : f.adec;
  // Angles take zero suppression from azin bits 1 and 2 rather than from zin.
  const bool dropLeading = (f.azin & 1) != 0;
  const bool dropTrailing = (f.azin & 2) != 0;
  // aunit 1 gives degrees, minutes and seconds; 2 gives grads (200 per pi) with a g; 3 gives
  // radians with an r; any other value gives decimal degrees.
  switch (f.aunit) {
    case 1: return degreesMinutesSeconds(radians * 180.0 / kPi, places, f);
    case 2: return decimal(radians * 200.0 / kPi, places, dropLeading, dropTrailing, f.dsep) + u"g";
    case 3: return decimal(radians, places, dropLeading, dropTrailing, f.dsep) + u"r";
    default:
      return decimal(radians * 180.0 / kPi, places, dropLeading, dropTrailing, f.dsep) + u"\u00B0";
  }
}

// The first "<>" in post is replaced by the text, and without one post is appended as a suffix.
// With post "<> mm", "12.5" becomes "12.5 mm". Empty text stays empty.
YqString withDimpost(const YqString& text, const YqString& post) {
  if (post.empty() || text.empty()) return text;
  const size_t at = post.find(u"<>");
  if (at == YqString::npos) return text + post;
  return post.substr(0, at) + text + post.substr(at + 2);
}

YqResBuf* withOverride(const YqResBuf* acadXData, int code, const YqResBuf::Value& value) {
  // Works on a copy. When there is no input, a fresh chain is started with a 1001 "ACAD" entry.
  // The caller owns the returned chain.
  YqResBuf* list = acadXData ? yqutDupRb(acadXData) : yqutBuildList({{1001, YqString(u"ACAD")}});
  auto node = [](short type, YqResBuf::Value v) {
    YqResBuf* rb = yqutNewRb(type);
    rb->value = std::move(v);
    return rb;
  };
  YqResBuf* open = dstyleList(list);
  // With no DSTYLE list yet, one is appended at the chain's end with an empty brace pair.
  if (!open) {
    YqResBuf* last = list;
    while (last->rbnext) last = last->rbnext;
    last->rbnext = node(kXDataString, YqString(u"DSTYLE"));
    last->rbnext->rbnext = open = node(kXDataControl, YqString(u"{"));
    open->rbnext = node(kXDataControl, YqString(u"}"));
  }
  YqResBuf* before = open;  // the pair goes after it when the code is new
  // This is the same pairwise walk as applyOverrides. before trails to each pair's value node, so
  // a new pair lands after the last pair, just before the closing brace.
  for (YqResBuf* rb = open->rbnext; rb && rb->restype != kXDataControl && rb->rbnext;
       rb = rb->rbnext->rbnext) {
    // An existing key has its value and type replaced in place rather than gaining a second pair.
    if (rb->restype == kXDataShort && rb->asInt() == code) {
      rb->rbnext->restype = xdataTypeOf(code);
      rb->rbnext->value = value;
      return list;
    }
    before = rb->rbnext;
  }
  // The new key and value are spliced in after before, so the closing brace stays last.
  YqResBuf* key = node(kXDataShort, int64_t{code});
  key->rbnext = node(xdataTypeOf(code), value);
  key->rbnext->rbnext = before->rbnext;
  before->rbnext = key;
  return list;
}

}  // namespace yqent
