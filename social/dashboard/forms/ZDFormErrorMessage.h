// ZDFormErrorMessage: what a form shows when the server refused it. The reply's "errors" element
// lists one "field" and "reason" per problem, or, in the short form, the reason as the "error"
// element's own text; each becomes a line, "<reason>\n" for the field "base" or none and
// "- <field>: <reason>\n" otherwise ("- <field>\n" for a field without a reason; an error with
// neither is no line), shown under "Oops! There was a problem:" with "Ok".
// A reply without such elements shows the request error's description (no domain or code: a
// player reads it) with "Ok."; a refusal by HTTP status alone says what the status means to the
// player (ns::HTTPStatusError), never its number.
// Main thread.
#pragma once

#include <string>
#include <vector>

#include "social/core/serialization/ZDXmlDocument.h"
#include "social/dashboard/forms/ZDViewDataGetter.h"
#include "social/foundation/oauth/OAuthAPIRequestLoader.h"

namespace ZDFormErrorMessage {

// The lines of the reply's errors; "" when it has none.
std::string fromReply(ZDXmlDocument& document);
// Shows the alert for the failed request (null: the fallback with an empty error).
void show(OAuthAPIRequestLoader* loader);
// Shows the alert for fields kept back before sending, one line "- <field>: <reason>" each, the
// field named as the player reads it.
void showRefusedFields(const std::vector<ZDViewDataGetter::Refusal>& refused);

}  // namespace ZDFormErrorMessage
