/*
 * Runs in-app purchases from the request to the settled transaction. Init brings up the services
 * and then the store, whose answer supplies the controller that buying and price queries depend
 * on. Purchase lists a request with its callbacks; ProcessPurchase later matches a delivery to it
 * by product id, grants the goods into the save and remembers the transaction id in PlayerPrefs.
 * It answers Pending on every path, and the store is told to settle only from ConfirmOnceSaved,
 * after a commit. A delivery without a request, such as one left from an earlier run, is granted
 * the same way.
 */
#include "services/purchases/IAPManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/utilities/Debug.h"
#include "liveops/config/Constants.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/models/SaveDataCollection.h"

namespace Zandu::Service {

using Sdk::Store::PurchaseFailureReason;
using Sdk::Store::PurchaseProcessingResult;

// Both events are static, so listeners outlive any one manager and must remove themselves when
// they go away.
Engine::Event<const std::string&, const Product&> IAPManager::OnIAPSucceed;
Engine::Event<const Product&, const std::string&> IAPManager::OnIAPFailed;

namespace {

/// Transactions remembered as granted: deliveries come again only for recent ones.
constexpr std::size_t kGrantedKept = 256;

// The cast is needed because std::isdigit is undefined for negative values other than EOF, and a
// plain char can be negative for bytes above 127, such as those of a currency sign in UTF-8.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

} // namespace

// --- granting --------------------------------------------------------------------------------------------

GrantResult GrantPurchase(const std::string& productId) {
    // Player and reward data must both be loaded before anything is given. NoSave makes
    // ProcessPurchase take back its mark, so a later delivery can still be granted in full.
    LiveOps::Data::SaveDataCollection* save = LiveOps::Data::SaveDataCollection::Instance();
    if (!save || !save->player.data || !save->reward.data) return GrantResult::NoSave;
    if (productId == LiveOps::Constants::IAP_REMOVE_ADS) {
        save->player.NoAds(true);
    } else if (productId == LiveOps::Constants::IAP_PIGGY_BANK) {
        // Bought only while it holds coins; an empty one is logged, the purchase is still settled.
        if (!save->reward.ClaimPiggyBank()) Engine::Log::Error("Purchase: the piggy bank was bought empty; no coins to give");
    } else {
        // A config that is not loaded counts as an unknown product too. That answer is not final,
        // because the purchase stays with the store and is looked up again at its next delivery.
        const LiveOps::Config::DataConfigCollection* config = LiveOps::Config::DataConfigCollection::Instance();
        const std::optional<LiveOps::Config::ShopItemConfig> item = config ? config->GetShopItem(productId) : std::nullopt;
        if (!item) return GrantResult::UnknownProduct;
        // ProcessPurchase forgets the transaction after UnknownProduct, so a false answer here has
        // to mean that no reward was added; otherwise the next delivery would pay a second time.
        if (!save->reward.ClaimIAPRewards(item->id)) return GrantResult::UnknownProduct;
    }
    // The goods are already in memory here, so a failed save has its own result: NotSaved keeps
    // the transaction marked, while the failures above drop the mark.
    return save->Save() ? GrantResult::Granted : GrantResult::NotSaved;
}

// --- instance --------------------------------------------------------------------------------------------

IAPManager* IAPManager::Instance() {
    if (IAPManager* found = Engine::Object::FindObjectOfType<IAPManager>()) return found;
    Engine::GameObject* go = Engine::GameObject::Create("IAPManager");
    // The store holds this component as its listener by raw pointer, so the object has to survive
    // scene changes.
    Engine::Object::DontDestroyOnLoad(go);
    return go->AddComponent<IAPManager>();
}

void IAPManager::Awake() {
    // A grant function set earlier is kept, which lets another rule replace GrantPurchase.
    if (!grant) grant = GrantPurchase;
}

void IAPManager::OnDestroy() {
    // The store must not call a destroyed listener: the run's store goes with it.
    if (m_initialized || m_starting) Sdk::Store::StoreService::Shutdown();
}

// --- start-up --------------------------------------------------------------------------------------------

Engine::Task<> IAPManager::Init(std::map<std::string, ProductType> products, std::function<void(bool)> pCallback) {
    if (m_initialized) co_return;
    // Set before the wait below, so a second Init during start-up ends at once; the products and
    // callback passed to it are dropped.
    m_initialized = true;
    bool servicesDone = false;
    Sdk::Store::StoreService::InitializeServices("production", [&servicesDone](bool) { servicesDone = true; });
    // Its failure does not stop the start-up.
    std::function<bool()> done = [&servicesDone] { return servicesDone; };
    co_await Engine::Tasks::WaitUntil(done);
    // Made once and kept through later tries. Purchase also reads its presence as the sign that
    // Init got past the services and that StartStore can be called alone.
    if (!m_cacheLocalizedPrices) m_cacheLocalizedPrices = ZPlayerPrefDict<std::string, std::string>::Create("m_cacheLocalizedPrices");
    m_onInitialized = std::move(pCallback);
    // The list only grows, and the first type given for an id wins: one listed as Consumable stays
    // so even if a later Init passes it as Subscription.
    for (auto& [id, type] : products) m_products.try_emplace(id, type);
    StartStore();
}

void IAPManager::StartStore() {
    Sdk::Store::ConfigurationBuilder builder;
    for (const auto& [id, type] : m_products) builder.AddProduct(id, type);
    builder.SetDeferredPurchaseListener([this](Product& product) { OnDeferredPurchase(product); });
    // Raised before Initialize, so that an answer given inside the call can clear it; in the other
    // order it would stay true and block Purchase's retry.
    m_starting = true;
    Sdk::Store::StoreService::Initialize(this, std::move(builder));
}

void IAPManager::OnInitialized(Sdk::Store::StoreController& controller, Sdk::Store::Extensions& extensions) {
    m_starting = false;
    m_storeController = &controller;
    m_appleExtensions = extensions.Apple();
    if (m_appleExtensions) {
        m_appleExtensions->RegisterPurchaseDeferredListener([this](Product& product) { OnDeferredPurchase(product); });
        m_appleExtensions->SetSimulateAskToBuy(true);
    }
    m_googlePlayStoreExtensions = extensions.GooglePlay();
    // Called last, so the callback can already buy or ask for prices. It is kept after use: if the
    // first start fails and Purchase's retry succeeds, the same callback hears false and then
    // true.
    if (m_onInitialized) m_onInitialized(true);
}

void IAPManager::OnInitializeFailed(Sdk::Store::InitializationFailureReason error) { OnInitializeFailed(error, ""); }

void IAPManager::OnInitializeFailed(Sdk::Store::InitializationFailureReason error, const std::string& message) {
    m_starting = false;
    // m_initialized is still true while the callback runs, so neither an Init nor a Purchase made
    // from inside it starts the store again; a retry works once this method has returned.
    if (m_onInitialized) m_onInitialized(false);
    std::string line = "Purchasing failed to initialize. Reason: " + Sdk::Store::ToString(error) + ".";
    if (!message.empty()) line += " More details: " + message;
    Debug::Log(line);
    // A failed start may be tried again: by a later Init, or by the next Purchase.
    m_initialized = false;
}

// --- purchases -------------------------------------------------------------------------------------------

void IAPManager::Purchase(const std::string& productId, ProductCallback pOnPurchaseSucceed, ProductCallback pOnPurchaseFailed,
                          ProductCallback pOnPurchaseDeferred, const std::string& pPlacement) {
    Request request{productId, pPlacement, std::move(pOnPurchaseSucceed), std::move(pOnPurchaseFailed), std::move(pOnPurchaseDeferred)};
    if (!m_storeController) {
        // No store to buy from: said at once, and the start is tried again for the next attempt.
        Product* known = nullptr;
        // The callbacks take a Product by reference, so without a store one is made up and kept.
        // There is one for each product id, reused by later attempts, and holding them by
        // unique_ptr keeps their addresses steady as the vector grows.
        for (auto& p : m_placeholders)
            if (p->definition.id == productId) known = p.get();
        if (!known) {
            m_placeholders.push_back(std::make_unique<Product>());
            known = m_placeholders.back().get();
            // The type is Consumable whatever the product really is, so failure callbacks should
            // read only the id from a placeholder.
            known->definition = {productId, productId, ProductType::Consumable};
        }
        if (request.failed) request.failed(*known);
        Failed(*known, Sdk::Store::ToString(PurchaseFailureReason::PurchasingUnavailable));
        Debug::Log("Purchase failed - Product: '" + productId + "', PurchaseFailureReason: PurchasingUnavailable");
        // Restarts only after a failed start. Before the first Init m_initialized is false as
        // well, but then the price cache is missing and the services still have to be brought up
        // by Init.
        if (!m_initialized && !m_starting && !m_products.empty() && m_cacheLocalizedPrices) {
            m_initialized = true;
            StartStore();
        }
        return;
    }
    // Listed before the store is called, so an answer arriving inside InitiatePurchase finds its
    // request. Duplicates are allowed: buying the same product twice leaves two entries, each
    // taken by one answer.
    m_requests.push_back(std::move(request));
    m_storeController->InitiatePurchase(productId);
}

IAPManager::Request* IAPManager::FindRequest(const std::string& productId) {
    // Finds the oldest match. The pointer goes into the vector, so it holds only until m_requests
    // next changes.
    for (Request& r : m_requests)
        if (r.productId == productId) return &r;
    return nullptr;
}

std::optional<IAPManager::Request> IAPManager::TakeRequest(const std::string& productId, bool newest) {
    auto matches = [&](const Request& r) { return r.productId == productId; };
    auto it = m_requests.end();
    if (newest) {
        auto r = std::find_if(m_requests.rbegin(), m_requests.rend(), matches);
        // The base of a reverse iterator lies one past its element, hence the step. With requests
        // for A, B, A and a search for A, r stands on index 2, next(r) on index 1, and its base is
        // index 2 again.
        if (r != m_requests.rend()) it = std::next(r).base();
    } else {
        it = std::find_if(m_requests.begin(), m_requests.end(), matches);
    }
    if (it == m_requests.end()) return std::nullopt;
    // Moved out and erased before any callback runs, so a callback that starts a new purchase may
    // change the list freely.
    Request request = std::move(*it);
    m_requests.erase(it);
    return request;
}

// Raises only the shared event. Callers run the request's own failure callback first, so the
// buyer's code hears of it before general listeners.
void IAPManager::Failed(const Product& product, const std::string& reason) { OnIAPFailed.Invoke(product, reason); }

bool IAPManager::WasGranted(const std::string& transactionId) {
    // The stored list is read at first use, and a set optional marks it as read. Unreadable text
    // leaves an empty list, which the next MarkGranted writes over the old one.
    if (!m_granted) {
        m_granted.emplace();
        const std::string text = Engine::PlayerPrefs::GetString(GRANTED_KEY, "");
        if (!text.empty()) {
            std::string error;
            const std::optional<Engine::Json> list = Engine::ParseJson(text, &error);
            if (list && list->is_array()) {
                for (const Engine::Json& id : *list)
                    if (id.is_string()) m_granted->push_back(id.get<std::string>());
            } else {
                Engine::Log::Error("Purchase: the granted transactions are unreadable (" + error + "); starting a new list");
            }
        }
    }
    return std::find(m_granted->begin(), m_granted->end(), transactionId) != m_granted->end();
}

void IAPManager::MarkGranted(const std::string& transactionId) {
    // Called only to load the list; without it m_granted could still be unset at the push below.
    WasGranted(transactionId);
    m_granted->push_back(transactionId);
    // The oldest ids are at the front. With 257 entries the range from begin to end minus 256
    // holds one id, so the oldest is dropped; a longer stored list is cut to 256 in one step.
    if (m_granted->size() > kGrantedKept) m_granted->erase(m_granted->begin(), m_granted->end() - kGrantedKept);
    Engine::Json list = Engine::Json::array();
    for (const std::string& id : *m_granted) list.push_back(id);
    // Written with the grant's own save, in the same commit.
    Engine::PlayerPrefs::SetString(GRANTED_KEY, list.dump());
}

PurchaseProcessingResult IAPManager::ProcessPurchase(const Sdk::Store::PurchaseEventArgs& e) {
    Product* product = e.purchasedProduct;
    if (!product) return PurchaseProcessingResult::Pending;
    const std::string& id = product->definition.id;
    // Checked before anything is granted or taken: a deferred purchase is not yet paid, and its
    // request must wait for the delivery that follows payment.
    if (m_googlePlayStoreExtensions && m_googlePlayStoreExtensions->IsPurchasedProductDeferred(*product))
        return PurchaseProcessingResult::Pending;

    // Only a purchase with a transaction id can be recognised when it is delivered again; one
    // without is neither looked up nor marked.
    const std::string transaction = product->transactionID;
    if (!transaction.empty() && WasGranted(transaction)) {
        // Granted before (the store had not heard of it): settle it again, once the grant is surely saved.
        const LiveOps::Data::SaveDataCollection* save = LiveOps::Data::SaveDataCollection::Instance();
        // After an earlier NotSaved the goods and the mark may be in memory alone, so the save is
        // tried again first. If it fails, the request stays listed and a later delivery takes this
        // branch again.
        if (!Engine::PlayerPrefs::Save() || !save) return PurchaseProcessingResult::Pending;
        Debug::Log("Purchase of " + id + " (" + transaction + ") was granted already");
        // Dropped without its callbacks, since this delivery gives nothing new.
        TakeRequest(id);
        ConfirmOnceSaved(*product);
        return PurchaseProcessingResult::Pending;
    }

    // Marked before granting, so the save made inside the grant carries the id together with the
    // goods. Marking afterwards could leave saved goods without a mark, and the next delivery
    // would pay them out again.
    if (!transaction.empty()) MarkGranted(transaction);
    const GrantResult result = grant ? grant(id) : GrantResult::UnknownProduct;
    if (result == GrantResult::UnknownProduct || result == GrantResult::NoSave) {
        // Nothing was given: the purchase stays with the store, to be granted by a run that can.
        if (!transaction.empty()) {
            // Takes back the mark set above; if it stayed, the next delivery would be settled as
            // granted already though the player got nothing. The stored text is rewritten too,
            // because MarkGranted has already put the id there.
            m_granted->erase(std::remove(m_granted->begin(), m_granted->end(), transaction), m_granted->end());
            Engine::Json list = Engine::Json::array();
            for (const std::string& t : *m_granted) list.push_back(t);
            Engine::PlayerPrefs::SetString(GRANTED_KEY, list.dump());
        }
        Engine::Log::Error("Purchase: " + Engine::Log::Quote(id) +
                           (result == GrantResult::UnknownProduct ? " sells nothing the game knows" : " arrived before the save was loaded") +
                           "; it stays with the store");
        if (std::optional<Request> request = TakeRequest(id); request && request->failed) request->failed(*product);
        Failed(*product, result == GrantResult::UnknownProduct ? "UnknownProduct" : "SaveNotLoaded");
        return PurchaseProcessingResult::Pending;
    }
    if (result == GrantResult::NotSaved) {
        // Given in memory and marked; the store keeps it until a save holds both.
        Engine::Log::Error("Purchase: the grant of " + Engine::Log::Quote(id) + " could not be saved yet; the store keeps it");
    }
    // NotSaved also comes through here: the player has the goods in memory and is told of success,
    // but confirmation is left out. The next delivery of that transaction finds the mark and is
    // settled by the branch for granted ones.
    std::optional<Request> request = TakeRequest(id);
    if (request && request->succeed) request->succeed(*product);
    // Raised even without a request, with an empty placement, so listeners also hear of purchases
    // begun in an earlier run.
    OnIAPSucceed.Invoke(request ? request->placement : std::string(), *product);
    // The save was only handed to the store's writer: the store hears of it once the commit has landed, so
    // that a kill in between leaves the purchase with the store rather than lost.
    if (result == GrantResult::Granted) ConfirmOnceSaved(*product);
    return PurchaseProcessingResult::Pending;
}

void IAPManager::ConfirmOnceSaved(const Product& product) {
    // The commit may land after this manager or the product reference is gone, so the callback
    // holds a Ref and copied ids and looks the product up afresh.
    Engine::Ref<IAPManager> self(this);
    const std::string id = product.definition.id;
    const std::string transaction = product.transactionID;
    Engine::PlayerPrefs::AfterCommit([self, id, transaction] {
        IAPManager* manager = self.Get();
        Sdk::Store::StoreController* controller = manager ? manager->m_storeController : nullptr;
        Product* delivered = controller ? controller->WithID(id) : nullptr;
        // A later delivery of the same product took its place: this one stays with the store and is settled
        // at the next start as granted already.
        if (delivered && delivered->transactionID == transaction) controller->ConfirmPendingPurchase(*delivered);
    });
}

void IAPManager::OnPurchaseFailed(Product& product, PurchaseFailureReason failureReason) {
    const std::string reason = Sdk::Store::ToString(failureReason);
    // Takes the newest request because a deferred one stays listed: if an earlier purchase of the
    // product awaits payment and a second attempt fails, the waiting request keeps its callbacks.
    if (std::optional<Request> request = TakeRequest(product.definition.id, true); request && request->failed) request->failed(product);
    Failed(product, reason);
    Debug::Log("Purchase failed - Product: '" + product.definition.id + "', PurchaseFailureReason: " + reason);
}

void IAPManager::OnPurchaseFailed(Product& product, const Sdk::Store::PurchaseFailureDescription& failureDescription) {
    const std::string reason = Sdk::Store::ToString(failureDescription.reason);
    if (std::optional<Request> request = TakeRequest(product.definition.id, true); request && request->failed) request->failed(product);
    Failed(product, reason);
    Debug::Log("Purchase failed - Product: '" + product.definition.id + "'," + " Purchase failure reason: " + reason + "," +
               " Purchase failure details: " + failureDescription.message);
}

// Only reports the delay. Nothing is granted here; ProcessPurchase does that when the paid
// delivery arrives.
void IAPManager::OnDeferredPurchase(Product& product) {
    Debug::Log("Purchase of " + product.definition.id + " is deferred");
    // The request stays: its success callback follows when the payment completes in this run.
    if (Request* request = FindRequest(product.definition.id); request && request->deferred) request->deferred(product);
}

// --- queries ---------------------------------------------------------------------------------------------

std::optional<std::string> IAPManager::GetProductLocalizedPrice(const std::string& productId) {
    if (m_storeController) {
        Product* product = m_storeController->WithID(productId);
        // Once the store has started its word is final: a product without metadata has no price,
        // even if an older one is cached.
        if (!product || !product->metadata) return std::nullopt;
        if (m_cacheLocalizedPrices) m_cacheLocalizedPrices->Add(productId, product->metadata->localizedPriceString);
        return product->metadata->localizedPriceString;
    }
    // Until the store starts, the price last put in the cache is the only answer.
    if (!m_cacheLocalizedPrices || !m_cacheLocalizedPrices->Contain(productId)) return std::nullopt;
    return m_cacheLocalizedPrices->Values().at(productId);
}

Engine::Decimal IAPManager::GetProductLocalizedPrice(const std::string& productId, char& pFirstSymbol, char& pLastSymbol) {
    // Set first, so the caller gets spaces when there is no price at all.
    pFirstSymbol = ' ';
    pLastSymbol = ' ';
    const std::optional<std::string> text = GetProductLocalizedPrice(productId);
    if (!text) return Engine::Decimal();
    // For "$4.99" the first symbol becomes '$' and the last stays a space, because the text ends
    // in a digit. The amount is taken from the metadata below, not parsed from this text.
    if (!text->empty() && !IsDigit(text->front())) pFirstSymbol = text->front();
    if (!text->empty() && !IsDigit(text->back())) pLastSymbol = text->back();
    const Product* product = m_storeController ? m_storeController->WithID(productId) : nullptr;
    // Before the store answers only the cached text is known, not the number.
    return product && product->metadata ? product->metadata->localizedPrice : Engine::Decimal();
}

Product* IAPManager::GetProduct(const std::string& productId) {
    // Null until the store has started, so callers must check before use.
    return m_storeController ? m_storeController->WithID(productId) : nullptr;
}

void IAPManager::Restore(std::function<void(bool, std::string)> onRestore) {
    // Passed on without a move, because the lines below still need onRestore.
    if (m_googlePlayStoreExtensions) m_googlePlayStoreExtensions->RestoreTransactions(onRestore);
    if (m_appleExtensions) m_appleExtensions->RestoreTransactions(onRestore);
    // Without a started store nothing would ever answer: the caller hears of the failure at once.
    if (!m_googlePlayStoreExtensions && !m_appleExtensions && onRestore) onRestore(false, "The store has not started");
}

bool IAPManager::IsPurchasedProductDeferred(const std::string& productId) {
    // False can also mean that it cannot be told: without Google Play's extension or before the
    // store starts, there is nothing to ask.
    if (!m_googlePlayStoreExtensions || !m_storeController) return false;
    const Product* product = m_storeController->WithID(productId);
    return product && m_googlePlayStoreExtensions->IsPurchasedProductDeferred(*product);
}

bool IAPManager::IsSubscribedTo(const Product& product) {
    // Subscription details come with the receipt; this store sells no subscriptions.
    return product.hasReceipt && product.definition.type == ProductType::Subscription;
}

bool IAPManager::IsSubscribedTo(const std::string& productId) {
    const Product* product = GetProduct(productId);
    return product && IsSubscribedTo(*product);
}

std::optional<std::string> IAPManager::GetIntroductoryPriceForProduct(const std::string& productId) {
    if (!m_appleExtensions) return std::nullopt;
    std::optional<std::string> text = m_appleExtensions->IntroductoryPrice(productId);
    Debug::Log("Introductory Price Information for " + productId + ": " + text.value_or(""));
    return text;
}

void IAPManager::FetchAdditionalProducts(const std::string& productId, ProductType productType) {
    // Does nothing before the store has started. m_products is left unchanged, so a product
    // fetched here is not part of the list StartStore builds from.
    if (!m_storeController) return;
    Debug::Log("Fetching additional products in progress");
    m_storeController->FetchAdditionalProducts(
        {{productId, productId, productType}}, [] { Debug::Log("Successfully fetched additional products"); },
        [](Sdk::Store::InitializationFailureReason reason, std::string message) {
            std::string line = "Fetching additional products failed: " + Sdk::Store::ToString(reason) + ".";
            if (!message.empty()) line += " More details: " + message;
            Debug::LogError(line);
        });
}

void IAPManager::RefreshAppReceipt(std::function<void(std::string)> onRefreshSuccess, std::function<void(std::string)> onRefreshFailure) {
    // Without the Apple extension neither callback is called, so a caller must not wait for one on
    // other stores.
    if (m_appleExtensions) m_appleExtensions->RefreshAppReceipt(std::move(onRefreshSuccess), std::move(onRefreshFailure));
}

} // namespace Zandu::Service
