/*
 * Turns picture and frame numbers into the sprites of a player's avatar, taken from the shared
 * AssetsCollection. Init and RandomAvatar both go through AvatarPictureAt, so a number outside its
 * list needs no check by the caller. Without the collection both leave the images as they are.
 */
#include "screens/settings/AvatarView.h"

#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "liveops/assets/AssetsCollection.h"

namespace LiveOps::UI {

std::shared_ptr<Engine::Sprite> AvatarPictureAt(const std::vector<Config::Picture>& list, int32_t index) {
    if (list.empty()) return nullptr;
    // With 5 pictures, index 4 stays 4, while 5 and -1 both become 0. The empty list has already
    // returned, so element 0 exists.
    const std::size_t i = index >= 0 && static_cast<std::size_t>(index) < list.size() ? static_cast<std::size_t>(index) : 0;
    return list[i].Sprite();
}

void AvatarView::OnRemap(const Engine::RefRemap& remap) {
    MonoBehaviour::OnRemap(remap);
    remap(m_imgAvatar);
    remap(m_imgFrame);
}

void AvatarView::Init(int32_t avatar, int32_t frame, int32_t score) {
    // Kept before the assets are looked up, so Score() holds the new value even when nothing can
    // be drawn.
    m_score = score;
    const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
    if (assets == nullptr) return;
    if (Engine::Image* image = m_imgAvatar.Get()) image->SetSprite(AvatarPictureAt(assets->avatar.avatars, avatar));
    const auto& frames = m_small ? assets->avatar.smallFrames : assets->avatar.bigFrames;
    if (Engine::Image* image = m_imgFrame.Get()) image->SetSprite(AvatarPictureAt(frames, frame));
}

void AvatarView::RandomAvatar() {
    const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
    if (assets == nullptr) return;
    const auto& frames = m_small ? assets->avatar.smallFrames : assets->avatar.bigFrames;
    // An empty list gives 0 without asking the generator, and AvatarPictureAt then returns null.
    const auto pick = [](std::size_t count) { return count == 0 ? 0 : Engine::Random::Range(0, static_cast<int32_t>(count)); };
    if (Engine::Image* image = m_imgAvatar.Get())
        image->SetSprite(AvatarPictureAt(assets->avatar.avatars, pick(assets->avatar.avatars.size())));
    if (Engine::Image* image = m_imgFrame.Get()) image->SetSprite(AvatarPictureAt(frames, pick(frames.size())));
}

} // namespace LiveOps::UI
