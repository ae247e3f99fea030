// UIWindowOverlay: lays the interface's key window over the game's frame. Each frame the window is
// composed (ui::Compositor, which redraws only what changed in the tree) into a premultiplied RGBA
// buffer of the GL view's pixel size; the band of rows that changed is uploaded into one texture
// and the picture is drawn over the frame with the current interface renderer (GL ES 1.1 or 2.0),
// texel for pixel. A frame redraws the whole view beneath, so even a still picture is drawn every
// frame: runs of rows that are wholly clear are skipped and runs wholly opaque are drawn without
// blending, which a software rasteriser pays for with every pixel. A window that draws nothing
// costs no upload and no draw (the next picture then goes up whole); an unchanged one is drawn
// again from the texture as it is.
//
// Threads: main thread, with the GL view's context current (the texture is made on the first draw
// and deleted with the overlay).
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/drawing/Compositor.h"

namespace ui {
class View;
}

class UIWindowOverlay {
 public:
  // An overlay of `width` x `height` pixels for a view of that many pixels at `scale` a point.
  UIWindowOverlay(int width, int height, double scale);
  ~UIWindowOverlay();
  UIWindowOverlay(const UIWindowOverlay&) = delete;
  UIWindowOverlay& operator=(const UIWindowOverlay&) = delete;

  // Composes the window (null: nothing), uploads what changed and draws it over the frame.
  void Draw(ui::View* window);

  // Draw in two steps, so that the frame beneath can be drawn between them: compose and upload,
  // then draw what was composed over the frame.
  void Compose(ui::View* window);
  void DrawComposed();

  // A band of pixel rows from the top of the view.
  struct Rows {
    int first = 0;
    int count = 0;
  };
  // The rows of the frame beneath that can show through the composed picture: from the first row
  // it does not cover whole to the last (none under a page that covers the view, all when the
  // window draws nothing).
  Rows rowsShowingBeneath() const;

  // Rows uploaded by the last Draw, and in all.
  int lastUploadedRows() const { return last_uploaded_rows_; }
  long long uploadedRows() const { return uploaded_rows_; }
  // Whether the last Draw drew the picture, and its rows drawn, of them blended, in that draw.
  bool drewLastFrame() const { return drew_; }
  int lastDrawnRows() const { return last_drawn_rows_; }
  int lastBlendedRows() const { return last_blended_rows_; }
  const ui::Compositor& compositor() const { return compositor_; }

 private:
  // How a row of the picture covers the frame.
  enum class RowCover : unsigned char { clear, opaque, partial };

  void Upload(const ui::Compositor::ChangedRows& rows);
  void ClassifyRows(const ui::Compositor::ChangedRows& rows);
  void DrawQuad();
  // Draws rows [first, first + count) of the picture, blended or not.
  void DrawRows(int first, int count, bool blended);

  ui::Compositor compositor_;
  unsigned texture_ = 0;
  int texture_width_ = 0;
  int texture_height_ = 0;
  bool texture_stale_ = false;  // it holds a picture the buffer no longer has
  std::vector<RowCover> row_cover_;
  int last_uploaded_rows_ = 0;
  int last_drawn_rows_ = 0;
  int last_blended_rows_ = 0;
  long long uploaded_rows_ = 0;
  bool drew_ = false;
};
