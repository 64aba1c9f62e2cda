// Component: enabling and the continuations a component owns.
#include "platform/Component.h"

#include "platform/Runtime.h"

namespace tl {

// Passes a component's requests on to the current runtime. A change of the enabled flag is stored
// first and then handed over for refreshing, while timed continuations go to the scheduler with
// this component as owner.
Transform& Component::transform() const { return gameObject_->transform(); }

void Component::setEnabled(bool enabled) {
    // Setting the same value again stops here, so a repeated call triggers no refresh.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Runtime::Current().RefreshComponent(*this);
}

uint64_t Component::Invoke(float delaySeconds, std::function<void()> fn) {
    return Runtime::Current().scheduler().Schedule(this, delaySeconds, TimeBase::Game,
                                                   std::move(fn));
}

uint64_t Component::InvokeRealtime(float delaySeconds, std::function<void()> fn) {
    return Runtime::Current().scheduler().Schedule(this, delaySeconds, TimeBase::Real,
                                                   std::move(fn));
}

void Component::CancelInvoke(uint64_t id) { Runtime::Current().scheduler().Cancel(id); }
void Component::CancelInvokes() { Runtime::Current().scheduler().CancelOwnedBy(this); }

}  // namespace tl
