// ScreenCheck: see ScreenCheck.h.
#include "ScreenCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "GLVyrGfx/GLVyrFileBytes.h"
#include "GLVyrGfx/GLVyrPNGTextureLoader.h"
#include "IPhoneApp/JovBaseButtonBehaviour.h"
#include "IPhoneApp/JovImage.h"
#include "IPhoneApp/JovLabel.h"
#include "IPhoneApp/JovObject.h"
#include "IPhoneApp/JovScrollPane.h"
#include "VyrGfx/VyrTextureResourceFile.h"

namespace screen_check {
namespace {

// Looks for layout faults in a tree of screen objects without rendering it. A walk over the
// visible objects records the screen rectangle of each image's opaque part and each label's text,
// in the order visited, and the faces of buttons in their parent's frame. Once all roots are
// walked, the records are compared with the screen and with each other. Position in the record
// stands for paint order: earlier entries lie beneath later ones. Each fault becomes one line of
// text, and the options name the exceptions.
constexpr float kScreenWidth = 320.0f;
constexpr float kScreenHeight = 480.0f;
// Half a point either way: labels snap to whole pixels, art edges are antialiased.
constexpr float kSlack = 0.5f;
// Texels with alpha below this, out of 255, do not widen the opaque span, so a faint fringe is not
// counted as art.
constexpr int kOpaqueAlpha = 16;
// Ratio of the lighter to the darker luminance, each raised by 0.05: equal colours give 1, black
// on white gives 21.
constexpr double kMinimumContrast = 3.0;

// An upright rectangle with y rising. The slack favours the layout in both tests: Contains
// forgives half a point outside, and Overlaps wants more than half a point shared. Spans 0 to 10
// and 9.6 to 20 do not overlap, while 0 to 10 and 9.4 to 20 do.
struct Rect {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool Contains(const Rect& o) const {
    return o.left >= left - kSlack && o.right <= right + kSlack && o.bottom >= bottom - kSlack &&
           o.top <= top + kSlack;
  }
  bool Overlaps(const Rect& o) const {
    return o.left < right - kSlack && left < o.right - kSlack && o.bottom < top - kSlack && bottom < o.top - kSlack;
  }
  bool ContainsPoint(float x, float y) const { return x >= left && x <= right && y >= bottom && y <= top; }
  std::string Text() const {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.1f,%.1f)-(%.1f,%.1f)", left, bottom, right, top);
    return buffer;
  }
};

const Rect kScreen{0.0f, 0.0f, kScreenWidth, kScreenHeight};

// Decoded texels of a texture, top row first, as RGBA.
struct Texels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  // Opaque span in texels: columns [left, right), rows [top, bottom) counted from the top.
  int left = 0, right = 0, top = 0, bottom = 0;
  // Clamped because a point on the far edge maps to column `width` or row `height`, one past the
  // last texel.
  const uint8_t* At(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  }
};

const Texels* ReadTexels(const JovImage& image) {
  // Failures are stored too, as empty entries, so a bad file is read only once. Map entries do not
  // move when others are added, so the returned pointers stay valid. The key is the object name:
  // textures sharing a name share the first one's texels.
  static std::map<std::string, std::optional<Texels>> cache;
  const auto* file = dynamic_cast<const VyrTextureResourceFile*>(image.GetTexture());
  if (file == nullptr) return nullptr;
  const std::string key = file->GetObjectName();
  auto found = cache.find(key);
  if (found != cache.end()) return found->second ? &*found->second : nullptr;
  std::optional<Texels> texels;
  const auto bytes = GLVyrReadFileBytes(file->GetPath(), "ScreenCheck");
  const auto decoded = bytes ? GLVyrPNGTextureLoader::Decode(bytes->data(), bytes->size(), key.c_str()) : std::nullopt;
  if (decoded && decoded->bytes_per_pixel >= 3) {
    Texels t;
    t.width = decoded->width;
    t.height = decoded->height;
    t.rgba.resize(static_cast<std::size_t>(t.width) * t.height * 4);
    // The span starts inside out, with left at the width and right at 0. An image with no opaque
    // texel keeps it so, and VisitContents then skips it.
    t.left = t.width, t.top = t.height;
    for (int y = 0; y < t.height; ++y) {
      for (int x = 0; x < t.width; ++x) {
        const uint8_t* in = &decoded->pixels[(static_cast<std::size_t>(y) * t.width + x) * decoded->bytes_per_pixel];
        uint8_t* out = &t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4];
        std::copy(in, in + 3, out);
        // Art without an alpha channel counts as fully opaque.
        out[3] = decoded->bytes_per_pixel == 4 ? in[3] : 255;
        if (out[3] < kOpaqueAlpha) continue;
        t.left = std::min(t.left, x), t.right = std::max(t.right, x + 1);
        t.top = std::min(t.top, y), t.bottom = std::max(t.bottom, y + 1);
      }
    }
    texels = std::move(t);
  }
  auto inserted = cache.emplace(key, std::move(texels)).first;
  return inserted->second ? &*inserted->second : nullptr;
}

