/*
 * Holds a spline either as NURBS data (degree, knots, control points, optional weights) or as fit
 * points with end tangents, plus a normal and tolerances. Setters reject bad input before the
 * write check and store values as given. Drawing and extents go through sampleSpline, which
 * evaluates the NURBS data when hasNurbsCurve accepts it and otherwise fits a non-rational curve
 * through the fit points. It then samples each knot span with the local Nurbs evaluator.
 */
#include "YqDbSpline.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "EntityGeom.h"

YQRX_DEFINE_MEMBERS(YqDbSpline, YqDbEntity, "SPLINE")

namespace {

bool finite(const YqGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
bool finite(const YqGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Samples per knot span: fine enough that the chords of a cubic span of a
// drawing-sized curve lie within a pixel on a full-screen view.
constexpr int kSamplesPerSpan = 32;

// A control point scaled by its weight, with the weight kept in w. Blending these and dividing by
// w at the end gives the rational point, and the default w = 1 is the non-rational case.
struct Homogeneous {
  double x = 0, y = 0, z = 0, w = 1;
};

}  // namespace

YqDbSpline::YqDbSpline() = default;
YqDbSpline::~YqDbSpline() = default;

Yqx::ErrorStatus YqDbSpline::setDegree(int degree) {
  if (degree < 1 || degree > 25) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_degree = degree;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbSpline::setFlags(int flags) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_flags = flags;
  return Yqx::eOk;
}

// Every part is checked before anything is written, so a failure keeps the old data whole. The
// relation between knot, point and degree counts is not checked here; hasNurbsCurve checks it when
// the curve is drawn.
Yqx::ErrorStatus YqDbSpline::setNurbsData(int degree, const std::vector<double>& knots,
                                          const std::vector<YqGePoint3d>& controlPoints,
                                          const std::vector<double>& weights) {
  if (degree < 1 || degree > 25) return Yqx::eInvalidInput;
  for (size_t i = 0; i < knots.size(); ++i)
    if (!std::isfinite(knots[i]) || (i > 0 && knots[i] < knots[i - 1])) return Yqx::eInvalidInput;
  for (const YqGePoint3d& p : controlPoints)
    if (!finite(p)) return Yqx::eInvalidInput;
  if (!weights.empty() && weights.size() != controlPoints.size()) return Yqx::eInvalidInput;
  for (double w : weights)
    if (!std::isfinite(w) || w <= 0.0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_degree = degree;
  m_knots = knots;
  m_controlPoints = controlPoints;
  m_weights = weights;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbSpline::setFitPoints(const std::vector<YqGePoint3d>& points) {
  for (const YqGePoint3d& p : points)
    if (!finite(p)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_fitPoints = points;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbSpline::setStartTangent(const YqGeVector3d& v) {
  if (!finite(v)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_startTangent = v;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbSpline::setEndTangent(const YqGeVector3d& v) {
  if (!finite(v)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_endTangent = v;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbSpline::setNormal(const YqGeVector3d& n) {
  if (!finite(n)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_normal = n;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbSpline::setKnotTolerance(double t) {
  if (!std::isfinite(t) || t < 0.0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_knotTol = t;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbSpline::setControlPointTolerance(double t) {
  if (!std::isfinite(t) || t < 0.0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_controlTol = t;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbSpline::setFitTolerance(double t) {
  if (!std::isfinite(t) || t < 0.0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_fitTol = t;
  return Yqx::eOk;
}

namespace {

// A spline's curve by de Boor's algorithm in homogeneous coordinates.
// REQUIRES: knots = points + degree + 1, a non-empty range, weights none or
// one a point.
class Nurbs {
 public:
  // The evaluator keeps references to the three vectors, so they must outlive it. m_d is scratch
  // space of degree + 1 entries, reused by every call to at.
  Nurbs(int degree, const std::vector<double>& knots, const std::vector<YqGePoint3d>& points,
        const std::vector<double>& weights)
      : m_p(static_cast<size_t>(degree)), m_knots(knots), m_points(points), m_weights(weights), m_d(m_p + 1) {}

  size_t firstSpan() const { return m_p; }
  size_t endSpan() const { return m_points.size(); }
  double knot(size_t i) const { return m_knots[i]; }

  // The point at t in span k (knots[k] <= t <= knots[k + 1]).
  YqGePoint3d at(size_t k, double t) {
    const size_t p = m_p;
    // Loads control points k - p to k in weighted form, then runs p rounds that blend neighbours
    // by where t sits in each knot interval. Example: degree 1, knots 0 0 1 1, points A and B, k =
    // 1, t = 0.25 gives a = 0.25 and 0.75A + 0.25B.
    for (size_t j = 0; j <= p; ++j) {
      const YqGePoint3d& c = m_points[j + k - p];
      const double w = m_weights.empty() ? 1.0 : m_weights[j + k - p];
      m_d[j] = {c.x * w, c.y * w, c.z * w, w};
    }
    for (size_t r = 1; r <= p; ++r) {
      // j runs downward so that m_d[j - 1] still holds the previous round's value when m_d[j] is
      // overwritten. Because j >= r >= 1, the unsigned index never wraps.
      for (size_t j = p; j >= r; --j) {
        const double lo = m_knots[j + k - p];
        const double hi = m_knots[j + 1 + k - r];
        const double a = hi > lo ? (t - lo) / (hi - lo) : 0.0;
        const Homogeneous& l = m_d[j - 1];
        Homogeneous& h = m_d[j];
        h = {(1 - a) * l.x + a * h.x, (1 - a) * l.y + a * h.y, (1 - a) * l.z + a * h.z, (1 - a) * l.w + a * h.w};
      }
    }
    const Homogeneous& h = m_d[p];
    return h.w != 0.0 ? YqGePoint3d(h.x / h.w, h.y / h.w, h.z / h.w) : YqGePoint3d(h.x, h.y, h.z);
  }
  // The point at any t of the curve's range.
  YqGePoint3d at(double t) { return at(spanOf(t), t); }
  // Returns the last span whose start knot is at most t, clamped to p to n - 1. Example: knots 0 0
  // 0 1 2 2 2 with degree 2 give span 3 for t = 1 and also for t = 2, so the end of the range
  // falls in the last span.
  size_t spanOf(double t) const {
    size_t k = m_p;
    while (k + 1 < endSpan() && m_knots[k + 1] <= t) ++k;
    return k;
  }
  // The values of the basis functions N(k - p) .. N(k) at t in span k.
  void basis(size_t k, double t, std::vector<double>& n) const {
    const size_t p = m_p;
    n.assign(p + 1, 0.0);
    n[0] = 1.0;
    std::vector<double> left(p + 1), right(p + 1);
    // n[j] ends as the value of basis function k - p + j. Each pass raises the degree by one, and
    // a zero denominator contributes nothing. Example: degree 1, knots[k] = 0, knots[k + 1] = 1, t
    // = 0.25 gives n = {0.75, 0.25}, the same weights that at uses.
    for (size_t j = 1; j <= p; ++j) {
      left[j] = t - m_knots[k + 1 - j];
      right[j] = m_knots[k + j] - t;
      double saved = 0.0;
      for (size_t r = 0; r < j; ++r) {
        const double den = right[r + 1] + left[j - r];
        const double tmp = den != 0.0 ? n[r] / den : 0.0;
        n[r] = saved + right[r + 1] * tmp;
        saved = left[j - r] * tmp;
      }
      n[j] = saved;
    }
  }

  // Samples of every span of positive length, and their parameters.
  void sample(std::vector<YqGePoint3d>& pts, std::vector<double>* ts) {
    // Each span of positive length adds kSamplesPerSpan + 1 points, less its first once pts is
    // non-empty, because that parameter repeats the previous span's last sample. Example: two such
    // spans give 33 + 32 = 65 points.
    for (size_t k = firstSpan(); k < endSpan(); ++k) {
      const double t0 = knot(k), t1 = knot(k + 1);
      if (!(t1 > t0)) continue;
      for (int s = pts.empty() ? 0 : 1; s <= kSamplesPerSpan; ++s) {
        const double t = t0 + (t1 - t0) * s / kSamplesPerSpan;
        pts.push_back(at(k, t));
        if (ts) ts->push_back(t);
      }
    }
  }

 private:
  size_t m_p;
  const std::vector<double>& m_knots;
  const std::vector<YqGePoint3d>& m_points;
  const std::vector<double>& m_weights;
  std::vector<Homogeneous> m_d;
};

double coord(const YqGePoint3d& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

// The curve a spline draws: its own control points, else the non-rational
// curve of its degree (at most the number of fit points less one) through
// its fit points, by global interpolation at chord-length parameters with
// averaged knots. Empty when there is none.
struct Curve {
  int degree = 0;
  std::vector<double> knots;
  std::vector<YqGePoint3d> points;
  std::vector<double> weights;
};

// Fails when fewer than two points remain after consecutive repeats are dropped. Parameters u run
// from 0 to 1 in proportion to chord length. The clamped knots have p + 1 zeros, p + 1 ones, and
// interior values that each average p consecutive parameters. Example: u = 0, 0.25, 0.75, 1 with p
// = 2 gives knots 0 0 0 0.5 1 1 1.
bool interpolate(const std::vector<YqGePoint3d>& fit, int degree, Curve& out) {
  std::vector<YqGePoint3d> q;
  for (const YqGePoint3d& p : fit)
    if (q.empty() || !p.isEqualTo(q.back())) q.push_back(p);
  if (q.size() < 2) return false;
  const size_t n = q.size() - 1;
  const size_t p = std::min<size_t>(static_cast<size_t>(std::max(degree, 1)), n);
  std::vector<double> u(n + 1, 0.0);
  double total = 0.0;
  for (size_t k = 1; k <= n; ++k) total += q[k].distanceTo(q[k - 1]);
  for (size_t k = 1; k <= n; ++k) u[k] = u[k - 1] + q[k].distanceTo(q[k - 1]) / total;
  u[n] = 1.0;
  out.degree = static_cast<int>(p);
  out.knots.assign(n + p + 2, 0.0);
  for (size_t j = n + 1; j < out.knots.size(); ++j) out.knots[j] = 1.0;
  for (size_t j = 1; j + p <= n; ++j) {
    double sum = 0.0;
    for (size_t i = j; i < j + p; ++i) sum += u[i];
    out.knots[j + p] = sum / static_cast<double>(p);
  }
  // The banded system N P = Q (row k: the basis at u[k]), solved by
  // elimination without pivoting (its matrix is totally positive).
  out.points.assign(q.begin(), q.end());
  // The evaluator sizes its span range from out.points, which is why the fit points are copied
  // there first. The solution overwrites them below, and the empty weights make the curve
  // non-rational.
  Nurbs curve(static_cast<int>(p), out.knots, out.points, out.weights);
  // Each row has nonzero basis values only within p columns of the diagonal, so the band keeps 2p
  // + 1 entries per row.
  const size_t width = 2 * p + 1;
  std::vector<double> band((n + 1) * width, 0.0);  // row k, column c at k * width + (c - k + p)
  const auto at = [&](size_t row, size_t col) -> double& { return band[row * width + (col + p - row)]; };
  std::vector<double> basis;
  for (size_t k = 0; k <= n; ++k) {
    const size_t span = curve.spanOf(u[k]);
    curve.basis(span, u[k], basis);
    for (size_t j = 0; j <= p; ++j) {
      const size_t col = span - p + j;
      if (col + p >= k && col <= k + p) at(k, col) = basis[j];
    }
  }
  std::vector<YqGePoint3d> rhs = q;
  for (size_t i = 0; i <= n; ++i) {
    const double pivot = at(i, i);
    if (pivot == 0.0 || !std::isfinite(pivot)) return false;
    for (size_t r = i + 1; r <= std::min(n, i + p); ++r) {
      const double f = at(r, i) / pivot;
      if (f == 0.0) continue;
      for (size_t c = i; c <= std::min(n, i + p); ++c) at(r, c) -= f * at(i, c);
      rhs[r] -= rhs[i].asVector() * f;
    }
  }
  for (size_t i = n + 1; i-- > 0;) {
    YqGeVector3d v = rhs[i].asVector();
    for (size_t c = i + 1; c <= std::min(n, i + p); ++c) v -= out.points[c].asVector() * at(i, c);
    v /= at(i, i);
    out.points[i] = YqGePoint3d(v.x, v.y, v.z);
  }
  return true;
}

}  // namespace

// Accepts the stored data only when it has at least degree + 1 control points, exactly points +
// degree + 1 knots, either no weights or one per point, and a parameter range from knots[p] to
// knots[n] of positive length. Example: degree 3 with 4 points needs 8 knots and a range from
// knots[3] to knots[4].
bool YqDbSpline::hasNurbsCurve() const {
  const size_t n = m_controlPoints.size();
  const size_t p = static_cast<size_t>(m_degree);
  if (m_degree < 1 || n < p + 1 || m_knots.size() != n + p + 1) return false;
  if (!m_weights.empty() && m_weights.size() != n) return false;
  return m_knots[n] > m_knots[p];
}

namespace {

// Samples (and their parameters) of the curve the spline draws; false when
// it has none.
bool sampleSpline(const YqDbSpline& s, std::vector<YqGePoint3d>& pts, std::vector<double>* ts,
                  const std::function<void(Nurbs&)>& more = nullptr) {
  // own holds the interpolated curve for the whole call, because the evaluator only references it;
  // this is why more runs here rather than after the return.
  Curve own;
  const bool nurbs = s.hasNurbsCurve();
  if (!nurbs && !interpolate(s.fitPoints(), s.degree(), own)) return false;
  Nurbs curve(nurbs ? s.degree() : own.degree, nurbs ? s.knots() : own.knots,
              nurbs ? s.controlPoints() : own.points, nurbs ? s.weights() : own.weights);
  curve.sample(pts, ts);
  if (more) more(curve);
  return true;
}

}  // namespace

std::vector<YqGePoint3d> YqDbSpline::sample() const {
  std::vector<YqGePoint3d> pts;
  // When there is no curve, as with fewer than two distinct fit points, the fit points themselves
  // are returned.
  if (!sampleSpline(*this, pts, nullptr)) return m_fitPoints;
  return pts;
}

Yqx::ErrorStatus YqDbSpline::getGeomExtents(YqDbExtents& extents) const {
  YqDbExtents ext;
  std::vector<YqGePoint3d> pts;
  std::vector<double> ts;
  // The samples, then each coordinate's local extremes found exactly
  // between their neighbours (the curve is smooth inside a span).
  const bool curve = sampleSpline(*this, pts, &ts, [&](Nurbs& nurbs) {
    for (int axis = 0; axis < 3; ++axis) {
      for (size_t i = 1; i + 1 < pts.size(); ++i) {
        const double a = coord(pts[i - 1], axis), b = coord(pts[i], axis), c = coord(pts[i + 1], axis);
        // sign is +1 at a local maximum of the coordinate and -1 at a minimum, so a single ternary
        // search serves both.
        const double sign = (b >= a && b >= c) ? 1.0 : (b <= a && b <= c) ? -1.0 : 0.0;
        if (sign == 0.0 || (a == b && b == c)) continue;
        double lo = ts[i - 1], hi = ts[i + 1];
        // Each step discards the third of [lo, hi] that cannot hold the extreme. The loop stops
        // after 100 steps or once the interval is near machine precision relative to hi.
        for (int it = 0; it < 100 && hi - lo > 1e-15 * (1.0 + std::abs(hi)); ++it) {
          const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
          if (sign * coord(nurbs.at(m1), axis) < sign * coord(nurbs.at(m2), axis))
            lo = m1;
          else
            hi = m2;
        }
        ext.addPoint(nurbs.at(0.5 * (lo + hi)));
      }
    }
  });
  for (const YqGePoint3d& p : curve ? pts : m_fitPoints) ext.addPoint(p);
  if (!ext.isValid()) return Yqx::eInvalidExtents;
  extents = ext;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbSpline::transformBy(const YqGeMatrix3d& xform) {
  if (!yqent::isFiniteAffine(xform)) return Yqx::eInvalidInput;
  YqGeVector3d normal = m_normal;
  double none = 0.0;
  // A zero normal stays zero. The thickness copy is discarded because a spline has no thickness.
  if (!m_normal.isZeroLength() && !yqent::transformPlanar(xform, normal, none))
    return Yqx::eDegenerateGeometry;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  for (YqGePoint3d& p : m_controlPoints) p.transformBy(xform);
  for (YqGePoint3d& p : m_fitPoints) p.transformBy(xform);
  m_startTangent = xform * m_startTangent;
  m_endTangent = xform * m_endTangent;
  m_normal = normal;
  return Yqx::eOk;
}
