// RateMenu: the rating prompt after a won match (`rateMenu`). Five stars to give and a
// Later; a rating given is kept on this machine (the "isAppRate" flag and the event log)
// and the prompt is not offered again. Close (the X, Escape) and Later only close it.
#pragma once

#include <vector>

#include "platform/Component.h"

namespace tl {

class GameObject;
class UiImage;
class UiText;

class RateMenu : public Component {
public:
    static constexpr const char* kThanks = "THANK-YOU FOR YOUR FEEDBACK";
    static constexpr float kCloseAfter = 1.0f;  // seconds the thanks stay up

    std::vector<UiImage*> stars;  // five
    UiText* desc = nullptr;
    int given = 0;  // stars given (0: none yet)

    static void Build(GameObject& root);

    void Rate(int starCount);
    void laterButtonClicked();
};

}  // namespace tl
