/*
 * Gives the matrix and quaternion tests tolerant comparisons that report each component
 * separately, plus an identity matrix to compare with.
 */
#pragma once

#include "core/CMatrix4f.h"
#include "core/CQuaternion.h"
#include "core/CVector3f.h"

#include <gtest/gtest.h>

inline void ExpectNear(const Math::CVector3f& expected, const Math::CVector3f& actual,
                       float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

/* Compares components, not rotations: q and -q turn points alike but fail here, so the expected
   sign matters. */
inline void ExpectNear(const Math::CQuaternion& expected, const Math::CQuaternion& actual,
                       float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.w, actual.w, tolerance);
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

inline void ExpectNear(const Math::CMatrix4f& expected, const Math::CMatrix4f& actual,
                       float tolerance = 1e-5f)
{
    /* Goes through the flat index, so element 13 in a message means row 3, column 1. */
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(expected[i], actual[i], tolerance) << "element " << i;
    }
}

inline Math::CMatrix4f IdentityMatrix()
{
    Math::CMatrix4f m;
    m.Identity();
    return m;
}
