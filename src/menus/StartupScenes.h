// StartupScenes: the scenes a run starts with, in build order: the splash (index 0) with
// its logo film and intro sound, then "PluginScene" (index 1), which waits for the
// advertising layer to start, then the menus (the next index). One timer moves the splash
// on; the advertising layer's word moves the plugin scene on.
#pragma once

namespace tl {

class GameObject;

class StartupScenes {
public:
    StartupScenes() = delete;

    static constexpr const char* kSplashScene = "SplashScene";
    static constexpr const char* kPluginScene = "PluginScene";
    static constexpr int kSplashIndex = 0;
    static constexpr int kPluginIndex = 1;
    static constexpr const char* kSplashRoot = "splashScreen";  // the splash's screen

    // Registers both at their build indices, the plugin scene listening to the advertising
    // layer's "the next scene may load".
    static void Register();
    static void BuildSplash();
    static void BuildPlugin();
};

}  // namespace tl
