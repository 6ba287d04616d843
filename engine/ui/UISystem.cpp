#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>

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
#include "engine/ui/UIChanges.h"
#include "engine/ui/UINodeCache.h"

namespace Engine {

namespace {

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

/// A setting met by a walk that its result depends on, as it was then (compared bit for bit before each build).
struct WalkDependency {
    const UIBehaviour* component = nullptr;
    Vector4 value;
};

template <class Visitor>
struct WalkContext {
    Visitor* visit;
    Canvas* canvas;
    std::vector<const RectTransform*> masks;
    int order = 0;
    std::vector<WalkDependency>* dependencies = nullptr; ///< where the settings read are listed (or null)
    bool plainTransforms = false;                        ///< whether an object without a rectangle was met
};

struct Inherited {
    float alpha = 1.0f;
    bool blocks = true;
    bool clip = false;
    Rect clipRect;
    int stencil = 0;
};

/// What a canvas's last build kept for the next one.
struct CanvasCache {
    Ref<Canvas> owner;
    std::vector<UISystem::Visit> entries;         ///< the walk's visits, in draw order
    std::vector<std::pair<int, int>> pops;        ///< (push, pop) entries of each stencil mask
    std::vector<WalkDependency> dependencies;     ///< settings the walk read
    std::vector<std::pair<const UIMaterial*, UIMaterial>> materials; ///< the batches' materials as batched
    Inherited above;                    ///< the groups' state above a nested canvas
    std::uint64_t serial = 0;                     ///< the build that last drew it
    bool walked = false;                          ///< whether `entries` hold a walk
    bool plainTransforms = false;                 ///< whether the walk met objects without a rectangle
    bool batchDirty = true;                       ///< whether the list is made again
    /// Where each entry's quads went in the list (first quad, count) and what they were batched with.
    struct Span {
        int firstQuad = 0;
        int quads = 0;
        const UITexture* texture = nullptr;
        const UIMaterial* material = nullptr;
    };
    std::vector<Span> spans;                      ///< one per entry, as of the last batching
    CanvasDrawList* list = nullptr;               ///< its list in the build under way
};

struct SystemState {
    LoopHook lateHook;
    std::vector<CanvasDrawList> lists;
    std::vector<CanvasCache*> listCaches; ///< the cache of each list
    std::unordered_map<const Canvas*, std::unique_ptr<CanvasCache>> caches;
    std::uint64_t serial = 0;
    UISystem::DrawCallback draw;
};

SystemState& S() {
    static SystemState state;
    return state;
}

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
    if (rt == nullptr) ctx.plainTransforms = true;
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
                if (ctx.dependencies != nullptr)
                    ctx.dependencies->push_back({g, Vector4(g->alpha, g->ignoreParentGroups ? 1.0f : 0.0f, g->blocksRaycasts ? 1.0f : 0.0f, 0.0f)});
                if (g->ignoreParentGroups) {
                    state.alpha = g->alpha;
                    state.blocks = g->blocksRaycasts;
                } else {
                    state.alpha *= g->alpha;
                    state.blocks = state.blocks && g->blocksRaycasts;
                }
            } else if ((f & UIBehaviour::kRectMask) && rt != nullptr) {
                if (ctx.dependencies != nullptr)
                    ctx.dependencies->push_back({uis[i], static_cast<RectMask2D*>(uis[i])->padding});
                Rect r = WorldRectOf(rt, world, static_cast<RectMask2D*>(uis[i])->padding);
                state.clipRect = state.clip ? Intersect(state.clipRect, r) : r;
                state.clip = true;
                ctx.masks.push_back(rt);
            } else if ((f & UIBehaviour::kStencilMask) && rt != nullptr) {
                showMask = static_cast<Mask*>(uis[i])->showMaskGraphic;
                if (ctx.dependencies != nullptr)
                    ctx.dependencies->push_back({uis[i], Vector4(showMask ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f)});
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

void PollGraphics();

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
    unsigned settingsChanged = 0;
    for (Canvas* c : canvases) {
        if (c->isActiveAndEnabled()) c->DriveToScreen();
        settingsChanged |= c->PollSettings();
    }
    if (settingsChanged & 1u) UIChanges::RewalkAll();
    if (settingsChanged & 2u) {
        // The canvas's pixels per unit sizes sprites: every graphic and layout starts over.
        UIChanges::RewalkAll(true);
        for (Graphic* g : Graphic::AllGraphics()) g->SetAllDirty();
    }
    PollGraphics();
    LayoutRebuilder::RebuildDirty();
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

namespace {

using Access = UIGraphicAccess;

void Populate(Graphic& g) {
    std::vector<UIQuad>& mesh = Access::mesh(g);
    mesh.clear();
    g.OnPopulateMesh(mesh);
    Access::meshTexture(g) = g.mainTexture();
    Access::meshValid(g) = true;
}

/// Whether two materials are the same field for field, bit for bit.
bool SameMaterial(const UIMaterial& a, const UIMaterial& b) {
    using UIChanges::Same;
    return a.name == b.name && a.shading == b.shading && Same(a.color, b.color) && Same(a.softness, b.softness) &&
           Same(a.underlayColor, b.underlayColor) && Same(a.underlayOffset, b.underlayOffset) &&
           Same(a.outlineColor, b.outlineColor) && Same(a.outlineWidth, b.outlineWidth);
}

/// Appends the quads of one walk visit to `list`, batched with the last batch where they can be.
/// One quad of `g` in world space with its tint, and its bounds (x0, y0, x1, y1).
void WorldQuad(const UIQuad& q, const Matrix4x4& localToWorld, bool whiteTint, const Color& tint, UIVertex w[4],
               float bounds[4]) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int k = 0; k < 4; ++k) {
        w[k] = q.v[k];
        w[k].position = localToWorld.MultiplyPoint3x4(q.v[k].position);
        if (!whiteTint) w[k].color = Color32(Color(w[k].color) * tint);
        x0 = std::min(x0, w[k].position.x);
        y0 = std::min(y0, w[k].position.y);
        x1 = std::max(x1, w[k].position.x);
        y1 = std::max(y1, w[k].position.y);
    }
    bounds[0] = x0;
    bounds[1] = y0;
    bounds[2] = x1;
    bounds[3] = y1;
}

/// The tint a visit draws with (the graphic's tint times the groups' alpha), and whether it is plain white.
Color VisitTint(const UISystem::Visit& v, bool& white) {
    Color tint = v.graphic->tintColor();
    tint.a *= v.alpha;
    white = tint.r == 1.0f && tint.g == 1.0f && tint.b == 1.0f && tint.a == 1.0f;
    return tint;
}

void Append(CanvasDrawList& list, const UISystem::Visit& v, int& depth, CanvasCache::Span& span) {
    using Visit = UISystem::Visit;
    Graphic* g = v.graphic;
    span = CanvasCache::Span{static_cast<int>(list.vertices.size() / 4), 0, Access::meshTexture(*g).get(), g->material.get()};
    if (v.pass == Visit::Pass::Normal) Access::depth(*g) = depth++;
    const std::vector<UIQuad>& mesh = Access::mesh(*g);
    if (mesh.empty()) return;
    bool clip = v.clip && g->maskable;
    if (clip && (v.clipRect.width <= 0.0f || v.clipRect.height <= 0.0f)) return;
    UIStencilOp op = v.pass == Visit::Pass::MaskPush   ? UIStencilOp::Increment
                     : v.pass == Visit::Pass::MaskPop ? UIStencilOp::Decrement
                                                      : UIStencilOp::Keep;
    bool colorWrite = v.pass == Visit::Pass::Normal || (v.pass == Visit::Pass::MaskPush && v.showMaskGraphic);
    int stencilRef = g->maskable || v.pass != Visit::Pass::Normal ? v.stencilDepth : 0;
    if (v.pass == Visit::Pass::MaskPop) stencilRef = v.stencilDepth + 1;
    const auto& texture = Access::meshTexture(*g);
    const auto& material = g->material;
    bool whiteTint = false;
    const Color tint = VisitTint(v, whiteTint);
    int first = static_cast<int>(list.vertices.size() / 4);
    int added = 0;
    for (const UIQuad& q : mesh) {
        UIVertex w[4];
        float b[4];
        WorldQuad(q, v.localToWorld, whiteTint, tint, w, b);
        // Quads wholly outside the clip rectangle are culled.
        if (clip && (b[2] <= v.clipRect.xMin() || b[0] >= v.clipRect.xMax() || b[3] <= v.clipRect.yMin() ||
                     b[1] >= v.clipRect.yMax()))
            continue;
        list.vertices.insert(list.vertices.end(), w, w + 4);
        ++added;
    }
    span.quads = added;
    if (added == 0) return;
    if (!list.batches.empty()) {
        UIDrawBatch& last = list.batches.back();
        const bool sameMaterial = last.material == material || (last.material && material && *last.material == *material);
        if (last.texture == texture && sameMaterial && last.clip == clip && (!clip || last.clipRect == v.clipRect) &&
            last.stencilRef == stencilRef && last.stencilOp == op && last.colorWrite == colorWrite &&
            op == UIStencilOp::Keep) {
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
}

/// Makes the list of `cache`'s canvas from its walk's entries and the graphics' kept quads.
void Rebatch(CanvasDrawList& list, CanvasCache& cache) {
    list.vertices.clear();
    list.batches.clear();
    int depth = 0;
    cache.spans.resize(cache.entries.size());
    for (std::size_t i = 0; i < cache.entries.size(); ++i) Append(list, cache.entries[i], depth, cache.spans[i]);
    // Batches join on alike materials: every material drawn with is kept as it was, joined or not.
    cache.materials.clear();
    const UIMaterial* last = nullptr;
    for (const UISystem::Visit& v : cache.entries) {
        const UIMaterial* m = v.graphic->material.get();
        if (m == nullptr || m == last) continue;
        last = m;
        bool listed = false;
        for (const auto& [seen, copy] : cache.materials) listed = listed || seen == m;
        if (!listed) cache.materials.emplace_back(m, *m);
    }
}

/// Walks `canvas` again into `cache`'s entries, making the quads of the graphics whose quads are not current.
void Rewalk(Canvas* canvas, CanvasCache& cache, bool remesh) {
    cache.entries.clear();
    cache.dependencies.clear();
    auto visitor = [&](const UISystem::Visit& v) {
        Graphic& g = *v.graphic;
        const int index = static_cast<int>(cache.entries.size());
        if (v.pass == UISystem::Visit::Pass::MaskPop) {
            // The pop of a mask follows its push: a move of the mask moves both.
            cache.pops.emplace_back(Access::entryIndex(g), index);
        } else {
            Access::entryCanvas(g) = canvas;
            Access::entryIndex(g) = index;
            if (remesh || !Access::meshValid(g)) Populate(g);
        }
        cache.entries.push_back(v);
        cache.entries.back().masks = nullptr;
    };
    cache.pops.clear();
    WalkContext<decltype(visitor)> ctx;
    ctx.visit = &visitor;
    ctx.canvas = canvas;
    ctx.dependencies = &cache.dependencies;
    Transform* t = canvas->transform();
    cache.above = StateAbove(canvas);
    WalkNode(t, WorldMatrix(t->parent()), cache.above, ctx, true);
    cache.plainTransforms = ctx.plainTransforms;
    cache.walked = true;
}

/// Whether a setting the last walk of `cache` read has changed since.
bool DependenciesChanged(Canvas* canvas, const CanvasCache& cache) {
    for (const WalkDependency& d : cache.dependencies) {
        const unsigned flags = d.component->uiFlags();
        Vector4 now;
        if (flags & UIBehaviour::kCanvasGroup) {
            auto* g = static_cast<const CanvasGroup*>(d.component);
            now = Vector4(g->alpha, g->ignoreParentGroups ? 1.0f : 0.0f, g->blocksRaycasts ? 1.0f : 0.0f, 0.0f);
        } else if (flags & UIBehaviour::kRectMask) {
            now = static_cast<const RectMask2D*>(d.component)->padding;
        } else if (flags & UIBehaviour::kStencilMask) {
            now = Vector4(static_cast<const Mask*>(d.component)->showMaskGraphic ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f);
        }
        if (!UIChanges::Same(now, d.value)) return true;
    }
    if (!canvas->isRootCanvas()) {
        const Inherited above = StateAbove(canvas);
        if (!UIChanges::Same(above.alpha, cache.above.alpha) || above.blocks != cache.above.blocks) return true;
    }
    return false;
}

/// Whether a material the last batching of `cache` drew with holds other values now (batches join on alike ones).
bool MaterialsChanged(const CanvasCache& cache) {
    for (const auto& [m, copy] : cache.materials)
        if (!SameMaterial(*m, copy)) return true;
    return false;
}

/// Writes the quads of entry `index` over its place in the list when they fill the same place in the same batch
/// (not clipped, as many quads, the same texture and material, not a mask); answers whether it could.
bool Repatch(CanvasCache& cache, int index) {
    if (cache.list == nullptr || index >= static_cast<int>(cache.spans.size())) return false;
    const UISystem::Visit& v = cache.entries[static_cast<std::size_t>(index)];
    const CanvasCache::Span& span = cache.spans[static_cast<std::size_t>(index)];
    Graphic& g = *v.graphic;
    const std::vector<UIQuad>& mesh = Access::mesh(g);
    if (v.pass != UISystem::Visit::Pass::Normal || (v.clip && g.maskable) || span.quads == 0 ||
        span.quads != static_cast<int>(mesh.size()) || span.texture != Access::meshTexture(g).get() ||
        span.material != g.material.get())
        return false;
    bool whiteTint = false;
    const Color tint = VisitTint(v, whiteTint);
    UIVertex* out = cache.list->vertices.data() + static_cast<std::size_t>(span.firstQuad) * 4;
    for (const UIQuad& q : mesh) {
        float bounds[4];
        WorldQuad(q, v.localToWorld, whiteTint, tint, out, bounds);
        out += 4;
    }
    return true;
}

/// Compares every enabled graphic's plain fields with the last look and notes what changed.
void PollGraphics() {
    for (Graphic* g : Graphic::AllGraphics())
        if (unsigned changed = Access::Poll(*g)) Access::Mark(*g, changed);
}

} // namespace

void UISystem::SetFullRebuild(bool value) { UIChanges::SetFullRebuild(value); }

bool UISystem::fullRebuild() { return UIChanges::fullRebuild(); }

void UISystem::BuildDrawLists() {
    SystemState& s = S();
    PollGraphics();
    UIChanges::Process();
    const UIChanges::CanvasMarks marks = UIChanges::TakeCanvasMarks();
    const bool full = UIChanges::fullRebuild();
    const std::uint64_t serial = ++s.serial;
    std::vector<Canvas*> order = DrawOrder();
    std::vector<CanvasDrawList> lists(order.size());
    std::vector<CanvasCache*> caches(order.size());
    for (std::size_t ci = 0; ci < order.size(); ++ci) {
        Canvas* canvas = order[ci];
        canvas->m_renderOrder = static_cast<int>(ci);
        auto& slot = s.caches[canvas];
        if (!slot || slot->owner.Get() != canvas) {
            slot = std::make_unique<CanvasCache>();
            slot->owner = canvas;
        }
        CanvasCache& cache = *slot;
        // The list drawn last frame, when there was one, is brought up to date in place.
        for (std::size_t j = 0; j < s.listCaches.size(); ++j)
            if (s.listCaches[j] == &cache) {
                lists[ci] = std::move(s.lists[j]);
                s.listCaches[j] = nullptr;
                break;
            }
        const bool current = cache.walked && cache.serial + 1 == serial;
        cache.serial = serial;
        caches[ci] = &cache;
        CanvasDrawList& list = lists[ci];
        cache.list = &list;
        list.canvas = canvas;
        list.sortingOrder = canvas->effectiveSortingOrder();
        list.camera = canvas->eventCamera();
        const unsigned m = marks.of(canvas);
        if (full || !current || cache.plainTransforms || (m & UIChanges::kRewalk) || DependenciesChanged(canvas, cache)) {
            Rewalk(canvas, cache, full || (m & UIChanges::kRemesh));
            cache.batchDirty = true;
        }
    }
    // Graphics changed since the last build and drawn by a canvas that was not walked again: their entries.
    std::vector<Ref<Graphic>> changed = std::move(UIChanges::ChangedGraphics());
    UIChanges::ChangedGraphics().clear();
    for (const Ref<Graphic>& ref : changed) {
        Graphic* g = ref.Get();
        if (g == nullptr) continue;
        Access::queued(*g) = false;
        const unsigned what = std::exchange(Access::pending(*g), 0u);
        Canvas* canvas = Access::entryCanvas(*g).Get();
        if (canvas == nullptr) continue;
        auto it = s.caches.find(canvas);
        if (it == s.caches.end() || it->second->serial != serial || it->second->owner.Get() != canvas) continue;
        CanvasCache& cache = *it->second;
        const int index = Access::entryIndex(*g);
        if (index < 0 || index >= static_cast<int>(cache.entries.size()) || cache.entries[index].graphic != g) continue;
        if (!Access::meshValid(*g)) Populate(*g);
        if (what & Graphic::kChangeMatrix) {
            const Matrix4x4 world = WorldMatrix(g->transform());
            cache.entries[index].localToWorld = world;
            for (const auto& [push, pop] : cache.pops)
                if (push == index) cache.entries[pop].localToWorld = world;
        }
        if (!cache.batchDirty && !(what & Graphic::kChangeBatch) && Repatch(cache, index)) continue;
        cache.batchDirty = true;
    }
    for (std::size_t ci = 0; ci < order.size(); ++ci) {
        CanvasCache& cache = *caches[ci];
        // After the quads are made: a label brings its own material up to date as it makes them.
        if (!cache.batchDirty && !MaterialsChanged(cache)) continue;
        Rebatch(lists[ci], cache);
        cache.batchDirty = false;
    }
    s.lists = std::move(lists);
    s.listCaches = std::move(caches);
    // A canvas not drawn now walks afresh when it is drawn again.
    for (auto it = s.caches.begin(); it != s.caches.end();) {
        if (it->second->serial != serial) it = s.caches.erase(it);
        else ++it;
    }
}

const std::vector<CanvasDrawList>& UISystem::drawLists() { return S().lists; }

void UISystem::SetDrawCallback(DrawCallback callback) { S().draw = std::move(callback); }

} // namespace Engine
