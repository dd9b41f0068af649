#pragma once
// Helpers of the entity tests: tolerant comparisons of points and boxes,
// and a drawing with a block definition to reference.
#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "YqDbDatabase.h"
#include "YqDbEntity.h"
#include "YqGeExtents3d.h"
#include "YqGeMatrix3d.h"

inline constexpr double kPi = std::numbers::pi;
inline double deg(double d) { return d * kPi / 180.0; }

::testing::AssertionResult pointNear(const YqGePoint3d& actual, const YqGePoint3d& expected,
                                     double tol = 1e-9);
::testing::AssertionResult extentsNear(const YqDbExtents& actual, const YqGePoint3d& min,
                                       const YqGePoint3d& max, double tol = 1e-9);
std::string describe(const YqGePoint3d& p);

// The extents of an entity, failing the test when it has none.
YqDbExtents extentsOf(const YqDbEntity& ent);

// Adds a block table record named name with that origin to db and appends
// the given entities (ownership passes); returns its id, everything closed.
// Both go through the tests' builder (YqTestDrawing.h).
YqDbObjectId addBlock(YqDbDatabase& db, YqStringView name, const YqGePoint3d& origin,
                      std::initializer_list<YqDbEntity*> entities);
// Appends ent to model space and closes it; returns its id.
YqDbObjectId addToModelSpace(YqDbDatabase& db, YqDbEntity* ent);
