/*
 * Builds a canvas tree, alters it by frame number and copies what was drawn into values that can
 * be compared byte for byte. A run makes one HudScenario, then for each frame from 0 to kFrames -
 * 1 calls Change, steps the player loop, builds the draw lists and calls DrawnFrame::Capture. The
 * frames must come in order, since later changes act on objects that earlier ones added, moved or
 * reordered. HudResources outlives the runs, so textures can be compared by address, and the last
 * frame puts its shared material back.
 */
#pragma once

// A small HUD that changes in every way the UI must notice, frame by frame: texts, colours and tints, fills,
// activation, enabling, parenting, sibling order, layouts and their settings, canvas groups, masks, materials,
// sprites, placements of ancestors, a nested canvas and the screen size. Tests run it doing only what changed
// and doing everything afresh, and compare what both draw.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerLoop.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/text/TextLabel.h"

namespace UITest {

/// What the scenario shares between its runs (so that both draw with the same textures and materials).
struct HudResources {
    std::shared_ptr<Engine::Sprite> frame;   ///< a sliced 32 x 32 frame
    std::shared_ptr<Engine::Sprite> dot;     ///< a 16 x 16 round dot
    std::shared_ptr<Engine::UIMaterial> tinted; ///< a material of our own, changed during the run

    // Made on the first call and kept for the rest of the program. Making the sprites anew for
    // each run would give their textures new addresses, and DifferenceFrom would report the
    // batches that use them.
    static HudResources& Get() {
        static HudResources r = [] {
            using namespace Engine;
            HudResources out;
            std::vector<Color32> frame(32 * 32);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    // Six pixels on each side (0 to 5 and 26 to 31), the same width as the
                    // sprite's slice borders, so slicing stretches only the light middle.
                    bool border = x < 6 || y < 6 || x >= 26 || y >= 26;
                    frame[y * 32 + x] = border ? Color32(40, 60, 120, 255) : Color32(220, 225, 235, 255);
                }
            out.frame = Sprite::Create(UITexture::FromPixels(32, 32, std::move(frame)), Engine::Rect(0, 0, 32, 32),
                                       Vector2(0.5f, 0.5f), 100.0f, Vector4(6, 6, 6, 6));
            std::vector<Color32> dot(16 * 16);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    // Distances are taken from the centre between pixels 7 and 8. In row 7, x = 0
                    // gives 56.25 + 0.25 = 56.5 and stays transparent, while x = 1 gives 42.5 and
                    // is opaque; the outermost rows and columns are therefore empty.
                    const float dx = x - 7.5f, dy = y - 7.5f;
                    dot[y * 16 + x] = dx * dx + dy * dy < 56.0f ? Color32(255, 255, 255, 255) : Color32(255, 255, 255, 0);
                }
            out.dot = Sprite::Create(UITexture::FromPixels(16, 16, std::move(dot)), Engine::Rect(0, 0, 16, 16),
                                     Vector2(0.5f, 0.5f), 100.0f, Vector4(0, 0, 0, 0));
            out.tinted = std::make_shared<UIMaterial>();
            out.tinted->name = "Tinted";
            return out;
        }();
        return r;
    }
};

/// The HUD on a 240 x 320 screen; `Change(frame)` applies what happens before that frame.
class HudScenario {
public:
    // Must stay above the highest case in Change: the last one is 46, which leaves frame 47 for
    // the reset of the shared material.
    static constexpr int kFrames = 48;

