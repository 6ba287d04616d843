#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/json/JsonUtility.h"
#include "engine/math/Decimal.h"

namespace Sdk::Store {

/// What a product is.
enum class ProductType {
    Consumable = 0,    ///< bought again and again; used up when confirmed
    NonConsumable = 1, ///< bought once, owned for good and restorable
    Subscription = 2,  ///< owned while it runs
};

/// What the app answers for a delivered purchase.
enum class PurchaseProcessingResult {
    Complete = 0, ///< granted and saved: the store may consider the transaction finished
    Pending = 1,  ///< not finished yet: the store delivers it again until it is confirmed
};

/// Why the store could not start.
enum class InitializationFailureReason {
    PurchasingUnavailable, ///< purchases are off on the device
    NoProductsAvailable,   ///< none of the registered products is sold
    AppNotKnown,           ///< the store does not know the app
};

/// Why a purchase failed.
enum class PurchaseFailureReason {
    PurchasingUnavailable,   ///< no store to buy from
    ExistingPurchasePending, ///< the product is being bought already
    ProductUnavailable,      ///< the store does not sell the product
    SignatureInvalid,        ///< the receipt failed its check
    UserCancelled,           ///< the player closed the confirmation
    PaymentDeclined,         ///< the payment was refused
    DuplicateTransaction,    ///< the transaction was delivered already
    Unknown,                 ///< anything else
};

/// The reason's name, e.g. "UserCancelled".
std::string ToString(InitializationFailureReason reason);
std::string ToString(PurchaseFailureReason reason);
std::string ToString(ProductType type);

/// One product as registered by the app.
struct ProductDefinition {
    std::string id;              ///< the app's product id
    std::string storeSpecificId; ///< the id in the store (the same here)
    ProductType type = ProductType::Consumable;
};

/// What the store says about a product, in the player's locale.
struct ProductMetadata {
    std::string localizedPriceString; ///< the price as the store writes it, currency sign included
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;      ///< e.g. "USD"
    Engine::Decimal localizedPrice;   ///< the price as a number
};

/// A product of the store's catalogue for this run.
struct Product {
    ProductDefinition definition;
    std::optional<ProductMetadata> metadata; ///< none when the store does not sell it
    bool availableToPurchase = false;
    bool hasReceipt = false;   ///< an owned product, or a purchase being delivered
    std::string receipt;       ///< the receipt JSON while `hasReceipt`
    std::string transactionID; ///< the transaction being delivered or owned
};

/// The details of a failed purchase.
struct PurchaseFailureDescription {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

/// A purchase the store delivers to the app.
struct PurchaseEventArgs {
    Product* purchasedProduct = nullptr;
};

/// One entry of the stand-in's catalogue file: what the "store" sells.
struct CatalogueEntry {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::string title;
    std::string description;
    std::string priceText;  ///< the localized price text, e.g. "$0.99" or "0,99 €"
    std::string price;      ///< the decimal price, invariant form ("0.99")
    std::string currency;   ///< ISO code
    GULMORA_RECORD(id, type, title, description, priceText, price, currency)
};

/// The stand-in's settings asset "StoreService": its catalogue and its behaviour.
struct StoreSettings : Engine::ScriptableObject {
    std::vector<CatalogueEntry> products;
    /// Frames the start-up takes.
    int32_t initFrames = 2;
    /// When not empty, the start-up fails with this reason's name (e.g. "PurchasingUnavailable").
    std::string initFailure;
    /// Seconds (wall clock) before a purchase paid later completes; kept across runs.
    double deferredSeconds = 20.0;
    /// The answer given without a window when no scripted answer waits: "buy", "cancel", "decline" or "defer".
    std::string headlessAnswer = "cancel";
    GULMORA_RECORD(products, initFrames, initFailure, deferredSeconds, headlessAnswer)
};

class StoreController;
class Extensions;

/// The app's side of the store: the store reports its start, deliveries and failures here, on the main thread.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnPurchaseFailed(Product& product, const PurchaseFailureDescription& failureDescription) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason error) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason error, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& e) = 0;
    virtual void OnPurchaseFailed(Product& product, PurchaseFailureReason failureReason) = 0;
    virtual void OnInitialized(StoreController& controller, Extensions& extensions) = 0;
};

/// The Android store's extension: deferred purchases and restore.
class GooglePlayStoreExtensions {
public:
    /// Restores owned products (their receipts come back); `done(success, error)` on a later frame.
    void RestoreTransactions(std::function<void(bool, std::string)> done);
    /// Whether the product's delivered purchase waits for its payment.
    bool IsPurchasedProductDeferred(const Product& product) const;
};

/// The other mobile platform's store extension. This platform's store never provides it.
class AppleStoreExtensions {
public:
    virtual ~AppleStoreExtensions() = default;
    virtual void RestoreTransactions(std::function<void(bool, std::string)> done) = 0;
    virtual void RegisterPurchaseDeferredListener(std::function<void(Product&)> listener) = 0;
    virtual void SetSimulateAskToBuy(bool on) = 0;
    virtual std::optional<std::string> IntroductoryPrice(const std::string& productId) const = 0;
    virtual void RefreshAppReceipt(std::function<void(std::string)> onSuccess, std::function<void(std::string)> onFailure) = 0;
};

/// The store extensions present on this platform.
class Extensions {
public:
    GooglePlayStoreExtensions* GooglePlay() { return &m_google; }
    AppleStoreExtensions* Apple() { return nullptr; }

private:
    GooglePlayStoreExtensions m_google;
};

/// What the app registers before the start.
class ConfigurationBuilder {
public:
    /// Registers a product (a second registration of an id is ignored).
    ConfigurationBuilder& AddProduct(const std::string& id, ProductType type);
    /// Told when a purchase is paid later (Android).
    void SetDeferredPurchaseListener(std::function<void(Product&)> listener) { deferredListener = std::move(listener); }

