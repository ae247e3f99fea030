// ImagePainter: draws one of the pack's generated images with cairo from its statement in an image
// list. The drawing is made in the image's own units and scaled, so the same statement gives the
// normal image and its double-size twin for high-resolution screens. Kinds and their settings:
//
//   button        size=w,h colour=r,g,b pressed=0|1       rounded, shaded, darker and sunk when pressed
//                 [radius=]                               its ends' radius (0.3 of the height by default)
//   toggle        size=w,h colour=r,g,b state=0|1|2       a button with a check box at its right end,
//                                                         ticked, empty or disabled; words left of the box
//   scroll_cap    size=w,h colour=r,g,b end=0|1           rounded top (0) or bottom (1) of a bar
//   scroll_middle size=w,h colour=r,g,b                   the bar's stretchable middle
//   panel         size=w,h colour=r,g,b alpha=            translucent rounded panel with a border
//   ball          size=w,h colour=r,g,b second=r,g,b       football panels
//   stripes       size=w,h colour=r,g,b second=r,g,b count= alpha=
//   rings         size=w,h colour=r,g,b second=r,g,b count= alpha=
//   net           size=w,h colour=r,g,b                   one transparent cell with its cords
//   grass         size=w,h colour=r,g,b second=r,g,b count= alpha= [stripe= from=]
//   edge_bands    size=w,h colour=r,g,b alpha= top= bottom= fade=   dark ground along the top and
//                                                         bottom edges, fading toward the middle
//   caption       size=w,h                                nothing but its words (fill=0.8 or so)
//   tip           size=w,h colour=r,g,b alpha= pill= heading=<words> lines=<line>|<line>...
//                                                         a pill of `pill` units with the heading
//                                                         over a panel holding the lines
// (alpha, 1 by default, makes a pattern translucent over what it is laid on)
// Every kind also takes text=<words> ("_" for a space), written across the middle (WordPainter) with
// letters at most fill= (0.5 by default) of the height; icon=<pictogram> (IconPainter.h lists them), a
// pictogram in the middle or, with words, at the left end before them; badge_room=w,
// that much of the right end kept clear of words for a count badge; and inset=left,top,right,bottom:
// a transparent margin around the drawing, for art whose layout anchors it by a point outside what
// shows.
#pragma once

#include <cstdint>
#include <string>

#include "apps/assettext/AssetSource.h"

class ImagePainter {
 public:
  ImagePainter() = delete;

  // Draws the statement (kind, name, settings) at `scale` and writes it as PNG to `path`. False
  // with `error` for an unknown kind, a bad setting or a file that cannot be written.
  static bool Paint(const AssetSourceLine& statement, double scale, const std::string& path,
                    std::string& error);
};
