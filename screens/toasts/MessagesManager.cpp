/*
 * Shows passing text toasts and two kinds of info box on one UI layer, reached through a single
 * shared instance. A toast is taken from a pool and driven by one coroutine, which sizes it, keeps
 * it inside the layer, fades it in and out and hands it back; `m_routines` records which coroutine
 * owns which toast so a reused one can be interrupted. An info box is placed against a target and
 * then watches for a press outside itself, and a message box can also close on a condition.
 * BuildMessagesManager creates the layer, the toast template and both boxes, all hidden until
 * asked for.
 */
#include "screens/toasts/MessagesManager.h"

#include <algorithm>
#include <optional>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/numerics/BigNumberHelper.h"
#include "framework/runtime/TimeHelper.h"
#include "liveops/assets/AssetsCollection.h"
#include "screens/art/UIKit.h"
#include "sdk/tween/Shortcuts.h"
#include "sdk/tween/Tween.h"

namespace LiveOps::UI {

using Engine::Vector2;
using Engine::Vector3;
using Sdk::Tween::Tweens;
namespace UIKit = Quenza::Gulmora::UIKit;
namespace Palette = UIKit::Palette;

namespace {
// Set by the first manager to wake and reset when that one is destroyed, so Instance() can return
// null before and after its life.
Engine::Ref<MessagesManager> g_instance;

// Null in gives null out, and so does an object whose transform is not a RectTransform; callers
// test the result.
Engine::RectTransform* RectOf(const Engine::Component* c) {
    return c ? dynamic_cast<Engine::RectTransform*>(c->transform()) : nullptr;
}

/// The world-space rectangle of `rect` (min and max corners).
void WorldBounds(const Engine::RectTransform* rect, Vector3& min, Vector3& max) {
    // The corners run round the rectangle from the bottom left, so 0 and 2 are opposite. They are
    // the true minimum and maximum only while the rectangle is not rotated.
    const auto corners = rect->GetWorldCorners();
    min = corners[0];
    max = corners[2];
}
} // namespace

// Lets a toast cloned from the template point at its own label and group; otherwise each clone
// would write into the template's.
void ToastText::OnRemap(const Engine::RefRemap& remap) {
    remap(label);
    remap(group);
}

// --- boxes --------------------------------------------------------------------------------------------------

void InfoBox::Hide() {
    // Only the inner container is switched off. The component's own object stays active, and
    // clearing `m_checking` is what makes its Update idle.
    if (Engine::RectTransform* container = m_container.Get()) container->gameObject()->SetActive(false);
    m_checking = false;
}

// With `upOrDown` true the box goes above the target and shows the arrow on its bottom edge; false
// is the mirror case. Without a target it goes to its anchor point, though the arrow is still set.
void InfoBox::Place(Engine::RectTransform* target, bool upOrDown) {
    if (Engine::RectTransform* arrow = m_arrowDown.Get()) arrow->gameObject()->SetActive(upOrDown);
    if (Engine::RectTransform* arrow = m_arrowUp.Get()) arrow->gameObject()->SetActive(!upOrDown);
    Engine::RectTransform* container = m_container.Get();
    if (container == nullptr) return;
    container->gameObject()->SetActive(true);
    if (target == nullptr) {
        container->SetAnchoredPosition(Vector2::zero());
    } else {
        // Centred on the target's rectangle, then moved to touch its top (or bottom) edge.
        Vector3 min, max;
        WorldBounds(target, min, max);
        container->SetPosition((min + max) * 0.5f);
        // The container was just put on the target's centre, so its anchored y is that centre
        // already converted to the parent's units.
        const float targetCentre = container->anchoredPosition().y;
        // World height becomes local height by dividing by the scale, with a floor that prevents
        // division by zero. A target 100 high in world units at scale 0.5 has a local half height
        // of 50 / 0.5 = 100; with a box 90 high the offset is 100 + 45 = 145.
        const float targetHalf = (max.y - min.y) * 0.5f / std::max(1e-6f, container->lossyScale().y);
        const float boxHalf = container->rect().height * 0.5f;
        const float offset = targetHalf + boxHalf;
        Vector2 position = container->anchoredPosition();
        position.y = targetCentre + (upOrDown ? offset : -offset);
        container->SetAnchoredPosition(position);
    }
    // Reached only when there is a container to show, so Update never watches a box that was not
    // opened.
    m_checking = true;
}

namespace {
/// Where the primary pointer (the mouse's left button or the first finger) went down this frame.
std::optional<Vector2> PointerDown() {
    // The mouse is asked first, and touches count only in their first frame. A held or moving
    // finger gives no result, so one press can close a box only once.
    if (Engine::Input::GetMouseButtonDown(0)) {
        const Vector3 at = Engine::Input::mousePosition();
        return Vector2(at.x, at.y);
    }
    for (const Engine::Touch& touch : Engine::Input::touches())
        if (touch.phase == Engine::TouchPhase::Began) return touch.position;
    return std::nullopt;
}
} // namespace

// A press inside the box leaves it open. If the container has gone, the next press still goes to
// Hide, which ends the watching.
void InfoBox::Update() {
    if (!m_checking) return;
    const std::optional<Vector2> down = PointerDown();
    if (!down) return;
    const Engine::RectTransform* container = m_container.Get();
    if (container == nullptr || !Engine::RectTransformUtility::RectangleContainsScreenPoint(container, *down)) Hide();
}

void MessageInfoBox::Hide() {
    InfoBox::Hide();
    // Dropping the condition releases whatever it captured and keeps it from closing a later
    // message.
    m_disableCondition = nullptr;
}

void MessageInfoBox::Update() {
    // Checked each frame while the box is open and before the pointer, so the box can close
    // without any press. An empty condition is skipped, leaving the outside press as the only way.
    if (m_checking && m_disableCondition && m_disableCondition()) {
        Hide();
        return;
    }
    InfoBox::Update();
}

// Timed infinite lives read as a duration; any other reward reads as "x" and a shortened number.
std::string RewardsInfoBox::AmountText(const Config::RewardConfig& reward) {
    if (reward.rwType == IDs::RwType::r_InfLiveDuration) return Zandu::TimeHelper::FormatDHMs(reward.rwValue, 2);
    return "x" + Zandu::BigNumberHelper::ToKKKNumber(reward.rwValue, 3);
}

// Reuses item slots between calls: all are hidden first, then one is switched on per reward and
// new ones are cloned when they run out. After three rewards, a call with two leaves the third
// slot hidden for later use. An empty list shows no items.
void RewardsInfoBox::Fill(const std::vector<Config::RewardConfig>& rewards) {
    for (Item& item : m_iwtRewards)
        if (Engine::GameObject* root = item.root.Get()) root->SetActive(false);
    const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        if (i >= m_iwtRewards.size()) {
            // New slots can only be copied from the first one, so without it the remaining rewards
            // are not shown.
            if (m_iwtRewards.empty() || !m_iwtRewards.front().root) return;
            Engine::GameObject* first = m_iwtRewards.front().root.Get();
            Engine::GameObject* copy = Engine::Object::Instantiate(first, first->transform()->parent());
            Item item;
            item.root = copy;
            // The copy's parts are found by child name, so "Icon" and "Label" must match the names
            // given in BuildMessagesManager. A missing child leaves a null that the code below
            // tolerates.
            item.icon = copy->transform()->Find("Icon") ? copy->transform()->Find("Icon")->GetComponent<Engine::Image>() : nullptr;
            item.label = copy->transform()->Find("Label") ? copy->transform()->Find("Label")->GetComponent<Engine::TextLabel>() : nullptr;
            m_iwtRewards.push_back(item);
        }
        // Taken after the possible push_back, which may move the vector's storage and would
        // invalidate an earlier reference.
        Item& item = m_iwtRewards[i];
        if (Engine::GameObject* root = item.root.Get()) root->SetActive(true);
        if (Engine::Image* icon = item.icon.Get(); icon && assets) icon->SetSprite(assets->GetRewardIcon(rewards[i]));
        if (Engine::TextLabel* label = item.label.Get()) label->SetText(AmountText(rewards[i]));
    }
}

