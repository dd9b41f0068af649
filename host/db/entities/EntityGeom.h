#pragma once
// Geometry shared by the entity classes (internal to yqdb).
//
// Conventions: every point an entity stores is in WCS; angles are radians,
// measured counter-clockwise in the object coordinate system (OCS) of the
// entity's normal (YqGeMatrix3d::planeToWorld).
#include <numbers>

#include "YqErrorStatus.h"
#include "YqGeExtents3d.h"
#include "YqGeMatrix3d.h"
#include "YqString.h"

namespace yqent {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// a reduced to [0, 2pi); a non-finite angle gives 0.
double normalizedAngle(double a);
// The counter-clockwise sweep from start to end in (0, 2pi]; equal angles
// (up to rounding) give 2pi.
double sweepOf(double start, double end);

// The unit normal; a zero or non-finite normal gives (0, 0, 1).
YqGeVector3d unitNormal(const YqGeVector3d& n);
// The WCS unit vector at angle in the OCS of normal.
YqGeVector3d ocsDirection(double angle, const YqGeVector3d& normal);
// The OCS angle of a WCS direction (its part in the plane), in [0, 2pi).
double ocsAngle(const YqGeVector3d& dir, const YqGeVector3d& normal);

// True for an affine, non-singular matrix with perpendicular columns of one
// length (rotation, mirroring, uniform scaling, translation); scale is that
// length and mirror tells whether it reverses orientation.
bool isSimilarity(const YqGeMatrix3d& m, double& scale, bool& mirror);
// Affine (bottom row 0 0 0 1) and with finite entries.
bool isFiniteAffine(const YqGeMatrix3d& m);

// The extruded shape of a planar entity: ext grows by itself moved by
// normal * thickness (exact, since every point moves by the same vector).
void addExtrusion(YqDbExtents& ext, const YqGeVector3d& normal, double thickness);

// The normal and thickness of a planar entity after an affine xform: the
// normal follows the plane (the inverse transpose), the thickness the image
// of normal * thickness along it. False for a singular xform.
bool transformPlanar(const YqGeMatrix3d& xform, YqGeVector3d& normal, double& thickness);

// Adds a box given in a local frame: the corners (x, y) with x in [x0, x1]
// and y in [y0, y1], sheared by the oblique angle (x += y tan(oblique)), at
// origin + x * xDir + y * yDir.
void addLocalBox(YqDbExtents& ext, const YqGePoint3d& origin, const YqGeVector3d& xDir,
                 const YqGeVector3d& yDir, double x0, double y0, double x1, double y1,
                 double oblique = 0.0);

}  // namespace yqent