    // Sets the resolution itself because Change alters it during a run. The objects are only
    // pointed to and there is no destructor, so clearing the scene between runs is up to the
    // caller.
    HudScenario() {
        using namespace Engine;
        const HudResources& res = HudResources::Get();
        Screen::SetResolution(240, 320);
        RectTransform* root = CreateUIObject("HUD");
        root->gameObject()->AddComponent<Canvas>();
        auto* scaler = root->gameObject()->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = Vector2(240, 320);
        scaler->matchWidthOrHeight = 0.5f;
        m_root = root;

        // A bar across the top with a score and a filling coin.
        m_bar = Add("Bar", root, Vector2(0, -20), Vector2(0, 40));
        // With the anchors stretched from left to right, the width in sizeDelta is a difference
        // from the parent's: -10 makes the bar 230 wide on a 240 canvas. Size and position are
        // therefore set again, replacing those given to Add.
        m_bar->SetAnchors(Vector2(0, 1), Vector2(1, 1));
        m_bar->SetSizeDelta(Vector2(-10, 40));
        m_bar->SetAnchoredPosition(Vector2(0, -24));
        m_barImage = m_bar->gameObject()->AddComponent<Image>();
        m_barImage->SetSprite(res.frame);
        m_barImage->type = Image::Type::Sliced;
        RectTransform* score = Add("Score", m_bar, Vector2(-30, 0), Vector2(140, 30));
        m_score = score->gameObject()->AddComponent<TextLabel>();
        m_score->settings.fontSize = 20;
        m_score->SetText("Score 0");
        m_score->SetColor(Color(0.1f, 0.1f, 0.2f, 1));
        m_coin = Add("Coin", m_bar, Vector2(90, 0), Vector2(28, 28))->gameObject()->AddComponent<Image>();
        m_coin->SetSprite(res.dot);
        m_coin->type = Image::Type::Filled;
        m_coin->SetColor(Color(1.0f, 0.8f, 0.1f, 1));

        // A panel in a canvas group with a list that fits its rows.
        m_panel = Add("Panel", root, Vector2(0, 10), Vector2(200, 150));
        m_panel->gameObject()->AddComponent<Image>()->SetColor(Color(0.2f, 0.25f, 0.3f, 1));
        m_group = m_panel->gameObject()->AddComponent<CanvasGroup>();
        m_list = Add("List", m_panel, Vector2(0, 60), Vector2(180, 0));
        // A pivot on the top edge keeps that edge in place, so the list grows downwards as rows
        // are added.
        m_list->SetPivot(Vector2(0.5f, 1));
        m_layout = m_list->gameObject()->AddComponent<VerticalLayoutGroup>();
        m_layout->padding = {4, 4, 4, 4};
        m_layout->spacing = 3.0f;
        m_layout->childForceExpandHeight = false;
        // The list starts with no height and gets it from here: with three rows at their preferred
        // 22, that is 4 + 3 x 22 + 2 x 3 + 4 = 80.
        m_list->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        const Color rows[] = {{0.8f, 0.2f, 0.2f, 1}, {0.2f, 0.7f, 0.3f, 1}, {0.2f, 0.4f, 0.9f, 1}};
        for (const Color& c : rows) AddRow(c);

        // A clipped strip that scrolls, and a stencil-masked window.
        m_view = Add("View", root, Vector2(-60, -110), Vector2(100, 50));
        m_view->gameObject()->AddComponent<Image>()->SetColor(Color(0.3f, 0.3f, 0.35f, 1));
        m_clip = m_view->gameObject()->AddComponent<RectMask2D>();
        // Wider than the 100 of its view, so there is something to clip. The tiles sit at -88,
        // -44, 0, 44 and 88, and the first and last begin wholly outside the view's -50 to 50.
        m_strip = Add("Strip", m_view, Vector2(0, 0), Vector2(220, 30));
        for (int i = 0; i < 5; ++i)
            Add("Tile", m_strip, Vector2(-88.0f + i * 44.0f, 0), Vector2(40, 26))
                ->gameObject()
                ->AddComponent<Image>()
                ->SetColor(Color(0.2f * i, 0.9f - 0.15f * i, 0.5f, 1));
        m_window = Add("Window", root, Vector2(60, -110), Vector2(60, 60));
        m_window->gameObject()->AddComponent<Image>()->SetSprite(res.dot);
        m_stencil = m_window->gameObject()->AddComponent<Mask>();
        m_stencil->showMaskGraphic = false;
        // Reaches from -25 to 45 on both axes in a window that ends at 30, so the mask has 15 to
        // cut off at the top and right.
        m_inside = Add("Inside", m_window, Vector2(10, 10), Vector2(70, 70))->gameObject()->AddComponent<Image>();
        m_inside->SetColor(Color(0.9f, 0.4f, 0.7f, 1));

        // A badge that moves about, and a nested canvas.
        m_badge = Add("Badge", root, Vector2(-80, 100), Vector2(30, 30));
        m_badgeImage = m_badge->gameObject()->AddComponent<Image>();
        m_badgeImage->SetSprite(res.frame);
        m_popup = Add("Popup", root, Vector2(40, 120), Vector2(70, 40));
        m_popupCanvas = m_popup->gameObject()->AddComponent<Canvas>();
        m_popup->gameObject()->AddComponent<Image>()->SetColor(Color(0.95f, 0.95f, 0.95f, 0.9f));
        Add("PopupDot", m_popup, Vector2(0, 0), Vector2(16, 16))->gameObject()->AddComponent<Image>()->SetSprite(res.dot);
    }

