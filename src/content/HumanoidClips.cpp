// HumanoidClips: the registry of baked humanoid clips.
#include "content/HumanoidClips.h"

#include <mutex>

#include "content/HumanoidActions.h"
#include "content/HumanoidCelebrations.h"
#include "content/HumanoidKeeperClips.h"
#include "content/HumanoidLocomotion.h"
#include "platform/Log.h"

namespace tl {

namespace {

// Gathers the keyed clips of five builder functions, bakes them and answers lookups by name. Both
// vectors are filled in the same order, so the index that IndexOf finds among the key poses also
// picks the baked clip. Everything is built inside a function-local static on the first lookup,
// which C++ runs once even when threads race, and is only read afterwards.
struct Library {
    std::vector<HumanoidKeyedClip> keyedClips;
    std::vector<std::shared_ptr<const AnimationClip>> clips;
};

const Library& Lib() {
    static const Library lib = [] {
        Library l;
        for (auto* make :
             {&IdleClips, &LocomotionClips, &ActionClips, &CelebrationClips, &KeeperClips}) {
            for (HumanoidKeyedClip& s : make()) l.keyedClips.push_back(std::move(s));
        }
        for (const HumanoidKeyedClip& s : l.keyedClips) l.clips.push_back(Bake(s));
        return l;
    }();
    return lib;
}

// Linear scan over the key poses; if two clips shared a name, the earlier one would hide the
// later.
int IndexOf(std::string_view name) {
    const Library& l = Lib();
    for (size_t i = 0; i < l.keyedClips.size(); ++i) {
        if (l.keyedClips[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::shared_ptr<const AnimationClip> HumanoidClips::Get(std::string_view name) {
    const int i = IndexOf(name);
    if (i < 0) {
        Log::WarningOnce("HumanoidClips." + std::string(name),
                         "HumanoidClips: no clip '" + std::string(name) + "'");
        return nullptr;
    }
    return Lib().clips[static_cast<size_t>(i)];
}

const HumanoidKeyedClip* HumanoidClips::Keys(std::string_view name) {
    const int i = IndexOf(name);
    // The pointer stays good after the call because the library is const once built.
    return i < 0 ? nullptr : &Lib().keyedClips[static_cast<size_t>(i)];
}

std::vector<std::string> HumanoidClips::Names() {
    std::vector<std::string> out;
    for (const HumanoidKeyedClip& s : Lib().keyedClips) out.push_back(s.name);
    return out;
}

}  // namespace tl
