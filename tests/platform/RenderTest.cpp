/*
 * Checks the arithmetic between world, screen and interface coordinates, and the checks made on
 * mesh and texture data. The projection tests place points at known spots relative to a camera and
 * compare pixels. The interface tests work out scale and extent for several screen shapes and
 * convert there and back. The validation tests spoil otherwise good data in one way at a time and
 * look for the matching error text.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/Render.h"

namespace orvik {
namespace {

// Its centre is (640, 384), the value that the projection tests below compare against.
constexpr glm::ivec2 kScreen{1280, 768};

TEST(WorldToScreen, PointStraightAheadLandsOnTheScreenCentre) {
  Camera camera;
  // Away from the origin, so a projection that forgot to subtract the camera position would miss
  // the centre. Without rotation the camera looks along +Z.
  camera.position = {3.0f, 2.0f, -7.0f};
  const glm::vec3 screen = WorldToScreen(camera, kScreen, camera.position + glm::vec3(0.0f, 0.0f, 25.0f));
  EXPECT_NEAR(screen.x, 640.0f, 1e-3f);
  EXPECT_NEAR(screen.y, 384.0f, 1e-3f);
  EXPECT_NEAR(screen.z, 25.0f, 1e-4f) << "z is the distance in front of the camera";
}

TEST(WorldToScreen, FollowsTheCameraRotation) {
  Camera camera;
  // Turned right by a quarter turn, the camera looks along +X.
  camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::vec3 ahead = WorldToScreen(camera, kScreen, {10.0f, 0.0f, 0.0f});
  EXPECT_NEAR(ahead.x, 640.0f, 1e-2f);
  EXPECT_NEAR(ahead.y, 384.0f, 1e-2f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  // The sign of z is what tells a point behind the camera from one in front.
  EXPECT_LT(WorldToScreen(camera, kScreen, {-10.0f, 0.0f, 0.0f}).z, 0.0f) << "behind the camera";
}

TEST(WorldToScreen, RightIsRightAndUpIsTowardsTheTopRow) {
  const Camera camera;
  const glm::vec3 right = WorldToScreen(camera, kScreen, {1.0f, 0.0f, 10.0f});
  const glm::vec3 up = WorldToScreen(camera, kScreen, {0.0f, 1.0f, 10.0f});
  EXPECT_GT(right.x, 640.0f);
  EXPECT_NEAR(right.y, 384.0f, 1e-3f);
  EXPECT_LT(up.y, 384.0f) << "screen rows count down from the top";
  // The vertical field of view spans the screen height: at distance d the top edge is
  // d * tan(fov / 2) above the axis.
  const float top = 10.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  // A point on the top edge of the view must land on row 0.
  EXPECT_NEAR(WorldToScreen(camera, kScreen, {0.0f, top, 10.0f}).y, 0.0f, 1e-2f);
}

struct SpaceCase {
  glm::ivec2 screen;
  float scale;
  glm::vec2 extent;
};

TEST(InterfaceSpace, FitsTheReferenceLayoutOnEveryScreen) {
  const SpaceCase cases[] = {
      {{1280, 768}, 1.28f, {1000.0f, 600.0f}},      // exactly 5:3
      {{2400, 1080}, 1.8f, {1333.333f, 600.0f}},    // wider: more interface units across
      {{1080, 2400}, 1.08f, {1000.0f, 2222.222f}},  // taller: more units up and down
  };
  for (const SpaceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
    const InterfaceSpace space = InterfaceSpace::ForScreen(c.screen);
    EXPECT_NEAR(space.scale, c.scale, 1e-5f);
    EXPECT_NEAR(space.Extent().x, c.extent.x, 1e-2f);
    EXPECT_NEAR(space.Extent().y, c.extent.y, 1e-2f);
    // The interface origin is the screen centre, so the top left pixel lies half an extent to the
    // left and half an extent up. The y axis changes direction between the two spaces.
    const glm::vec2 topLeft = space.ScreenToInterface({0.0f, 0.0f});
    EXPECT_NEAR(topLeft.x, -c.extent.x / 2.0f, 1e-2f);
    EXPECT_NEAR(topLeft.y, c.extent.y / 2.0f, 1e-2f) << "interface y runs up";
    const glm::vec2 centre = space.ScreenToInterface(glm::vec2(c.screen) / 2.0f);
    EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
    // An arbitrary off-centre pixel must survive the round trip, which would expose a flip or
    // offset applied one way only.
    const glm::vec2 back = space.InterfaceToScreen(space.ScreenToInterface({123.0f, 456.0f}));
    EXPECT_NEAR(back.x, 123.0f, 1e-3f);
    EXPECT_NEAR(back.y, 456.0f, 1e-3f);
  }
}

TEST(InterfaceSpace, AnEmptyScreenKeepsTheReferenceScale) {
  // Fitting a zero size would give a scale of 0, by which no extent could be divided. The scale
  // stays 1 and the extent is the reference size.
  const InterfaceSpace space = InterfaceSpace::ForScreen({0, 0});
  EXPECT_EQ(space.scale, 1.0f);
  EXPECT_EQ(space.Extent(), InterfaceSpace::kReferenceSize);
}

TEST(WorldToInterface, PointStraightAheadIsTheInterfaceOrigin) {
  Camera camera;
  camera.rotation = glm::angleAxis(glm::radians(20.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  const InterfaceSpace space = InterfaceSpace::ForScreen({2400, 1080});
  // The point is turned with the camera, so it stays straight ahead at distance 40. The distance
  // must come through unscaled although the interface scale here is 1.8.
  const glm::vec3 point = WorldToInterface(camera, space, camera.rotation * glm::vec3(0.0f, 0.0f, 40.0f));
  EXPECT_NEAR(point.x, 0.0f, 1e-2f);
  EXPECT_NEAR(point.y, 0.0f, 1e-2f);
  EXPECT_NEAR(point.z, 40.0f, 1e-3f);
}

TEST(InterfaceQuad, RectMapsTheTextureTopLeftToTheUpperLeftCorner) {
  // Corner 0 is the upper left and corner 2 the lower right. Positions run upwards and texture
  // coordinates downwards, so the smaller v of 0.5 belongs with the larger y of 5.
  const InterfaceQuad quad = InterfaceQuad::Rect({-10.0f, -5.0f}, {10.0f, 5.0f}, Color(1.0f), kNoTexture,
                                                 {0.25f, 0.5f}, {0.75f, 1.0f});
  EXPECT_EQ(quad.corners[0].position, glm::vec2(-10.0f, 5.0f));
  EXPECT_EQ(quad.corners[0].uv, glm::vec2(0.25f, 0.5f));
  EXPECT_EQ(quad.corners[2].position, glm::vec2(10.0f, -5.0f));
  EXPECT_EQ(quad.corners[2].uv, glm::vec2(0.75f, 1.0f));
  EXPECT_TRUE(quad.clip.Contains({1.0e6f, -1.0e6f})) << "a new quad clips nothing";
}

// The smallest valid mesh: three positions and nothing else. Each case below changes a fresh one.
MeshData Triangle() {
  MeshData mesh;
  mesh.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  return mesh;
}

TEST(ValidateMesh, RefusesArraysThatDisagree) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*spoil)(MeshData&);
    const char* error;  // empty: valid
  };
  const Case cases[] = {
      {"positions alone", [](MeshData&) {}, ""},
      {"indexed", [](MeshData& m) { m.indices = {0, 1, 2, 2, 1, 0}; }, ""},
      {"no positions", [](MeshData& m) { m.positions.clear(); }, "no positions"},
      {"too few normals",
       [](MeshData& m) {
         m.normals = {{0, 1, 0}};
       },
       "1 normals for 3 positions"},
      {"too many uvs", [](MeshData& m) { m.uvs.resize(4); }, "4 uvs for 3 positions"},
      {"half a triangle",
       [](MeshData& m) {
         // Two indices do not fill a triangle, which takes three.
         m.indices = {0, 1};
       },
       "2 corners"},
      {"index past the end",
       [](MeshData& m) {
         // Three positions allow indices 0 to 2. The error names the place in the list, 2, and the
         // value found there, 3.
         m.indices = {0, 1, 3};
       },
       "index 2 is 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeshData mesh = Triangle();
    c.spoil(mesh);
    std::string error;
    EXPECT_EQ(ValidateMesh(mesh, error), std::string(c.error).empty());
    // Searching for an empty text succeeds in any string, so the valid cases pass this line and
    // are really decided by the one above.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(ValidateTexture, NeedsFourBytesPerPixel) {
  TextureData texture;
  texture.width = 2;
  texture.height = 3;
  // 2 x 3 pixels at 4 bytes each make 24, and the check below takes away a single byte.
  texture.rgba.resize(24);
  std::string error;
  EXPECT_TRUE(ValidateTexture(texture, error));
  texture.rgba.resize(23);
  EXPECT_FALSE(ValidateTexture(texture, error));
  EXPECT_NE(error.find("24 expected"), std::string::npos) << error;
  texture.width = 0;
  EXPECT_FALSE(ValidateTexture(texture, error));
}

}  // namespace
}  // namespace orvik
