#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "liveops/assets/Picture.h"

namespace Engine {
class Image;
class Sprite;
} // namespace Engine

namespace LiveOps::UI {

/// The picture of `list` at `index`; the first one for an index outside the list (an old save, a removed
/// picture), null for an empty list.
std::shared_ptr<Engine::Sprite> AvatarPictureAt(const std::vector<Config::Picture>& list, int32_t index);

/// A player's avatar picture in its small or big frame, with a score beside it (standings rows, lanes).
class AvatarView : public Engine::Cloneable<AvatarView, Engine::MonoBehaviour> {
public:
    bool m_small = false;                      ///< draws the small frame instead of the big one
    Engine::Ref<Engine::Image> m_imgAvatar;    ///< the picture
    Engine::Ref<Engine::Image> m_imgFrame;     ///< the frame around it
    int32_t m_score = 0;

    /// The score shown with the avatar.
    int32_t Score() const { return m_score; }
    /// Draws avatar picture `avatar` in frame `frame` (small or big by `m_small`) and keeps `score`.
    void Init(int32_t avatar, int32_t frame, int32_t score);
    /// Draws a picture and a frame drawn at random (the engine's shared generator); the score stays.
    void RandomAvatar();

    void OnRemap(const Engine::RefRemap& remap) override;
};

} // namespace LiveOps::UI
