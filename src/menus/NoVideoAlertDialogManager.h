// NoVideoAlertDialogManager: the notice (`noAdsMenu`) that no reward video can be shown
// right now. The caller sets the class-level text before opening it; OK closes it.
#pragma once

#include <string>

#include "platform/Component.h"

namespace tl {

class UiText;

class NoVideoAlertDialogManager : public Component {
public:
    static inline std::string descriptionText;  // set by the caller before the notice opens

    UiText* description = nullptr;

    // The notice's objects under a template root named "noAdsMenu".
    static void Build(GameObject& root);

    void okButtonClicked();

    void Start() override;
};

}  // namespace tl
