// PlayEventButtonSound: the pop-up sound on enable.
#include "audio/PlayEventButtonSound.h"

#include "audio/SoundEffectManager.h"

namespace tl {

void PlayEventButtonSound::OnEnable() {
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->playEventSound();
}

}  // namespace tl
