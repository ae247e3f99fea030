// ScreenCheck: see ScreenCheck.h.
#include "tests/game/frontend/menus/ScreenCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/GLVyrGfx/GLVyrFileBytes.h"
#include "engine/GLVyrGfx/GLVyrPNGTextureLoader.h"
#include "engine/VyrGfx/VyrFont.h"
#include "engine/VyrGfx/VyrTextureResourceFile.h"
#include "framework/IPhoneApp/ui/JovImage.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "framework/IPhoneApp/ui/JovObject.h"
#include "framework/IPhoneApp/widgets/JovBaseButtonBehaviour.h"
#include "framework/IPhoneApp/widgets/JovScrollPane.h"

namespace screen_check {
namespace {

constexpr float kScreenWidth = 320.0f;
constexpr float kScreenHeight = 480.0f;
// Half a point either way: labels snap to whole pixels, art edges are antialiased.
constexpr float kSlack = 0.5f;
constexpr int kOpaqueAlpha = 16;
// Art at least this opaque hides what lies under it.
constexpr float kHidingAlpha = 242.0f;
constexpr double kMinimumContrast = 3.0;
// Air a heading or other art in a list of buttons keeps around each button.
constexpr float kButtonClearance = 4.0f;
// How far a picture of a button may sit from the button it pictures.
constexpr float kNearButton = 24.0f;
// How far text may be drawn from its font's size, in points.
constexpr float kFontSizeSlack = 0.5f;

struct Rect {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool Contains(const Rect& o) const {
    return o.left >= left - kSlack && o.right <= right + kSlack && o.bottom >= bottom - kSlack &&
           o.top <= top + kSlack;
  }
  bool Overlaps(const Rect& o) const {
    return o.left < right - kSlack && left < o.right - kSlack && o.bottom < top - kSlack && bottom < o.top - kSlack;
  }
  // The middle half of the box, a quarter of each side in from its edges.
  Rect MiddleHalf() const {
    const float dx = (right - left) / 4, dy = (top - bottom) / 4;
    return {left + dx, bottom + dy, right - dx, top - dy};
  }
  bool ContainsPoint(float x, float y) const { return x >= left && x <= right && y >= bottom && y <= top; }
  Rect Grown(float by) const { return {left - by, bottom - by, right + by, top + by}; }
  Rect United(const Rect& o) const {
    return {std::min(left, o.left), std::min(bottom, o.bottom), std::max(right, o.right),
            std::max(top, o.top)};
  }
  // The gap between two boxes (0 when they touch or overlap).
  float DistanceTo(const Rect& o) const {
    const float dx = std::max({0.0f, o.left - right, left - o.right});
    const float dy = std::max({0.0f, o.bottom - top, bottom - o.top});
    return std::hypot(dx, dy);
  }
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
  const uint8_t* At(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  }
};

const Texels* ReadTexels(const JovImage& image) {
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
    t.left = t.width, t.top = t.height;
    for (int y = 0; y < t.height; ++y) {
      for (int x = 0; x < t.width; ++x) {
        const uint8_t* in = &decoded->pixels[(static_cast<std::size_t>(y) * t.width + x) * decoded->bytes_per_pixel];
        uint8_t* out = &t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4];
        std::copy(in, in + 3, out);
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

// The four screen corners of a local rectangle of `object`.
std::vector<std::pair<float, float>> Corners(const JovObject& object, float x0, float y0, float x1, float y1) {
  std::vector<std::pair<float, float>> corners;
  const float* m = object.GetAbsoluteTransform().m;
  for (float x : {x0, x1}) {
    for (float y : {y0, y1}) corners.emplace_back(x * m[0] + y * m[4] + m[12], x * m[1] + y * m[5] + m[13]);
  }
  return corners;
}

// Where a screen point falls in the object's box (the inverse of its 2D transform).
std::pair<float, float> ToLocal(const JovObject& object, float sx, float sy) {
  const float* m = object.GetAbsoluteTransform().m;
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
  std::vector<std::pair<float, float>> corners;  // the four screen corners
  std::optional<Rect> pane = std::nullopt;  // the screen box of the scroll pane that holds it, if one does
};

struct Walk {
  const Options& options;
  std::vector<Drawn> drawn;
  struct Button {
    std::string name;
    Rect face;
    const JovObject* parent;
    std::size_t first, end;  // its images and labels in `drawn`
  };
  std::vector<Button> buttons;
  std::vector<std::string> findings;

  static std::string ImageName(const JovImage& image) {
    return image.GetTexture() != nullptr ? image.GetTexture()->GetObjectName() : "";
  }

  int scroll_depth = 0;
  std::optional<Rect> pane_box = std::nullopt;

  void Visit(const JovObject& object) {
    if (!object.IsVisible() || object.GetColour().a <= 0.02f) return;
    const bool pane_object = dynamic_cast<const JovScrollPane*>(&object) != nullptr;
    const bool pane = pane_object || options.scrolling.contains(&object);
    const std::optional<Rect> outer_box = pane_box;
    if (pane_object) {
      const VyrVector3& size = object.GetDimensions();
      pane_box = ToScreen(object, 0, 0, size.x, size.y);
    }
    scroll_depth += pane ? 1 : 0;
    VisitContents(object);
    scroll_depth -= pane ? 1 : 0;
    pane_box = outer_box;
  }

  void VisitContents(const JovObject& object) {
    const VyrVector3& size = object.GetDimensions();
    if (const auto* image = dynamic_cast<const JovImage*>(&object)) {
      const Texels* texels = ReadTexels(*image);
      const Rect box = ToScreen(object, 0, 0, size.x, size.y);
      const bool shrunk = box.right - box.left < 0.01f || box.top - box.bottom < 0.01f;  // scaled to nothing
      if (texels != nullptr && texels->right > texels->left && !shrunk) {
        const float sx = size.x / static_cast<float>(texels->width), sy = size.y / static_cast<float>(texels->height);
        const float x0 = texels->left * sx, y0 = size.y - texels->bottom * sy;
        const float x1 = texels->right * sx, y1 = size.y - texels->top * sy;
        drawn.push_back({&object, "image " + ImageName(*image), ToScreen(object, x0, y0, x1, y1), texels, false, false,
                         Corners(object, x0, y0, x1, y1)});
      }
    } else if (const auto* label = dynamic_cast<const JovLabel*>(&object)) {
      if (label->GetText().empty() && !options.blank.contains(&object)) {
        findings.push_back("a shown label at " + ToScreen(object, 0, 0, size.x, size.y).Text() +
                           " has no text");
      }
      if (label->GetFont() != nullptr) CheckFontSize(*label);
      if (!label->GetText().empty() && label->GetFont() != nullptr) {
        const VyrVector3 text = label->GetRenderDimensions();
        const VyrVector3& align = label->GetTextAlignment();
        const float x0 = (size.x - text.x) * align.x, y0 = (size.y - text.y) * align.y;
        drawn.push_back({&object, "label \"" + std::string(label->GetText().c_str()) + "\"",
                         ToScreen(object, x0, y0, x0 + text.x, y0 + text.y), nullptr, true, false,
                         Corners(object, x0, y0, x0 + text.x, y0 + text.y)});
      }
    }
    if (drawn.size() > 0 && drawn.back().object == &object) {
      drawn.back().scrolls = scroll_depth > 0;
      drawn.back().pane = pane_box;
    }
    const auto* button =
        object.GetNumberOfBehaviours() > 0 ? dynamic_cast<const JovBaseButtonBehaviour*>(object.GetBehaviour(0)) : nullptr;
    const std::size_t first_child = drawn.size();
    for (int i = 0; i < object.GetNumberOfObjects(); ++i) Visit(*object.GetObject(i));
    if (button != nullptr && drawn.size() > first_child && object.GetParent() != nullptr) {
      // Faces are compared in the frame of the list that holds them, so a turned list stays exact.
      std::vector<std::pair<float, float>> corners;
      for (std::size_t i = first_child; i < drawn.size(); ++i) {
        if (!drawn[i].is_label) corners.insert(corners.end(), drawn[i].corners.begin(), drawn[i].corners.end());
      }
      const Rect face = InFrameOf(*object.GetParent(), corners);
      buttons.push_back({"button " + drawn[first_child].name + " #" + std::to_string(button->GetButtonID()),
                         face, object.GetParent(), first_child, drawn.size()});
    }
  }

  // Text drawn smaller or larger than its font was made for (a font atlas of the wrong resolution).
  void CheckFontSize(const JovLabel& label) {
    const VyrFont& font = *label.GetFont();
    const VYR_FONT_DESCRIPTION& description = font.GetDescription();
    const auto design = options.font_sizes.find(description.font_name);
    if (design == options.font_sizes.end() || description.num_character_pages < 1) return;
    const float drawn = description.character_pages[0].generation_font_size * font.GetYScale();
    if (std::abs(drawn - design->second) > kFontSizeSlack) {
      char text[128];
      std::snprintf(text, sizeof text, " is drawn at %.1f points; its font %s is made for %.1f", drawn,
                    description.font_name, design->second);
      findings.push_back("label \"" + std::string(label.GetText().c_str()) + "\"" + text);
    }
  }

  bool IsParked(const Drawn& d) const {
    for (const std::string& name : options.parked) {
      if (d.name == "image " + name || d.name == "label \"" + name + "\"") return true;
    }
    return false;
  }

  static double Luminance(double r, double g, double b) {
    auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
  }

  // The box around screen points in `frame`'s own units (a turned panel keeps its edges).
  static Rect InFrameOf(const JovObject& frame, const std::vector<std::pair<float, float>>& points) {
    Rect box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& point : points) {
      const auto [x, y] = ToLocal(frame, point.first, point.second);
      box.left = std::min(box.left, x), box.right = std::max(box.right, x);
      box.bottom = std::min(box.bottom, y), box.top = std::max(box.top, y);
    }
    return box;
  }

  // The texel of an image under a screen point (clamped to its edges), and the alpha it is drawn
  // with (0 to 255, the node's tint counted).
  static const uint8_t* TexelAt(const Drawn& image, float sx, float sy) {
    const auto [lx, ly] = ToLocal(*image.object, sx, sy);
    const VyrVector3& size = image.object->GetDimensions();
    return image.texels->At(static_cast<int>(lx / size.x * image.texels->width),
                            static_cast<int>((1.0f - ly / size.y) * image.texels->height));
  }
  // Outside the image's own (perhaps turned) box it draws nothing.
  static float AlphaAt(const Drawn& image, float sx, float sy) {
    const auto [lx, ly] = ToLocal(*image.object, sx, sy);
    const VyrVector3& size = image.object->GetDimensions();
    if (lx < 0 || ly < 0 || lx > size.x || ly > size.y) return 0.0f;
    return TexelAt(image, sx, sy)[3] * image.object->GetColour().a;
  }

  // Text on a panel of its own sits about its middle, not at an edge.
  void CheckCentred(const Drawn& label, const Drawn& panel) {
    const Rect text = InFrameOf(*panel.object, label.corners);
    const Rect box = InFrameOf(*panel.object, panel.corners);
    if (!box.MiddleHalf().ContainsPoint((text.left + text.right) / 2, (text.bottom + text.top) / 2)) {
      findings.push_back(label.name + " " + text.Text() + " sits at the edge of its panel " + panel.name + " " +
                         box.Text() + " (in the panel's units)");
    }
  }

  // The image drawn for a label: the one the caller names, or the image it hangs from; null if neither.
  const JovObject* AssignedPanel(const Drawn& label) const {
    const auto named = options.panels.find(label.object);
    if (named != options.panels.end()) return named->second;
    const JovObject* parent = label.object->GetParent();
    return dynamic_cast<const JovImage*>(parent) != nullptr ? parent : nullptr;
  }

  const Drawn* DrawnOf(const JovObject* object) const {
    for (const Drawn& d : drawn) {
      if (d.object == object && !d.is_label) return &d;
    }
    return nullptr;
  }

  // Labels whose assigned panel is `panel`.
  int LabelsOn(const JovObject* panel) const {
    return static_cast<int>(std::count_if(
        drawn.begin(), drawn.end(), [&](const Drawn& d) { return d.is_label && AssignedPanel(d) == panel; }));
  }

  void CheckLabel(std::size_t index) {
    const Drawn& label = drawn[index];
    const float cx = (label.rect.left + label.rect.right) / 2, cy = (label.rect.bottom + label.rect.top) / 2;
    if (const JovObject* assigned = AssignedPanel(label)) {
      const Drawn* panel = DrawnOf(assigned);
      if (panel == nullptr) {
        findings.push_back(label.name + " " + label.rect.Text() + " shows without the panel drawn for it");
      } else if (!panel->rect.Contains(label.rect)) {
        findings.push_back(label.name + " " + label.rect.Text() + " runs out of the panel drawn for it " +
                           panel->name + " " + panel->rect.Text());
      } else {
        if (LabelsOn(assigned) == 1) CheckCentred(label, *panel);
        CheckContrast(label, *panel, cx, cy);
      }
      return;
    }
    for (std::size_t i = index; i-- > 0;) {
      const Drawn& panel = drawn[i];
      if (panel.is_label || !panel.rect.ContainsPoint(cx, cy)) continue;
      const uint8_t* texel = TexelAt(panel, cx, cy);
      if (texel[3] < 128) continue;  // a hole in the art, not its panel
      if (!panel.rect.Contains(label.rect)) {
        findings.push_back(label.name + " " + label.rect.Text() + " runs out of its panel " + panel.name + " " +
                           panel.rect.Text());
      } else if (!options.backdrops.contains(panel.name.substr(6))) {
        CheckCentred(label, panel);
      }
      CheckContrast(label, panel, cx, cy);
      return;
    }
  }

  void CheckContrast(const Drawn& label, const Drawn& panel, float cx, float cy) {
    const uint8_t* texel = TexelAt(panel, cx, cy);
    const VyrColour& tint = panel.object->GetColour();
    const double pr = texel[0] / 255.0 * tint.r, pg = texel[1] / 255.0 * tint.g,
                 pb = texel[2] / 255.0 * tint.b;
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
  }

  // An image drawn after a label over its text hides it.
  void CheckCovered(std::size_t index) {
    const Drawn& label = drawn[index];
    for (std::size_t i = index + 1; i < drawn.size(); ++i) {
      const Drawn& cover = drawn[i];
      if (cover.is_label || options.backdrops.contains(cover.name.substr(6))) continue;
      if (cover.rect.Overlaps(label.rect)) findings.push_back(label.name + " is covered by " + cover.name);
    }
  }

  static std::pair<float, float> MiddleOfOverlap(const Rect& a, const Rect& b) {
    return {(std::max(a.left, b.left) + std::min(a.right, b.right)) / 2,
            (std::max(a.bottom, b.bottom) + std::min(a.top, b.top)) / 2};
  }

  // Scrolling text at rest shows only inside its pane; elsewhere an opaque frame drawn after it hides
  // it, and a translucent one lets it show through.
  void CheckScrollingShows(std::size_t index) {
    const Drawn& label = drawn[index];
    for (float fx : {0.1f, 0.5f, 0.9f}) {
      for (float fy : {0.1f, 0.5f, 0.9f}) {
        const float x = label.rect.left + fx * (label.rect.right - label.rect.left);
        const float y = label.rect.bottom + fy * (label.rect.top - label.rect.bottom);
        if (!kScreen.ContainsPoint(x, y)) continue;
        float most = 0.0f;
        const Drawn* through = nullptr;
        for (std::size_t i = index + 1; i < drawn.size(); ++i) {
          const Drawn& cover = drawn[i];
          if (cover.is_label || cover.scrolls || !cover.rect.ContainsPoint(x, y)) continue;
          const float alpha = AlphaAt(cover, x, y);
          if (alpha > most) most = alpha, through = &cover;
        }
        if (most >= kHidingAlpha) continue;
        if (most >= kOpaqueAlpha) {
          findings.push_back(label.name + " " + label.rect.Text() + " shows through " + through->name);
          return;
        }
        if (label.pane && !label.pane->ContainsPoint(x, y)) {
          findings.push_back(label.name + " " + label.rect.Text() + " shows outside its pane " + label.pane->Text());
          return;
        }
      }
    }
  }

  // Whether `cover` is opaque somewhere over the button's own opaque art.
  bool HidesPartOf(const Drawn& cover, const Button& button) const {
    for (std::size_t i = button.first; i < button.end; ++i) {
      const Drawn& face = drawn[i];
      if (face.is_label || !face.rect.Overlaps(cover.rect)) continue;
      const auto [x, y] = MiddleOfOverlap(face.rect, cover.rect);
      if (AlphaAt(cover, x, y) >= 128 && AlphaAt(face, x, y) >= 128) return true;
    }
    return false;
  }

  bool IsWorded(const Drawn& d) const {
    return !d.is_label && std::any_of(options.worded.begin(), options.worded.end(), [&d](const std::string& part) {
             return d.name.find(part) != std::string::npos;
           });
  }

  // An image drawn after art with words in it, opaque where the two meet, hides the words.
  void CheckWordsShow(std::size_t index) {
    const Drawn& words = drawn[index];
    for (std::size_t i = index + 1; i < drawn.size(); ++i) {
      const Drawn& cover = drawn[i];
      if (cover.is_label || options.backdrops.contains(cover.name.substr(6)) || !cover.rect.Overlaps(words.rect)) {
        continue;
      }
      const auto [cx, cy] = MiddleOfOverlap(cover.rect, words.rect);
      if (AlphaAt(cover, cx, cy) >= 128) findings.push_back(cover.name + " hides the words of " + words.name);
    }
  }

  // A label's text over a button it is not part of hides the button's word or is hidden by it.
  void CheckTextOffButtons(std::size_t index) {
    const Drawn& label = drawn[index];
    for (const Button& b : buttons) {
      if (index >= b.first && index < b.end) continue;
      // In the frame of the button's list, so that a turned list's face stays a box; the letters
      // fill the middle of the line, its top and bottom quarters are leading and descenders.
      const Rect line = InFrameOf(*b.parent, label.corners);
      const float leading = (line.top - line.bottom) / 4;
      if (Rect{line.left, line.bottom + leading, line.right, line.top - leading}.Overlaps(b.face)) {
        findings.push_back(label.name + " " + label.rect.Text() + " lies over " + b.name);
      }
    }
  }

  // A figure sits in its own pill and over no other panel (but the backdrops under everything).
  void CheckFigure(std::size_t index) {
    const Drawn& figure = drawn[index];
    const JovObject* pill = AssignedPanel(figure);
    if (pill == nullptr) {
      findings.push_back(figure.name + " " + figure.rect.Text() + " has no pill of its own");
    }
    for (std::size_t i = 0; i < index; ++i) {
      const Drawn& other = drawn[i];
      if (other.is_label || other.object == pill || options.backdrops.contains(other.name.substr(6)) ||
          !other.rect.Overlaps(figure.rect)) {
        continue;
      }
      const auto [x, y] = MiddleOfOverlap(other.rect, figure.rect);
      if (AlphaAt(other, x, y) >= kOpaqueAlpha) {
        findings.push_back(figure.name + " " + figure.rect.Text() + " lies over " + other.name + " " +
                           other.rect.Text() + ", not its own pill");
      }
    }
  }

  bool InAButton(std::size_t index) const {
    return std::any_of(buttons.begin(), buttons.end(),
                       [index](const Button& b) { return index >= b.first && index < b.end; });
  }

  // An image of a button's art outside that button (a help bubble's tag) points the player at it:
  // it must sit next to the button.
  void CheckPicturesOfButtons() {
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const Drawn& picture = drawn[i];
      if (picture.is_label || InAButton(i)) continue;
      for (const Button& b : buttons) {
        if (drawn[b.first].name != picture.name) continue;
        Rect face = drawn[b.first].rect;
        for (std::size_t j = b.first; j < b.end; ++j) face = face.United(drawn[j].rect);
        const float distance = picture.rect.DistanceTo(face);
        if (distance > kNearButton) {
          char text[64];
          std::snprintf(text, sizeof text, " sits %.0f points from ", distance);
          findings.push_back(picture.name + " " + picture.rect.Text() + text + b.name + " " + face.Text());
        }
      }
    }
  }

  void Finish() {
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const Drawn& d = drawn[i];
      const bool backdrop = !d.is_label && options.backdrops.contains(d.name.substr(6));
      if (backdrop) {
        if (d.rect.Overlaps(kScreen) && !d.rect.Contains(kScreen)) {
          findings.push_back(d.name + " " + d.rect.Text() + " leaves the screen's edges uncovered");
        }
        continue;
      }
      // Wholly off the screen: waiting for a slide, or on another level of the strip.
      const bool frame = !d.is_label && options.frames.contains(d.name.substr(6));
      if (!IsParked(d) && !d.scrolls && !frame && d.rect.Overlaps(kScreen) && !kScreen.Contains(d.rect)) {
        findings.push_back(d.name + " " + d.rect.Text() + " is not inside the screen");
      }
      if (IsWorded(d)) CheckWordsShow(i);
      if (d.is_label) {
        CheckLabel(i);
        if (options.figures.contains(d.object)) CheckFigure(i);
        if (d.scrolls) {
          CheckScrollingShows(i);
        } else {
          CheckCovered(i);
          CheckTextOffButtons(i);
        }
      }
    }
    // A heading or panel in a list must not lie over the list's buttons either, nor may art drawn
    // after a button hide it.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const Drawn& d = drawn[i];
      if (d.is_label || options.badges.contains(d.name.substr(6)) ||
          options.backdrops.contains(d.name.substr(6))) {
        continue;
      }
      for (const Button& b : buttons) {
        if (d.object->GetParent() == b.parent) {
          if (InFrameOf(*b.parent, d.corners).Overlaps(b.face.Grown(kButtonClearance))) {
            findings.push_back(d.name + " lies over or within 4 points of " + b.name);
          }
        } else if (i >= b.end && HidesPartOf(d, b)) {
          findings.push_back(d.name + " is drawn over " + b.name);
        }
      }
    }
    CheckPicturesOfButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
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
  Walk walk{options, {}, {}, {}};
  for (JovObject* root : roots) {
    root->Tick(0.0f);
    walk.Visit(*root);
  }
  walk.Finish();
  return walk.findings;
}

}  // namespace screen_check
