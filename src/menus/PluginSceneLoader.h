// PluginSceneLoader: the plugin scene's way on. The advertising layer starts with the run
// and says once, through its callback manager, when the next scene may load; the plugin
// scene then hands over to the scene after it in build order (the menus). Said before the
// plugin scene is up (a splash that ran its course), it moves on at once; said later (a
// skipped splash), it waits for it. A run without the advertising layer does not wait.
#pragma once

#include "platform/Component.h"

namespace tl {

class PluginSceneLoader : public Component {
public:
    // The advertising layer has said the next scene may load (once per run).
    static inline bool mayLoadNext = false;

    // Routes the callback manager's "load the next scene" here; start-up calls it once.
    static void Listen();
    // The scene after the active one in build order.
    static void LoadNext();

    void Start() override;
};

}  // namespace tl
