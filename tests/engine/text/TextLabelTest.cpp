/*
 * Exercises text labels from the settings a caller changes to the quads, texture and material they
 * are drawn with. Most tests build a label with the fixture, change it and call Quads, which
 * populates the mesh directly and brings the material up to date without running a frame. Inline
 * sprites and world labels need PlayerLoop::Step instead, because their child graphic or mesh is
 * looked up after a step. The labels here draw from the default font asset, whose atlas is shared,
 * so tests compare against its current size and contents rather than fixed numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/platform/Application.h"
#include "engine/text/FontAsset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/text/TextLabel.h"
#include "engine/ui/text/WorldTextLabel.h"

namespace Engine {
namespace {

class TextLabelTest : public ::testing::Test {
protected:
    // The player loop is reset before and after each test, so objects made by one test are not
    // stepped by the next. The data path points at the real content folder, from which the default
    // font comes.
    void SetUp() override {
        Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
        PlayerLoop::Reset();
    }
    void TearDown() override { PlayerLoop::Reset(); }
    // Font size 40 and a 400 by 100 rectangle are the baseline that the numbers in the tests build
    // on. Style and settings are public fields that tests change afterwards, with no call to
    // announce the change.
    static TextLabel* Label(const std::string& text, Vector2 size = {400, 100}) {
        RectTransform* rt = CreateUIObject("Label");
        rt->SetSizeDelta(size);
        auto* label = rt->gameObject()->AddComponent<TextLabel>();
        label->settings.fontSize = 40;
        label->SetText(text);
        return label;
    }
    // Starts from an empty vector, so the size of the result is the number of quads from this one
    // call. Tests also call it only for its effect: after a change of style or scale it is what
    // refreshes the field material.
    static std::vector<UIQuad> Quads(const TextLabel* label) {
        std::vector<UIQuad> quads;
        label->OnPopulateMesh(quads);
        return quads;
    }
};

TEST_F(TextLabelTest, DrawsGlyphQuadsFromTheAtlasInItsColour) {
    TextLabel* label = Label("Hi");
    label->SetColor(Color(0, 0, 1, 1));
    std::vector<UIQuad> quads = Quads(label);
    ASSERT_EQ(quads.size(), 2u);
    auto texture = label->mainTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), FontAsset::Default()->atlas().width());
    EXPECT_EQ(texture->height(), FontAsset::Default()->atlas().height());
    for (const UIQuad& q : quads) {
        EXPECT_EQ(q.v[0].color.b, 255);
        EXPECT_EQ(q.v[0].color.r, 0);
        // The rectangle is 400 wide around its centre, so its left edge is at -200. The limit of
        // -210 leaves ten units for the margin that surrounds a glyph in the distance field.
        for (const UIVertex& v : q.v) {
            EXPECT_GE(v.uv.x, 0.0f);
            EXPECT_LE(v.uv.y, 1.0f);
            EXPECT_GE(v.position.x, -210.0f) << "inside the rectangle's local space, with the field's margin";
        }
    }
    // The texture holds the distance field: the middle of the 'H' stem's quad column is inside.
    label->SetText("l");
    std::vector<UIQuad> l = Quads(label);
    ASSERT_EQ(l.size(), 1u);
    texture = label->mainTexture();
    // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre of the quad. An 'l'
    // is a single stem, which puts that point in the ink, where the field in the alpha channel is
    // above one half.
    const Vector2 mid = (l[0].v[0].uv + l[0].v[2].uv) * 0.5f;
    EXPECT_GT(texture->GetPixel(static_cast<int>(mid.x * texture->width()), static_cast<int>(mid.y * texture->height())).a, 0.5f);
}

TEST_F(TextLabelTest, ANewColourAloneRecoloursAsAFreshLayoutWould) {
    TextGradient gradient;
    gradient.topLeft = Color(1, 0.8f, 0.2f, 1);
    gradient.bottomRight = Color(0.3f, 0.1f, 0.9f, 0.5f);
    TextGradients::Register("Recolour", gradient);
    // One letter for each way a colour can arise: a tag with its own alpha, the label's colour
    // alone, a gradient, a gradient with an underline, and a strikethrough. The lines are quads
    // too, so there are more quads than the five letters.
    const std::string text = "<color=#ff000080>a</color>b<gradient=\"Recolour\">c<u>d</u></gradient><s>e</s>";
    // The third colour has zero alpha. The fourth can follow it correctly only if the colours are
    // worked out from the tags again and not scaled from the faded result, where the alpha is
    // already lost.
    const Color colours[] = {Color(1, 1, 1, 1), Color(0.2f, 0.4f, 0.6f, 0.3f), Color(0, 1, 0, 0), Color(0.9f, 0.1f, 0.5f, 0.77f)};
    TextLabel* fading = Label(text);
    std::vector<UIQuad> first = Quads(fading);
    ASSERT_GE(first.size(), 6u);
    const std::uint64_t layouts = fading->layoutCount();
    for (const Color& c : colours) {
        fading->SetColor(c);
        const std::vector<UIQuad> recoloured = Quads(fading);
        // This label has never had another colour, so its quads are the reference for the one
        // recoloured in place.
        TextLabel* fresh = Label(text);
        fresh->SetColor(c);
        const std::vector<UIQuad> expected = Quads(fresh);
        ASSERT_EQ(recoloured.size(), expected.size());
        for (std::size_t q = 0; q < expected.size(); ++q)
            for (int v = 0; v < 4; ++v) {
                const Color32 got = recoloured[q].v[v].color, want = expected[q].v[v].color;
                EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a)
                    << "quad " << q << " corner " << v;
                // Positions must match exactly, since a change of colour may not move anything.
                EXPECT_EQ(recoloured[q].v[v].position, expected[q].v[v].position);
            }
    }
    EXPECT_GT(fading->layoutCount(), layouts) << "a recolour counts, so inline sprites redraw";
    TextGradients::Clear();
}

TEST_F(TextLabelTest, AtlasTextureFollowsEveryGlyphAddedOneAtATime) {
    TextLabel* label = Label("A");
    // A reference, so the comparisons below see the atlas as it grows.
    const GlyphAtlas& atlas = FontAsset::Default()->atlas();
    // Compares the whole texture with the atlas. One atlas byte becomes four texture bytes: for
    // byte i the first, at i * 4, is 255 and the fourth, at i * 4 + 3, holds the field. The size
    // check comes first so that the loop stays within both buffers.
    const auto matches = [&atlas](const UITexture& texture) {
        const auto& bytes = texture.renderTexture()->GetRawTextureData();
        if (texture.height() != atlas.height() || bytes.size() != atlas.pixels().size() * 4) return false;
        for (std::size_t i = 0; i < atlas.pixels().size(); ++i)
            if (bytes[i * 4] != 255 || bytes[i * 4 + 3] != atlas.pixels()[i]) return false;
        return true;
    };
    // Populating the mesh puts the glyphs into the atlas, so it precedes the request for the
    // texture here and in the loop.
    Quads(label);
    std::shared_ptr<UITexture> texture = label->mainTexture();
    ASSERT_TRUE(texture && matches(*texture));
    // Glyphs arrive in later frames, each redrawing only its rows; the atlas also grows on the way.
    const int height = atlas.height();
    bool checkedBeforeGrowth = false;
    for (char c = '!'; c <= '~'; ++c) {
        // Pairs a character from the start of the printable range with one from its end: "!~",
        // then "\"}", and so on until they have crossed. New glyphs thus come from both ends while
        // the atlas fills.
        label->SetText(std::string(1, c) + std::string(1, static_cast<char>('~' - (c - '!'))));
        Quads(label);
        texture = label->mainTexture();
        ASSERT_TRUE(texture);
        // One comparison in the middle is enough, as it covers the whole texture. The first
        // candidate is '0', code 48, by which time several partial updates have happened.
        if (!checkedBeforeGrowth && atlas.height() == height && c % 16 == 0) {
            ASSERT_TRUE(matches(*texture)) << "after '" << c << "'";
            checkedBeforeGrowth = true;
        }
    }
    // Fails if the atlas grew before a comparison was made, since updates without growth would
    // then have gone untested.
    EXPECT_TRUE(checkedBeforeGrowth);
    EXPECT_TRUE(matches(*texture));
}

TEST_F(TextLabelTest, DrawsThroughADistanceFieldMaterialSizedToTheScreen) {
    TextLabel* label = Label("ab");
    label->style.underlayColor = Color(0, 0, 0, 0.5f);
    label->style.underlayOffset = Vector2(3, -3);
    label->style.outlineColor = Color(1, 0, 0, 1);
    label->style.outlineWidth = 2;
    EXPECT_EQ(Quads(label).size(), 2u) << "outline and shadow come from the field, not from extra quads";
    ASSERT_EQ(label->material, label->fieldMaterial());
    // Held by reference through the changes below, so those checks also require the label to
    // update this same material and not replace it.
    const UIMaterial& m = *label->fieldMaterial();
    EXPECT_EQ(m.shading, UIShading::DistanceField);
    // At 40 units on a 1:1 canvas an atlas pixel is 42/40 of a screen pixel; the edge spans one screen pixel.
    const float fieldPerPixel = 42.0f / 40.0f / (2 * GlyphAtlas::kSpread);
    EXPECT_NEAR(m.softness, 0.5f * fieldPerPixel, 1e-5f);
    EXPECT_NEAR(m.outlineWidth, 2 * fieldPerPixel, 1e-5f);
    EXPECT_EQ(m.outlineColor, Color(1, 0, 0, 1));
    EXPECT_EQ(m.underlayColor, Color(0, 0, 0, 0.5f));
    EXPECT_NEAR(m.underlayOffset.x, 3.0f, 1e-5f);

    // Twice the size on screen (the font or the canvas scale): half the softness; the shadow's offset follows
    // the scale, the outline's width (in field units) follows the font only.
    label->settings.fontSize = 80;
    Quads(label);
    EXPECT_NEAR(m.softness, 0.25f * fieldPerPixel, 1e-5f);
    EXPECT_NEAR(m.outlineWidth, fieldPerPixel, 1e-5f);
    label->settings.fontSize = 40;
    // With the font back at 40 the scale of 2 does the enlarging. The outline returns to 2 *
    // fieldPerPixel, and the shadow's offset of -3 becomes -6.
    label->transform()->SetLocalScale(Vector3(2, 2, 1));
    Quads(label);
    EXPECT_NEAR(m.softness, 0.25f * fieldPerPixel, 1e-5f);
    EXPECT_NEAR(m.outlineWidth, 2 * fieldPerPixel, 1e-5f);
    EXPECT_NEAR(m.underlayOffset.y, -6.0f, 1e-5f);

    // A wider outline than the field reaches is cut to it; no colour, no outline.
    label->style.outlineWidth = 100;
    Quads(label);
    EXPECT_LE(m.outlineWidth, 0.5f);
    label->style.outlineColor.a = 0;
    Quads(label);
    EXPECT_EQ(m.outlineWidth, 0.0f);

    // A copy has a material of its own; a material set by hand is left alone.
    TextLabel copy(*label);
    EXPECT_NE(copy.material, label->material);
    EXPECT_EQ(copy.material, copy.fieldMaterial());
    // Greyscale() returns the same shared material on every call compared here, so writing the
    // label's style into it would restyle whatever else uses it. The label has to notice that the
    // material is no longer its own.
    label->material = UIMaterial::Greyscale();
    Quads(label);
    EXPECT_EQ(label->material, UIMaterial::Greyscale());
    EXPECT_EQ(UIMaterial::Greyscale()->outlineWidth, 0.0f);
}

TEST_F(TextLabelTest, LabelsThatLookAlikeShareADrawBatch) {
    // The draw lists are built per canvas, so both labels are moved under one to have a chance of
    // sharing a batch.
    RectTransform* canvas = CreateUIObject("Canvas");
    canvas->gameObject()->AddComponent<Canvas>();
    TextLabel* a = Label("one");
    TextLabel* b = Label("two");
    a->transform()->SetParent(canvas, false);
    b->transform()->SetParent(canvas, false);
    // Rebuilds the lists on each call, so changes made since the last call count. An empty result
    // gives 0, which keeps front() from being called on nothing.
    auto batches = [] {
        UISystem::BuildDrawLists();
        return UISystem::drawLists().empty() ? std::size_t{0} : UISystem::drawLists().front().batches.size();
    };
    EXPECT_EQ(batches(), 1u);
    b->style.outlineColor = Color(1, 0, 0, 1);
    b->style.outlineWidth = 2;
    EXPECT_EQ(batches(), 2u) << "an outline of its own";
    // Takes the outline away again, so that the second batch can come only from the smaller font,
    // which needs another softness.
    b->style.outlineColor.a = 0;
    b->settings.fontSize = 20;
    EXPECT_EQ(batches(), 2u) << "a softness of its own";
}

TEST_F(TextLabelTest, ReportsPreferredSizesAndLaysOutAgainOnChange) {
    TextLabel* label = Label("Score", {1000, 100});
    const float w = label->preferredWidth(), h = label->preferredHeight();
    EXPECT_GT(w, 0.0f);
    EXPECT_GT(h, 0.0f);
    label->SetText("Score Score");
    // Two words and the space between them are wider than twice one word.
    EXPECT_GT(label->preferredWidth(), 2 * w);
    label->settings.fontSize = 80;
    EXPECT_NEAR(label->preferredHeight(), 2 * h, 0.01f);
    // From here on the settings add up: the 50 unit wide rectangle and the font size of 80 stay in
    // force for the checks that follow.
    label->rectTransform()->SetSizeDelta(Vector2(50, 100));
    EXPECT_GT(label->layout().lineCount, 1) << "a narrower rectangle wraps";
    label->settings.overflow = TextOverflowMode::Ellipsis;
    label->settings.wordWrap = false;
    // "Score Score" has 11 characters, so fewer means that the ellipsis replaced some.
    EXPECT_LT(label->renderedCharacterCount(), 11);
    label->settings.autoSize = true;
    label->settings.fontSizeMin = 5;
    label->settings.fontSizeMax = 60;
    EXPECT_LT(label->fontSizeUsed(), 60.0f);
    EXPECT_GE(label->fontSizeUsed(), 5.0f);
}

TEST_F(TextLabelTest, InlineSpritesDrawThroughAChildGraphic) {
    auto texture = std::make_shared<UITexture>(64, 32);
    // The left half of a 64 wide texture, so the right edge of the sprite has u = 32 / 64 = 0.5.
    auto coin = Sprite::Create(texture, Rect(0, 0, 32, 32));
    coin->SetName("ic_coin");
    auto asset = std::make_shared<TextSpriteAsset>();
    asset->Add(coin);
    TextLabel* label = Label("<sprite name=\"ic_coin\"> 250");
    label->spriteAsset = asset;
    // The child that draws the sprites is looked for only after a step of the loop.
    PlayerLoop::Step(0.02f);
    Transform* child = label->transform()->Find("Text sprites");
    ASSERT_NE(child, nullptr);
    auto* graphic = child->gameObject()->GetComponent<TextSpriteGraphic>();
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->mainTexture(), texture);
    std::vector<UIQuad> quads;
    graphic->OnPopulateMesh(quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].v[2].uv.x, 0.5f) << "the sprite's part of its texture";
    // Three digits; the space has no quad, and the sprite's quad belongs to the child.
    EXPECT_EQ(Quads(label).size(), 3u) << "the label itself draws the digits only";
    PlayerLoop::Step(0.02f);
    EXPECT_EQ(label->transform()->childCount(), 1) << "one sprite graphic per texture, made once";
}

TEST_F(TextLabelTest, EscapedPlayerNameShowsAsTyped) {
    TextLabel* label = Label("Hi " + EscapeRichText("<color=red><size=200>Bob"), {1000, 100});
    const TextLayoutResult& r = label->layout();
    // The name is plain ASCII, so its bytes and characters agree in number.
    EXPECT_EQ(r.renderedCharacterCount, static_cast<int>(std::string("Hi <color=red><size=200>Bob").size()));
    // The label is white by default, with green at 255; an active red tag would bring that to 0.
    for (const TextQuad& q : r.quads) EXPECT_EQ(q.colors[0].g, 255) << "no red";
    EXPECT_EQ(r.lineCount, 1);
}

TEST_F(TextLabelTest, WorldLabelBuildsAMesh) {
    GameObject* go = GameObject::Create("Sign");
    auto* label = go->AddComponent<WorldTextLabel>();
    label->SetText("Win!");
    PlayerLoop::Step(0.02f);
    ASSERT_TRUE(label->mesh());
    // Four letters with four vertices each; corners are not shared between glyphs.
    EXPECT_EQ(label->mesh()->vertices().size(), 16u);
    EXPECT_EQ(label->renderedCharacterCount(), 4);
    for (const Vector3& v : label->mesh()->vertices()) {
        EXPECT_LE(std::abs(v.x), 5.5f);
        EXPECT_LE(std::abs(v.y), 1.5f);
    }
}

} // namespace
} // namespace Engine
