// Steps the account change pages (name, e-mail, password, password reset) share. Main thread.
#pragma once

#include <string>

#include "platform/ui/views/View.h"
#include "platform/ui/views/ViewController.h"

namespace zd_account_change {

// The text of the text field with the tag below the root; "" when there is none.
std::string fieldText(ui::View& root, int tag);

// Pushes "ShowMessageAndReturn" with the title label and the message on the page's stack; nothing
// when the page sits in no stack.
void pushMessage(ui::ViewController& page, const std::string& titleLabel, const std::string& message);

}  // namespace zd_account_change