// The screen rectangle around a local rectangle of `object`.
Rect ToScreen(const JovObject& object, float x0, float y0, float x1, float y1) {
  // The matrix is stored by columns: 0 and 1 hold the x axis, 4 and 5 the y axis, 12 and 13 the
  // offset. All four corners are mapped because a turn can make any of them the outermost; a 10 by
  // 4 box turned a quarter becomes 4 by 10.
  const float* m = object.GetAbsoluteTransform().m;
  Rect r{1e9f, 1e9f, -1e9f, -1e9f};
  for (float x : {x0, x1}) {
    for (float y : {y0, y1}) {
      const float sx = x * m[0] + y * m[4] + m[12];
      const float sy = x * m[1] + y * m[5] + m[13];
      r.left = std::min(r.left, sx), r.right = std::max(r.right, sx);
      r.bottom = std::min(r.bottom, sy), r.top = std::max(r.top, sy);
    }
  }
  return r;
}

// Where a screen point falls in the object's box (the inverse of its 2D transform).
std::pair<float, float> ToLocal(const JovObject& object, float sx, float sy) {
  const float* m = object.GetAbsoluteTransform().m;
  // Needs a transform that keeps some area, since the determinant is the divisor. With a scale of
  // 2 and an offset of 10 it is 4, and screen x 30 gives (20 * 2) / 4 = 10.
  const float det = m[0] * m[5] - m[4] * m[1];
  const float dx = sx - m[12], dy = sy - m[13];
  return {(dx * m[5] - dy * m[4]) / det, (dy * m[0] - dx * m[1]) / det};
}

struct Drawn {
  const JovObject* object;
  std::string name;
  Rect rect;
  const Texels* texels = nullptr;  // images only
  bool is_label = false;
  // In a scroll pane: content that passes under the page's frames as it scrolls.
  bool scrolls = false;
  std::vector<std::pair<float, float>> corners;  // the four screen corners, images only
};

struct Walk {
  const Options& options;
  std::vector<Drawn> drawn;
  struct Button {
    std::string name;
    Rect face;
    const JovObject* parent;
  };
  std::vector<Button> buttons;
  std::vector<std::string> findings;

  static std::string ImageName(const JovImage& image) {
    return image.GetTexture() != nullptr ? image.GetTexture()->GetObjectName() : "";
  }

  // A depth, not a flag, so that leaving an inner pane does not end the outer one.
  int scroll_depth = 0;

  void Visit(const JovObject& object) {
    // Returning here drops the children as well, whatever their own visibility.
    if (!object.IsVisible() || object.GetColour().a <= 0.02f) return;
    const bool pane =
        dynamic_cast<const JovScrollPane*>(&object) != nullptr || options.scrolling.contains(&object);
    scroll_depth += pane ? 1 : 0;
    VisitContents(object);
    scroll_depth -= pane ? 1 : 0;
  }