    /// The HUD's root object.
    Engine::GameObject* root() const { return m_root->gameObject(); }

    /// Applies the changes of `frame` (before it is stepped).
    void Change(int frame) {
        using namespace Engine;
        const HudResources& res = HudResources::Get();
        const float f = static_cast<float>(frame);
        // A colour tween and a moving badge run all along, through the setters tweens use.
        if (frame < 8) m_barImage->SetColor(Color::Lerp(Color::white(), Color(0.6f, 0.8f, 1.0f, 1), f / 8.0f));
        // Goes on while the badge is inactive in frames 8 to 10, so on its return in frame 11 it
        // must appear at (-36, 83.5), not where it was last drawn. From frame 27 the same offsets
        // count from the panel, its new parent.
        if (frame < 30) m_badge->SetAnchoredPosition(Vector2(-80.0f + 4.0f * f, 100.0f - 1.5f * f));
        // Fills from 0.1 in frame 4 to 1 in frame 13.
        if (frame >= 4 && frame < 14) m_coin->SetFillAmount((f - 3.0f) / 10.0f);
        switch (frame) {
        // Layout changes lie three frames apart, so that each is seen on its own (a layout settles in two).
        case 2: m_score->SetText("Score 120"); break;
        // At 60 steps a second this takes about six frames, so the tint changes while the coin is
        // also filling.
        case 3: m_coin->CrossFadeColor(Color(0.5f, 0.5f, 0.5f, 1), 0.1f, true, true); break;
        case 5: m_score->settings.fontSize = 16; break;
        case 6: AddRow(Color(0.9f, 0.8f, 0.2f, 1)); break;
        case 8: m_badge->gameObject()->SetActive(false); break;
        // Written straight to the member, where AddRow uses the setter, so that changes made
        // without a setter call are covered too.
        case 9: Row(0)->gameObject()->GetComponent<LayoutElement>()->m_PreferredHeight = 30.0f; break;
        case 11: m_badge->gameObject()->SetActive(true); break;
        case 12: m_layout->spacing = 6.0f; break;
        case 13: m_group->alpha = 0.6f; break;
        case 14: m_bar->SetPivot(Vector2(0.5f, 0.0f)); break;
        // Row counts in the current sibling order. The rows were red, green, blue and the yellow
        // of frame 6; blue now leads, so Row(1) in frame 34 is the red one.
        case 15: Row(2)->SetAsFirstSibling(); break;
        case 16: m_panel->SetLocalScale(Vector3(0.9f, 0.9f, 1)); break;
        case 17: m_group->alpha = 0.3f; break;
        case 18: m_panel->SetLocalRotation(Quaternion::Euler(0, 0, 8)); break;
        // Brings the last tile into view (it now starts at 38) and takes the second one out (it
        // ends at -54).
        case 19: m_strip->SetAnchoredPosition(Vector2(-30, 0)); break;
        case 20: m_clip->padding = Vector4(5, 0, 5, 0); break;
        case 21: m_window->SetAnchoredPosition(Vector2(70, -100)); break;
        case 23: m_stencil->showMaskGraphic = true; break;
        case 24: m_badgeImage->SetSprite(res.dot); break;
        case 25: m_barImage->type = Image::Type::Simple; break;
        // Passing false keeps the local placement, so the badge jumps into the panel's scaled and
        // turned space; frame 33 passes true and keeps it where it is on the screen.
        case 26: m_badge->SetParent(m_panel, false); break;
        case 27: m_panel->SetAsLastSibling(); break;
        case 28: m_coin->SetEnabled(false); break;
        case 29: m_barImage->material = UIMaterial::Greyscale(); break;
        case 30: m_coin->SetEnabled(true); break;
        case 31: m_inside->material = res.tinted; break;
        // Changes a material already in use, without touching the Image that holds it.
        case 32: res.tinted->color = Color(0.5f, 1.0f, 0.5f, 1); break;
        case 33: m_badge->SetParent(m_root, true); break;
        case 34: Object::Destroy(Row(1)->gameObject()); break;
        case 35: m_popupCanvas->overrideSorting = true; m_popupCanvas->sortingOrder = 5; break;
        case 36: m_popup->SetAnchors(Vector2(0.5f, 0.6f), Vector2(0.5f, 0.6f)); break;
        case 37: Screen::SetResolution(320, 240); break;
        case 38: m_score->SetColor(Color(0.8f, 0.1f, 0.1f, 1)); break;
        case 39: m_view->SetSizeDelta(Vector2(120, 40)); break;
        // Out of the panel, the list loses its scale, rotation and group alpha, and stays visible
        // when the panel is deactivated in the next frame. Frame 43 puts it back.
        case 40: m_list->SetParent(m_root, false); break;
        case 41: m_panel->gameObject()->SetActive(false); break;
        case 42: Screen::SetResolution(240, 320); break;
        case 43: m_panel->gameObject()->SetActive(true); m_list->SetParent(m_panel, false); break;
        case 44: m_inside->maskable = false; break;
        case 45: m_popupCanvas->SetEnabled(false); break;
        case 46: m_score->style.outlineColor = Color(0, 0, 0, 1); m_score->style.outlineWidth = 2.0f; break;
        default: break;
        }
        // Reset after the run so the next one starts from the same material.
        if (frame == kFrames - 1) res.tinted->color = Engine::Color::white();
    }

private:
    // Both values count from the anchors the new object starts with; a caller that changes the
    // anchors afterwards has to set them again.
    static Engine::RectTransform* Add(const std::string& name, Engine::Transform* parent, Engine::Vector2 at,
                                      Engine::Vector2 size) {
        Engine::RectTransform* rt = Engine::CreateUIObject(name, parent);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        return rt;
    }
    // The row is given no size of its own: its place and extent come from the list's layout, with
    // 22 as preferred height. m_list must exist before the first call.
    void AddRow(Engine::Color c) {
        Engine::RectTransform* row = Add("Row", m_list, Engine::Vector2(0, 0), Engine::Vector2(0, 0));
        row->gameObject()->AddComponent<Engine::Image>()->SetColor(c);
        row->gameObject()->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(22.0f);
    }
    // `i` must be an index of an existing child. The cast holds because the list's children all
    // come from Add, which makes RectTransforms.
    Engine::RectTransform* Row(int i) const { return static_cast<Engine::RectTransform*>(m_list->GetChild(i)); }

