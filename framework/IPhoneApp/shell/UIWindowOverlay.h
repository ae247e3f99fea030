// UIWindowOverlay: lays the interface's key window over the game's frame. Each frame the window is
// composed (ui::Compositor, which redraws only what changed in the tree) into a premultiplied RGBA
// buffer of the GL view's pixel size; the band of rows that changed is uploaded into one texture
// and one quad covering the view is drawn with the current interface renderer (GL ES 1.1 or 2.0),
// blended over the frame. A window that draws nothing costs no upload and no draw (the next
// picture then goes up whole); an unchanged one is drawn again from the texture as it is.
//
// Threads: main thread, with the GL view's context current (the texture is made on the first draw
// and deleted with the overlay).
#pragma once

#include <memory>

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

  // Draws the texture as it stands (after at least one Draw that drew), as Draw does.
  void DrawQuad();

  // Rows uploaded by the last Draw, and in all.
  int lastUploadedRows() const { return last_uploaded_rows_; }
  long long uploadedRows() const { return uploaded_rows_; }
  // Whether the last Draw drew the quad.
  bool drewLastFrame() const { return drew_; }
  const ui::Compositor& compositor() const { return compositor_; }

 private:
  void Upload(const ui::Compositor::ChangedRows& rows);

  ui::Compositor compositor_;
  unsigned texture_ = 0;
  int texture_width_ = 0;
  int texture_height_ = 0;
  bool texture_stale_ = false;  // it holds a picture the buffer no longer has
  int last_uploaded_rows_ = 0;
  long long uploaded_rows_ = 0;
  bool drew_ = false;
};
