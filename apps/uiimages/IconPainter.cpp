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

// A padlock: the shackle as a band over the body, the keyhole cut out of it.
void Lock(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0.5, 0.38, 0.24, kPi, 2 * kPi);
  cairo_line_to(cr, 0.74, 0.5);
  cairo_line_to(cr, 0.62, 0.5);
  cairo_line_to(cr, 0.62, 0.38);
  cairo_arc_negative(cr, 0.5, 0.38, 0.12, 2 * kPi, kPi);
  cairo_line_to(cr, 0.38, 0.5);
  cairo_line_to(cr, 0.26, 0.5);
  cairo_close_path(cr);
  cairo_rectangle(cr, 0.24, 0.46, 0.52, 0.4);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0.5, 0.62, 0.07, 0, 2 * kPi);
  cairo_rectangle(cr, 0.47, 0.64, 0.06, 0.13);
}

// A cup on a stand: the leaderboards' prize.
void Trophy(cairo_t* cr) {
  cairo_move_to(cr, 0.22, 0.1);
  cairo_line_to(cr, 0.78, 0.1);
  cairo_curve_to(cr, 0.78, 0.45, 0.65, 0.58, 0.56, 0.6);
  cairo_line_to(cr, 0.56, 0.76);
  cairo_line_to(cr, 0.72, 0.76);
  cairo_line_to(cr, 0.72, 0.9);
  cairo_line_to(cr, 0.28, 0.9);
  cairo_line_to(cr, 0.28, 0.76);
  cairo_line_to(cr, 0.44, 0.76);
  cairo_line_to(cr, 0.44, 0.6);
  cairo_curve_to(cr, 0.35, 0.58, 0.22, 0.45, 0.22, 0.1);
  cairo_close_path(cr);
}

// A leaf with its stalk: the service's own invitation.
void Leaf(cairo_t* cr) {
  cairo_move_to(cr, 0.14, 0.86);
  cairo_curve_to(cr, 0.1, 0.4, 0.4, 0.1, 0.88, 0.12);
  cairo_curve_to(cr, 0.9, 0.6, 0.6, 0.9, 0.22, 0.82);
  cairo_close_path(cr);
}

// A handset standing upright, its screen cut out.
void Phone(cairo_t* cr) {
  cairo_rectangle(cr, 0.28, 0.08, 0.44, 0.84);
  cairo_rectangle(cr, 0.35, 0.18, 0.3, 0.52);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0.5, 0.8, 0.05, 0, 2 * kPi);
}

// An arrow bending back to the left: answering a thread. Drawn at 80% about the middle: its tips
// would reach the rim of a small round panel.
void Reply(cairo_t* cr) {
  cairo_translate(cr, 0.1, 0.1);
  cairo_scale(cr, 0.8, 0.8);
  cairo_move_to(cr, 0.08, 0.42);
  cairo_line_to(cr, 0.42, 0.12);
  cairo_line_to(cr, 0.42, 0.3);
  cairo_curve_to(cr, 0.8, 0.3, 0.94, 0.55, 0.92, 0.9);
  cairo_curve_to(cr, 0.82, 0.66, 0.66, 0.56, 0.42, 0.56);
  cairo_line_to(cr, 0.42, 0.74);
  cairo_close_path(cr);
}

// A folded news sheet: a headline band and lines of text cut out of the page.
void News(cairo_t* cr) {
  cairo_rectangle(cr, 0.18, 0.2, 0.64, 0.6);
  cairo_rectangle(cr, 0.25, 0.27, 0.5, 0.12);
  for (int line = 0; line < 3; ++line) cairo_rectangle(cr, 0.25, 0.46 + line * 0.1, 0.5, 0.04);
}

// A light bulb over its screw base: an idea.
void Bulb(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0.5, 0.38, 0.3, kPi * 0.8, kPi * 2.2);
  cairo_line_to(cr, 0.64, 0.72);
  cairo_line_to(cr, 0.36, 0.72);
  cairo_close_path(cr);
  cairo_rectangle(cr, 0.37, 0.76, 0.26, 0.06);
  cairo_rectangle(cr, 0.4, 0.85, 0.2, 0.06);
}

// A square speech box with its lines of writing cut out and its tail at the lower left: a written
// discussion, apart from the round bubble of a chat.
void Topic(cairo_t* cr) {
  cairo_rectangle(cr, 0.1, 0.12, 0.8, 0.58);
  cairo_move_to(cr, 0.22, 0.7);
  cairo_line_to(cr, 0.22, 0.9);
  cairo_line_to(cr, 0.44, 0.7);
  cairo_close_path(cr);
  for (int line = 0; line < 3; ++line) cairo_rectangle(cr, 0.22, 0.23 + line * 0.14, 0.56, 0.06);
}

const std::map<std::string, Trace>& Pictograms() {
  static const std::map<std::string, Trace> pictograms{
      {"person", Person},   {"ball", BallPictogram}, {"star", Star},     {"chat", Chat}, {"mail", Mail},
      {"spinner", Spinner}, {"lock", Lock},          {"trophy", Trophy}, {"leaf", Leaf}, {"phone", Phone},
      {"reply", Reply},     {"news", News},          {"bulb", Bulb},     {"topic", Topic}};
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
