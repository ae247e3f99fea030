// ImagePainter: see ImagePainter.h.
#include "apps/uiimages/ImagePainter.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "apps/assettext/AssetOptions.h"
#include "apps/uiimages/CairoHandles.h"
#include "apps/uiimages/IconPainter.h"
#include "apps/uiimages/WordPainter.h"

namespace {

using Colour = std::array<float, 3>;

struct Canvas {
  cairo_t* cr;
  double width;
  double height;
  double scale;        // pixels a unit
  std::string* error;  // set by a kind that cannot draw its words
};

// Settings every kind reads; the kind's own come from `options`.
struct Look {
  Colour colour;
  Colour second;
};

void Rgb(cairo_t* cr, const Colour& c, double alpha = 1.0, double shade = 1.0) {
  cairo_set_source_rgba(cr, c[0] * shade, c[1] * shade, c[2] * shade, alpha);
}

void RoundedRectangle(cairo_t* cr, double x, double y, double w, double h, double radius) {
  radius = std::min(radius, std::min(w, h) * 0.5);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -std::numbers::pi / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, std::numbers::pi / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, std::numbers::pi / 2, std::numbers::pi);
  cairo_arc(cr, x + radius, y + radius, radius, std::numbers::pi, 3 * std::numbers::pi / 2);
  cairo_close_path(cr);
}

// A vertical gradient from a lighter to a darker shade of the colour.
void ShadedFill(cairo_t* cr, const Colour& c, double height, double top_shade, double bottom_shade) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, height);
  cairo_pattern_add_color_stop_rgb(gradient, 0, c[0] * top_shade, c[1] * top_shade, c[2] * top_shade);
  cairo_pattern_add_color_stop_rgb(gradient, 1, c[0] * bottom_shade, c[1] * bottom_shade,
                                   c[2] * bottom_shade);
  cairo_set_source(cr, gradient);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gradient);
}

double Button(const Canvas& canvas, const Look& look, AssetOptions& options) {
  const bool pressed = options.Int("pressed", 0) != 0;
  cairo_t* cr = canvas.cr;
  const double radius = options.Float("radius", static_cast<float>(canvas.height * 0.3));
  RoundedRectangle(cr, 1, 1, canvas.width - 2, canvas.height - 2, radius);
  ShadedFill(cr, look.colour, canvas.height, pressed ? 0.6 : 1.2, pressed ? 0.9 : 0.7);
  Rgb(cr, look.colour, 1.0, 0.4);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  return canvas.width;
}

