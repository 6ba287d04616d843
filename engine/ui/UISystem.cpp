#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/LoopHook.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UINodeCache.h"

namespace Engine {

namespace {

struct SystemState {
    LoopHook lateHook;
    std::vector<CanvasDrawList> lists;
    UISystem::DrawCallback draw;
    std::vector<UIQuad> scratch;
};

SystemState& S() {
    static SystemState state;
    return state;
}

Matrix4x4 LocalMatrix(const Transform* t) { return Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale()); }

Matrix4x4 WorldMatrix(const Transform* t) {
    if (t == nullptr) return Matrix4x4::identity();
    return WorldMatrix(t->parent()) * LocalMatrix(t);
}

Rect WorldRectOf(const RectTransform* rt, const Matrix4x4& world, const Vector4& padding) {
    Rect r = rt->rect();
    Vector3 c[4] = {Vector3(r.x + padding.x, r.y + padding.y, 0.0f), Vector3(r.x + padding.x, r.y + r.height - padding.w, 0.0f),
                    Vector3(r.x + r.width - padding.z, r.y + r.height - padding.w, 0.0f),
                    Vector3(r.x + r.width - padding.z, r.y + padding.y, 0.0f)};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector3& p : c) {
        p = world.MultiplyPoint3x4(p);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

template <class Visitor>
struct WalkContext {
    Visitor* visit;
    Canvas* canvas;
    std::vector<const RectTransform*> masks;
    int order = 0;
};

struct Inherited {
    float alpha = 1.0f;
    bool blocks = true;
    bool clip = false;
    Rect clipRect;
    int stencil = 0;
};

template <class Visitor>
void WalkNode(Transform* t, const Matrix4x4& parentWorld, Inherited state, WalkContext<Visitor>& ctx, bool isRoot) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    const UINodeInfo& info = UINodeInfoOf(go);
    // First look: a nested canvas that draws on its own is walked as its own list.
    unsigned flags = 0;
    UIBehaviour* uis[8];
    int uiCount = 0;
    auto* rt = info.rect;
    for (UIBehaviour* ui : info.ui) {
        if (!ui->enabled()) continue;
        unsigned f = ui->uiFlags();
        if ((f & UIBehaviour::kCanvas) && !isRoot && static_cast<Canvas*>(ui)->overrideSorting) return;
        flags |= f;
        if (uiCount < 8) uis[uiCount++] = ui;
    }
    Matrix4x4 world = parentWorld * LocalMatrix(t);
    std::size_t masksBefore = ctx.masks.size();
    Graphic* maskGraphic = nullptr;
    bool showMask = true;
    if (flags & (UIBehaviour::kCanvasGroup | UIBehaviour::kRectMask | UIBehaviour::kStencilMask)) {
        for (int i = 0; i < uiCount; ++i) {
            unsigned f = uis[i]->uiFlags();
            if (f & UIBehaviour::kCanvasGroup) {
                auto* g = static_cast<CanvasGroup*>(uis[i]);
                if (g->ignoreParentGroups) {
                    state.alpha = g->alpha;
                    state.blocks = g->blocksRaycasts;
                } else {
                    state.alpha *= g->alpha;
                    state.blocks = state.blocks && g->blocksRaycasts;
                }
            } else if ((f & UIBehaviour::kRectMask) && rt != nullptr) {
                Rect r = WorldRectOf(rt, world, static_cast<RectMask2D*>(uis[i])->padding);
                state.clipRect = state.clip ? Intersect(state.clipRect, r) : r;
                state.clip = true;
                ctx.masks.push_back(rt);
            } else if ((f & UIBehaviour::kStencilMask) && rt != nullptr) {
                showMask = static_cast<Mask*>(uis[i])->showMaskGraphic;
                for (int k = 0; k < uiCount; ++k)
                    if (uis[k]->uiFlags() & UIBehaviour::kGraphic) maskGraphic = static_cast<Graphic*>(uis[k]);
                if (maskGraphic != nullptr && std::find(ctx.masks.begin(), ctx.masks.end(), rt) == ctx.masks.end())
                    ctx.masks.push_back(rt);
            }
        }
    }
    UISystem::Visit v;
    v.localToWorld = world;
    v.alpha = state.alpha;
    v.blocksRaycasts = state.blocks;
    v.clip = state.clip;
    v.clipRect = state.clipRect;
    v.stencilDepth = state.stencil;
    v.masks = &ctx.masks;
    if (flags & UIBehaviour::kGraphic) {
        for (int i = 0; i < uiCount; ++i) {
            if (!(uis[i]->uiFlags() & UIBehaviour::kGraphic)) continue;
            v.graphic = static_cast<Graphic*>(uis[i]);
            v.order = ctx.order++;
            v.pass = v.graphic == maskGraphic ? UISystem::Visit::Pass::MaskPush : UISystem::Visit::Pass::Normal;
            v.showMaskGraphic = showMask;
            // The mask's own graphic is tested against the masks above it, not against itself.
            if (v.graphic == maskGraphic && !ctx.masks.empty() && ctx.masks.back() == rt) {
                std::vector<const RectTransform*> outer(ctx.masks.begin(), ctx.masks.end() - 1);
                v.masks = &outer;
                (*ctx.visit)(v);
                v.masks = &ctx.masks;
            } else {
                (*ctx.visit)(v);
            }
        }
    }
    Inherited childState = state;
    if (maskGraphic != nullptr) childState.stencil = state.stencil + 1;
    for (Transform* child : t->children()) WalkNode(child, world, childState, ctx, false);
    if (maskGraphic != nullptr) {
        v.graphic = maskGraphic;
        v.pass = UISystem::Visit::Pass::MaskPop;
        v.order = ctx.order++;
        (*ctx.visit)(v);
    }
    ctx.masks.resize(masksBefore);
}

/// Canvas-group state from the groups above a separately drawn nested canvas.
Inherited StateAbove(Canvas* canvas) {
    Inherited s;
    Transform* parent = canvas->transform()->parent();
    if (parent == nullptr || canvas->isRootCanvas()) return s;
    s.alpha = CanvasGroup::GetGroupAlpha(parent->gameObject());
    s.blocks = CanvasGroup::AllowsRaycasts(parent->gameObject());
    return s;
}

void Frame() {
    Selectable::RefreshInteractableStates();
    Graphic::UpdateCrossFades(Time::deltaTime(), Time::unscaledDeltaTime());
    UISystem::UpdateCanvases();
}

} // namespace

