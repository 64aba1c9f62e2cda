// LockBody: the lock over a numbered item that is sold for coins (the kits of the kit
// screen, and any other numbered item). The overlay is the component's own object, named
// after the item's number; it shows until the unlock flag `subject` + number is set.
// Pressing a locked item buys it when the wallet covers the price; otherwise the kit
// screen shows its purchase panel at the kit, or (anywhere else) the insufficient-coins
// dialog opens.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace tl {

class GameObject;

class LockBody : public Component {
public:
    // Coins for kits 2..12 while a kit screen is open (entry n - 2).
    static constexpr std::array<int, 11> kKitPrices = {40,  50,  60,  80,  90, 100,
                                                       120, 130, 150, 180, 200};
    static constexpr int kItemPrice = 50;  // any numbered item with no kit screen open
    static constexpr int kCreatedPrice = 20;
    static constexpr int kActivePrice = 40;

    GameObject* locker = nullptr;  // the overlay: this component's own object
    int price = kCreatedPrice;     // 40 once active; set again by every press
    std::string subject{"kit_"};   // key prefix of the unlock flag
    int uniformNumber = 0;         // the last item pressed

    // The kit price of kit `n` (2..12); 0 for a kit outside that range.
    static int KitPrice(int n);
    // The item number a lock object's name carries; 0 for a name that is not a number.
    static int NumberOf(const GameObject& item);
    // Kit 1 comes with the game: its lock never shows and costs nothing.
    static bool IsFree(std::string_view subject, int n);

    // The item's unlock flag: `subject` + its number.
    std::string flagKey() const;
    // True while the overlay shows (the item is not bought).
    bool locked() const;

    // Buys the item `lockerId` (the pressed item's object, named after its number).
    void unlockThisMode(GameObject* lockerId);
    // The kit screen's purchase panel goes and the insufficient-coins dialog opens.
    void UnlockPlayerKit();

    void Awake() override;
    void Start() override;
};

}  // namespace tl