// --- manager ------------------------------------------------------------------------------------------------

MessagesManager* MessagesManager::Instance() { return g_instance.Get(); }

void MessagesManager::Awake() {
    // The first manager stays; a later one destroys its own object and leaves the instance
    // untouched.
    if (g_instance && g_instance.Get() != this) {
        Engine::Object::Destroy(gameObject());
        return;
    }
    g_instance = this;
}

void MessagesManager::Start() { EnsurePool(); }

void MessagesManager::OnDestroy() {
    // The comparison keeps a destroyed duplicate from clearing the reference to the manager still
    // in use.
    if (g_instance.Get() == this) g_instance.Reset();
}

// Called from Start and again from ShowToast, so a toast requested before Start still finds a
// pool. Once the pool exists, or while there is no template, it does nothing.
void MessagesManager::EnsurePool() {
    if (m_pool || !m_toastPrefab) return;
    m_pool = std::make_unique<Zandu::CustomPool<ToastText>>(m_toastPrefab.Get(), 0, transform());
    m_pool->SetPushToLastSibling(true);
    m_pool->SetLimitNumber(kMaxToasts);
}

std::vector<ToastText*> MessagesManager::ActiveToasts() const {
    std::vector<ToastText*> shown;
    if (!m_pool) return shown;
    for (const auto& ref : m_pool->ActiveList())
        if (ToastText* toast = ref.Get(); toast && toast->gameObject()->activeSelf()) shown.push_back(toast);
    return shown;
}

