#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Task.h"
#include "engine/math/Decimal.h"
#include "framework/runtime/ZPlayerPref.h"
#include "sdk/store/Store.h"

namespace Zandu::Service {

using Sdk::Store::Product;
using Sdk::Store::ProductType;

/// The outcome of granting a purchase.
enum class GrantResult {
    Granted,      ///< given to the player and saved
    NotSaved,     ///< given, but the save failed: the purchase stays with the store until a save succeeds
    UnknownProduct, ///< the game has nothing to give for the product id
    NoSave,       ///< the save data is not loaded yet
};

/// The game's purchases over the store library. It registers the catalogue at start-up, starts purchases for
/// the shop screens, processes what the store delivers, restores owned products and serves localized prices
/// (cached across runs under "m_cacheLocalizedPrices" so the shop can show prices before the store answers).
///
/// Every delivered purchase is granted here, by its product id, exactly once: the transaction id is kept in
/// the save with the grant, and the store is told the purchase is complete only after that save succeeded.
/// Each `Purchase` keeps its own callbacks and placement, matched to the delivery by product id, so a
/// purchase that completes while another is in flight, or later (paid later, or delivered again after a
/// restart), grants its own product and tells only its own caller. Callers' success callbacks only show the
/// result; they must not grant. Without a store (not started, or its start failed), `Purchase` fails through
/// its callback at once and the start is tried again.
class IAPManager : public Engine::MonoBehaviour, public Sdk::Store::IStoreListener {
public:
    using ProductCallback = std::function<void(const Product&)>;

    /// The manager, found among the loaded objects or made on a new object "IAPManager" kept across scenes.
    static IAPManager* Instance();

    /// Products set on the scene object; `Init` adds the caller's catalogue (a scene entry wins).
    std::map<std::string, ProductType> m_products;

    /// Raised for every purchase granted: (placement, product); no placement for a delivery that no
    /// `Purchase` of this run waits for.
    static Engine::Event<const std::string&, const Product&> OnIAPSucceed;
    /// Raised for every failed purchase: (product, reason name).
    static Engine::Event<const Product&, const std::string&> OnIAPFailed;

    /// Registers the catalogue and starts the store; `pCallback(ready)` when the store answers. A second call
    /// does nothing unless the earlier start failed, which it retries.
    Engine::Task<> Init(std::map<std::string, ProductType> products, std::function<void(bool)> pCallback);
    /// Starts buying `productId`; exactly one of the callbacks follows (success after the grant is saved).
    void Purchase(const std::string& productId, ProductCallback pOnPurchaseSucceed, ProductCallback pOnPurchaseFailed = {},
                  ProductCallback pOnPurchaseDeferred = {}, const std::string& pPlacement = "");
    /// The localized price text: the store's (cached) once it has started, else the cached one.
    std::optional<std::string> GetProductLocalizedPrice(const std::string& productId);
    /// The store's price as a decimal, with the price text's leading and trailing non-digit characters
    /// (blanks when they are digits); zero without a price.
    Engine::Decimal GetProductLocalizedPrice(const std::string& productId, char& pFirstSymbol, char& pLastSymbol);
    /// The store's product, or null before the store has started.
    Product* GetProduct(const std::string& productId);
    /// Asks the store to restore owned products; `onRestore(success, error)`, at once with a failure before the
    /// store has started.
    void Restore(std::function<void(bool, std::string)> onRestore);
    /// Whether the Android store holds the product's purchase as paid later.
    bool IsPurchasedProductDeferred(const std::string& productId);
    /// Whether a subscription product has a receipt that says it runs. This store sells none.
    bool IsSubscribedTo(const Product& product);
    bool IsSubscribedTo(const std::string& productId);
    /// The other platform store's introductory price; none here.
    std::optional<std::string> GetIntroductoryPriceForProduct(const std::string& productId);
    /// Asks the store to add one product to the catalogue.
    void FetchAdditionalProducts(const std::string& productId, ProductType productType);
    /// The other platform store's receipt refresh; nothing here.
    void RefreshAppReceipt(std::function<void(std::string)> onRefreshSuccess, std::function<void(std::string)> onRefreshFailure);

    /// Gives the player what `productId` sells and saves (by default `GrantPurchase`; tests replace it).
    std::function<GrantResult(const std::string& productId)> grant;

    /// Whether the store has started.
    bool StoreReady() const { return m_storeController != nullptr; }
    /// Whether the catalogue is registered.
    bool Initialized() const { return m_initialized; }

    // --- the store's listener ---------------------------------------------------------------------------
    void OnPurchaseFailed(Product& product, const Sdk::Store::PurchaseFailureDescription& failureDescription) override;
    void OnInitializeFailed(Sdk::Store::InitializationFailureReason error) override;
    void OnInitializeFailed(Sdk::Store::InitializationFailureReason error, const std::string& message) override;
    Sdk::Store::PurchaseProcessingResult ProcessPurchase(const Sdk::Store::PurchaseEventArgs& e) override;
    void OnPurchaseFailed(Product& product, Sdk::Store::PurchaseFailureReason failureReason) override;
    void OnInitialized(Sdk::Store::StoreController& controller, Sdk::Store::Extensions& extensions) override;

    /// The preference key of the granted transactions.
    static constexpr const char* GRANTED_KEY = "iap_granted_transactions";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// One `Purchase` waiting for its result.
    struct Request {
        std::string productId;
        std::string placement;
        ProductCallback succeed, failed, deferred;
    };

    void OnDeferredPurchase(Product& product);
    void StartStore();
    /// The oldest request for the product (a delivery), or the newest (a failure: a store refuses the later
    /// of two purchases of one product).
    std::optional<Request> TakeRequest(const std::string& productId, bool newest = false);
    Request* FindRequest(const std::string& productId);
    void Failed(const Product& product, const std::string& reason);
    bool WasGranted(const std::string& transactionId);
    void MarkGranted(const std::string& transactionId);
    /// Confirms the delivery to the store once the save that holds its grant is on disk.
    void ConfirmOnceSaved(const Product& product);

    std::function<void(bool)> m_onInitialized;
    Sdk::Store::StoreController* m_storeController = nullptr;
    Sdk::Store::AppleStoreExtensions* m_appleExtensions = nullptr;
    Sdk::Store::GooglePlayStoreExtensions* m_googlePlayStoreExtensions = nullptr;
    bool m_initialized = false;
    bool m_starting = false;
    std::shared_ptr<ZPlayerPrefDict<std::string, std::string>> m_cacheLocalizedPrices;
    std::vector<Request> m_requests;
    std::optional<std::vector<std::string>> m_granted;
    std::vector<std::unique_ptr<Product>> m_placeholders;
};

/// Gives the player what `productId` sells and saves the save data with it: "removeads" removes ads,
/// "piggy_bank" breaks the piggy bank, a shop pack id grants the pack's rewards with "iap".
GrantResult GrantPurchase(const std::string& productId);

} // namespace Zandu::Service
