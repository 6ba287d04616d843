/*
 * Runs a store inside the process, with purchases confirmed by a dialog, or by prepared answers
 * when no window is open. Requests wait in a queue and are confirmed one at a time; a paid one is
 * written to a ledger file, handed to the listener and kept as unconfirmed until the app confirms
 * it. Deferred purchases wait in the ledger and join the same path once due. All of it shares one
 * State, whose generation number lets delayed work notice that the store was started anew or shut
 * down. Initialize has to succeed before products can be bought.
 */
#include "sdk/store/Store.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>

#include "engine/core/Task.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Window.h"
#include "sdk/common/JsonLines.h"
#include "sdk/store/StoreDialog.h"

namespace Sdk::Store {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLedgerFile = "store_ledger.json";
constexpr const char* kLogFile = "store.jsonl";

/// One transaction the store keeps across runs.
struct LedgerEntry {
    std::string productId;
    std::string transactionId;
    std::string purchaseToken;
    int64_t purchaseTime = 0; ///< ms since 1970
    int64_t dueTime = 0;      ///< paid later: when the payment completes, ms since 1970
    GULMORA_RECORD(productId, transactionId, purchaseToken, purchaseTime, dueTime)
};

/// What the store holds for the player.
struct Ledger {
    std::vector<LedgerEntry> owned;       ///< confirmed non-consumables and subscriptions
    std::vector<LedgerEntry> unconfirmed; ///< paid, delivered or not, and not yet confirmed by the app
    std::vector<LedgerEntry> deferred;    ///< waiting for their payment
    int64_t nextOrder = 1;
    GULMORA_RECORD(owned, unconfirmed, deferred, nextOrder)
};

// Products are held by unique_ptr so that pointers given to the app and to delayed work survive
// growth of the vectors. They end when Initialize or Shutdown clears the products.
struct State {
    IStoreListener* listener = nullptr;
    std::vector<std::unique_ptr<Product>> products;
    std::vector<std::unique_ptr<Product>> unknown; ///< stand-ins for ids the app never registered
    std::function<void(Product&)> deferredListener;
    StoreController controller;
    Extensions extensions;
    std::deque<std::string> requests; ///< purchases waiting for their confirmation, oldest first
    bool confirming = false;          ///< the front request is being confirmed
    std::deque<PurchaseAnswer> answers;
    int generation = 0; ///< bumped by every start and shutdown: work of an earlier run is dropped
    bool started = false;
    bool forceDue = false;
    std::optional<Ledger> ledger;
    JsonLines log{kLogFile};
};

State& S() {
    static State state;
    return state;
}

// Wall-clock time, because due times are kept in the ledger and must still mean something in a
// later run.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Looked up again at each call. Without a settings asset the defaults of StoreSettings apply, so
// callers need no null check.
StoreSettings& Settings() {
    StoreSettings* settings = Engine::SettingsAssets::Get<StoreSettings>("StoreService");
    static StoreSettings fallback;
    return settings ? *settings : fallback;
}

// The pointer leads into the settings' own list, so use it at once and do not keep it. Null means
// that the store does not sell the id.
const CatalogueEntry* Catalogue(const std::string& id) {
    for (const CatalogueEntry& entry : Settings().products)
        if (entry.id == id) return &entry;
    return nullptr;
}

// Appends one event to the log. The extra fields are moved out of the by-value parameter, and the
// product field is left out for events that concern no single product.
void Record(const std::string& event, const std::string& productId, Engine::OrderedJson extra = Engine::OrderedJson::object()) {
    Engine::OrderedJson line = Engine::OrderedJson::object();
    line["event"] = event;
    if (!productId.empty()) line["product"] = productId;
    for (auto& [key, value] : extra.items()) line[key] = std::move(value);
    S().log.Append(std::move(line));
}

// --- the ledger file -----------------------------------------------------------------------------------

fs::path LedgerFile() { return fs::path(Engine::Application::persistentDataPath()) / kLedgerFile; }

// A ledger that was lost must not give a new purchase the id of one granted before (the game would take it as
// granted already): counting from the clock's milliseconds never meets an earlier count.
void CountOrdersFromTheClock(Ledger& ledger) { ledger.nextOrder = std::max<int64_t>(ledger.nextOrder, NowMs()); }

// Loads the ledger on first use and keeps it in State until Shutdown drops it. Do not hold the
// reference beyond that point.
Ledger& TheLedger() {
    State& s = S();
    if (s.ledger) return *s.ledger;
    // An empty ledger is put in place first, so that each early return below has one to give back.
    s.ledger.emplace();
    std::string error;
    Engine::FileReader::Failure failure = Engine::FileReader::Failure::None;
    const std::optional<std::string> text = Engine::FileReader::ReadText(LedgerFile(), &error, &failure);
    if (!text) {
        // A missing file is the normal first run and counting starts at 1. Any other failure may
        // hide earlier purchases, so the order numbers jump ahead to the clock.
        if (failure != Engine::FileReader::Failure::Missing) {
            Engine::Log::Error("Store: the ledger " + Engine::Log::Escape(LedgerFile().string()) + " cannot be read (" +
                               error + "); the store starts empty");
            CountOrdersFromTheClock(*s.ledger);
        }
        return *s.ledger;
    }
    // Parsed into a separate object so that a failure halfway leaves no partly filled ledger in
    // use.
    Ledger read;
    if (!Engine::JsonUtility::FromJsonOverwrite(*text, read, &error)) {
        // Kept aside, never overwritten: it holds what the player paid for. Each copy gets a name of its own.
        const fs::path aside = Engine::FileWriter::AsideName(LedgerFile());
        std::error_code ignored;
        fs::rename(LedgerFile(), aside, ignored);
        Engine::Log::Error("Store: the ledger is unreadable (" + error + "); kept as " + Engine::Log::Escape(aside.string()) +
                           ", the store starts empty");
        CountOrdersFromTheClock(*s.ledger);
        return *s.ledger;
    }
    *s.ledger = std::move(read);
    return *s.ledger;
}

// Called after each change to the lists. A failed write is only logged: the run goes on with the
// ledger in memory.
void SaveLedger() {
    const fs::path path = LedgerFile();
    if (!Engine::FileWriter::Replace(path, Engine::JsonUtility::ToJson(TheLedger(), true)))
        Engine::Log::Error("Store: the ledger " + Engine::Log::Escape(path.string()) + " cannot be written");
}

// Removes an entry and answers a copy of it, made before erase invalidates the iterator. An empty
// result tells the caller that the transaction was already dealt with or was never in this list.
std::optional<LedgerEntry> Take(std::vector<LedgerEntry>& list, const std::string& transactionId) {
    auto it = std::find_if(list.begin(), list.end(), [&](const LedgerEntry& e) { return e.transactionId == transactionId; });
    if (it == list.end()) return std::nullopt;
    LedgerEntry entry = *it;
    list.erase(it);
    return entry;
}

bool Contains(const std::vector<LedgerEntry>& list, const std::string& transactionId) {
    return std::any_of(list.begin(), list.end(), [&](const LedgerEntry& e) { return e.transactionId == transactionId; });
}

/// The receipt as the store library hands it out: a JSON text whose "Payload" is JSON text again, whose
/// "json" is the store's purchase record as JSON text.
std::string Receipt(const LedgerEntry& entry, bool pending) {
    Engine::OrderedJson purchase = Engine::OrderedJson::object();
    purchase["orderId"] = entry.transactionId;
    purchase["packageName"] = Engine::Application::identifier();
    purchase["productId"] = entry.productId;
    purchase["purchaseTime"] = entry.purchaseTime;
    purchase["purchaseState"] = pending ? 4 : 0;
    purchase["purchaseToken"] = entry.purchaseToken;
    purchase["quantity"] = 1;
    Engine::OrderedJson payload = Engine::OrderedJson::object();
    // dump() turns the inner object into text, so a reader has to parse three times to reach the
    // purchase token: the receipt, its Payload, then json.
    payload["json"] = purchase.dump();
    payload["signature"] = "local-stand-in";
    Engine::OrderedJson receipt = Engine::OrderedJson::object();
    receipt["Store"] = "GooglePlay";
    receipt["TransactionID"] = entry.transactionId;
    receipt["Payload"] = payload.dump();
    return receipt.dump();
}

// Makes an entry but neither lists nor saves it; the caller does both, and that save also stores
// the raised counter. With nextOrder at 7 the id is "GPA.local-7" and the next purchase gets 8.
LedgerEntry NewTransaction(const std::string& productId) {
    Ledger& ledger = TheLedger();
    LedgerEntry entry;
    entry.productId = productId;
    const int64_t order = ledger.nextOrder++;
    entry.transactionId = "GPA.local-" + std::to_string(order);
    entry.purchaseTime = NowMs();
    entry.purchaseToken = "token-" + std::to_string(order) + "-" + std::to_string(entry.purchaseTime);
    return entry;
}

// Shows a ledger entry on the product. The transaction id set here is what ConfirmPendingPurchase
// later looks up, so this has to happen before the app is given the product.
void Attach(Product& product, const LedgerEntry& entry, bool pending) {
    product.hasReceipt = true;
    product.transactionID = entry.transactionId;
    product.receipt = Receipt(entry, pending);
}

void Detach(Product& product) {
    product.hasReceipt = false;
    product.transactionID.clear();
    product.receipt.clear();
}

// Gives failures for unregistered ids a Product to refer to, since the listener takes a reference.
// One is kept per id, so repeated attempts do not add more, and WithID does not find them.
Product& Placeholder(const std::string& id) {
    for (auto& p : S().unknown)
        if (p->definition.id == id) return *p;
    auto product = std::make_unique<Product>();
    product->definition = {id, id, ProductType::Consumable};
    S().unknown.push_back(std::move(product));
    return *S().unknown.back();
}

void Fail(Product& product, PurchaseFailureReason reason, std::string message) {
    Record("purchase_failed", product.definition.id, {{"reason", ToString(reason)}});
    // The log line above is written even when nobody listens.
    if (IStoreListener* listener = S().listener) listener->OnPurchaseFailed(product, {product.definition.id, reason, std::move(message)});
}

/// Hands a paid purchase to the app; confirmed at once when the app answers Complete.
void Deliver(const LedgerEntry& entry) {
    // The entry must not be a reference into the ledger: the app may confirm during
    // ProcessPurchase, which erases the ledger's element, and the entry is read again afterwards.
    // Callers pass their own copy.
    State& s = S();
    Product* product = s.controller.WithID(entry.productId);
    if (!product || !s.listener) return; // no longer registered: it stays unconfirmed for a later start
    Attach(*product, entry, false);
    Record("delivered", entry.productId, {{"transaction", entry.transactionId}});
    const PurchaseProcessingResult result = s.listener->ProcessPurchase({product});
    // The app may restart or shut down the store inside ProcessPurchase, which destroys the
    // products. Looking the id up again shows whether the pointer still stands for a registered
    // product. With any answer other than Complete the entry stays unconfirmed until the app
    // confirms it.
    if (result == PurchaseProcessingResult::Complete && s.controller.WithID(entry.productId) == product)
        s.controller.ConfirmPendingPurchase(*product);
}

// Puts work off by at least one frame, even when frames is 0 or negative, so that callbacks do not
// run inside the call that asked for them. Work from an earlier generation is dropped, which also
// protects the product pointers it captured.
Engine::Task<> AfterFrames(int frames, int generation, std::function<void()> work) {
    for (int i = 0; i < std::max(frames, 1); ++i) co_await Engine::Tasks::Yield();
    if (generation == S().generation) work();
}

/// Completes a purchase paid later once its due time has come (in this run).
Engine::Task<> WatchDeferred(std::string transactionId, int generation) {
    // Named, not a temporary of the await: GCC 12 mishandles awaited temporaries that own memory.
    std::function<bool()> due = [transactionId, generation] {
        State& s = S();
        // The wait also ends when the run is over or the entry is gone, as it would otherwise poll
        // for good. The generation is tested before the ledger is touched, because TheLedger would
        // load the file again after a shutdown.
        if (generation != s.generation) return true;
        for (const LedgerEntry& e : TheLedger().deferred)
            if (e.transactionId == transactionId) return s.forceDue || e.dueTime <= NowMs();
        return true;
    };
    co_await Engine::Tasks::WaitUntil(due);
    State& s = S();
    if (generation != s.generation) co_return;
    // Taking the entry out decides who completes it: if it is no longer there, nothing is
    // delivered.
    std::optional<LedgerEntry> entry = Take(TheLedger().deferred, transactionId);
    if (!entry) co_return;
    entry->purchaseTime = NowMs();
    // Moved to unconfirmed and saved before delivery. If the run ends while the app handles the
    // purchase, the next successful start delivers it again.
    TheLedger().unconfirmed.push_back(*entry);
    SaveLedger();
    Record("deferred_paid", entry->productId, {{"transaction", entry->transactionId}});
    Deliver(*entry);
}

void ServeNext();

void Answer(PurchaseAnswer answer) {
    State& s = S();
    // An answer counts only while the front request is being confirmed; a late or repeated one is
    // ignored.
    if (!s.confirming || s.requests.empty()) return;
    const std::string id = s.requests.front();
    // The request is closed before any callback runs. The app may start another purchase from
    // inside its callback, and InitiatePurchase must then find the queue ready to serve it.
    s.requests.pop_front();
    s.confirming = false;
    StoreDialog::Close();
    Record("answer", id, {{"answer", ToString(answer)}});
    Product* product = s.controller.WithID(id);
    if (!product) product = &Placeholder(id);
    switch (answer) {
    case PurchaseAnswer::Buy: {
        LedgerEntry entry = NewTransaction(id);
        // The purchase reaches the file before the app hears of it, so it is not lost if the run
        // ends during delivery.
        TheLedger().unconfirmed.push_back(entry);
        SaveLedger();
        Deliver(entry);
        break;
    }
    case PurchaseAnswer::Cancel: Fail(*product, PurchaseFailureReason::UserCancelled, "The player closed the confirmation"); break;
    case PurchaseAnswer::Decline: Fail(*product, PurchaseFailureReason::PaymentDeclined, "The payment was declined"); break;
    case PurchaseAnswer::Defer: {
        LedgerEntry entry = NewTransaction(id);
        // Seconds become milliseconds: 2.5 gives a due time 2500 ms after the purchase. Negative
        // settings count as 0.
        entry.dueTime = entry.purchaseTime + static_cast<int64_t>(std::max(0.0, Settings().deferredSeconds) * 1000.0);
        TheLedger().deferred.push_back(entry);
        SaveLedger();
        // The pending receipt and the deferred entry share one transaction id, which is how
        // IsPurchasedProductDeferred recognises the purchase during the callback.
        Attach(*product, entry, true);
        // The app sees the purchase with its payment pending; it answers Pending and grants nothing yet.
        if (s.listener) s.listener->ProcessPurchase({product});
        if (s.deferredListener) s.deferredListener(*product);
        WatchDeferred(entry.transactionId, s.generation).Forget();
        break;
    }
    }
    // Does nothing if a callback has already begun the next confirmation, since confirming is then
    // set again.
    ServeNext();
}

// Starts confirming the oldest request unless one is under way. The request stays at the front
// until Answer removes it, so InFlight still sees it meanwhile.
void ServeNext() {
    State& s = S();
    if (s.confirming || s.requests.empty()) return;
    s.confirming = true;
    const std::string id = s.requests.front();
    if (Engine::Window::IsOpen()) {
        const Product* product = s.controller.WithID(id);
        // The title falls back to the id and the price to an empty text when the store has no
        // details.
        const CatalogueEntry* entry = Catalogue(id);
        StoreDialog::Show(entry ? entry->title : id, product && product->metadata ? product->metadata->localizedPriceString : "",
                          [](PurchaseAnswer answer) { Answer(answer); });
        return;
    }
    // Without a window the answer comes a frame later: first from the queued answers, then from
    // the headlessAnswer setting, and Cancel if that setting is not a known word.
    AfterFrames(1, s.generation, [] {
        State& st = S();
        PurchaseAnswer answer = PurchaseAnswer::Cancel;
        if (!st.answers.empty()) {
            answer = st.answers.front();
            st.answers.pop_front();
        } else if (auto configured = ParseAnswer(Settings().headlessAnswer)) {
            answer = *configured;
        }
        Answer(answer);
    }).Forget();
}

// True while a product waits for confirmation or for a deferred payment. The second check uses the
// saved ledger, so it also holds for purchases deferred in an earlier run.
bool InFlight(const std::string& id) {
    State& s = S();
    if (std::find(s.requests.begin(), s.requests.end(), id) != s.requests.end()) return true;
    const Ledger& ledger = TheLedger();
    return std::any_of(ledger.deferred.begin(), ledger.deferred.end(), [&](const LedgerEntry& e) { return e.productId == id; });
}

} // namespace