namespace {

/// Hands the draw lists to the renderer's 2D path, canvas by canvas.
void DrawToRenderer(DrawList2D& out) {
    for (const CanvasDrawList& list : S().lists) {
        const Component* camera = list.camera;
        auto corner = [&](const UIVertex& v) {
            Vertex2D c;
            Vector3 p = camera != nullptr ? UICamera::WorldToScreenPoint(camera, v.position) : v.position;
            c.position = Vector2(p.x, p.y);
            c.uv = v.uv;
            c.color = v.color;
            return c;
        };
        for (const UIDrawBatch& b : list.batches) {
            std::shared_ptr<Texture2D> texture = b.texture ? b.texture->renderTexture() : nullptr;
            Blend2D blend = Blend2D::Normal;
            float softness = 0.0f;
            bool grey = false;
            if (b.material) {
                blend = b.material->shading == UIShading::DistanceField ? Blend2D::DistanceField : Blend2D::Normal;
                softness = b.material->softness;
                grey = b.material->shading == UIShading::Greyscale;
            }
            // One pass over the batch's quads: moved by `offset` (world units), in `flat` colour (times each
            // vertex's alpha) when given, drawn where the distance field reaches `edge`.
            auto pass = [&](Vector2 offset, const Color* flat, float edge, float passSoftness) {
                for (int q = 0; q < b.quadCount; ++q) {
                    Vertex2D corners[4];
                    for (int k = 0; k < 4; ++k) {
                        UIVertex v = list.vertices[static_cast<std::size_t>(b.firstQuad + q) * 4 + k];
                        v.position.x += offset.x;
                        v.position.y += offset.y;
                        corners[k] = corner(v);
                        if (b.material) {
                            Color c = Color(v.color) * b.material->color;
                            // The 2D path has no grey shader yet: grey the vertex colour.
                            if (grey) c.r = c.g = c.b = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
                            if (flat != nullptr) c = Color(flat->r, flat->g, flat->b, flat->a * c.a);
                            corners[k].color = Color32(c);
                        }
                    }
                    out.AddQuad(corners, texture, blend, passSoftness, edge);
                }
            };
            auto shapes = [&] { pass(Vector2(0, 0), nullptr, 0.5f, softness); };
            // A distance-field material draws the shadow, then the outline, of every shape in the batch from the
            // same field, then the shapes: no outline covers a neighbouring shape.
            auto emit = [&] {
                if (blend == Blend2D::DistanceField) {
                    const UIMaterial& m = *b.material;
                    const float outline = std::clamp(m.outlineWidth, 0.0f, 0.5f);
                    const bool outlined = m.outlineColor.a > 0.0f && outline > 0.0f;
                    const float body = 0.5f - (outlined ? outline : 0.0f);
                    if (m.underlayColor.a > 0.0f) pass(m.underlayOffset, &m.underlayColor, body, softness);
                    if (outlined) pass(Vector2(0, 0), &m.outlineColor, body, softness);
                }
                shapes();
            };
            if (b.stencilOp == UIStencilOp::Decrement) {
                out.PopMask();
                continue;
            }
            if (b.clip) {
                Rect clip = b.clipRect;
                if (camera != nullptr) {
                    // World-unit clip rectangle (in the canvas's plane, taken as facing the camera) to pixels.
                    float depth = list.canvas ? list.canvas->transform()->position().z : 0.0f;
                    Vector3 a = UICamera::WorldToScreenPoint(camera, Vector3(clip.xMin(), clip.yMin(), depth));
                    Vector3 z = UICamera::WorldToScreenPoint(camera, Vector3(clip.xMax(), clip.yMax(), depth));
                    clip = Rect::MinMaxRect(std::min(a.x, z.x), std::min(a.y, z.y), std::max(a.x, z.x), std::max(a.y, z.y));
                }
                out.PushScissor(clip);
            }
            if (b.stencilOp == UIStencilOp::Increment) {
                out.BeginMask();
                shapes();
                out.EndMask();
                if (b.colorWrite) emit();
            } else {
                emit();
            }
            if (b.clip) out.PopScissor();
        }
    }
}

} // namespace

