// NGUICountingLabelScript: the counting label under the name some screens use for it; it
// counts exactly like UICountingLabel, which it is.
#pragma once

#include "menus/UICountingLabel.h"

namespace tl {

class NGUICountingLabelScript : public UICountingLabel {};

}  // namespace tl
