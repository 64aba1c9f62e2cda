// ReplayRecorderButtons: the recorder's test buttons.
#include "replay/ReplayRecorderButtons.h"

#include "platform/GameObject.h"

namespace tl {

void ReplayRecorderButtons::StartRecording() {
    if (recorder) recorder->StartRecording();
}

void ReplayRecorderButtons::StopRecording() {
    if (recorder) recorder->Stop();
}

void ReplayRecorderButtons::PlayNow() {
    if (!recorder) return;
    // The listener goes on before Play, and recorderRef_ notes which recorder holds it, so
    // OnDestroy can unhook from that one even if the public field has changed since.
    recorder->AddListener(this, this);
    recorderRef_ = recorder;
    // Only a Play that returns true arms the return to live view.
    exitOnFinish_ = recorder->Play(true);
}

void ReplayRecorderButtons::replayStopped() {
    if (!exitOnFinish_ || !recorder) return;
    // Cleared first, so a further stop cannot trigger LiveView twice.
    exitOnFinish_ = false;
    recorder->LiveView();
}

void ReplayRecorderButtons::OnDestroy() {
    if (ReplayRecorder* r = recorderRef_.get()) r->RemoveListener(this);
}

}  // namespace tl
