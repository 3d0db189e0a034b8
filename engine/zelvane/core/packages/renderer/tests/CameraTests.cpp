#include "core/CCamera.h"
#include "core/CCameraProjection.h"
#include "core/CFrustum.h"
#include "core/CQuaternion.h"
#include "core/CSceneCamera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
CAABB3D Box(float x0, float y0, float z0, float x1, float y1, float z1)
{
    return CAABB3D({x0, y0, z0}, {x1, y1, z1});
}

Math::CMatrix4f Identity()
{
    Math::CMatrix4f m;
    m.Identity();
    return m;
}

Math::CMatrix4f Translation(float x, float y, float z)
{
    Math::CMatrix4f m = Identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

// A camera at the origin looking down -z: 90 degrees, square, near 1, far 100.
CCamera PerspectiveCamera(const Math::CMatrix4f& view)
{
    Math::CMatrix4f projection;
    EXPECT_TRUE(projection.Perspective(90.0f, 1.0f, 1.0f, 100.0f));
    CCamera camera;
    camera.SetProjectionMatrix(projection);
    camera.CalcFrustum(view);
    return camera;
}

void ExpectMatrixNear(const Math::CMatrix4f& actual, const Math::CMatrix4f& expected)
{
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "element " << i;
    }
}
} // namespace

TEST(CFrustum, NewCameraHasZeroPlanesAndCalcNormalisesThem)
{
    CCamera camera;
    for (int i = 0; i < CFrustum::NUM_PLANES; ++i)
    {
        EXPECT_EQ(camera.GetFrustum().GetPlane(i), Math::CVector4f());
    }
    EXPECT_EQ(camera.GetProjectionMatrix(), Math::CMatrix4f());

    camera = PerspectiveCamera(Identity());
    for (int i = 0; i < CFrustum::NUM_PLANES; ++i)
    {
        const Math::CVector4f& p = camera.GetFrustum().GetPlane(i);
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 1.0f, 1e-6f) << "plane " << i;
    }
    // Plane 4 is the far plane: z = -100 facing the camera; plane 5 the near plane at z = -1.
    EXPECT_NEAR(camera.GetFrustum().GetPlane(4).z, 1.0f, 1e-6f);
    EXPECT_NEAR(camera.GetFrustum().GetPlane(4).w, 100.0f, 1e-3f);
    EXPECT_NEAR(camera.GetFrustum().GetPlane(5).z, -1.0f, 1e-6f);
    EXPECT_NEAR(camera.GetFrustum().GetPlane(5).w, -1.0f, 1e-5f);

    // A degenerate matrix gives zero planes rather than NaN ones: nothing is culled.
    CFrustum frustum;
    frustum.Calc(Math::CMatrix4f());
    EXPECT_EQ(frustum.GetPlane(0), Math::CVector4f());
    EXPECT_TRUE(frustum.IsInside(Box(1e6f, 1e6f, 1e6f, 2e6f, 2e6f, 2e6f)));
}

TEST(CFrustum, BoxesAgainstAPerspectiveFrustum)
{
    const CCamera camera = PerspectiveCamera(Identity());
    struct SCase
    {
        const char* what;
        CAABB3D box;
        bool inside;
    };
    const SCase cases[] = {
        {"in the middle", Box(-1, -1, -11, 1, 1, -9), true},
        {"straddles the left plane", Box(-12, -1, -11, -9, 1, -9), true},
        {"straddles the near plane", Box(-0.1f, -0.1f, -2, 0.1f, 0.1f, -0.5f), true},
        {"between the camera and the near plane", Box(-0.1f, -0.1f, -0.9f, 0.1f, 0.1f, -0.2f), false},
        {"behind the camera", Box(-1, -1, 2, 1, 1, 3), false},
        {"beyond the far plane", Box(-1, -1, -200, 1, 1, -101), false},
        {"left of the frustum", Box(-30, -1, -11, -12, 1, -9), false},
        {"above the frustum", Box(-1, 12, -11, 1, 30, -9), false},
        {"larger than the frustum around it", Box(-500, -500, -500, 500, 500, 500), true},
        // Beyond the edge where the right and far planes meet, yet each of the two planes has a
        // corner of the box on its inner side: the conservative answer is inside.
        {"near a frustum corner", Box(101, -1, -130, 130, 1, -99), true},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(camera.BoxInFrustum(c.box), c.inside) << c.what;
    }
}

