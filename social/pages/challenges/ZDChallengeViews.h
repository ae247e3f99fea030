// Small pieces the challenge pages, headers and cells share: a challenge definition's icon in an
// image view, whether a definition belongs to this game, a result's icon, and a subview by tag. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/View.h"

class ZDChallengeDefinition;
class ZDImageView;

namespace zd_challenge_views {

// The definition's icon over the named default image (the default alone without a definition).
void showDefinitionIcon(ZDImageView& view, const ZDChallengeDefinition* definition,
                        const char* defaultImageName);
// Whether the definition is one of this game's (its application id is the client's own).
bool isOfThisGame(const ZDChallengeDefinition* definition);
// The packaged icon of a result; null for a result without one.
ns::Ref<ui::Image> resultIcon(int result);

// The subview with the tag as T, or null when there is none or it is of another class.
template <typename T>
T* tagged(ui::View& view, int tag) {
  return dynamic_cast<T*>(view.viewWithTag(tag));
}

}  // namespace zd_challenge_views