// --- names ---------------------------------------------------------------------------------------------

std::string ToString(InitializationFailureReason reason) {
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return "PurchasingUnavailable";
}

std::string ToString(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

std::string ToString(ProductType type) {
    switch (type) {
    case ProductType::Consumable: return "Consumable";
    case ProductType::NonConsumable: return "NonConsumable";
    case ProductType::Subscription: return "Subscription";
    }
    return "Consumable";
}

// ParseAnswer compares against these words, so they are what the headlessAnswer setting has to
// contain.
std::string ToString(PurchaseAnswer answer) {
    switch (answer) {
    case PurchaseAnswer::Buy: return "buy";
    case PurchaseAnswer::Cancel: return "cancel";
    case PurchaseAnswer::Decline: return "decline";
    case PurchaseAnswer::Defer: return "defer";
    }
    return "cancel";
}

// The match is exact and case-sensitive: "buy" is accepted, "Buy" is not. An enum value missing
// from the list here cannot be parsed.
std::optional<PurchaseAnswer> ParseAnswer(const std::string& text) {
    for (PurchaseAnswer a : {PurchaseAnswer::Buy, PurchaseAnswer::Cancel, PurchaseAnswer::Decline, PurchaseAnswer::Defer})
        if (text == ToString(a)) return a;
    return std::nullopt;
}

// --- configuration -------------------------------------------------------------------------------------

ConfigurationBuilder& ConfigurationBuilder::AddProduct(const std::string& id, ProductType type) {
    // The first registration of an id wins; adding it again with another type changes nothing.
    const bool listed = std::any_of(products.begin(), products.end(), [&](const ProductDefinition& d) { return d.id == id; });
    if (!listed) products.push_back({id, id, type});
    return *this;
}

// --- controller ----------------------------------------------------------------------------------------

Product* StoreController::WithID(const std::string& id) {
    for (auto& product : S().products)
        if (product->definition.id == id || product->definition.storeSpecificId == id) return product.get();
    return nullptr;
}

std::vector<Product*> StoreController::All() {
    std::vector<Product*> all;
    for (auto& product : S().products) all.push_back(product.get());
    return all;
}

// Outcomes reach the listener and not the caller. Refusals are put off by a frame as well, so the
// app is not called back before this returns.
void StoreController::InitiatePurchase(const std::string& productId) {
    State& s = S();
    Record("purchase", productId);
    Product* product = WithID(productId);
    if (!product || !product->availableToPurchase) {
        Product* target = product ? product : &Placeholder(productId);
        // The raw pointer can be captured because clearing the products or the placeholders goes
        // along with a new generation, which drops this work.
        AfterFrames(1, s.generation, [target] { Fail(*target, PurchaseFailureReason::ProductUnavailable, "The store does not sell this product"); }).Forget();
        return;
    }
    const bool owned = std::any_of(TheLedger().owned.begin(), TheLedger().owned.end(),
                                   [&](const LedgerEntry& e) { return e.productId == productId; });
    // Owning a product blocks buying it again unless it is a consumable, while a purchase in
    // flight blocks every type. If both hold, the reason given is that it is owned.
    if (InFlight(productId) || (owned && product->definition.type != ProductType::Consumable)) {
        const PurchaseFailureReason reason = owned ? PurchaseFailureReason::DuplicateTransaction : PurchaseFailureReason::ExistingPurchasePending;
        AfterFrames(1, s.generation, [product, reason] {
            Fail(*product, reason, reason == PurchaseFailureReason::DuplicateTransaction ? "The product is owned already"
                                                                                          : "The product is being bought already");
        }).Forget();
        return;
    }
    s.requests.push_back(productId);
    ServeNext();
}

// Settles a delivered purchase, found by the transaction id on the product. A second call finds no
// entry and changes nothing.
void StoreController::ConfirmPendingPurchase(Product& product) {
    Ledger& ledger = TheLedger();
    std::optional<LedgerEntry> entry = Take(ledger.unconfirmed, product.transactionID);
    if (!entry) return; // nothing to confirm: paid later and not yet paid, or confirmed already
    Record("confirmed", entry->productId, {{"transaction", entry->transactionId}});
    if (product.definition.type == ProductType::Consumable) {
        // A consumable leaves no trace in the ledger once confirmed, so it can be bought again;
        // the other types move to owned and keep their receipt.
        Detach(product);
    } else {
        ledger.owned.push_back(*entry);
        Attach(product, *entry, false);
    }
    // One save covers both the removal from unconfirmed and the move to owned, so the file does
    // not show the purchase in neither list.
    SaveLedger();
}

void StoreController::FetchAdditionalProducts(const std::vector<ProductDefinition>& products, std::function<void()> onSuccess,
                                              std::function<void(InitializationFailureReason, std::string)> onFailed) {
    State& s = S();
    AfterFrames(1, s.generation, [products, onSuccess = std::move(onSuccess), onFailed = std::move(onFailed)] {
        bool any = false;
        for (const ProductDefinition& definition : products) {
            State& st = S();
            Product* product = st.controller.WithID(definition.id);
            // A product that is already registered keeps its definition and only has its details
            // refreshed.
            if (!product) {
                st.products.push_back(std::make_unique<Product>());
                product = st.products.back().get();
                product->definition = definition;
            }
            if (const CatalogueEntry* entry = Catalogue(definition.id)) {
                product->metadata = ProductMetadata{entry->priceText, entry->title, entry->description, entry->currency,
                                                    Engine::Decimal::Parse(entry->price).value_or(Engine::Decimal())};
                product->availableToPurchase = true;
                any = true;
            }
        }
        // One sold product is enough for success. Those the catalogue does not know stay
        // registered but do not become available.
        if (any) {
            if (onSuccess) onSuccess();
        } else if (onFailed) {
            onFailed(InitializationFailureReason::NoProductsAvailable, "None of the products is sold");
        }
    }).Forget();
}

// --- extensions ----------------------------------------------------------------------------------------

void GooglePlayStoreExtensions::RestoreTransactions(std::function<void(bool, std::string)> done) {
    State& s = S();
    AfterFrames(1, s.generation, [done = std::move(done)] {
        // Restoring only puts the receipts of owned products back; ProcessPurchase is not called
        // for them. Entries whose product is not registered are skipped, and the result is success
        // even when nothing is owned.
        for (const LedgerEntry& entry : TheLedger().owned)
            if (Product* product = S().controller.WithID(entry.productId)) Attach(*product, entry, false);
        Record("restored", "", {{"owned", static_cast<int64_t>(TheLedger().owned.size())}});
        if (done) done(true, "");
    }).Forget();
}

bool GooglePlayStoreExtensions::IsPurchasedProductDeferred(const Product& product) const {
    // Turns false once the payment comes through, because WatchDeferred takes the entry out of
    // this list.
    return !product.transactionID.empty() && Contains(TheLedger().deferred, product.transactionID);
}

// --- service -------------------------------------------------------------------------------------------

void StoreService::InitializeServices(const std::string& environment, std::function<void(bool)> done) {
    // The answer belongs to the current generation, so calling Initialize before it arrives drops
    // it. Wait for done before starting the store.
    AfterFrames(1, S().generation, [environment, done = std::move(done)] {
        Record("services", "", {{"environment", environment}});
        if (done) done(true);
    }).Forget();
}

void StoreService::Initialize(IStoreListener* listener, ConfigurationBuilder builder) {
    State& s = S();
    // Raised first, so that work still waiting from the previous run is dropped before its
    // products are cleared below.
    const int generation = ++s.generation;
    s.listener = listener;
    s.started = false;
    s.products.clear();
    s.deferredListener = std::move(builder.deferredListener);
    for (const ProductDefinition& definition : builder.products) {
        auto product = std::make_unique<Product>();
        product->definition = definition;
        s.products.push_back(std::move(product));
    }
    const std::vector<ProductDefinition> definitions = builder.products;
    AfterFrames(Settings().initFrames, generation, [generation] {
        State& st = S();
        IStoreListener* target = st.listener;
        if (!target) return;
        const std::string failure = Settings().initFailure;
        if (!failure.empty()) {
            // Text that names neither of the two reasons tried below leaves this default in place.
            InitializationFailureReason reason = InitializationFailureReason::PurchasingUnavailable;
            for (auto r : {InitializationFailureReason::NoProductsAvailable, InitializationFailureReason::AppNotKnown})
                if (failure == ToString(r)) reason = r;
            Record("init_failed", "", {{"reason", ToString(reason)}});
            target->OnInitializeFailed(reason, "The store is switched off in StoreService.json");
            return;
        }
        bool any = false;
        for (auto& product : st.products) {
            if (const CatalogueEntry* entry = Catalogue(product->definition.id)) {
                std::optional<Engine::Decimal> price = Engine::Decimal::Parse(entry->price);
                if (!price)
                    Engine::Log::Error("Store: the catalogue price of " + Engine::Log::Quote(entry->id) + " is not a number");
                product->metadata = ProductMetadata{entry->priceText, entry->title, entry->description, entry->currency,
                                                    price.value_or(Engine::Decimal())};
                // Only products found in the catalogue can be bought. The others stay registered,
                // and buying them fails as unavailable.
                product->availableToPurchase = true;
                any = true;
            }
        }
        if (!any) {
            Record("init_failed", "", {{"reason", "NoProductsAvailable"}});
            target->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable, "None of the registered products is sold");
            return;
        }
        // Receipts of owned products are in place before OnInitialized, so the app can check
        // ownership inside that callback.
        for (const LedgerEntry& entry : TheLedger().owned)
            if (Product* product = st.controller.WithID(entry.productId)) Attach(*product, entry, false);
        st.started = true;
        Record("initialized", "", {{"products", static_cast<int64_t>(st.products.size())}});
        target->OnInitialized(st.controller, st.extensions);
        // OnInitialized may itself restart or shut down the store; the rest of this start would
        // then work on the wrong run.
        if (generation != st.generation) return;
        // What was paid and not confirmed is delivered again; what waits for its payment is watched again.
        const std::vector<LedgerEntry> unconfirmed = TheLedger().unconfirmed;
        for (const LedgerEntry& entry : unconfirmed) {
            if (generation != st.generation) return;
            Deliver(entry);
        }
        for (const LedgerEntry& entry : TheLedger().deferred) WatchDeferred(entry.transactionId, generation).Forget();
    }).Forget();
}