// A button whose right end holds a check box, so its words sit in the part left of the box.
double Toggle(const Canvas& canvas, const Look& look, AssetOptions& options) {
  const int32_t state = options.Int("state", 0);
  const double alpha = state == 2 ? 0.4 : 1.0;
  cairo_t* cr = canvas.cr;
  cairo_push_group(cr);
  Button(canvas, look, options);
  const double side = canvas.height * 0.8;
  const double left = canvas.width - side - (canvas.height - side) / 2;
  const double top = (canvas.height - side) / 2;
  RoundedRectangle(cr, left, top, side, side, side * 0.2);
  Rgb(cr, {1, 1, 1});
  cairo_fill_preserve(cr);
  Rgb(cr, look.colour, 1.0, 0.6);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  if (state == 0) {
    cairo_move_to(cr, left + side * 0.25, top + side * 0.5);
    cairo_line_to(cr, left + side * 0.45, top + side * 0.72);
    cairo_line_to(cr, left + side * 0.78, top + side * 0.28);
    Rgb(cr, look.colour);
    cairo_set_line_width(cr, side * 0.12);
    cairo_stroke(cr);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
  return left;
}

double ScrollCap(const Canvas& canvas, const Look& look, AssetOptions& options) {
  const bool bottom = options.Int("end", 0) != 0;
  cairo_t* cr = canvas.cr;
  const double radius = canvas.width * 0.5;
  // A half-disc at the bar's end and a straight edge where the middle continues.
  cairo_arc(cr, radius, bottom ? 0 : canvas.height, radius, bottom ? 0 : std::numbers::pi,
            bottom ? std::numbers::pi : 2 * std::numbers::pi);
  cairo_close_path(cr);
  Rgb(cr, look.colour);
  cairo_fill(cr);
  return canvas.width;
}

double ScrollMiddle(const Canvas& canvas, const Look& look, AssetOptions&) {
  cairo_rectangle(canvas.cr, 0, 0, canvas.width, canvas.height);
  Rgb(canvas.cr, look.colour);
  cairo_fill(canvas.cr);
  return canvas.width;
}

double Panel(const Canvas& canvas, const Look& look, AssetOptions& options) {
  cairo_t* cr = canvas.cr;
  RoundedRectangle(cr, 2, 2, canvas.width - 4, canvas.height - 4, 12);
  Rgb(cr, look.colour, options.Float("alpha", 0.8f));
  cairo_fill_preserve(cr);
  Rgb(cr, {1, 1, 1}, 0.9);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  return canvas.width;
}

double Ball(const Canvas& canvas, const Look& look, AssetOptions&) {
  cairo_t* cr = canvas.cr;
  cairo_rectangle(cr, 0, 0, canvas.width, canvas.height);
  Rgb(cr, look.colour);
  cairo_fill(cr);
  // Dark patches on a grid offset every other row, as a sphere's panels unwrap.
  Rgb(cr, look.second);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 5; ++column) {
      const double x = (column + (row % 2) * 0.5 + 0.25) * canvas.width / 5;
      const double y = (row + 0.5) * canvas.height / 3;
      cairo_new_sub_path(cr);
      for (int corner = 0; corner < 5; ++corner) {
        const double angle = -std::numbers::pi / 2 + corner * 2 * std::numbers::pi / 5;
        cairo_line_to(cr, x + std::cos(angle) * canvas.width / 14, y + std::sin(angle) * canvas.height / 8);
      }
      cairo_close_path(cr);
    }
  }
  cairo_fill(cr);
  return canvas.width;
}

double Stripes(const Canvas& canvas, const Look& look, AssetOptions& options) {
  const double alpha = options.Float("alpha", 1.0f);
  const int32_t count = std::max<int32_t>(1, options.Int("count", 4));
  for (int32_t i = 0; i < count; ++i) {
    cairo_rectangle(canvas.cr, canvas.width * i / count, 0, canvas.width / count, canvas.height);
    Rgb(canvas.cr, i % 2 == 0 ? look.colour : look.second, alpha);
    cairo_fill(canvas.cr);
  }
  return canvas.width;
}

// Bands across the image: `count` of them, or bands of `stripe` units whose pattern starts `from`
// units above the image's top (so a piece of a page lines up with the page's own backdrop).
double Grass(const Canvas& canvas, const Look& look, AssetOptions& options) {
  const double alpha = options.Float("alpha", 1.0f);
  const int32_t count = std::max<int32_t>(1, options.Int("count", 8));
  const double given_stripe = options.Float("stripe", 0.0f);
  const double stripe = given_stripe > 0 ? given_stripe : canvas.height / count;
  const double from = options.Float("from", 0.0f);
  for (auto i = static_cast<int32_t>(std::floor(from / stripe)); i * stripe - from < canvas.height - 1e-6;
       ++i) {
    cairo_rectangle(canvas.cr, 0, i * stripe - from, canvas.width, stripe);
    Rgb(canvas.cr, i % 2 == 0 ? look.colour : look.second, alpha);
    cairo_fill(canvas.cr);
  }
  return canvas.width;
}

