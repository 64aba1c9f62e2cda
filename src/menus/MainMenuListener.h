// MainMenuListener: the main menu of modes (quick match, penalties, the world-map challenge,
// the World Cup with its fee and lock, the league).
#pragma once

#include "platform/Component.h"

namespace tl {

class MainMenuListener : public Component {
public:
    static inline MainMenuListener* Share = nullptr;  // the main menu now open
    static inline int randomOpponent = 8;              // the last drawn quick-match opponent
};

}  // namespace tl
