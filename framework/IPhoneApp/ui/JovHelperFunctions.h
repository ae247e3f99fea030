// JovHelperFunctions: the interface's view and projection matrices, the blending its screens draw
// with, and builders of common pieces: buttons, toggle buttons, drag scrolling, and the credits
// column (a credits data file turned into centred, translated labels for a scrolling screen).
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/math/VyrMatrix.h"
#include "engine/VyrCore/math/VyrVector3.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "framework/IPhoneApp/ui/JovObject.h"

class JovObjectDelegate;
class JovUserScrollBehaviour;

class JovHelperFunctions {
 public:
  // Name of the memory-stream resource the credits file is loaded into (it stays loaded).
  static constexpr const char* kCreditsResourceName = "credits_data";
  // Extra space below every credits line, in points.
  static constexpr float kCreditsLineGap = 2.0f;

  JovHelperFunctions() = delete;

  // The identity: the interface has no camera.
  static VyrMatrix CreateViewMatrix() { return VyrMatrix(); }
  // Points of a `width` × `height` content area, origin bottom left and y up, to clip space. In
  // landscape the axes swap and the result turns a quarter clockwise.
  static VyrMatrix ProjectionForContentSize(float width, float height, bool landscape);
  // The projection of the application's content size and orientation.
  static VyrMatrix CreateProjectionMatrix();

  // Alpha blending on for a screen's interface tree, and off again after it.
  static void BeginFullscreenDraw();
  static void EndFullscreenDraw();

  // A button object (the caller owns it) sized as its normal image: child 0 the normal image,
  // child 1 the pressed one, and a button behaviour telling `delegate` (may be null) `button_id`.
  static JovObject* CreateButton(const VyrString& pressed_image, const VyrString& normal_image,
                                 JovObjectDelegate* delegate, int button_id);
  // A toggle object (the caller owns it) with one state image per name, sized as the first, showing
  // state `initial_index`.
  static JovObject* CreateToggleButton(const VyrVector<VyrString>& images, JovObjectDelegate* delegate,
                                       int button_id, int initial_index);
  // A drag-scroll behaviour added to `target` (which owns it) and returned for more settings (snap
  // points): touches in `control_zone`'s box (`target`'s when null) move `target` within `bounds`.
  // It starts disabled: `target->Enable()` starts it.
  static JovUserScrollBehaviour* CreateUserScrollObject(const JovObject::JovBox& bounds,
                                                        const VyrVector3& velocity_scaler, JovObject* target,
                                                        JovObject* control_zone, float friction);

  // A container `width` wide holding one label per entry of `file_name`, top to bottom, in the
  // font `font_name` (null or "" = each entry's own font); its height becomes the column's. The
  // caller owns the result. A missing or unreadable file gives an empty column (logged).
  static JovObject* CreateCreditsJovObject(const char* file_name, const char* font_name, float width,
                                           float height);
};