double Rings(const Canvas& canvas, const Look& look, AssetOptions& options) {
  const double alpha = options.Float("alpha", 1.0f);
  const int32_t count = std::max<int32_t>(1, options.Int("count", 4));
  const double radius = std::min(canvas.width, canvas.height) * 0.5;
  // Drawn whole first, so a faint disc is faint all over rather than darker where rings stack.
  cairo_push_group(canvas.cr);
  for (int32_t i = 0; i < count; ++i) {
    cairo_arc(canvas.cr, canvas.width / 2, canvas.height / 2, radius * (count - i) / count, 0,
              2 * std::numbers::pi);
    Rgb(canvas.cr, i % 2 == 0 ? look.colour : look.second);
    cairo_fill(canvas.cr);
  }
  cairo_pop_group_to_source(canvas.cr);
  cairo_paint_with_alpha(canvas.cr, alpha);
  return canvas.width;
}

double Net(const Canvas& canvas, const Look& look, AssetOptions&) {
  cairo_t* cr = canvas.cr;
  cairo_rectangle(cr, 0, 0, canvas.width, canvas.height);
  Rgb(cr, look.colour);
  cairo_set_line_width(cr, std::max(2.0, canvas.width / 10));
  cairo_stroke(cr);
  return canvas.width;
}

// Translucent bands across the top and bottom edges, solid for `top` and `bottom` units and then
// fading out over `fade`, so words laid over the edges of a bright scene have a dark ground.
double EdgeBands(const Canvas& canvas, const Look& look, AssetOptions& options) {
  cairo_t* cr = canvas.cr;
  const double alpha = options.Float("alpha", 0.75f);
  const double fade = options.Float("fade", 16.0f);
  const double top = options.Float("top", 0.0f);
  const double bottom = options.Float("bottom", 0.0f);
  // From the edge at `edge` toward the middle, `direction` +1 downward and -1 upward.
  const auto band = [&](double edge, double solid, double direction) {
    if (solid <= 0) return;
    const double inner = edge + direction * (solid + fade);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, edge, 0, inner);
    cairo_pattern_add_color_stop_rgba(gradient, 0, look.colour[0], look.colour[1], look.colour[2], alpha);
    cairo_pattern_add_color_stop_rgba(gradient, solid / (solid + fade), look.colour[0], look.colour[1],
                                      look.colour[2], alpha);
    cairo_pattern_add_color_stop_rgba(gradient, 1, look.colour[0], look.colour[1], look.colour[2], 0);
    cairo_rectangle(cr, 0, std::min(edge, inner), canvas.width, solid + fade);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
  };
  band(0, top, 1);
  band(canvas.height, bottom, -1);
  return canvas.width;
}

// Nothing but the words written over it (a caption over what lies beneath).
double Caption(const Canvas& canvas, const Look&, AssetOptions&) { return canvas.width; }

// "_" for a space, "|" between lines.
std::vector<std::string> Lines(std::string text) {
  std::replace(text.begin(), text.end(), '_', ' ');
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
    lines.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// A tip: a pill with its heading across the top and, below it, a panel holding the tip's lines.
double Tip(const Canvas& canvas, const Look& look, AssetOptions& options) {
  cairo_t* cr = canvas.cr;
  const double pill = options.Float("pill", 28.0f);
  const double alpha = options.Float("alpha", 0.85f);
  RoundedRectangle(cr, 2, pill - 4, canvas.width - 4, canvas.height - pill + 2, 10);
  Rgb(cr, look.colour, alpha, 0.6);
  cairo_fill_preserve(cr);
  Rgb(cr, {1, 1, 1}, 0.6);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  RoundedRectangle(cr, 2, 2, canvas.width - 4, pill - 4, 12);
  Rgb(cr, look.colour, alpha);
  cairo_fill_preserve(cr);
  Rgb(cr, {1, 1, 1}, 0.9);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  if (!WordPainter::Paint(cr, canvas.width, pill, canvas.scale, Lines(options.Text("heading", "")).front(),
                          *canvas.error)) {
    return canvas.width;
  }
  const double margin = 6;
  cairo_save(cr);
  cairo_translate(cr, margin, pill + margin / 2);
  WordPainter::PaintLines(cr, canvas.width - 2 * margin, canvas.height - pill - margin, canvas.scale,
                          Lines(options.Text("lines", "")), *canvas.error);
  cairo_restore(cr);
  return canvas.width;
}

// A kind draws its image and gives the width, from the drawing's left edge, that its words may take.
using Kind = std::function<double(const Canvas&, const Look&, AssetOptions&)>;

const std::map<std::string, Kind>& Kinds() {
  static const std::map<std::string, Kind> kinds{
      {"button", Button}, {"toggle", Toggle}, {"scroll_cap", ScrollCap}, {"scroll_middle", ScrollMiddle},
      {"panel", Panel},   {"ball", Ball},     {"stripes", Stripes},      {"grass", Grass},
      {"rings", Rings},   {"net", Net},       {"edge_bands", EdgeBands}, {"caption", Caption},
      {"tip", Tip}};
  return kinds;
}

}  // namespace

