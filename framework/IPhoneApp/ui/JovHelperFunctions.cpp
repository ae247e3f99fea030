// JovHelperFunctions: the projection, blending, the builders and the credits column.
#include "framework/IPhoneApp/ui/JovHelperFunctions.h"

#include <GLES/gl.h>

#include <cstring>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCentral/resources/VyrStreamMemoryResource.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "framework/IPhoneApp/shell/IPhoneAppConfig.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "framework/IPhoneApp/ui/JovImage.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "framework/IPhoneApp/ui/QexUICreditsObject.h"
#include "framework/IPhoneApp/widgets/JovButtonBehaviour.h"
#include "framework/IPhoneApp/widgets/JovToggleBehaviour.h"
#include "framework/IPhoneApp/widgets/JovUserScrollBehaviour.h"

namespace {

// The credits resource for `file_name`, loaded; an older one for another file is replaced.
bool LoadCreditsResource(const char* file_name) {
  // With no global resource set there is nowhere to load into, so the caller gets false and
  // returns its column without lines.
  if (VyrGlobalResourceSet::GetInstance() == nullptr) {
    VyrLog::Msg(LOGCHANNEL_UI, LOGTYPE_ERROR, "CreateCreditsJovObject: no global resource set");
    return false;
  }
  VyrResourceBase* existing = VyrGlobalResourceSet::FetchResource(JovHelperFunctions::kCreditsResourceName);
  auto* stream = VyrCast<VyrStreamMemoryResource>(existing);
  // Asking for the same file again reuses the loaded stream. The stream's path and the requested
  // name are compared as VyrFilePath values, so both go through the same conversion first.
  if (stream != nullptr && stream->GetPath().GetPath() == VyrFilePath(file_name).GetPath()) return true;
  // Whatever holds the name is removed, even a resource of another type for which the cast gave
  // null, so that the name is free for the new stream.
  if (existing != nullptr) VyrGlobalResourceSet::RemoveResource(existing);
  stream =
      new VyrStreamMemoryResource(0, JovHelperFunctions::kCreditsResourceName, VyrFilePath(file_name), false);
  // Nothing here gives this reference back, which keeps the credits loaded between calls. The true
  // below means that a stream stands under the name, not that the file had any lines.
  stream->AddRef(false);
  return true;
}

}  // namespace

// Scales each axis by 2 / extent and shifts it by -1, so with a width of 320 an x of 0, 160 and
// 320 lands on -1, 0 and 1. Both extents must be non-zero, since they are divisors.
VyrMatrix JovHelperFunctions::ProjectionForContentSize(float width, float height, bool landscape) {
  VyrMatrix projection(2.0f / width, 0.0f, 0.0f, 0.0f, 0.0f, 2.0f / height, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f,
                       0.0f, -1.0f, -1.0f, 0.0f, 1.0f);
  if (!landscape) return projection;
  // `width` and `height` keep their upright meaning in landscape: for 320 x 480 the interface's x
  // now runs to 480 and its y to 320.
  projection.m[0] = 2.0f / height;
  projection.m[5] = 2.0f / width;
  VyrMatrix turn;
  turn.RotMatrix(0.0f, 0.0f, -1.5707963f);
  // The left factor acts first, so the turn is applied to finished clip coordinates, about the
  // centre of the view.
  return projection * turn;
}

VyrMatrix JovHelperFunctions::CreateProjectionMatrix() {
  const VyrPoint<float> content = IPhoneApplication::GetContentSize();
  return ProjectionForContentSize(content.x, content.y, IPhoneApplication::GetAppConfig().landscape == 1);
}

// Uses straight alpha: the source colour is multiplied by its own alpha here, so a white pixel
// with alpha 0.25 over black gives 0.25. Pair it with EndFullscreenDraw, which turns blending off
// but leaves the blend function set.
void JovHelperFunctions::BeginFullscreenDraw() {
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
}

void JovHelperFunctions::EndFullscreenDraw() { glDisable(GL_BLEND); }

JovObject* JovHelperFunctions::CreateButton(const VyrString& pressed_image, const VyrString& normal_image,
                                            JovObjectDelegate* delegate, int button_id) {
  auto* button = new JovObject();
  // The child order must match the 0 and 1 given to the behaviour below. The parameters come the
  // other way round, pressed image first.
  button->AddObject(new JovImage(normal_image));
  button->AddObject(new JovImage(pressed_image));
  button->AddBehaviour(new JovButtonBehaviour(button, 0, 1, delegate, button_id));
  return button;
}