    // Set once by the constructor and not owned. Change uses them to the end of a run, so it may
    // deactivate or disable these objects but not destroy them; the one object it destroys is a
    // row, which has no member here.
    Engine::RectTransform *m_root, *m_bar, *m_panel, *m_list, *m_view, *m_strip, *m_window, *m_badge, *m_popup;
    Engine::Image *m_barImage, *m_coin, *m_inside, *m_badgeImage;
    Engine::TextLabel* m_score;
    Engine::CanvasGroup* m_group;
    Engine::VerticalLayoutGroup* m_layout;
    Engine::RectMask2D* m_clip;
    Engine::Mask* m_stencil;
    Engine::Canvas* m_popupCanvas;
};

/// What the UI drew in one frame, comparable between runs.
struct DrawnFrame {
    struct List {
        // The name and not the address, as each run creates canvases of its own.
        std::string canvas;
        int sortingOrder = 0;
        std::vector<Engine::UIVertex> vertices;
        std::vector<Engine::UIDrawBatch> batches;
    };
    std::vector<List> lists;

    // Copies vertices and batches, because the system's own lists are built again for the next
    // frame.
    static DrawnFrame Capture() {
        DrawnFrame out;
        for (const Engine::CanvasDrawList& l : Engine::UISystem::drawLists())
            out.lists.push_back({l.canvas ? l.canvas->name() : std::string("(none)"), l.sortingOrder, l.vertices, l.batches});
        return out;
    }

