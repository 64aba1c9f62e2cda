// ReplayRecorderButtons: test buttons for the recorder (start, stop, play at once and go
// back to live play at the end).
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ReplayRecorder.h"

namespace tl {

class ReplayRecorderButtons : public Component, public ReplayListener {
public:
    ReplayRecorder* recorder = nullptr;

    void StartRecording();
    void StopRecording();
    void PlayNow();

    void replayStarted() override {}
    void replayStopped() override;
    void OnDestroy() override;

private:
    Ref<ReplayRecorder> recorderRef_;  // the one listened to
    bool exitOnFinish_ = false;
};

}  // namespace tl
