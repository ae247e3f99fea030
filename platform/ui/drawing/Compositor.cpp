// Composing a window into an RGBA buffer.
#include "platform/ui/drawing/Compositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ui/drawing/DecodedImage.h"
#include "platform/ui/drawing/PngEncoder.h"
#include "platform/ui/drawing/ViewRenderer.h"
#include "platform/ui/views/Animations.h"
#include "platform/ui/views/View.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

// Whether the tree would draw anything: a window only with a visible subview or a background of its
// own; any other view may draw itself.
bool drawsAnything(const View& root) {
  if (root.isHidden()) return false;
  if (dynamic_cast<const Window*>(&root) == nullptr) return true;
  // A pattern background counts whatever its alpha component says.
  if (root.backgroundColour().alpha > 0 || root.backgroundColour().space == Colour::Space::Pattern) return true;
  for (const ns::Ref<View>& subview : root.subviews()) {
    if (!subview->isHidden()) return true;
    double progress = 0;
    // A hidden subview still counts while a transition runs on it.
    if (Animations::shared().runningTransition(*subview, &progress) != nullptr) return true;
  }
  return false;
}

}  // namespace

// The buffer starts transparent, in step with empty_ being true, so composing an empty tree first
// reports no changed rows.
Compositor::Compositor(int widthPixels, int heightPixels, double scale)
    : width_(widthPixels),
      height_(heightPixels),
      scale_(scale),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, widthPixels, heightPixels)),
      rgba_(static_cast<std::size_t>(widthPixels) * heightPixels * 4, 0) {}

Compositor::~Compositor() {
  // The damage share is kept under this object's address, so it is given up before the address
  // goes out of use. The weak reference covers a tree that went first.
  if (ns::Ref<View> root = lastRoot_.lock()) root->damage().forget(this);
  cairo_surface_destroy(surface_);
}

DirtyArea Compositor::takeDamage(View& root) {
  ns::Ref<View> last = lastRoot_.lock();
  if (last.get() != &root) {
    // The old tree stops keeping a share for this compositor before the new one takes over.
    if (last) last->damage().forget(this);
    lastRoot_ = &root;
  }
  // Changes below a view that is not the top of its tree are recorded at the top.
  if (root.superview() != nullptr) return DirtyArea::everything();
  DirtyArea area = root.damage().take(this);
  // Presentation values follow the clock, and the frame after the last one animated shows the end.
  const bool animating = Animations::shared().isAnimating();
  if (animating || animatedLastTime_) area.addEverything();
  animatedLastTime_ = animating;
  return area;
}

Compositor::ChangedRows Compositor::compose(View* root) {
  // The first empty compose after a drawn one clears the buffer and reports every row; later ones
  // report none. The cairo surface keeps its old pixels meanwhile, so the next drawing has to
  // cover the whole buffer.
  if (root == nullptr || !drawsAnything(*root)) {
    if (empty_) return ChangedRows{};
    empty_ = true;
    std::fill(rgba_.begin(), rgba_.end(), 0);
    return ChangedRows{0, height_};
  }
  // Layout runs before the damage is taken, so that what it changes can count in this frame.
  root->layoutIfNeeded();
  const DirtyArea area = takeDamage(*root);
  // pixelsOf places an area by the root's frame and bounds origins alone, so it cannot map one
  // under a root transform; the whole buffer is drawn then.
  if (empty_ || area.isEverything() || !root->presentationTransform().isIdentity()) {
    empty_ = false;
    return draw(*root, PixelBox{0, 0, width_, height_});
  }
  if (area.isClean()) return ChangedRows{};
  PixelBox box = pixelsOf(*root, area.rect());
  // The damage lies outside the buffer or has no area.
  if (box.width == 0 || box.height == 0) return ChangedRows{};
  // Grown until it holds every shape it cuts whole; a few rounds settle any real tree.
  for (int round = 0; growOverShapes(*root, *root, false, box); ++round) {
    // The ninth growth sets the box to the whole buffer. Since pixelsOf stays within the buffer,
    // the next pass cannot grow it and the loop ends.
    if (round == 8) box = PixelBox{0, 0, width_, height_};
  }
  return draw(*root, box);
}

Compositor::PixelBox Compositor::pixelsOf(const View& root, const Rect& rect) const {
  // Out to whole pixels: a clip on pixel edges leaves the boxes, images and text inside it as a full
  // redraw draws them.
  const Rect placed = rect.offsetBy(root.frame().origin.x - root.bounds().origin.x,
                                    root.frame().origin.y - root.bounds().origin.y);
  // At scale 2, a span from 10.3 to 20.2 points becomes pixels 20 to 41. Right and bottom are
  // clamped no lower than left and top, so an area outside the buffer gets a width or height of 0,
  // not a negative one.
  const int left = std::clamp(static_cast<int>(std::floor(placed.minX() * scale_)), 0, width_);
  const int top = std::clamp(static_cast<int>(std::floor(placed.minY() * scale_)), 0, height_);
  const int right = std::clamp(static_cast<int>(std::ceil(placed.maxX() * scale_)), left, width_);
  const int bottom = std::clamp(static_cast<int>(std::ceil(placed.maxY() * scale_)), top, height_);
  return PixelBox{left, top, right - left, bottom - top};
}