    /// The first difference from `other`, or empty when both are the same bit for bit.
    std::string DifferenceFrom(const DrawnFrame& other) const {
        if (lists.size() != other.lists.size())
            return std::to_string(lists.size()) + " lists against " + std::to_string(other.lists.size());
        for (std::size_t i = 0; i < lists.size(); ++i) {
            const List& a = lists[i];
            const List& b = other.lists[i];
            const std::string at = "list " + std::to_string(i) + " (" + a.canvas + "): ";
            if (a.canvas != b.canvas || a.sortingOrder != b.sortingOrder) return at + "canvas or order";
            if (a.vertices.size() != b.vertices.size())
                return at + std::to_string(a.vertices.size()) + " vertices against " + std::to_string(b.vertices.size());
            // Comparing bytes is stricter than ==: 0.0f and -0.0f differ. The message shows only
            // position and red, rounded to six decimals, so both sides can read alike when the
            // difference is in the uv, another channel or the last bits.
            for (std::size_t v = 0; v < a.vertices.size(); ++v)
                if (std::memcmp(&a.vertices[v], &b.vertices[v], sizeof(Engine::UIVertex)) != 0)
                    return at + "vertex " + std::to_string(v) + " at " + std::to_string(a.vertices[v].position.x) + ", " +
                           std::to_string(a.vertices[v].position.y) + " against " + std::to_string(b.vertices[v].position.x) +
                           ", " + std::to_string(b.vertices[v].position.y) + ", colour " + std::to_string(a.vertices[v].color.r) +
                           " against " + std::to_string(b.vertices[v].color.r);
            if (a.batches.size() != b.batches.size())
                return at + std::to_string(a.batches.size()) + " batches against " + std::to_string(b.batches.size());
            for (std::size_t k = 0; k < a.batches.size(); ++k) {
                const Engine::UIDrawBatch& x = a.batches[k];
                const Engine::UIDrawBatch& y = b.batches[k];
                // A label's own material is made with it: the materials are compared by what they hold.
                const bool sameMaterial = x.material == y.material ||
                                          (x.material && y.material && x.material->name == y.material->name &&
                                           x.material->shading == y.material->shading &&
                                           std::memcmp(&x.material->color, &y.material->color, sizeof(Engine::Color)) == 0 &&
                                           x.material->softness == y.material->softness &&
                                           std::memcmp(&x.material->outlineColor, &y.material->outlineColor, sizeof(Engine::Color)) == 0 &&
                                           x.material->outlineWidth == y.material->outlineWidth &&
                                           std::memcmp(&x.material->underlayColor, &y.material->underlayColor, sizeof(Engine::Color)) == 0);
                // Textures are compared by address. The clip rectangle counts even when neither
                // batch clips, so a leftover value there is reported as well.
                if (x.texture != y.texture || !sameMaterial || x.clip != y.clip ||
                    std::memcmp(&x.clipRect, &y.clipRect, sizeof x.clipRect) != 0 || x.stencilRef != y.stencilRef ||
                    x.stencilOp != y.stencilOp || x.colorWrite != y.colorWrite || x.firstQuad != y.firstQuad ||
                    x.quadCount != y.quadCount)
                    return at + "batch " + std::to_string(k);
            }
        }
        return {};
    }
};

} // namespace UITest