void MessagesManager::ShowToast(const std::string& text) {
    Engine::RectTransform* rect = RectOf(this);
    Vector3 min, max;
    // `min` and `max` are filled only when there is a rectangle, and the line below reads them
    // under the same condition.
    if (rect) WorldBounds(rect, min, max);
    ShowToast(text, rect ? (min + max) * 0.5f : Vector3::zero());
}

void MessagesManager::ShowToast(const std::string& text, Vector3 position) {
    if (text.empty()) return;
    EnsurePool();
    if (!m_pool) return;
    ToastText* toast = m_pool->Spawn(position, true);
    if (toast == nullptr) return;
    // A text taken from a toast still running ends that toast first: one routine per text.
    if (auto it = m_routines.find(toast); it != m_routines.end()) {
        StopCoroutine(it->second);
        m_routines.erase(it);
    }
    // Tweens run apart from the coroutine, so stopping it does not stop them. Left alive, the old
    // fade would go on changing the alpha of the new text.
    Tweens::Kill(toast);
    m_routines[toast] = StartCoroutine(IEToast(Engine::Ref<ToastText>(toast), text, position));
}

// The text and the Ref are taken by value because the coroutine outlives the call that started it,
// and the caller's string may be gone after the first wait.
Engine::IEnumerator MessagesManager::IEToast(Engine::Ref<ToastText> ref, std::string text, Vector3 position) {
    ToastText* toast = ref.Get();
    Engine::RectTransform* rect = RectOf(toast);
    if (toast == nullptr || rect == nullptr) co_return;
    rect->SetPosition(position);
    // The width is the text's plus 56, but at least 160: a preferred width of 300 gives 356, while
    // 80 would give 136 and is raised to 160. The height stays as it was.
    if (Engine::TextLabel* label = toast->label.Get()) {
        label->SetText(text);
        // The pill follows the text's width.
        rect->SetSizeDelta(Vector2(std::max(160.0f, label->preferredWidth() + 56.0f), rect->sizeDelta().y));
    }
    // Active but fully transparent for one frame, so the new size can take effect before it is
    // measured, without a flash at the unadjusted place.
    if (Engine::CanvasGroup* group = toast->group.Get()) group->alpha = 0.0f;
    toast->gameObject()->SetActive(true);
    co_yield nullptr;
    // The toast may be destroyed during any wait. `toast` and `rect` are plain pointers, so the
    // Ref is tested after each wait before they are used again.
    if (!ref) co_return;
    // Up by half its height, then kept inside the layer.
    Vector2 at = rect->anchoredPosition();
    at.y += rect->rect().height * 0.5f;
    rect->SetAnchoredPosition(at);
    if (const Engine::RectTransform* area = RectOf(this)) {
        Vector3 min, max, areaMin, areaMax;
        WorldBounds(rect, min, max);
        WorldBounds(area, areaMin, areaMax);
        Vector3 shift = Vector3::zero();
        // All in world units, like the bounds. If the layer ends at 1000 and the toast reaches
        // 1050, the shift is -50. Only one side per axis is corrected, and the right and bottom
        // edges win when the toast is larger than the layer.
        if (max.x > areaMax.x) shift.x = areaMax.x - max.x;
        else if (min.x < areaMin.x) shift.x = areaMin.x - min.x;
        if (min.y < areaMin.y) shift.y = areaMin.y - min.y;
        else if (max.y > areaMax.y) shift.y = areaMax.y - max.y;
        rect->SetPosition(rect->position() + shift);
    }
    const Engine::Object* id = toast;
    // The toast's address tags each of its tweens, which is how this line and ShowToast can stop
    // them all together.
    Tweens::Kill(id);
    if (Engine::CanvasGroup* group = toast->group.Get()) Sdk::Tween::Fade(group, 1.0f, kFadeSeconds).SetId(id);
    Sdk::Tween::AnchoredMoveY(rect, rect->anchoredPosition().y + kRise, kFadeSeconds).SetId(id);
    // Tweens and wait start together, so the fade's length is added to the display time. A toast
    // lasts `m_displayDuration` plus two fades in all, after its first transparent frame.
    co_yield Engine::WaitForSeconds(kFadeSeconds + m_displayDuration);
    if (!ref) co_return;
    if (Engine::CanvasGroup* group = toast->group.Get()) Sdk::Tween::Fade(group, 0.0f, kFadeSeconds).SetId(id);
    Sdk::Tween::AnchoredMoveY(rect, rect->anchoredPosition().y - kRise, kFadeSeconds).SetId(id);
    co_yield Engine::WaitForSeconds(kFadeSeconds);
    if (!ref) co_return;
    // The record goes before the toast returns to the pool, so the next user of this toast finds
    // no finished routine to stop.
    m_routines.erase(toast);
    toast->gameObject()->SetActive(false);
    if (m_pool) m_pool->Release(toast);
}

