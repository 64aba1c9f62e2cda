// MatchSoundScope: stops the match's loops when its scene unloads.
#include "audio/MatchSoundScope.h"

#include "audio/SoundEffectManager.h"

namespace tl {

void MatchSoundScope::OnDestroy() {
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->stopMatchSounds();
}

}  // namespace tl
