// Composing a window into an RGBA buffer.
#include "ui/Compositor.h"

#include <cstring>

#include "ui/Animations.h"
#include "ui/DecodedImage.h"
#include "ui/PngEncoder.h"
#include "ui/View.h"
#include "ui/Window.h"
#include "ui/ViewRenderer.h"

namespace ui {
namespace {

// Whether the tree would draw anything: a window only with a visible subview or a background of its
// own; any other view may draw itself.
bool drawsAnything(const View& root) {
  // A hidden root counts as nothing to draw whatever its subviews hold, so compose blanks the
  // buffer instead of rendering it.
  if (root.isHidden()) return false;
  if (dynamic_cast<const Window*>(&root) == nullptr) return true;
  if (root.backgroundColour().alpha > 0 || root.backgroundColour().space == Colour::Space::Pattern) return true;
  for (const ns::Ref<View>& subview : root.subviews()) {
    if (!subview->isHidden()) return true;
    double progress = 0;
    // A hidden subview still counts while a transition runs on it, since it may have to be seen
    // until that ends. The progress is required by the call and not used here.
    if (Animations::shared().runningTransition(*subview, &progress) != nullptr) return true;
  }
  return false;
}

}  // namespace

// The surface and the buffer both start fully transparent, which matches empty_ being true: a
// first compose with nothing to draw reports no changed rows.
Compositor::Compositor(int widthPixels, int heightPixels, double scale)
    : width_(widthPixels),
      height_(heightPixels),
      scale_(scale),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, widthPixels, heightPixels)),
      rgba_(static_cast<std::size_t>(widthPixels) * heightPixels * 4, 0) {}

Compositor::~Compositor() {
  // The root may already be gone, hence the lock. A living one must drop its record for this
  // compositor, which is keyed by an address about to become invalid.
  if (ns::Ref<View> root = lastRoot_.lock()) root->damage().forget(this);
  cairo_surface_destroy(surface_);
}

DirtyArea Compositor::takeDamage(View& root) {
  ns::Ref<View> last = lastRoot_.lock();
  // Damage is recorded per compositor at the root, so a change of root first withdraws from the
  // old one.
  if (last.get() != &root) {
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
  if (root == nullptr || !drawsAnything(*root)) {
    if (empty_) return ChangedRows{};
    empty_ = true;
    // Blanking happens once and reports every row; further empty composes return no rows through
    // the check above.
    std::fill(rgba_.begin(), rgba_.end(), 0);
    return ChangedRows{0, height_};
  }
  // Layout runs before the damage is taken, so that changes it makes belong to this frame and not
  // the next.
  root->layoutIfNeeded();
  const DirtyArea area = takeDamage(*root);
  // After a blanked buffer even a clean tree must be drawn, because its pixels are no longer
  // there.
  if (!empty_ && area.isClean()) return ChangedRows{};
  return draw(*root);
}

Compositor::ChangedRows Compositor::draw(View& root) {
  cairo_t* cairo = cairo_create(surface_);
  // Clearing first matters because OVER would blend translucent views onto the previous frame.
  cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cairo);
  cairo_set_operator(cairo, CAIRO_OPERATOR_OVER);
  cairo_scale(cairo, scale_, scale_);
  renderView(cairo, root);
  cairo_destroy(cairo);
  // Cairo requires a flush before the surface's memory is read directly.
  cairo_surface_flush(surface_);
  empty_ = false;

  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width_) * 4);
  int first = -1;
  int last = -1;
  for (int y = 0; y < height_; ++y) {
    // Rows are found by cairo's stride, which may exceed width times 4, while rgba_ is tightly
    // packed.
    const auto* source = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width_; ++x) {
      const std::uint32_t pixel = source[x];
      // ARGB32 pixels are native-endian words with alpha in the top byte, so shifts give RGBA on
      // any byte order: 0x80400000 becomes 40 00 00 80.
      row[static_cast<std::size_t>(x) * 4 + 0] = static_cast<std::uint8_t>(pixel >> 16);
      row[static_cast<std::size_t>(x) * 4 + 1] = static_cast<std::uint8_t>(pixel >> 8);
      row[static_cast<std::size_t>(x) * 4 + 2] = static_cast<std::uint8_t>(pixel);
      row[static_cast<std::size_t>(x) * 4 + 3] = static_cast<std::uint8_t>(pixel >> 24);
    }
    std::uint8_t* target = rgba_.data() + static_cast<std::size_t>(y) * width_ * 4;
    // Only rows that differ widen the range, which is one span: changes in rows 3 and 7 give first
    // 3 and count 5, unchanged rows between included.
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
  for (std::size_t p = 0; p < image.rgba.size(); p += 4) {
    const unsigned alpha = image.rgba[p + 3];
    for (std::size_t c = 0; c < 3; ++c) {
      // Undoes the premultiplication with rounding: 64 at alpha 128 gives (16320 + 64) / 128 =
      // 128. Alpha 0 would divide by zero, and the cap keeps a component above its alpha within a
      // byte.
      image.rgba[p + c] = static_cast<std::uint8_t>(alpha == 0 ? 0 : std::min(255u, (image.rgba[p + c] * 255u + alpha / 2) / alpha));
    }
  }
  return encodePng(image);
}

}  // namespace ui