// Queued answers serve only confirmations made without a window, one for each request in order. A
// dialog does not use them.
void StoreService::QueueAnswer(PurchaseAnswer answer) { S().answers.push_back(answer); }

// The flag stays set until Shutdown, so purchases deferred later in the same run also complete
// without waiting for their due time.
void StoreService::CompleteDeferredNow() { S().forceDue = true; }

bool StoreService::DialogOpen() { return StoreDialog::IsOpen(); }

bool StoreService::AnswerDialog(PurchaseAnswer answer) {
    // Without an open dialog nothing is answered, so a confirmation running without a window keeps
    // its own source of answers.
    if (!StoreDialog::IsOpen()) return false;
    Answer(answer);
    return true;
}

void StoreService::Shutdown() {
    State& s = S();
    // Raising the generation first makes waiting tasks give up, which is what allows the products
    // and placeholders they point to to be destroyed here.
    ++s.generation;
    StoreDialog::Close();
    s.listener = nullptr;
    s.started = false;
    s.products.clear();
    s.unknown.clear();
    s.deferredListener = nullptr;
    s.requests.clear();
    s.confirming = false;
    s.answers.clear();
    s.forceDue = false;
    // Only the copy in memory goes. Changes were written as they were made, and the next use reads
    // the file again.
    s.ledger.reset();
}

std::string StoreService::LedgerPath() { return LedgerFile().string(); }

std::string StoreService::LogPath() { return S().log.Path(); }

} // namespace Sdk::Store
