// The interface's window over the game: compose, upload the changed rows, draw one quad.
#include "framework/IPhoneApp/shell/UIWindowOverlay.h"

#include <GLES/gl.h>

#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "framework/IPhoneApp/ui/JovHelperFunctions.h"
#include "framework/IPhoneApp/ui/JovObject.h"
#include "framework/IPhoneApp/ui/JovRenderable.h"
#include "framework/IPhoneApp/ui/JovRenderer.h"
#include "framework/IPhoneApp/ui/MatrixState.h"

namespace {

// The smallest power of two not below `value` (textures of any size are not sure on GL ES 1.1).
int PowerOfTwo(int value) {
  int size = 1;
  while (size < value) size *= 2;
  return size;
}

}  // namespace

UIWindowOverlay::UIWindowOverlay(int width, int height, double scale) : compositor_(width, height, scale) {}

UIWindowOverlay::~UIWindowOverlay() {
  if (texture_ != 0) glDeleteTextures(1, &texture_);
}

void UIWindowOverlay::Draw(ui::View* window) {
  const ui::Compositor::ChangedRows rows = compositor_.compose(window);
  last_uploaded_rows_ = 0;
  drew_ = false;
  if (compositor_.isEmpty()) {
    // The texture keeps what was drawn before; the buffer now compares against nothing.
    if (rows.count > 0) texture_stale_ = true;
    return;
  }
  Upload(rows);
  DrawQuad();
  drew_ = true;
}

void UIWindowOverlay::Upload(const ui::Compositor::ChangedRows& rows) {
  const int width = compositor_.width();
  if (texture_ == 0 || texture_stale_) {
    texture_stale_ = false;
    texture_width_ = PowerOfTwo(width);
    texture_height_ = PowerOfTwo(compositor_.height());
    if (texture_ == 0) {
      glGenTextures(1, &texture_);
      glBindTexture(GL_TEXTURE_2D, texture_);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture_width_, texture_height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    // A new texture holds nothing yet, a stale one an older picture: the whole buffer goes up.
    last_uploaded_rows_ = compositor_.height();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, compositor_.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    compositor_.pixels().data());
    uploaded_rows_ += last_uploaded_rows_;
    return;
  }
  if (rows.count == 0) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, width, rows.count, GL_RGBA, GL_UNSIGNED_BYTE,
                  compositor_.pixels().data() + static_cast<std::size_t>(rows.first) * width * 4);
  last_uploaded_rows_ = rows.count;
  uploaded_rows_ += rows.count;
}

void UIWindowOverlay::DrawQuad() {
  if (texture_ == 0) return;
  const bool gl_es1 = IPhoneApplication::GetOpenGLVersion() != 2;
  if (JovObject::GetCurrentRenderer() == nullptr) {
    JovObject::SetCurrentRenderer(gl_es1 ? GetJovRendererGL1() : GetJovRendererGL2());
  }
  JovRenderer* renderer = JovObject::GetCurrentRenderer();
  const float width = static_cast<float>(compositor_.width() / compositor_.scale());
  const float height = static_cast<float>(compositor_.height() / compositor_.scale());
  const float right = static_cast<float>(compositor_.width()) / static_cast<float>(texture_width_);
  const float bottom = static_cast<float>(compositor_.height()) / static_cast<float>(texture_height_);
  // Points with y up; the buffer's top row is texture row 0.
  JovRenderable quad;
  const JovVertex corners[4] = {{0, 0, 0, 1, 1, 1, 1, 0, bottom},
                                {width, 0, 0, 1, 1, 1, 1, right, bottom},
                                {0, height, 0, 1, 1, 1, 1, 0, 0},
                                {width, height, 0, 1, 1, 1, 1, right, 0}};
  for (int index : {0, 1, 2, 3, 2, 1}) quad.vertices.push_back(corners[index]);
  const VyrMatrix identity;
  const VyrMatrix projection = JovHelperFunctions::ProjectionForContentSize(width, height, false);
  const VyrPoint<float> size = IPhoneApplication::GetFramebufferSize();
  glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  if (gl_es1) {
    glEnable(GL_TEXTURE_2D);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  renderer->BeginRendering();
  renderer->Render(quad, MatrixState{identity, identity, projection});
  if (gl_es1) {
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  glDisable(GL_BLEND);
}
