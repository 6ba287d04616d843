#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/panels/PanelController.h"

namespace Engine {
class Image;
class InputField;
class TextLabel;
class Transform;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
class JustToggle;
} // namespace Zandu::UI

namespace LiveOps::UI {

class AvatarSelection;
class FrameSelection;

/// The profile editor: the user name (stored as soon as `UserNameRule` accepts what is typed), and the
/// avatar picture and frame, chosen on two tabs and stored together by the save button. Only one chooser
/// shows at a time; the entries keep their choice while their tab is hidden, so a frame chosen before
/// switching to the avatars is saved with the avatar.
class PanelEditProfile : public Engine::Cloneable<PanelEditProfile, Zandu::UI::PanelController> {
public:
    static constexpr const char* kNameError = "UserName must be {0}+ characters";
    static constexpr const char* kSaved = "Changes Saved!";

    Engine::Ref<Zandu::UI::JustToggle> m_tabAvatar, m_tabFrame;        ///< the chooser tabs
    Engine::Ref<Engine::Image> m_imgFrame, m_imgAvatar;                ///< the saved avatar in its big frame
    std::vector<Engine::Ref<AvatarSelection>> m_avatarSelections;      ///< the avatar entries
    std::vector<Engine::Ref<FrameSelection>> m_frameSelections;        ///< the frame entries
    Engine::Ref<Zandu::UI::JustButton> m_btnSave;
    Engine::Ref<Engine::InputField> m_inputUserName;
    Engine::Ref<Engine::TextLabel> m_txtUserNameError;
    bool m_changed = false; ///< the chosen avatar or frame differs from the saved one

    PanelEditProfile() = default;
    PanelEditProfile(const PanelEditProfile& other);

    /// Shows the avatar chooser (true) or the frame chooser, built from the saved values.
    void RebuildChooser(bool avatars);
    /// Recomputes `m_changed` from the entries turned on.
    void ValidateSaveButton();
    /// Stores the chosen avatar and frame when they differ from the saved ones.
    void BtnSave_Pressed();

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void Start() override;
    void OnEnable() override;

private:
    void OnNameChanged(const std::string& text);
    void OnEntryChanged(AvatarSelection& entry, bool avatars);
    void RefreshFromRecord();

    bool m_listening = false;
};

/// Builds the profile editor under `parent` (the hub's object), hidden, with one entry per avatar picture
/// and per frame of the assets.
PanelEditProfile* BuildPanelEditProfile(Engine::Transform* parent);

} // namespace LiveOps::UI
