// LockBody: the coin lock over a numbered item.
#include "economy/LockBody.h"

#include <charconv>
#include <string>

#include "economy/GameConstants.h"
#include "economy/InsufficientAmountDialogListener.h"
#include "economy/UniformSelectionMenu.h"
#include "menus/HeaderMenuListener.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace tl {

int LockBody::KitPrice(int n) {
    if (n < 2 || n > 12) return 0;
    return kKitPrices[static_cast<size_t>(n - 2)];
}

int LockBody::NumberOf(const GameObject& item) {
    const std::string& name = item.name();
    int n = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    if (error != std::errc() || end != name.data() + name.size()) return 0;
    return n;
}

bool LockBody::IsFree(std::string_view subject, int n) {
    return subject == GameConstants::kKitPrefix && n == GameConstants::kDefaultKit;
}

std::string LockBody::flagKey() const {
    return subject + gameObject()->name();
}

bool LockBody::locked() const {
    if (IsFree(subject, NumberOf(*gameObject()))) return false;
    return !GameConstants::isItemUnlocked(flagKey());
}

void LockBody::Awake() {
    locker = gameObject();
}

void LockBody::Start() {
    price = kActivePrice;
    if (locker) locker->SetActive(locked());
}

void LockBody::unlockThisMode(GameObject* lockerId) {
    if (!lockerId) return;
    const int n = NumberOf(*lockerId);
    Log::Debug("unlock this mode " + std::to_string(n));
    if (n <= 0) return;  // not a numbered item: nothing to sell

    UniformSelectionMenu* kitScreen = UniformSelectionMenu::instance;
    if (kitScreen) {
        // Outside 2..12 the price stays what it was.
        if (const int kit = KitPrice(n); kit > 0) price = kit;
    } else {
        price = kItemPrice;
    }
    const std::string key = subject + std::to_string(n);

    if (kitScreen) {
        uniformNumber = n;
        if (IsFree(subject, n)) {  // the kit every player owns
            kitScreen->setShirt(n);
            return;
        }
        kitScreen->WearInPreview(n);  // tried on at once, bought or not
    }

    // The debit and the unlock go into the store together.
    if (GameConstants::spendCoins(price, {key})) {
        if (kitScreen) {
            kitScreen->HidePurchasePanel();
            kitScreen->setShirt(n);
            kitScreen->playVfx();
        }
        HeaderMenuListener::RefreshHeader();
        if (GameConstants::isItemUnlocked(key) && locker) locker->SetActive(false);
        return;
    }

    // Short: only the amount shown and the dialogs change.
    GameConstants::neededCoins = price;
    if (kitScreen) {
        kitScreen->ShowPurchasePanel(n, this);
    } else {
        InsufficientAmountDialogListener::Open("You need more coins to unlock this.");
    }
}

void LockBody::UnlockPlayerKit() {
    if (UniformSelectionMenu* kitScreen = UniformSelectionMenu::instance) {
        kitScreen->HidePurchasePanel();
    }
    InsufficientAmountDialogListener::Open("You need more coins for this kit.");
}

}  // namespace tl