    std::vector<ProductDefinition> products;
    std::function<void(Product&)> deferredListener;
};

/// The started store: its products and purchases.
class StoreController {
public:
    /// The product registered under `id`, or null.
    Product* WithID(const std::string& id);
    /// Every registered product, in registration order.
    std::vector<Product*> All();
    /// Starts a purchase: the player confirms it (a dialog in the window, a scripted answer elsewhere) and
    /// the result comes on a later frame through the listener. Purchases wait their turn, in order.
    void InitiatePurchase(const std::string& productId);
    /// Finishes a delivery answered Pending: a consumable is used up, a non-consumable becomes owned.
    void ConfirmPendingPurchase(Product& product);
    /// Adds products to the catalogue; `onFailed(reason, message)` when none of them is sold.
    void FetchAdditionalProducts(const std::vector<ProductDefinition>& products, std::function<void()> onSuccess,
                                 std::function<void(InitializationFailureReason, std::string)> onFailed);
};

/// The player's answer to a purchase confirmation.
enum class PurchaseAnswer {
    Buy,     ///< paid now
    Cancel,  ///< closed the confirmation
    Decline, ///< the payment was refused
    Defer,   ///< pays later (completes after `deferredSeconds`, also in a later run)
};

/// Local stand-in for the store-purchase library. Its catalogue is the settings asset "StoreService"
/// (content/settings/StoreService.json). A purchase is confirmed in a dialog drawn on its own canvas when a
/// window is open; without one (headless runs, tests) a script answers: the answers queued with `QueueAnswer`,
/// else the settings' `headlessAnswer`. What the store holds lives in "store_ledger.json" in the data folder:
/// owned products with their receipts, deliveries not yet confirmed (delivered again at the next start, as a
/// real store does) and purchases paid later with their due time. Every event is a JSON line of
/// "store.jsonl". Nothing leaves the machine.
class StoreService {
public:
    /// Starts the store for `listener` with the registered products, on a later frame.
    static void Initialize(IStoreListener* listener, ConfigurationBuilder builder);
    /// The online-services core the store runs on; completes on the next frame.
    static void InitializeServices(const std::string& environment, std::function<void(bool)> done);

    // --- driving the stand-in (tests, headless runs) ---------------------------------------------------
    /// Queues the answer to the next confirmation that no dialog shows.
    static void QueueAnswer(PurchaseAnswer answer);
    /// Makes every purchase paid later due now (checked on the next frame).
    static void CompleteDeferredNow();
    /// Whether a confirmation dialog is on screen.
    static bool DialogOpen();
    /// Answers the dialog on screen as its button would; false when none is open.
    static bool AnswerDialog(PurchaseAnswer answer);
    /// Forgets the run (listener, products, waiting confirmations, queued answers), as when the app is
    /// killed; the ledger in the data folder stays.
    static void Shutdown();
    /// The ledger file's path.
    static std::string LedgerPath();
    /// The event log's path.
    static std::string LogPath();
};

/// The answer's name in settings and logs: "buy", "cancel", "decline" or "defer".
std::string ToString(PurchaseAnswer answer);
/// The answer named `text`, if any.
std::optional<PurchaseAnswer> ParseAnswer(const std::string& text);

} // namespace Sdk::Store