  void VisitContents(const JovObject& object) {
    const VyrVector3& size = object.GetDimensions();
    if (const auto* image = dynamic_cast<const JovImage*>(&object)) {
      const Texels* texels = ReadTexels(*image);
      if (texels != nullptr && texels->right > texels->left) {
        const float sx = size.x / static_cast<float>(texels->width), sy = size.y / static_cast<float>(texels->height);
        // Texel rows count downwards and y rises, so the rows are flipped. For an image 50 points
        // and 100 texels high with opaque rows 10 to 90, y0 is 50 - 45 = 5 and y1 is 50 - 5 = 45.
        const float x0 = texels->left * sx, y0 = size.y - texels->bottom * sy;
        const float x1 = texels->right * sx, y1 = size.y - texels->top * sy;
        std::vector<std::pair<float, float>> corners;
        const float* m = object.GetAbsoluteTransform().m;
        for (float x : {x0, x1}) {
          for (float y : {y0, y1}) corners.emplace_back(x * m[0] + y * m[4] + m[12], x * m[1] + y * m[5] + m[13]);
        }
        drawn.push_back({&object, "image " + ImageName(*image), ToScreen(object, x0, y0, x1, y1), texels, false, false,
                         std::move(corners)});
      }
    } else if (const auto* label = dynamic_cast<const JovLabel*>(&object)) {
      if (!label->GetText().empty() && label->GetFont() != nullptr) {
        const VyrVector3 text = label->GetRenderDimensions();
        const VyrVector3& align = label->GetTextAlignment();
        // Alignment shares out the spare room: text 60 wide in a box of 100 starts at 0, 20 or 40
        // for alignments 0, 0.5 and 1. Text wider than its box gives a negative start and sticks
        // out, which the later checks can see.
        const float x0 = (size.x - text.x) * align.x, y0 = (size.y - text.y) * align.y;
        drawn.push_back({&object, "label \"" + std::string(label->GetText().c_str()) + "\"",
                         ToScreen(object, x0, y0, x0 + text.x, y0 + text.y), nullptr, true, false, {}});
      }
    }
    // An object that drew nothing leaves another object's entry at the back, hence the comparison.
    // This must run before the children add theirs.
    if (drawn.size() > 0 && drawn.back().object == &object) drawn.back().scrolls = scroll_depth > 0;
    const auto* button =
        object.GetNumberOfBehaviours() > 0 ? dynamic_cast<const JovBaseButtonBehaviour*>(object.GetBehaviour(0)) : nullptr;
    // Entries from here on belong to the descendants, so the face is built from them and not from
    // the object's own image. Labels carry no corners and add nothing; a button with labels alone
    // keeps an inside-out face that overlaps nothing.
    const std::size_t first_child = drawn.size();
    for (int i = 0; i < object.GetNumberOfObjects(); ++i) Visit(*object.GetObject(i));
    if (button != nullptr && drawn.size() > first_child && object.GetParent() != nullptr) {
      // Faces are compared in the frame of the list that holds them, so a turned list stays exact.
      Rect face{1e9f, 1e9f, -1e9f, -1e9f};
      for (std::size_t i = first_child; i < drawn.size(); ++i) {
        for (const auto& corner : drawn[i].corners) {
          const auto [x, y] = ToLocal(*object.GetParent(), corner.first, corner.second);
          face.left = std::min(face.left, x), face.right = std::max(face.right, x);
          face.bottom = std::min(face.bottom, y), face.top = std::max(face.top, y);
        }
      }
      buttons.push_back({"button " + drawn[first_child].name + " #" + std::to_string(button->GetButtonID()),
                         face, object.GetParent()});
    }
  }

  // Parked names are excused only from lying inside the screen; their labels are still checked for
  // panel and contrast.
  bool IsParked(const Drawn& d) const {
    for (const std::string& name : options.parked) {
      if (d.name == "image " + name || d.name == "label \"" + name + "\"") return true;
    }
    return false;
  }

  static double Luminance(double r, double g, double b) {
    // Channels are made linear before weighting, as in the WCAG contrast formula. The weights add
    // up to 1, so white gives 1.
    auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
  }

