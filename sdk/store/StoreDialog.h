#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "sdk/store/Store.h"

namespace Sdk::Store {

/// The store's purchase confirmation in the window: a dimmed screen with a card naming the product and its
/// price, and four buttons ("Buy", "Pay later", "Decline", "Cancel"). It sits on a canvas of its own above
/// the game's and survives scene loads; one is shown at a time.
class StoreDialog {
public:
    /// Shows the card; `answer` is told the button pressed, once.
    static void Show(const std::string& title, const std::string& price, std::function<void(PurchaseAnswer)> answer);
    /// Removes the card without an answer.
    static void Close();
    /// Whether the card is on screen.
    static bool IsOpen();
    /// The card's root object while it is open (tests find its buttons by name under it).
    static Engine::GameObject* Root();
};

} // namespace Sdk::Store
