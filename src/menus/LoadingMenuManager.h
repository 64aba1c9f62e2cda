// LoadingMenuManager: the loading overlay's variant. Each time the overlay comes up it
// picks one of four pictures: a backdrop shade with a tip for the match ahead.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace tl {

class UiImage;
class UiText;

class LoadingMenuManager : public Component {
public:
    static constexpr int kVariants = 4;

    int number = 0;         // the picture variant, 1..kVariants once started
    Ref<UiImage> backdrop;  // shaded by the variant
    Ref<UiText> tip;        // the variant's tip

    void Start() override;

    // The tip of variant `n` (1..kVariants); "" outside.
    static const char* Tip(int n);
};

}  // namespace tl