  void CheckLabel(std::size_t index) {
    const Drawn& label = drawn[index];
    const float cx = (label.rect.left + label.rect.right) / 2, cy = (label.rect.bottom + label.rect.top) / 2;
    // Goes back from the label to find the nearest image beneath its centre. The index is tested
    // before it is lowered, so the unsigned count stops after entry 0.
    for (std::size_t i = index; i-- > 0;) {
      const Drawn& panel = drawn[i];
      if (panel.is_label || !panel.rect.ContainsPoint(cx, cy)) continue;
      const auto [lx, ly] = ToLocal(*panel.object, cx, cy);
      const VyrVector3& size = panel.object->GetDimensions();
      const int tx = static_cast<int>(lx / size.x * panel.texels->width);
      const int ty = static_cast<int>((1.0f - ly / size.y) * panel.texels->height);
      const uint8_t* texel = panel.texels->At(tx, ty);
      if (texel[3] < 128) continue;  // a hole in the art, not its panel
      if (!panel.rect.Contains(label.rect)) {
        findings.push_back(label.name + " " + label.rect.Text() + " runs out of its panel " + panel.name + " " +
                           panel.rect.Text());
      }
      const VyrColour& tint = panel.object->GetColour();
      // The panel's colour is its texel times its tint, and the ink is mixed over it by alpha.
      // Black ink at alpha 0.4 on white gives a grey of 0.6, about 2.85:1, which is reported.
      const double pr = texel[0] / 255.0 * tint.r, pg = texel[1] / 255.0 * tint.g, pb = texel[2] / 255.0 * tint.b;
      const VyrColour& ink = label.object->GetColour();
      const double a = std::clamp(static_cast<double>(ink.a), 0.0, 1.0);
      const double lr = a * ink.r + (1 - a) * pr, lg = a * ink.g + (1 - a) * pg, lb = a * ink.b + (1 - a) * pb;
      const double l1 = Luminance(pr, pg, pb), l2 = Luminance(lr, lg, lb);
      const double contrast = (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
      if (contrast < kMinimumContrast) {
        char text[64];
        std::snprintf(text, sizeof text, " stands %.2f:1 against ", contrast);
        findings.push_back(label.name + text + panel.name);
      }
      // Only the nearest solid panel is judged; a label with none beneath it yields no finding.
      return;
    }
  }

  // An image drawn after a label over its text hides it.
  void CheckCovered(std::size_t index) {
    const Drawn& label = drawn[index];
    for (std::size_t i = index + 1; i < drawn.size(); ++i) {
      const Drawn& cover = drawn[i];
      // The label test comes first because the cut at 6 removes "image ", a prefix only image
      // names have.
      if (cover.is_label || options.backdrops.contains(cover.name.substr(6))) continue;
      if (cover.rect.Overlaps(label.rect)) findings.push_back(label.name + " is covered by " + cover.name);
    }
  }

  void Finish() {
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const Drawn& d = drawn[i];
      const bool backdrop = !d.is_label && options.backdrops.contains(d.name.substr(6));
      if (backdrop) {
        // A backdrop may be wholly away or cover the whole screen, but nothing between. It skips
        // the checks below, which would fault any art larger than the screen.
        if (d.rect.Overlaps(kScreen) && !d.rect.Contains(kScreen)) {
          findings.push_back(d.name + " " + d.rect.Text() + " leaves the screen's edges uncovered");
        }
        continue;
      }
      // Wholly off the screen: waiting for a slide, or on another level of the strip.
      if (!IsParked(d) && !d.scrolls && d.rect.Overlaps(kScreen) && !kScreen.Contains(d.rect)) {
        findings.push_back(d.name + " " + d.rect.Text() + " is not inside the screen");
      }
      if (d.is_label) {
        CheckLabel(i);
        // Scrolling text may pass under a frame, so being covered is no fault there.
        if (!d.scrolls) CheckCovered(i);
      }
    }
    // A heading or panel in a list must not lie over the list's buttons either.
    for (const Drawn& d : drawn) {
      if (d.is_label || options.badges.contains(d.name.substr(6))) continue;
      for (const Button& b : buttons) {
        // Only siblings are compared, as faces in different parents' frames share no coordinates.
        // A button's own art has the button as parent and so does not count against it.
        if (d.object->GetParent() != b.parent) continue;
        Rect face{1e9f, 1e9f, -1e9f, -1e9f};
        for (const auto& corner : d.corners) {
          const auto [x, y] = ToLocal(*b.parent, corner.first, corner.second);
          face.left = std::min(face.left, x), face.right = std::max(face.right, x);
          face.bottom = std::min(face.bottom, y), face.top = std::max(face.top, y);
        }
        if (face.Overlaps(b.face)) findings.push_back(d.name + " lies over " + b.name);
      }
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      // Starting after i takes each pair once and never sets a button against itself.
      for (std::size_t j = i + 1; j < buttons.size(); ++j) {
        if (buttons[i].parent == buttons[j].parent && buttons[i].face.Overlaps(buttons[j].face)) {
          findings.push_back(buttons[i].name + " overlaps " + buttons[j].name);
        }
      }
    }
  }
};

}  // namespace

std::vector<std::string> Check(const std::vector<JovObject*>& roots, const Options& options) {
  // One walk takes all roots, so an image in a later root can be found covering a label in an
  // earlier one. Finish has to wait until the last root is in. The walk only refers to the
  // options, which must outlast it.
  Walk walk{options, {}, {}, {}};
  for (JovObject* root : roots) {
    root->Tick(0.0f);
    walk.Visit(*root);
  }
  walk.Finish();
  return walk.findings;
}

}  // namespace screen_check