TEST(CFrustum, CalcFrustumAppliesTheViewBeforeTheProjection)
{
    Math::CMatrix4f ortho;
    ASSERT_TRUE(ortho.Ortho(-1, 1, -1, 1, -1, 1));
    CCamera camera;
    camera.SetProjectionMatrix(ortho);
    // The view moves world points by +5 in x: a camera looking at x = -5.
    camera.CalcFrustum(Translation(5, 0, 0));
    EXPECT_TRUE(camera.BoxInFrustum(Box(-5.5f, -0.5f, -0.5f, -4.5f, 0.5f, 0.5f)));
    EXPECT_FALSE(camera.BoxInFrustum(Box(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f)));
    // Touching the plane counts as inside (>= 0).
    EXPECT_TRUE(camera.BoxInFrustum(Box(-4, -0.5f, -0.5f, -3, 0.5f, 0.5f)));
}

TEST(CCameraProjection, RebuildsOnlyWhenDirty)
{
    CCameraProjection projection;
    EXPECT_FALSE(projection.IsDirty());
    EXPECT_EQ(projection.GetProjectionMatrix(), Identity());

    projection.SetOrtho(0, 1024, 768, 0, -1000, 1000);
    projection.UpdateProjectionMatrix();
    EXPECT_EQ(projection.GetProjectionMatrix(), Identity()) << "not dirty: parameters alone change nothing";

    projection.SetDirty(true);
    projection.UpdateProjectionMatrix();
    EXPECT_FALSE(projection.IsDirty());
    Math::CMatrix4f ortho;
    ASSERT_TRUE(ortho.Ortho(0, 1024, 768, 0, -1000, 1000));
    ExpectMatrixNear(projection.GetProjectionMatrix(), ortho);

    projection.SetOrtho(0, 10, 10, 0, -1, 1);
    projection.SetRotation(90);
    projection.UpdateProjectionMatrix();
    ExpectMatrixNear(projection.GetProjectionMatrix(), ortho);

    // Dirty again: the projection of the new parameters, then the turn about z.
    projection.SetDirty(true);
    projection.UpdateProjectionMatrix();
    Math::CMatrix4f expected;
    ASSERT_TRUE(expected.Ortho(0, 10, 10, 0, -1, 1));
    Math::CMatrix4f rotation;
    Math::CQuaternion(0.0f, 0.0f, 3.14159265f / 2.0f).ToMatrix(rotation);
    expected *= rotation;
    ExpectMatrixNear(projection.GetProjectionMatrix(), expected);

    projection.SetPerspective(60, 1.5f, 1, 50);
    projection.SetRotation(0);
    projection.SetDirty(true);
    projection.UpdateProjectionMatrix();
    ASSERT_TRUE(expected.Perspective(60, 1.5f, 1, 50));
    ExpectMatrixNear(projection.GetProjectionMatrix(), expected);

    // Parameters the projection cannot use leave the identity rather than a broken matrix.
    projection.SetOrtho(0, 0, 0, 0, 0, 0);
    projection.SetDirty(true);
    projection.UpdateProjectionMatrix();
    EXPECT_EQ(projection.GetProjectionMatrix(), Identity());
}

// The view matrix is asked again after each kind of change to the camera's transformation, and after
// none: each time it is the inverse of the transformation as it stands (the identity while the
// scale makes it singular).
TEST(CSceneCamera, ViewMatrixFollowsEveryChangeOfTheTransformation)
{
    CSceneCamera camera;
    const auto expected = [&camera]()
    {
        Math::CMatrix4f m;
        camera.GetTransformation().GetMatrix(m);
        return m.Invert() ? m : Identity();
    };
    ExpectMatrixNear(camera.GetViewMatrix(), Identity());
    const struct
    {
        const char* change;
        void (*apply)(CTransformation&);
    } steps[] = {
        {"moved", [](CTransformation& t) { t.SetTranslation(Math::CVector3f(10, -4, 2)); }},
        {"left alone", [](CTransformation&) {}},
        {"turned", [](CTransformation& t) { t.SetRotation(Math::CQuaternion(0.0f, 0.0f, 0.5f)); }},
        {"scaled", [](CTransformation& t) { t.SetScale(Math::CVector3f(2, 2, 1)); }},
        {"flattened", [](CTransformation& t) { t.SetScale(Math::CVector3f(0, 1, 1)); }},
        {"scaled back", [](CTransformation& t) { t.SetScale(Math::CVector3f(1, 1, 1)); }},
        {"edited in place", [](CTransformation& t) { t.EditTranslation().y = 7; }},
        {"assigned anew", [](CTransformation& t) { t = CTransformation(); }},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.change);
        step.apply(camera.GetTransformation());
        ExpectMatrixNear(camera.GetViewMatrix(), expected());
        ExpectMatrixNear(camera.GetViewMatrix(), expected());
    }
}