void UISystem::Install() {
    SystemState& s = S();
    s.lateHook.Ensure(PlayerLoopSlot::UILayout, [] { Frame(); });
    // The renderer's overlays outlive loop resets, so the UI's is added once.
    static bool overlayAdded = false;
    if (!overlayAdded) {
        overlayAdded = true;
        Graphics::AddOverlay(
            [](DrawList2D& out) {
                BuildDrawLists();
                DrawToRenderer(out);
                if (S().draw) S().draw(S().lists);
            },
            100);
    }
}


void UISystem::UpdateCanvases() {
    std::vector<Canvas*> canvases = Canvas::AllCanvases();
    for (Canvas* c : canvases)
        if (c->isActiveAndEnabled()) c->DriveToScreen();
    LayoutRebuilder::RebuildAll();
}

std::vector<Canvas*> UISystem::DrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : Canvas::AllCanvases())
        if (c->isActiveAndEnabled() && c->drawsSeparately()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        int sa = a->effectiveSortingOrder(), sb = b->effectiveSortingOrder();
        if (sa != sb) return sa < sb;
        // A nested canvas with the same order draws over its root.
        return !a->isRootCanvas() < !b->isRootCanvas();
    });
    return out;
}

namespace {
template <class Visitor>
void WalkWith(Canvas* canvas, Visitor& visit) {
    if (canvas == nullptr || !canvas->isActiveAndEnabled()) return;
    WalkContext<Visitor> ctx;
    ctx.visit = &visit;
    ctx.canvas = canvas;
    Transform* t = canvas->transform();
    WalkNode(t, WorldMatrix(t->parent()), StateAbove(canvas), ctx, true);
}
} // namespace

void UISystem::Walk(Canvas* canvas, const std::function<void(const Visit&)>& visit) {
    auto call = [&visit](const Visit& v) { visit(v); };
    WalkWith(canvas, call);
}

