// The interface's window over the game: compose, upload the changed rows, draw one quad.
#include "framework/IPhoneApp/shell/UIWindowOverlay.h"

#include <GLES/gl.h>

#include <cstdint>

#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "framework/IPhoneApp/ui/JovHelperFunctions.h"
#include "framework/IPhoneApp/ui/JovObject.h"
#include "framework/IPhoneApp/ui/JovRenderable.h"
#include "framework/IPhoneApp/ui/JovRenderer.h"
#include "framework/IPhoneApp/ui/MatrixState.h"

namespace {

// The smallest power of two not below `value` (textures of any size are not sure on GL ES 1.1).
int PowerOfTwo(int value) {
  // Doubling from 1 turns 480 into 512, keeps 512 as it is, and gives 1 for zero or less.
  int size = 1;
  while (size < value) size *= 2;
  return size;
}

}  // namespace

// Cover starts as clear and is later rewritten just for the rows compose() reports, so each report
// has to reach ClassifyRows.
UIWindowOverlay::UIWindowOverlay(int width, int height, double scale)
    : compositor_(width, height, scale), row_cover_(static_cast<std::size_t>(height), RowCover::clear) {}

UIWindowOverlay::~UIWindowOverlay() {
  // The GL context that made the texture has to be current here; 0 means nothing was ever
  // uploaded.
  if (texture_ != 0) glDeleteTextures(1, &texture_);
}

// The two halves can also be called apart: between them rowsShowingBeneath() already describes the
// new picture, before its quads are drawn.
void UIWindowOverlay::Draw(ui::View* window) {
  Compose(window);
  DrawComposed();
}

void UIWindowOverlay::Compose(ui::View* window) {
  const ui::Compositor::ChangedRows rows = compositor_.compose(window);
  // These counts and drew_ describe one frame and restart here, while uploaded_rows_ keeps a
  // running total.
  last_uploaded_rows_ = 0;
  last_drawn_rows_ = 0;
  last_blended_rows_ = 0;
  drew_ = false;
  // This comes before the empty check so that rows which have just become clear are recorded as
  // such; later reports cover only newer changes and would leave the old cover standing.
  ClassifyRows(rows);
  if (compositor_.isEmpty()) {
    // The texture keeps what was drawn before; the buffer now compares against nothing.
    if (rows.count > 0) texture_stale_ = true;
    return;
  }
  Upload(rows);
}

void UIWindowOverlay::DrawComposed() {
  if (compositor_.isEmpty()) return;
  DrawQuad();
  drew_ = true;
}

// The answer is a single span, from the first row that is not opaque to the last. With 10 rows, of
// which 0-2, 5 and 7-9 are opaque, it is {3, 4}: row 5 lies inside and is included. If all are
// opaque it is {10, 0}.
UIWindowOverlay::Rows UIWindowOverlay::rowsShowingBeneath() const {
  const int height = compositor_.height();
  if (compositor_.isEmpty()) return {0, height};
  int first = 0;
  while (first < height && row_cover_[static_cast<std::size_t>(first)] == RowCover::opaque) ++first;
  int end = height;
  while (end > first && row_cover_[static_cast<std::size_t>(end - 1)] == RowCover::opaque) --end;
  return {first, end - first};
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
      // Texel for pixel: the nearest texel is the exact one, and cheaper to fetch than a filtered one.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      // Storage only: the uploads fill the compositor's rectangle and leave the padding up to the
      // power of two undefined, so DrawRows must keep its texture coordinates inside that
      // rectangle.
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
  // Whole rows are sent, so the source pointer needs just a row offset: first row 10 at width 320
  // starts 12800 bytes in.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, width, rows.count, GL_RGBA, GL_UNSIGNED_BYTE,
                  compositor_.pixels().data() + static_cast<std::size_t>(rows.first) * width * 4);
  last_uploaded_rows_ = rows.count;
  uploaded_rows_ += rows.count;
}

