// ObjectTemplate: a function that builds an object tree. Instantiating a template creates
// the root object and calls the function on it; the new objects' Awake and OnEnable run
// after the whole tree is built, so components may look up their siblings in Awake.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tl {

class GameObject;

struct ObjectTemplate {
    std::string name;                          // name given to the root object
    std::function<void(GameObject& root)> build;

    static std::shared_ptr<ObjectTemplate> Make(std::string name,
                                                std::function<void(GameObject&)> build) {
        return std::make_shared<ObjectTemplate>(ObjectTemplate{std::move(name), std::move(build)});
    }
};

}  // namespace tl
