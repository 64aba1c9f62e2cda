// AudioSource: the game-side record of what a source plays, mirrored to the mixer.
#include "platform/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/AudioService.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace tl {

namespace {

// Keeps a game-side record of each mixer voice a source started: its id, frames played and length.
// Play and PlayOneShot pass CanPlay, find the service and get an id from StartVoice; from then on
// the service calls Advance each frame, which decides by counting alone when a voice has ended.
// Changes of volume, loop or clip go to both the record and the mixer. service_ is set while the
// service tracks the source.
float Clamp01(float v) {
    // Infinity counts as bad input like NaN and gives 0, not full volume.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

std::string OwnerName(const AudioSource& s) {
    return s.gameObject() ? s.gameObject()->name() : std::string("?");
}

}  // namespace

AudioSource::~AudioSource() {
    // Normally OnDisable has stopped everything; this covers a source freed without it.
    if (service_) Stop();
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    if (main_.id != 0) {
        if (service_) service_->mixer().Stop(main_.id);
        main_ = Voice{};
        // With one-shots still sounding the source stays tracked, or nothing would advance them to
        // their end.
        if (shots_.empty() && service_) service_->Untrack(*this);
    }
    clip_ = std::move(clip);
}

bool AudioSource::CanPlay(const char* what) const {
    const GameObject* go = gameObject();
    if (enabled() && go && go->activeInHierarchy() && !go->isDestroyPending()) return true;
    // The key holds the object's name, so sources on objects of the same name share one warning.
    Log::WarningOnce(std::string("audio.inactive.") + OwnerName(*this),
                     std::string("audio: ") + what + " on the disabled or inactive source of '" +
                         OwnerName(*this) + "' is ignored");
    return false;
}

AudioService* AudioSource::FindService() const {
    if (service_) return service_;
    Runtime* rt = Runtime::CurrentOrNull();
    AudioService* s = rt ? rt->GetService<AudioService>() : nullptr;
    if (!s) Log::WarningOnce("audio.noservice", "audio: no audio service is running; no sound");
    return s;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip_) {
        Log::WarningOnce("audio.noclip." + OwnerName(*this),
                         "audio: the source of '" + OwnerName(*this) + "' has no clip to play");
        return;
    }
    AudioService* service = FindService();
    if (!service) return;
    if (main_.id != 0) service->mixer().Stop(main_.id);
    main_ = Voice{};
    const uint32_t id = service->StartVoice(*this, clip_, volume_, loop_);
    // The old voice is already stopped here, so a refused start leaves main_ empty; if the source
    // was tracked and has no one-shots, the next Advance returns false and the service drops it.
    if (id == 0) return;
    main_.id = id;
    main_.length = service->mixer().FramesOf(*clip_);
    main_.loop = loop_;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!clip) {
        Log::WarningOnce("audio.noshot." + OwnerName(*this),
                         "audio: a one-shot without a clip on '" + OwnerName(*this) + "'");
        return;
    }
    AudioService* service = FindService();
    if (!service) return;
    Voice v;
    // The scale is kept apart from the source's volume: 0.5 at volume 0.5 starts at 0.25, and a
    // later setVolume(1) can raise it to 0.5.
    v.scale = Clamp01(volumeScale);
    v.id = service->StartVoice(*this, clip, volume_ * v.scale, false);
    if (v.id == 0) return;
    v.length = service->mixer().FramesOf(*clip);
    shots_.push_back(v);
}

void AudioSource::Stop() {
    if (service_) {
        AudioMixer& mixer = service_->mixer();
        if (main_.id != 0) mixer.Stop(main_.id);
        for (const Voice& v : shots_) mixer.Stop(v.id);
        // Comes after the mixer calls because Untrack clears service_.
        service_->Untrack(*this);
    }
    main_ = Voice{};
    shots_.clear();
}

float AudioSource::time() const {
    if (main_.id == 0 || !service_) return 0.0f;
    return static_cast<float>(static_cast<double>(main_.pos) / service_->sampleRate());
}

void AudioSource::setVolume(float volume) {
    volume_ = Clamp01(volume);
    if (!service_) return;
    AudioMixer& mixer = service_->mixer();
    if (main_.id != 0) mixer.SetVolume(main_.id, volume_);
    for (const Voice& v : shots_) mixer.SetVolume(v.id, volume_ * v.scale);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (main_.id == 0) return;
    main_.loop = loop;
    if (service_) service_->mixer().SetLoop(main_.id, loop);
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

bool AudioSource::Advance(int64_t frames) {
    if (main_.id != 0) {
        main_.pos += frames;
        if (main_.pos >= main_.length) {
            // A loop keeps its overshoot: at length 1000, position 950 plus 100 frames wraps to
            // 50. The length check keeps an empty looping clip from dividing by zero; it ends
            // instead.
            if (main_.loop && main_.length > 0) {
                main_.pos %= main_.length;
            } else {
                main_ = Voice{};
            }
        }
    }
    size_t kept = 0;
    for (Voice& v : shots_) {
        v.pos += frames;
        // Packs the live one-shots to the front in their order; kept never passes the element
        // being read, so no unread voice is overwritten.
        if (v.pos < v.length) shots_[kept++] = v;
    }
    shots_.resize(kept);
    return isPlaying();
}

void AudioSource::Detach() {
    // Leaves the mixer and the service's list alone, since the service calls this while walking
    // that list.
    main_ = Voice{};
    shots_.clear();
    service_ = nullptr;
}

}  // namespace tl