bool ImagePainter::Paint(const AssetSourceLine& statement, double scale, const std::string& path,
                         std::string& error) {
  if (statement.words.size() < 2) {
    error = "an image needs a kind and a name";
    return false;
  }
  const auto kind = Kinds().find(statement.words[0]);
  if (kind == Kinds().end()) {
    error = "unknown image kind " + statement.words[0];
    return false;
  }
  AssetOptions options(statement.words, 2);
  const std::array<float, 2> size = options.Vector<2>("size", {0, 0});
  const Look look{options.Vector3("colour", {1, 1, 1}), options.Vector3("second", {0, 0, 0})};
  const int width = static_cast<int>(std::lround(size[0] * scale));
  const int height = static_cast<int>(std::lround(size[1] * scale));
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
    error = "size must be w,h with each side 1 to 4096 pixels";
    return false;
  }
  std::unique_ptr<cairo_surface_t, SurfaceCloser> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  std::unique_ptr<cairo_t, ContextCloser> cr(cairo_create(surface.get()));
  cairo_scale(cr.get(), scale, scale);
  const std::array<float, 4> inset = options.Vector<4>("inset", {0, 0, 0, 0});
  const double drawn_width = size[0] - inset[0] - inset[2], drawn_height = size[1] - inset[1] - inset[3];
  if (*std::min_element(inset.begin(), inset.end()) < 0 || drawn_width <= 0 || drawn_height <= 0) {
    error = "inset must leave a drawing inside the size";
    return false;
  }
  cairo_translate(cr.get(), inset[0], inset[1]);
  error.clear();
  const Canvas canvas{cr.get(), drawn_width, drawn_height, scale, &error};
  double words_width = kind->second(canvas, look, options);
  if (!error.empty()) return false;
  const std::string text = options.Text("text", "");
  const std::string icon = options.Text("icon", "");
  if (!icon.empty() && !IconPainter::Knows(icon)) {
    error = "unknown icon " + icon;
    return false;
  }
  if (!icon.empty() && text.empty()) {
    const double side = std::min(words_width, drawn_height) * 0.7;
    IconPainter::Paint(cr.get(), icon, (words_width - side) / 2, (drawn_height - side) / 2, side);
  } else if (!icon.empty()) {
    // The icon at the left end, the words in what is left beside it.
    const double side = drawn_height * 0.6;
    const double margin = drawn_height * 0.2;
    IconPainter::Paint(cr.get(), icon, margin, margin, side);
    cairo_translate(cr.get(), side + margin, 0);
    words_width -= side + margin;
  }
  // Room kept clear of words at the right end, where a count badge sits over the image.
  words_width -= options.Float("badge_room", 0.0f);
  if (!text.empty()) {
    std::string words = text;
    std::replace(words.begin(), words.end(), '_', ' ');
    if (!WordPainter::Paint(cr.get(), words_width, drawn_height, scale, words, error,
                            options.Float("fill", 0.5f)))
      return false;
  }
  if (!options.Check(error)) return false;
  cairo_surface_flush(surface.get());
  if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}
