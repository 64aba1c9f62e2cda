// StartupScenes: the scenes a run starts with, in build order: the splash (index 0) with
// its logo film and intro sound, then "PluginScene" (index 1), where the services that
// need a moment start, then the menus (the next index). One timer moves each scene on.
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

    // Registers both at their build indices.
    static void Register();
    static void BuildSplash();
    static void BuildPlugin();
};

}  // namespace tl
