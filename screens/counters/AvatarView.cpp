/*
 * Shows a participant's picture and frame, picked by index from the shared asset lists, and keeps
 * the score beside them. BuildAvatarView only creates the images and links them to the view; Init
 * then supplies the sprites.
 */
#include "screens/counters/AvatarView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "liveops/assets/AssetsCollection.h"
#include "screens/art/UIKit.h"

namespace LiveOps::UI {

namespace UIKit = Quenza::Gulmora::UIKit;

// The copy constructor is the default one, so a copy starts with the template's image references
// until they pass through here.
void AvatarView::OnRemap(const Engine::RefRemap& remap) {
    remap(m_imgAvatar);
    remap(m_imgFrame);
}

void AvatarView::Init(int avatar, int frame, int score) {
    // Stored before the assets check, so Score() is right even when nothing can be drawn.
    m_score = score;
    const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
    if (assets == nullptr) return;
    if (Engine::Image* image = m_imgAvatar.Get())
        if (auto sprite = Config::Avatar::At(assets->avatar.avatars, avatar)) image->SetSprite(sprite);
    // The frame list is chosen by m_small at this moment, so set m_small before calling Init;
    // changing it later does not redraw the frame.
    if (Engine::Image* image = m_imgFrame.Get())
        if (auto sprite = Config::Avatar::At(m_small ? assets->avatar.smallFrames : assets->avatar.bigFrames, frame))
            image->SetSprite(sprite);
}

// Everything scales from size: at 100 the picture is 84 wide and the frame 105, so the frame
// reaches 2.5 past the disc on each side. The frame has no sprite until Init finds one.
AvatarView* BuildAvatarView(const char* name, Engine::Transform* parent, float size, bool small) {
    const Engine::Vector2 centre(0.5f, 0.5f);
    Engine::Image* disc = UIKit::MakeImage(name, parent, UIKit::DiscSprite(), UIKit::Palette::Blue, centre, Engine::Vector2::zero(),
                                           Engine::Vector2(size, size));
    auto* view = disc->gameObject()->AddComponent<AvatarView>();
    view->m_small = small;
    view->m_imgAvatar = UIKit::MakeImage("Avatar", disc->transform(), UIKit::DiscSprite(), Engine::Color::white(), centre,
                                         Engine::Vector2::zero(), Engine::Vector2(size * 0.84f, size * 0.84f));
    view->m_imgFrame = UIKit::MakeImage("Frame", disc->transform(), nullptr, Engine::Color::white(), centre, Engine::Vector2::zero(),
                                        Engine::Vector2(size * 1.05f, size * 1.05f));
    return view;
}

} // namespace LiveOps::UI