void UIWindowOverlay::ClassifyRows(const ui::Compositor::ChangedRows& rows) {
  const int width = compositor_.width();
  const std::uint8_t* pixels = compositor_.pixels().data();
  for (int y = rows.first; y < rows.first + rows.count; ++y) {
    bool clear = true;
    bool opaque = true;
    const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * width * 4;
    // The scan ends as soon as a row has proved to be neither clear nor opaque; such a row is
    // partial.
    for (int x = 0; x < width && (clear || opaque); ++x) {
      const std::uint8_t alpha = row[x * 4 + 3];
      clear = clear && alpha == 0;
      opaque = opaque && alpha == 255;
    }
    row_cover_[static_cast<std::size_t>(y)] = clear ? RowCover::clear : opaque ? RowCover::opaque : RowCover::partial;
  }
}

void UIWindowOverlay::DrawQuad() {
  if (texture_ == 0) return;
  const bool gl_es1 = IPhoneApplication::GetOpenGLVersion() != 2;
  // A renderer that is already current is kept; one is chosen by GL version only when there is
  // none.
  if (JovObject::GetCurrentRenderer() == nullptr) {
    JovObject::SetCurrentRenderer(gl_es1 ? GetJovRendererGL1() : GetJovRendererGL2());
  }
  const VyrPoint<float> size = IPhoneApplication::GetFramebufferSize();
  glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
  // Without this, depth values left by the game could hide parts of the interface.
  glDisable(GL_DEPTH_TEST);
  // The source factor GL_ONE takes colours as already multiplied by alpha: half-transparent white
  // has to arrive as 128, 128, 128, 128. It takes effect only where DrawRows enables blending.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  if (gl_es1) {
    glEnable(GL_TEXTURE_2D);
    // Modulation multiplies each texel by the vertex colour; the corners are white, so pixels pass
    // unchanged.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  JovObject::GetCurrentRenderer()->BeginRendering();
  // Each run of rows alike in cover is one quad.
  const int height = compositor_.height();
  // For example, 100 clear rows, 50 partial and 330 opaque make three runs but two quads, of which
  // one is blended.
  for (int first = 0; first < height;) {
    const RowCover cover = row_cover_[static_cast<std::size_t>(first)];
    int end = first + 1;
    while (end < height && row_cover_[static_cast<std::size_t>(end)] == cover) ++end;
    if (cover != RowCover::clear) DrawRows(first, end - first, cover == RowCover::partial);
    first = end;
  }
  if (gl_es1) {
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  // The last run decides whether blending is still on, so it is switched off for whatever draws
  // next.
  glDisable(GL_BLEND);
}

// At alpha 255 the blend would keep nothing of what lies beneath, so opaque runs look the same
// without it and spare the framebuffer read.
void UIWindowOverlay::DrawRows(int first, int count, bool blended) {
  if (blended) {
    glEnable(GL_BLEND);
    last_blended_rows_ += count;
  } else {
    glDisable(GL_BLEND);
  }
  last_drawn_rows_ += count;
  const double scale = compositor_.scale();
  const float width = static_cast<float>(compositor_.width() / scale);
  const float height = static_cast<float>(compositor_.height() / scale);
  // The used part of the padded texture: a width of 320 in a 512 texture ends at 0.625.
  const float right = static_cast<float>(compositor_.width()) / static_cast<float>(texture_width_);
  const float top_v = static_cast<float>(first) / static_cast<float>(texture_height_);
  const float bottom_v = static_cast<float>(first + count) / static_cast<float>(texture_height_);
  // Points with y up; the buffer's top row is texture row 0.
  const float top = height - static_cast<float>(first / scale);
  // With height 480 and scale 1, rows 100 to 149 lie between y 380 and y 330.
  const float bottom = height - static_cast<float>((first + count) / scale);
  JovRenderable quad;
  const JovVertex corners[4] = {{0, bottom, 0, 1, 1, 1, 1, 0, bottom_v},
                                {width, bottom, 0, 1, 1, 1, 1, right, bottom_v},
                                {0, top, 0, 1, 1, 1, 1, 0, top_v},
                                {width, top, 0, 1, 1, 1, 1, right, top_v}};
  // Two triangles share the diagonal between corners 1 and 2, and this order winds both the same
  // way.
  for (int index : {0, 1, 2, 3, 2, 1}) quad.vertices.push_back(corners[index]);
  const VyrMatrix identity;
  const VyrMatrix projection = JovHelperFunctions::ProjectionForContentSize(width, height, false);
  JovObject::GetCurrentRenderer()->Render(quad, MatrixState{identity, identity, projection});
}
