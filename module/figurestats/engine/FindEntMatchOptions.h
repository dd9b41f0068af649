#pragma once
// The match options of a figure search. The statistics panel writes the
// module's instance immediately before every search; the block matchers and
// the search engine read it (by reference) during the search.
//
// Thread rule: main thread only.
struct FindEntMatchOptions {
  // Block reference and multi-insert candidates must lie on the sample's layer.
  bool SameLayer = false;
  // A candidate whose geometry record equals a counted record is rejected.
  bool ExcludeCounted = false;
  // Block reference and multi-insert candidates are accepted only when each
  // of their three scale factors is strictly greater than ScaleLimitValue.
  bool ScaleLimit = false;
  double ScaleLimitValue = 1.0;
  // Block reference and multi-insert candidates must carry the sample's
  // attribute tags with the same texts.
  bool OnlyCountSameAttribute = false;

  // The module-wide instance.
  static FindEntMatchOptions& module();
};