JovObject* JovHelperFunctions::CreateToggleButton(const VyrVector<VyrString>& images, JovObjectDelegate* delegate,
                                                  int button_id, int initial_index) {
  auto* toggle = new JovObject();
  for (const VyrString& image : images) toggle->AddObject(new JovImage(image));
  // With an empty `images` there is no child 0, and the toggle keeps its default dimensions.
  if (toggle->GetObject(0) != nullptr) toggle->SetDimensions(toggle->GetObject(0)->GetDimensions());
  toggle->AddBehaviour(new JovToggleBehaviour(toggle, initial_index, delegate, button_id));
  return toggle;
}

JovUserScrollBehaviour* JovHelperFunctions::CreateUserScrollObject(const JovObject::JovBox& bounds,
                                                                   const VyrVector3& velocity_scaler,
                                                                   JovObject* target, JovObject* control_zone,
                                                                   float friction) {
  auto* behaviour = new JovUserScrollBehaviour();
  behaviour->SetBounds(bounds);
  behaviour->SetFriction(friction);
  behaviour->SetVelocityScaler(velocity_scaler);
  behaviour->SetTarget(target);
  // From here on `target` owns the behaviour and deletes it in its destructor; the returned
  // pointer is only for further settings. The control zone is just referred to, and `target`
  // itself must not be null.
  behaviour->SetControlZone(control_zone != nullptr ? control_zone : target);
  target->AddBehaviour(behaviour);
  return behaviour;
}

// Lays the labels out downwards from y = 0 into negative values, as the height is known only at
// the end, then sets that height and moves each label up by it.
JovObject* JovHelperFunctions::CreateCreditsJovObject(const char* file_name, const char* font_name,
                                                      float width, float height) {
  auto* container = new JovObject();
  container->SetDimensions(VyrVector3(width, height, 0.0f));
  // Anchoring the middle of the bottom edge at half the width makes the column span 0 to `width`
  // in its parent: for 320, 160 - 160 = 0.
  container->SetAlignment(VyrVector3(0.5f, 0.0f, 0.0f));
  container->SetPosition(VyrVector3(width * 0.5f, 0.0f, 0.0f));
  // Without the resource the container goes back with no children and still has the `height`
  // passed in.
  if (!LoadCreditsResource(file_name)) return container;

  QexUICreditsObject credits(kCreditsResourceName);
  credits.OnCreate();
  const bool own_font = font_name != nullptr && font_name[0] != '\0';
  float y = 0.0f;
  for (int i = 0; i < credits.GetNumLines(); ++i) {
    const QEX_UI_CREDIT_TEXT_DATA_ENTRY& entry = *credits.GetLineData(i);
    y -= entry.spacing_prefix;
    // Entries may lack a text or a font name, and an empty string stands in for either. The 20 has
    // no effect, because JovLabel ignores its size argument; the entry's text_scale below sets the
    // size.
    auto* label =
        new JovLabel(entry.text_string != nullptr ? entry.text_string : "",
                     own_font ? font_name : (entry.font_name != nullptr ? entry.font_name : ""), 20.0f, true);
    label->SetPosition(VyrVector3(width * 0.5f, y, 0.0f));
    label->SetAlignment(VyrVector3(0.5f, 0.0f, 0.0f));
    label->SetTextAlignment(VyrVector3(0.5f, 1.0f, 0.0f));
    label->SetScale(VyrVector3(entry.text_scale, entry.text_scale, entry.text_scale));
    container->AddObject(label);
    // Two labels 20 high with no spacing of their own get y = 0 and y = -22, and y ends at -44.
    y -= label->GetDimensions().y + entry.spacing_suffix + kCreditsLineGap;
  }
  container->SetDimensions(VyrVector3(width, -y, 0.0f));
  // In the same example the height becomes 44 and the labels move from 0 and -22 to 44 and 22. The
  // order from top to bottom stays as in the file.
  for (int i = 0; i < container->GetNumberOfObjects(); ++i) {
    JovObject* child = container->GetObject(i);
    child->SetPosition(child->GetPosition() + VyrVector3(0.0f, -y, 0.0f));
  }
  return container;
}
