// PluginSceneLoader: the plugin scene's way on. The advertising layer starts in that scene
// and says when the next scene may load; until that layer is in the game there is nothing
// to wait for, so the scene after this one in build order (the menus) loads at once.
#pragma once

#include "platform/Component.h"

namespace tl {

class PluginSceneLoader : public Component {
public:
    void Start() override;
};

}  // namespace tl