// Walks the tree with one shared box, so a view is tested against the box as grown by the views
// before it. A view passed earlier may meet the box only after a later one has grown it, which is
// why compose repeats the walk until a pass changes nothing.
bool Compositor::growOverShapes(const View& root, const View& view, bool turned, PixelBox& box) const {
  if (view.isHidden() || view.alpha() <= 0) return false;
  // The flag is handed down, because a transformed ancestor can slant even a plain background box
  // below it.
  turned = turned || !view.transform().isIdentity();
  bool grew = false;
  // cairo rasterises a curve or a slanted edge cut by the clip a little differently than whole.
  if (&view != &root && (turned || !view.drewOnlyBackground())) {
    const PixelBox own = pixelsOf(root, view.convertRectToView(view.touchedArea(), nullptr));
    // Boxes that only share an edge do not meet: one covering x 0 to 10 and one starting at x 10
    // stay apart.
    const bool meets = own.x < box.x + box.width && box.x < own.x + own.width &&
                       own.y < box.y + box.height && box.y < own.y + own.height;
    if (meets) {
      const int left = std::min(box.x, own.x);
      const int top = std::min(box.y, own.y);
      const PixelBox grown{left, top, std::max(box.x + box.width, own.x + own.width) - left,
                           std::max(box.y + box.height, own.y + own.height) - top};
      grew = grown.x != box.x || grown.y != box.y || grown.width != box.width || grown.height != box.height;
      box = grown;
    }
  }
  for (const ns::Ref<View>& subview : view.subviews()) {
    // The call stands before the ||, so that subviews are still walked once grew is true.
    grew = growOverShapes(root, *subview, turned, box) || grew;
  }
  return grew;
}

Compositor::ChangedRows Compositor::draw(View& root, const PixelBox& box) {
  cairo_t* cairo = cairo_create(surface_);
  // The clip is set before the scale, so the box is taken in buffer pixels.
  cairo_rectangle(cairo, box.x, box.y, box.width, box.height);
  cairo_clip(cairo);
  // The old pixels must go first; otherwise translucent views would blend with their own last
  // frame.
  cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cairo);
  cairo_set_operator(cairo, CAIRO_OPERATOR_OVER);
  cairo_scale(cairo, scale_, scale_);
  renderView(cairo, root);
  cairo_destroy(cairo);
  cairo_surface_flush(surface_);

  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(box.width) * 4);
  int first = -1;
  int last = -1;
  for (int y = box.y; y < box.y + box.height; ++y) {
    const auto* source =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride) + box.x;
    for (int x = 0; x < box.width; ++x) {
      const std::uint32_t pixel = source[x];
      // Shifts take the channels from the ARGB word whatever the machine's byte order; the values
      // stay premultiplied.
      row[static_cast<std::size_t>(x) * 4 + 0] = static_cast<std::uint8_t>(pixel >> 16);
      row[static_cast<std::size_t>(x) * 4 + 1] = static_cast<std::uint8_t>(pixel >> 8);
      row[static_cast<std::size_t>(x) * 4 + 2] = static_cast<std::uint8_t>(pixel);
      row[static_cast<std::size_t>(x) * 4 + 3] = static_cast<std::uint8_t>(pixel >> 24);
    }
    std::uint8_t* target = rgba_.data() + (static_cast<std::size_t>(y) * width_ + box.x) * 4;
    // Rows that came out the same do not start or extend the range, though unchanged rows between
    // two changed ones fall inside it: changes in rows 3 and 7 give first 3, count 5.
    if (std::memcmp(target, row.data(), row.size()) == 0) continue;
    std::memcpy(target, row.data(), row.size());
    if (first < 0) first = y;
    last = y;
  }
  if (first < 0) return ChangedRows{};
  return ChangedRows{first, last - first + 1};
}

std::optional<ns::Data> Compositor::pngScreenshot() const {
  DecodedImage image;
  image.width = width_;
  image.height = height_;
  image.rgba = rgba_;
  // Only the copy is converted to straight alpha, since rgba_ must stay premultiplied for
  // pixels(). Channel 50 at alpha 100 becomes (12750 + 50) / 100 = 128.
  for (std::size_t p = 0; p < image.rgba.size(); p += 4) {
    const unsigned alpha = image.rgba[p + 3];
    for (std::size_t c = 0; c < 3; ++c) {
      image.rgba[p + c] = static_cast<std::uint8_t>(alpha == 0 ? 0 : std::min(255u, (image.rgba[p + c] * 255u + alpha / 2) / alpha));
    }
  }
  return encodePng(image);
}

}  // namespace ui
