// IconPainter: see IconPainter.h.
#include "apps/uiimages/IconPainter.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Each pictogram traces its outline into a unit square; the painter fills and outlines it.
using Trace = std::function<void(cairo_t*)>;

void Person(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0.5, 0.3, 0.2, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0.1, 0.95);
  cairo_curve_to(cr, 0.1, 0.6, 0.9, 0.6, 0.9, 0.95);
  cairo_close_path(cr);
}

void BallPictogram(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0.5, 0.5, 0.45, 0, 2 * kPi);
  // The middle patch, cut out so the ground shows through it.
  cairo_new_sub_path(cr);
  for (int corner = 4; corner >= 0; --corner) {
    const double angle = -kPi / 2 + corner * 2 * kPi / 5;
    cairo_line_to(cr, 0.5 + std::cos(angle) * 0.17, 0.5 + std::sin(angle) * 0.17);
  }
  cairo_close_path(cr);
}

void Star(cairo_t* cr) {
  cairo_new_sub_path(cr);
  for (int point = 0; point < 10; ++point) {
    const double angle = -kPi / 2 + point * kPi / 5;
    const double radius = point % 2 == 0 ? 0.48 : 0.2;
    cairo_line_to(cr, 0.5 + std::cos(angle) * radius, 0.52 + std::sin(angle) * radius);
  }
  cairo_close_path(cr);
}

// A speech bubble with its tail at the lower left.
void Chat(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0.5, 0.42, 0.4, kPi * 0.72, kPi * 0.62 + 2 * kPi);
  cairo_line_to(cr, 0.12, 0.92);
  cairo_close_path(cr);
}

// An envelope, its flap drawn as a fold cut out of it.
void Mail(cairo_t* cr) {
  cairo_rectangle(cr, 0.05, 0.2, 0.9, 0.6);
  cairo_move_to(cr, 0.14, 0.26);
  cairo_line_to(cr, 0.86, 0.26);
  cairo_line_to(cr, 0.5, 0.56);
  cairo_close_path(cr);
}

// A ring of dots shrinking round the circle: the wait of a loading page.
void Spinner(cairo_t* cr) {
  constexpr int kDots = 8;
  for (int dot = 0; dot < kDots; ++dot) {
    const double angle = -kPi / 2 + dot * 2 * kPi / kDots;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.5 + std::cos(angle) * 0.38, 0.5 + std::sin(angle) * 0.38, 0.09 - dot * 0.006, 0, 2 * kPi);
  }
}

const std::map<std::string, Trace>& Pictograms() {
  static const std::map<std::string, Trace> pictograms{{"person", Person}, {"ball", BallPictogram},
                                                       {"star", Star},     {"chat", Chat},
                                                       {"mail", Mail},     {"spinner", Spinner}};
  return pictograms;
}

}  // namespace

bool IconPainter::Knows(const std::string& name) { return Pictograms().contains(name); }

void IconPainter::Paint(cairo_t* cr, const std::string& name, double x, double y, double side) {
  const auto found = Pictograms().find(name);
  if (found == Pictograms().end()) return;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, side, side);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  found->second(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
  cairo_set_line_width(cr, 0.12);
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  cairo_restore(cr);
}
