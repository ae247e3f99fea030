// Ulmar: the game's extension of the client's social-notification service. It asks the service's
// private global-permission query, which the service publishes as a hook; a service without one
// answers false. No method is looked up by name.
#pragma once

#include "platform/ns/collections/Value.h"

namespace Ulmar {

// True when a linked credential other than the e-mail one holds global sharing permission.
bool hasGlobalPermissionsOnLinkedCredentials(const ns::Array& credentials);

}  // namespace Ulmar
