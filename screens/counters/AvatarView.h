#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
}

namespace LiveOps::UI {

/// An avatar picture in its small or big frame, with the score of the participant it shows. Used by the
/// competition screens for every participant; copied from templates with the screens that hold it.
class AvatarView : public Engine::Cloneable<AvatarView, Engine::MonoBehaviour> {
public:
    bool m_small = true;                  ///< draw the small frame (lists) instead of the big one
    Engine::Ref<Engine::Image> m_imgAvatar; ///< the picture
    Engine::Ref<Engine::Image> m_imgFrame;  ///< its frame
    int m_score = 0;                      ///< the participant's score, kept for the screen that reads it

    AvatarView() = default;
    AvatarView(const AvatarView& other) = default;
    void OnRemap(const Engine::RefRemap& remap) override;

    /// The stored score.
    int Score() const { return m_score; }
    /// Draws avatar picture `avatar` in frame `frame` (an index outside a list draws its first picture) and
    /// stores `score`.
    void Init(int avatar, int frame, int score);
};

/// Builds an avatar view `size` wide under `parent` at `position` from its centre anchor: a disc with the
/// picture inside the frame.
AvatarView* BuildAvatarView(const char* name, Engine::Transform* parent, float size, bool small = true);

} // namespace LiveOps::UI
