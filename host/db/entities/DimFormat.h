#pragma once
// How a dimension formats its measurement from the dimension variables
// (internal to yqdb). The variables, their group codes and their meaning are
// listed in YqDbDimStyleTableRecord.h.
//
// Linear units (DIMLUNIT):
//   1 scientific   "3.6000E+03": DIMDEC places of the mantissa
//   2, 6 decimal   "3600.0000": DIMDEC places
//   3 engineering  feet and decimal inches, "25'-0.5000\"" (the value in
//                  inches)
//   4 architectural feet and inches with a fraction, "25'-0 1/2\"": the
//                  fraction's denominator is 2^DIMDEC, reduced, written
//                  unstacked after a blank
//   5 fractional   "300 1/2": the same fraction, no unit marks
// The value is scaled by DIMLFAC and then rounded to DIMRND first. DIMZIN 4
// drops the leading zero of a decimal ("0.5" as ".5"), 8 its trailing zeros
// ("3.50" as "3.5", "3.00" as "3"); bits 0..1 choose which zero feet and zero
// inches show in units 3 and 4. DIMDSEP replaces the decimal point. DIMPOST
// wraps the result.
//
// Angles (DIMAUNIT, decimals DIMADEC, or DIMDEC when it is -1; DIMAZIN 1 and
// 2 as DIMZIN 4 and 8):
//   0 decimal degrees "45.5°"; 1 degrees minutes seconds: DIMADEC 0 "45°",
//   1..2 "45°30'", 3..4 "45°30'15\"", more: seconds with DIMADEC - 4
//   decimals; 2 grads "50.5g"; 3 radians "0.7854r"; 4 (surveyor's units) as 0.
#include "YqResBuf.h"
#include "YqString.h"

class YqDbDimStyleTableRecord;

namespace yqent {

struct DimFormatVars {
  int lunit = 2;
  int dec = 4;
  int zin = 0;
  double rnd = 0.0;
  double lfac = 1.0;
  YqString post;
  int dsep = '.';
  int aunit = 0;
  int adec = 0;
  int azin = 0;

  // The style's values (the defaults when style is null).
  static DimFormatVars of(const YqDbDimStyleTableRecord* style);
  // Sets the variable of DXF group code to value; false (nothing changed)
  // when the code is none of the above or the value is out of the range
  // YqDbDimStyleTableRecord.h gives.
  bool set(int code, const YqResBuf::Value& value);
  // The overrides of a dimension's extended data of "ACAD": the pairs of a
  // 1070 group code and its value between the braces after 1000 "DSTYLE".
  void applyOverrides(const YqResBuf* acadXData);
};

// Whether value is in range for the variable of group code (a number).
bool isValidDimVar(int code, double value);

// The measurement of a linear kind as its number (no DIMPOST); empty when it
// is not finite.
YqString formatLinear(double value, const DimFormatVars& vars);
// An angle in radians with its unit mark; empty when it is not finite.
YqString formatAngle(double radians, const DimFormatVars& vars);
// text inside DIMPOST: "<>" in post stands for it, else post follows it.
YqString withDimpost(const YqString& text, const YqString& post);

// The extended data of "ACAD" with the override of code set to value
// (added, with the DSTYLE list when there is none). acadXData may be null.
YqResBuf* withOverride(const YqResBuf* acadXData, int code, const YqResBuf::Value& value);

}  // namespace yqent
