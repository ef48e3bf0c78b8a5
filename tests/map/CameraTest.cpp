/*
 * Checks the camera arithmetic of the 3D and globe views, for the most part on a view that never
 * gets a drawing context. A test picks a mode, resets the camera onto a target, then zooms, pans
 * or turns it and reads the camera's fields. The view keeps a camera for each mode, and switching
 * saves one and restores the other. The last test draws frames through a recorder to see what
 * reaches the graphics library.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/Draw.h"
#include "RecordedDraw.h"

namespace {

constexpr float kOrigin[3] = {0.0f, 0.0f, 0.0f};
constexpr double kR = OpenGlLib::kEarthRadiusKm;

TEST(CameraTest, ThePerspectiveCameraLooksFromItsDistanceAzimuthAndElevation)
{
    OpenGlLib view(nullptr);
    view.switchTo3D();
    view.resetCamera(kOrigin);
    EXPECT_EQ(view.camera.kind, 1);
    EXPECT_EQ(view.camera.distance, 700.0);
    EXPECT_NEAR(view.camera.eye[0], 0.0f, 1e-3);
    // The eye stands 700 away at 50 degrees: 700 cos 50 is 449.951 and 700 sin 50 is 536.231.
    EXPECT_NEAR(view.camera.eye[1], 449.951f, 1e-3);
    EXPECT_NEAR(view.camera.eye[2], 536.231f, 1e-3);
    EXPECT_EQ(view.camera.zNear, 10.0f);
    EXPECT_EQ(view.camera.zFar, 100000.0f);
}

TEST(CameraTest, TheGlobeCameraOnTheEarthsCentreKeepsItsNearPlaneFarOut)
{
    OpenGlLib view(nullptr);
    view.switchToGlobe();
    view.resetCamera(kOrigin);
    EXPECT_EQ(view.camera.kind, 2);
    // Three earth radii: 3 x 6378.137.
    EXPECT_NEAR(view.camera.distance, 19134.411, 1e-3);
    EXPECT_EQ(view.camera.azimuth, 90.0);
    EXPECT_EQ(view.camera.zNear, 50.0f);
    EXPECT_EQ(view.camera.zFar, 1000000.0f);
    const float surface[3] = {6378.0f, 0.0f, 0.0f};
    view.setTarget(surface);
    // The near plane is worked out again here: 50 while the target is the earth's centre, 5 once
    // it lies on the surface.
    view.updateCamera();
    EXPECT_EQ(view.camera.zNear, 5.0f);
}

TEST(CameraTest, ZoomStopsAtItsBoundAndPansAreClamped)
{
    OpenGlLib view(nullptr);
    view.switchTo3D();
    view.resetCamera(kOrigin);
    view.zoomCamera(10000.0f);
    EXPECT_EQ(view.camera.distance, 1.0);

    view.switchToGlobe();
    view.resetCamera(kOrigin);
    view.zoomCamera(100.0f);
    EXPECT_NEAR(view.camera.distance, 3 * kR - 300.0, 1e-3) << "f is 3 at three radii";
    view.zoomCamera(1e6f);
    // Around the earth's centre the eye stops 100 km above the surface, however large the zoom.
    EXPECT_NEAR(view.camera.distance, kR + 100.0, 1e-3);
    EXPECT_NEAR(view.camera.distance, 6478.137, 1e-3);
    const float surface[3] = {6378.0f, 0.0f, 0.0f};
    view.setTarget(surface);
    // Set by hand close to the new target, so that one large zoom carries it past zero.
    view.camera.distance = 100.0;
    view.zoomCamera(10000.0f);
    EXPECT_LT(view.camera.distance, 0.0) << "no bound off the earth's centre";

    view.switchTo3D();
    view.resetCamera(kOrigin);
    view.moveAlongX(1000.0f);
    EXPECT_NEAR(view.camera.target[0], -20.0f, 1e-4) << "700 x 0.001 x 1000 is clamped to 20";
    view.moveAlongY(-1.0f);
    // The target moves against the sign of the argument: 700 x 0.001 x 1 is 0.7, well under the
    // clamp of 20.
    EXPECT_NEAR(view.camera.target[1], 0.7f, 1e-4);
    view.switchToGlobe();
    view.resetCamera(kOrigin);
    view.moveAlongX(-100000.0f);
    // The target follows the argument's sign here, unlike in 3D above, and 100 is five steps of
    // 20.
    EXPECT_NEAR(view.camera.target[0], -100.0f, 1e-3) << "globe: five clamped steps";
}

TEST(CameraTest, SwitchingModesRestoresEachModesCamera)
{
    OpenGlLib view(nullptr);
    view.switchTo3D();
    const float centre[3] = {400.0f, 300.0f, 0.0f};
    view.resetCamera(centre);
    view.camera.distance = 321.0;
    view.switchToGlobe();
    EXPECT_EQ(view.camera.kind, 2);
    // The globe camera has not been reset yet, so this is its starting distance, not the three
    // radii a reset gives.
    EXPECT_EQ(view.camera.distance, 2000.0);
    view.camera.distance = 9000.0;
    view.switchTo3D();
    EXPECT_EQ(view.camera.distance, 321.0);
    EXPECT_EQ(view.camera.target[0], 400.0f);
    view.switchToGlobe();
    EXPECT_EQ(view.camera.distance, 9000.0);
}

TEST(CameraTest, TurnsArePendingInThreeDAndAppliedAtOnceOnTheGlobe)
{
    OpenGlLib view(nullptr);
    view.switchTo3D();
    view.resetCamera(kOrigin);
    view.turnAzimuth(30.0f);
    view.turnElevation(5.0f);
    EXPECT_EQ(view.camera.azimuth, 0.0);
    EXPECT_EQ(view.camera.pendingAzimuth, 30.0f);
    // Adds the pending turns and clears them: the elevation goes from 50 to 55.
    view.updateCamera();
    EXPECT_EQ(view.camera.azimuth, 30.0);
    EXPECT_EQ(view.camera.elevation, 55.0);
    EXPECT_EQ(view.camera.pendingElevation, 0.0f);

    view.switchToGlobe();
    view.resetCamera(kOrigin);
    view.turnAzimuth(0.1f);
    // The turn is scaled by the distance: at three radii the factor is (5.7 - 1.7) / 2 = 2, so 0.1
    // turns the globe by 0.2.
    EXPECT_NEAR(view.camera.azimuth, 90.0 + 0.1 * (1.9 * 3 * kR - 1.7 * kR) / (2 * kR), 1e-5);
    EXPECT_EQ(view.camera.pendingAzimuth, 0.0f);
}

TEST(CameraTest, AnElevationBeyondTheLimitIsDrawnAtTheLimitAndKept)
{
    RecordedDraw view;
    Draw& draw = view.draw;
    draw.switchTo3D();
    draw.resetCamera(kOrigin);
    draw.camera.elevation = 179.0;
    draw.beginFrame();
    const std::vector<std::string> limit = view.gl.callsOf("lookAt");
    // Forgets the first frame, so the counts below are those of the second alone.
    view.gl.reset();
    draw.camera.elevation = 200.0;
    draw.beginFrame();
    EXPECT_EQ(view.gl.callsOf("lookAt"), limit);
    EXPECT_EQ(draw.camera.elevation, 200.0);
    ASSERT_EQ(limit.size(), 1u);
    // These are 700 cos 1 and 700 sin 1 in degrees: the eye is drawn one degree above the target's
    // plane.
    EXPECT_EQ(limit[0], "lookAt 0.000 699.893 12.217 0 0 0 0 1 0");
    EXPECT_EQ(view.gl.callsOf("pushMatrix").size(), 1u);
    // The azimuth reaches the library as a negated turn about the z axis, so an azimuth of 0 is
    // recorded as -0.
    EXPECT_EQ(view.gl.callsOf("rotatef"), std::vector<std::string>{"rotatef -0 0 0 1"});
}

} // namespace
