// The GL pieces on llvmpipe: the extension list, the two interface renderers drawing the same
// pixels, shader failures, the camera's projections, and a gesture stroke in a capture.
#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "framework/GameCore3D/camera/CameraSystem.h"
#include "framework/IPhoneApp/input/QexGesture.h"
#include "framework/IPhoneApp/shell/GLConfig.h"
#include "framework/IPhoneApp/shell/ShaderHelper.h"
#include "framework/IPhoneApp/ui/JovRendererGL1.h"
#include "framework/IPhoneApp/ui/JovRendererGL2.h"
#include "platform/gfx/PngImage.h"
#include "platform/gfx/Surface.h"
#include "tests/framework/IPhoneApp/shell/ShellFixture.h"

namespace shell_test {
namespace {

// Runs the drawing code on small headless surfaces and judges it by captured pixels, and checks
// shader programs, extension words and projected coordinates by value. GL calls act on the current
// context, so each case creates its surface, or starts the application, before it touches GL or
// builds an object that does. The two interface renderers get the same quad and matrices, and
// their captures are compared pixel by pixel. Captures go through a PNG file that is deleted once
// read.
constexpr int kSide = 32;

// Callers issue GL calls straight after this, relying on the new surface's context being current,
// and must hold the returned pointer for as long as they draw or capture.
std::unique_ptr<plat::Surface> SmallSurface(int version) {
  plat::SurfaceOptions options;
  options.widthPoints = kSide;
  options.heightPoints = kSide;
  options.glVersion = version;
  options.headless = true;
  return plat::Surface::create(options);
}

// Draws a green quad over the middle half of a black surface with the renderer of `version`
// and returns the capture.
plat::PngImage DrawQuad(int version) {
  auto surface = SmallSurface(version);
  // An ASSERT would not compile here, since it returns without a value and this function returns
  // an image.
  EXPECT_NE(surface, nullptr);
  glViewport(0, 0, kSide, kSide);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  GLuint texture = 0;
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // The default minifying filter expects mipmaps; with only level 0 uploaded the texture would be
  // incomplete and not sampled as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  std::unique_ptr<JovRenderer> renderer = version == 2 ? GetJovRendererGL2() : GetJovRendererGL1();
  // Only the fixed pipeline reads client arrays, and these calls belong to GL ES 1.1, so the
  // version 2 path must skip them.
  if (version == 1) {
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  JovRenderable quad;
  const float corners[6][2] = {{8, 8}, {24, 8}, {24, 24}, {8, 8}, {24, 24}, {8, 24}};
  for (const auto& corner : corners) {
    JovVertex vertex;
    vertex.x = corner[0];
    vertex.y = corner[1];
    // Red and blue go to zero and green keeps the vertex's default; the white texel leaves that
    // colour unchanged.
    vertex.r = 0.0f;
    vertex.b = 0.0f;
    quad.vertices.push_back(vertex);
  }
  // Model moves by (-4, 0); view scales by 1/16; projection moves to the clip square's corner.
  VyrMatrix model;
  model.TransMatrix(-4.0f, 0.0f, 0.0f);
  VyrMatrix view;
  view.ScaleMatrix(1.0f / 16.0f, 1.0f / 16.0f, 1.0f);
  VyrMatrix projection;
  projection.TransMatrix(-1.0f, -1.0f, 0.0f);
  renderer->BeginRendering();
  // Traced for x: the left edge 8 becomes 4, then 0.25, then -0.75 in clip space, which is pixel 4
  // of 32. The right edge 24 becomes 20, then 1.25, then 0.25, which is pixel 20. The quad
  // therefore fills columns 4 to 19.
  renderer->Render(quad, MatrixState{model, view, projection});
  // Version and process id keep the two captures, and test processes running side by side, from
  // overwriting each other.
  const std::string file = std::string(TEST_BINARY_DIR) + "/quad" + std::to_string(version) + "." +
                           std::to_string(getpid()) + ".png";
  EXPECT_TRUE(surface->capturePng(file));
  glDeleteTextures(1, &texture);
  std::optional<plat::PngImage> image = plat::PngImage::read(file);
  std::remove(file.c_str());
  // If the capture can't be read, the empty image fails the caller's width check before any pixel
  // is looked up.
  return image ? *image : plat::PngImage{};
}

TEST(RendererTest, BothRenderersDrawAQuadToTheSamePixels) {
  const plat::PngImage fixed = DrawQuad(1);
  const plat::PngImage shaded = DrawQuad(2);
  ASSERT_EQ(fixed.width, kSide);
  ASSERT_EQ(shaded.width, kSide);
  int green = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      for (int channel = 0; channel < 4; ++channel) {
        // Two steps of 255 allow for rounding differences between the fixed pipeline and the
        // shaders.
        ASSERT_NEAR(fixed.pixel(x, y)[channel], shaded.pixel(x, y)[channel], 2) << x << "," << y;
      }
      if (fixed.pixel(x, y)[1] > 200) ++green;
    }
  }
  // The quad spans 24 - 8 = 16 pixels each way, and the shift moves it without clipping any off.
  EXPECT_EQ(green, 16 * 16);
  EXPECT_GT(fixed.pixel(4, 16)[1], 200);   // moved left by 4 pixels
  // Column 22 lies inside the unshifted quad (8 to 23) but outside the shifted one (4 to 19), so
  // it shows that the model matrix was applied.
  EXPECT_LT(fixed.pixel(22, 16)[1], 50);
}

TEST(ShaderHelperTest, AFailedBuildIsLoggedAndGivesNoProgram) {
  test_support::VyrLogCapture log;
  auto surface = SmallSurface(2);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(ShaderHelper::BuildShader("void main(void) { not glsl }", 0x8B31 /* vertex */), 0u);
  EXPECT_TRUE(test_support::VyrLogCapture::Logged("Shader compile failed: "));
  // The vertex source is valid here, so this covers a build in which only the fragment shader
  // fails.
  EXPECT_EQ(ShaderHelper::BuildProgram("void main(void) { gl_Position = vec4(0.0); }", "broken"), 0u);
  // The renderer's own sources must build in the same context, which shows that the zeros above
  // come from the bad sources.
  EXPECT_NE(ShaderHelper::BuildProgram(JovRendererGL2::kVertexShaderSource, JovRendererGL2::kFragmentShaderSource),
            0u);
}

TEST(ShaderHelperTest, ARendererWithoutAProgramDrawsNothing) {
  // Under GL ES 1.1 the shader calls fail, so the program is 0.
  auto surface = SmallSurface(1);
  ASSERT_NE(surface, nullptr);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  JovRendererGL2 renderer;
  EXPECT_EQ(renderer.GetProgram(), 0u);
  JovRenderable quad;
  quad.vertices.resize(6);
  VyrMatrix identity;
  renderer.BeginRendering();
  renderer.Render(quad, MatrixState{identity, identity, identity});
  unsigned char pixel[4] = {};
  glReadPixels(kSide / 2, kSide / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_EQ(pixel[0], 0);
}

TEST(GLConfigTest, ExtensionsAreExactWordsOfTheString) {
  // The string holds a near miss, a longer word that begins with the PVRTC name, and ends in a
  // space that must not count as a fourth word.
  const GLConfig config("GL_OES_framebuffer_object GL_IMG_texture_compression_pvrtcX GL_EXT_discard_framebuffer ");
  // The object built last registers itself as the shared instance.
  EXPECT_EQ(GLConfig::GetInstance(), &config);
  EXPECT_TRUE(config.HasFramebufferObject());
  EXPECT_TRUE(config.HasDiscardFramebuffer());
  EXPECT_FALSE(config.HasPVRTC());
  EXPECT_FALSE(config.HasExtension("GL_OES_framebuffer"));
  EXPECT_FALSE(config.HasExtension("gl_oes_framebuffer_object"));
  EXPECT_EQ(config.GetExtensions().size(), 3u);
  // A null string, which glGetString returns on an error, has to read as an empty list.
  const GLConfig none(nullptr);
  EXPECT_TRUE(none.GetExtensions().empty());
  EXPECT_FALSE(none.HasFramebufferObject());
}

TEST(GLConfigTest, ReadsMesasExtensionString) {
  for (int version : {1, 2}) {
    auto surface = SmallSurface(version);
    ASSERT_NE(surface, nullptr);
    const std::string mesa = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // Built without an argument, it reads the string of the current context, so the surface has to
    // exist first.
    const GLConfig config;
    ASSERT_FALSE(config.GetExtensions().empty());
    std::string joined;
    for (const VyrString& word : config.GetExtensions()) {
      EXPECT_NE(mesa.find(std::string(word.c_str())), std::string::npos);
      joined += std::string(word.c_str()) + " ";
    }
    // Both sides lose their trailing spaces before the comparison. Equality then shows that no
    // word was lost, repeated or reordered, which the search above could not.
    EXPECT_EQ(joined.substr(0, joined.size() - 1), mesa.substr(0, mesa.find_last_not_of(' ') + 1));
    EXPECT_FALSE(config.HasPVRTC());  // Mesa has no PVRTC
  }
}

class ShellCameraTest : public ShellTest {};

TEST_F(ShellCameraTest, ProjectsWorldPointsPerspectiveOrthographicAndRotated) {
  ASSERT_TRUE(Start(DefaultConfig()));
  CameraSystem camera;
  EXPECT_EQ(camera.GetScreenWidth(), 320.0f);
  EXPECT_EQ(camera.GetScreenHeight(), 480.0f);
  // The near plane lies at 0.1 and half the vertical view angle is 35 degrees, so the half height
  // is about 0.07.
  EXPECT_FLOAT_EQ(camera.GetNearHalfHeight(), 0.1f * std::tan(35.0f * 3.14159265f / 180.0f));
  camera.SetPosition({0, 0, 0});
  camera.SetTarget({0, 0, 1});
  camera.SetPerspectiveProjection();
  // Projection first, then the camera matrix; both are redone after each change of mode below,
  // before any point is projected.
  camera.SetupCameraMatrix();
  // On the axis: the middle of the view.
  EXPECT_EQ(camera.WorldToScreenCoordinates({0, 0, 10}), (VyrVector3{160, 240, 0}));
  const VyrVector3 up = camera.WorldToScreenCoordinates({0, 1, 10});
  EXPECT_EQ(up.x, 160.0f);
  // Screen y grows upwards here: a point above the axis lands above 240.
  EXPECT_GT(up.y, 240.0f);

  camera.SetOrthographic(true);
  camera.SetOrthographicHalfHeight(2.0f);
  camera.SetPerspectiveProjection();
  camera.SetupCameraMatrix();
  const VyrVector3 ortho = camera.WorldToScreenCoordinates({0, 1, 5});
  // With a half height of 2, a world y of 1 is half way from the centre to the edge: 240 + 120 =
  // 360. Depth plays no part in it.
  EXPECT_FLOAT_EQ(ortho.y, 240.0f + 0.5f * 240.0f);
  EXPECT_FLOAT_EQ(ortho.z, 0.0f);

  camera.SetOrthographic(false);
  camera.SetRotated(true);
  camera.SetPerspectiveProjection();
  camera.SetupCameraMatrix();
  const VyrVector3 turned = camera.WorldToScreenCoordinates({0, 0, 10});
  // Rotation swaps the axes: the upright centre (160, 240) turns into x = 480 - 240 = 240 and y =
  // 160.
  EXPECT_EQ(turned.x, 480.0f - 240.0f);
  EXPECT_EQ(turned.y, 160.0f);
}

TEST_F(ShellCameraTest, UnderGLES2TheCameraLeavesGLAlone) {
  IPhoneAppConfig config = DefaultConfig();
  config.gl_version = 2;
  ASSERT_TRUE(Start(config));
  // Confirms that version 2 was really granted; otherwise the checks below would run against the
  // fixed pipeline.
  ASSERT_EQ(IPhoneApplication::GetOpenGLVersion(), 2);
  CameraSystem camera;
  camera.SetPosition({0, 0, -5});
  camera.SetTarget({0, 0, 1});
  camera.SetPerspectiveProjection();
  camera.SetupCameraMatrix();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // Element 14 holds the z translation, which a camera at z = -5 would change if the view matrix
  // were set up. It stays as in a fresh matrix.
  EXPECT_EQ(camera.GetViewMatrix().m[14], VyrMatrix().m[14]);
}

TEST(GestureRenderTest, AScriptedStrokeShowsInACapture) {
  auto surface = SmallSurface(1);
  ASSERT_NE(surface, nullptr);
  glViewport(0, 0, kSide, kSide);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrthof(0, kSide, kSide, 0, -1, 1);  // window points, origin top left
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  QexGesture stroke(-1);
  // Seven points from x = 4 to 28, with y = 10.5 at the centre of pixel row 10.
  for (int x = 4; x <= 28; x += 4) stroke.AddPoint(VyrVector2(static_cast<float>(x), 10.5f), 0.0f);
  stroke.Render(VyrColour(1, 0, 0, 1), nullptr, 0.0f);
  const std::string file = std::string(TEST_BINARY_DIR) + "/stroke." + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(surface->capturePng(file));
  const std::optional<plat::PngImage> image = plat::PngImage::read(file);
  std::remove(file.c_str());
  ASSERT_TRUE(image);
  int red_in_row = 0;
  for (int x = 0; x < kSide; ++x) red_in_row += image->pixel(x, 10)[0] > 200 ? 1 : 0;
  // The stroke is 24 pixels long; asking for 20 leaves room for how its ends are drawn.
  EXPECT_GE(red_in_row, 20);
  // Ten rows further down the surface must still be black, so the stroke did not spread over it.
  EXPECT_LT(image->pixel(16, 20)[0], 50);
}

}  // namespace
}  // namespace shell_test