MessageInfoBox* MessagesManager::ShowMessageInfoBox(const std::string& message, Engine::RectTransform* target,
                                                    bool upOrDown, std::function<bool()> disableCondition) {
    MessageInfoBox* box = m_messageInfoBox.Get();
    if (box == nullptr) return nullptr;
    if (Engine::TextLabel* text = box->m_txtMessage.Get()) text->SetText(message);
    // Replaced even by an empty function, so the condition of a message still open cannot close
    // this one.
    box->m_disableCondition = std::move(disableCondition);
    // Brings the box back under the manager if it was parented elsewhere, and raising the manager
    // to last sibling then draws it above its siblings.
    box->transform()->SetParent(transform(), true);
    transform()->SetAsLastSibling();
    box->Place(target, upOrDown);
    return box;
}

RewardsInfoBox* MessagesManager::ShowRewardsInfoBox(const std::vector<Config::RewardConfig>& rewards,
                                                    Engine::RectTransform* target, bool upOrDown) {
    RewardsInfoBox* box = m_rewardsInfoBox.Get();
    if (box == nullptr) return nullptr;
    box->Fill(rewards);
    transform()->SetAsLastSibling();
    box->Place(target, upOrDown);
    return box;
}

// --- builder ------------------------------------------------------------------------------------------------

namespace {

/// A box's body with its two arrows (a small turned square at the middle of the bottom and top edges).
Engine::RectTransform* BoxBody(const std::string& name, Engine::Transform* parent, Vector2 size,
                               Engine::Ref<Engine::RectTransform>& up, Engine::Ref<Engine::RectTransform>& down) {
    Engine::Image* body = UIKit::MakePanel(name, parent, Palette::Paper, Vector2(0.5f, 0.5f), Vector2::zero(), size);
    Engine::Image* arrowDown = UIKit::MakeImage("ArrowDown", body->transform(), UIKit::FlatSprite(), Palette::Paper,
                                                Vector2(0.5f, 0.0f), Vector2(0, 0), Vector2(22, 22));
    arrowDown->transform()->SetLocalRotation(Engine::Quaternion::Euler(0, 0, 45));
    // First among the body's children, so content added later draws over the arrow. It has the
    // panel's colour, so only the corner of the turned square beyond the edge stands out, about
    // 15.6 units for a side of 22.
    arrowDown->transform()->SetAsFirstSibling();
    Engine::Image* arrowUp = UIKit::MakeImage("ArrowUp", body->transform(), UIKit::FlatSprite(), Palette::Paper,
                                              Vector2(0.5f, 1.0f), Vector2(0, 0), Vector2(22, 22));
    arrowUp->transform()->SetLocalRotation(Engine::Quaternion::Euler(0, 0, 45));
    arrowUp->transform()->SetAsFirstSibling();
    up = RectOf(arrowUp);
    down = RectOf(arrowDown);
    // Hidden until InfoBox::Place switches the container on.
    body->gameObject()->SetActive(false);
    return RectOf(body);
}

} // namespace