void UISystem::BuildDrawLists() {
    SystemState& s = S();
    std::vector<Canvas*> order = DrawOrder();
    s.lists.resize(order.size());
    for (std::size_t ci = 0; ci < order.size(); ++ci) {
        Canvas* canvas = order[ci];
        canvas->m_renderOrder = static_cast<int>(ci);
        CanvasDrawList& list = s.lists[ci];
        list.canvas = canvas;
        list.sortingOrder = canvas->effectiveSortingOrder();
        list.camera = canvas->eventCamera();
        list.vertices.clear();
        list.batches.clear();
        int depth = 0;
        auto visitor = [&](const Visit& v) {
            Graphic* g = v.graphic;
            if (v.pass == Visit::Pass::Normal) g->m_depth = depth++;
            s.scratch.clear();
            g->OnPopulateMesh(s.scratch);
            if (s.scratch.empty()) return;
            bool clip = v.clip && g->maskable;
            if (clip && (v.clipRect.width <= 0.0f || v.clipRect.height <= 0.0f)) return;
            UIStencilOp op = v.pass == Visit::Pass::MaskPush   ? UIStencilOp::Increment
                             : v.pass == Visit::Pass::MaskPop ? UIStencilOp::Decrement
                                                              : UIStencilOp::Keep;
            bool colorWrite = v.pass == Visit::Pass::Normal || (v.pass == Visit::Pass::MaskPush && v.showMaskGraphic);
            int stencilRef = g->maskable || v.pass != Visit::Pass::Normal ? v.stencilDepth : 0;
            if (v.pass == Visit::Pass::MaskPop) stencilRef = v.stencilDepth + 1;
            auto texture = g->mainTexture();
            const auto& material = g->material;
            Color tint = g->tintColor();
            tint.a *= v.alpha;
            bool whiteTint = tint.r == 1.0f && tint.g == 1.0f && tint.b == 1.0f && tint.a == 1.0f;
            int first = static_cast<int>(list.vertices.size() / 4);
            int added = 0;
            for (const UIQuad& q : s.scratch) {
                UIVertex w[4];
                float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
                for (int k = 0; k < 4; ++k) {
                    w[k] = q.v[k];
                    w[k].position = v.localToWorld.MultiplyPoint3x4(q.v[k].position);
                    if (!whiteTint) w[k].color = Color32(Color(w[k].color) * tint);
                    x0 = std::min(x0, w[k].position.x);
                    y0 = std::min(y0, w[k].position.y);
                    x1 = std::max(x1, w[k].position.x);
                    y1 = std::max(y1, w[k].position.y);
                }
                // Quads wholly outside the clip rectangle are culled.
                if (clip && (x1 <= v.clipRect.xMin() || x0 >= v.clipRect.xMax() || y1 <= v.clipRect.yMin() ||
                             y0 >= v.clipRect.yMax()))
                    continue;
                list.vertices.insert(list.vertices.end(), w, w + 4);
                ++added;
            }
            if (added == 0) return;
            if (!list.batches.empty()) {
                UIDrawBatch& last = list.batches.back();
                const bool sameMaterial = last.material == material || (last.material && material && *last.material == *material);
                if (last.texture == texture && sameMaterial && last.clip == clip &&
                    (!clip || last.clipRect == v.clipRect) && last.stencilRef == stencilRef && last.stencilOp == op &&
                    last.colorWrite == colorWrite && op == UIStencilOp::Keep) {
                    last.quadCount += added;
                    return;
                }
            }
            UIDrawBatch b;
            b.texture = texture;
            b.material = material;
            b.clip = clip;
            b.clipRect = v.clipRect;
            b.stencilRef = stencilRef;
            b.stencilOp = op;
            b.colorWrite = colorWrite;
            b.firstQuad = first;
            b.quadCount = added;
            list.batches.push_back(std::move(b));
        };
        WalkWith(canvas, visitor);
    }
}

const std::vector<CanvasDrawList>& UISystem::drawLists() { return S().lists; }

void UISystem::SetDrawCallback(DrawCallback callback) { S().draw = std::move(callback); }

} // namespace Engine
