// Action_SMB: the variant of the action hook that switches the body collider off for
// every action (headers and slides included) and has no bump rule.
#pragma once

#include "footballers/ActionSMB.h"

namespace tl {

class Action_SMB : public ActionSMB {
public:
    Action_SMB() : ActionSMB(true, false) {}
};

}  // namespace tl