MessagesManager* BuildMessagesManager(Engine::Transform* parent) {
    Engine::RectTransform* root = UIKit::Fill("MessagesManager", parent);
    auto* manager = root->gameObject()->AddComponent<MessagesManager>();

    Engine::Image* pill = UIKit::MakeImage("Toast", root, UIKit::FlatSprite(), Engine::Color(0.08f, 0.09f, 0.2f, 0.88f),
                                           Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(320, 64));
    pill->raycastTarget = false;
    auto* toast = pill->gameObject()->AddComponent<ToastText>();
    toast->group = pill->gameObject()->AddComponent<Engine::CanvasGroup>();
    // Together with the pill's own flag this lets presses pass through a toast, label included, to
    // whatever lies beneath.
    toast->group->blocksRaycasts = false;
    toast->label = UIKit::MakeLabel("Text", pill->transform(), "", 26, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(300, 50));
    if (Engine::RectTransform* label = RectOf(toast->label.Get())) {
        // Stretched with the pill, less 24 in width. As IEToast adds 56 to the text's width, the
        // label keeps 32 to spare: a text of 300 gives a pill of 356 and a label of 332.
        label->SetAnchors(Vector2::zero(), Vector2(1.0f, 1.0f));
        label->SetSizeDelta(Vector2(-24, -8));
    }
    // The template itself stays off; IEToast switches on the toasts that the pool supplies.
    pill->gameObject()->SetActive(false);
    manager->m_toastPrefab = toast;

    // The component sits on this full-size parent and not on the box it hides, so its Update keeps
    // running while the box is off.
    Engine::RectTransform* textBox = UIKit::Fill("MessageInfoBox", root);
    auto* message = textBox->gameObject()->AddComponent<MessageInfoBox>();
    message->m_container = BoxBody("Box", textBox, Vector2(300, 90), message->m_arrowUp, message->m_arrowDown);
    message->m_txtMessage = UIKit::MakeLabel("Message", message->m_container.Get(), "", 22, Vector2(0.5f, 0.5f),
                                             Vector2::zero(), Vector2(276, 76), Palette::Ink);
    manager->m_messageInfoBox = message;

    Engine::RectTransform* rewardsBox = UIKit::Fill("RewardsInfoBox", root);
    auto* rewards = rewardsBox->gameObject()->AddComponent<RewardsInfoBox>();
    rewards->m_container = BoxBody("Box", rewardsBox, Vector2(300, 110), rewards->m_arrowUp, rewards->m_arrowDown);
    Engine::RectTransform* row = UIKit::Node("Items", rewards->m_container.Get(), Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(280, 96));
    // Centres however many items are active. Three of width 80 with gaps of 8 take 256 of the
    // row's 280.
    auto* layout = row->gameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->spacing = 8.0f;
    layout->childAlignment = Engine::TextAnchor::MiddleCenter;
    Engine::RectTransform* item = UIKit::Node("Item", row, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(80, 92));
    RewardsInfoBox::Item first;
    first.root = item->gameObject();
    first.icon = UIKit::MakeImage("Icon", item, nullptr, Engine::Color::white(), Vector2(0.5f, 1.0f), Vector2(0, -30), Vector2(56, 56));
    first.label = UIKit::MakeLabel("Label", item, "", 22, Vector2(0.5f, 0.0f), Vector2(0, 16), Vector2(80, 30), Palette::Ink);
    // This one slot is also the pattern from which RewardsInfoBox::Fill clones the others, so the
    // list must not start empty.
    rewards->m_iwtRewards.push_back(first);
    manager->m_rewardsInfoBox = rewards;
    return manager;
}

} // namespace LiveOps::UI
