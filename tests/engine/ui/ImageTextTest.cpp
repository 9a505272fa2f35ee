/*
 * Checks the geometry that UI images and texts produce, mostly without drawing anything. The
 * fixture puts a canvas on a fixed 1000 x 2000 screen, the tests hang elements under it, and
 * UpdateMesh hands back the triangles that Shape reduces to an area and a bounding rectangle.
 * Comparing those two numbers keeps the tests free of any particular vertex order or way of
 * splitting a shape into triangles. Other tests follow a material into the draw list and load the
 * same components from a JSON template.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/text/IVertexModifier.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/ViewTemplate.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

class ImageTextTest : public qmtest::PlayerTest {
protected:
    // The base fixture is set up before this one creates its canvas; the tests rely on the canvas
    // pointer being set from here on.
    void SetUp() override {
        PlayerTest::SetUp();
        Screen::SetSize(1000, 2000);
        canvas = GameObject::CreateUI("Canvas")->AddComponent<Canvas>();
    }
    // Adds another element under the shared canvas on each call, so elements made earlier in a
    // test stay in the scene. The default size gives a 100 x 100 rectangle from -50 to 50 on both
    // axes.
    template <class T>
    T* Make(Vector2 size = {100, 100}) {
        auto* go = GameObject::CreateUI("Element", canvas->GetTransform());
        go->GetRectTransform()->SetSizeDelta(size);
        return go->AddComponent<T>();
    }
    Canvas* canvas = nullptr;
};

// Area and bounds of every triangle of a mesh, in local units.
struct MeshShape {
    float area = 0;
    Rect bounds;
};
// Bounds come from the vertex lists and area from the index lists, so a vertex that no triangle
// uses still widens the bounds. A mesh without parts gives zero area and a zero rectangle at the
// origin.
MeshShape Shape(const UIMesh& mesh) {
    MeshShape s;
    // The bounds start from the first vertex rather than from zero. Otherwise a fill lying wholly
    // to one side, such as x from 25 to 50, would be stretched back to the origin.
    bool first = true;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto& part : mesh.Parts()) {
        for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
            Vector3 a = part.vertices[part.indices[i]].position, b = part.vertices[part.indices[i + 1]].position,
                    c = part.vertices[part.indices[i + 2]].position;
            // Half the cross product of two edges, made positive so that winding does not matter.
            // For (-50,-50), (-50,50), (-25,50) it is |0 * 100 - 25 * 100| / 2 = 1250, and two
            // such triangles make the 2500 of a quarter fill. Overlapping triangles would be
            // counted twice and show up as too much area.
            s.area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        for (const auto& v : part.vertices) {
            if (first) {
                x0 = x1 = v.position.x;
                y0 = y1 = v.position.y;
                first = false;
            }
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
    }
    s.bounds = Rect::MinMax(x0, y0, x1, y1);
    return s;
}

TEST_F(ImageTextTest, FillsCoverTheirShareInTheRightPlace) {
    using M = Image::FillMethod;
    struct Case {
        M method;
        int origin;
        bool clockwise;
        float amount;
        float area;  // of the 100 x 100 rectangle centred on its pivot
        Rect bounds;
    };
    // Bounds are x, y, width, height with y up. A quarter filled from the right starts at 50 - 25
    // = 25. Half of a Radial90 fill is a triangle cut along the diagonal: its area is 5000, but it
    // touches three corners, so its bounds are still the whole rectangle.
    const Case cases[] = {
        {M::Horizontal, Image::Left, true, 0.25f, 2500, {-50, -50, 25, 100}},
        {M::Horizontal, Image::Right, true, 0.25f, 2500, {25, -50, 25, 100}},
        {M::Vertical, Image::Bottom, true, 0.5f, 5000, {-50, -50, 100, 50}},
        {M::Vertical, Image::Top, true, 0.1f, 1000, {-50, 40, 100, 10}},
        // From the bottom, clockwise: the first quarter is the lower left.
        {M::Radial360, 0, true, 0.25f, 2500, {-50, -50, 50, 50}},
        {M::Radial360, 0, false, 0.25f, 2500, {0, -50, 50, 50}},
        {M::Radial360, 2, true, 0.5f, 5000, {0, -50, 50, 100}},
        {M::Radial360, 0, true, 1.0f, 10000, {-50, -50, 100, 100}},
        {M::Radial180, 0, true, 0.5f, 5000, {-50, -50, 50, 100}},
        {M::Radial90, 0, true, 0.5f, 5000, {-50, -50, 100, 100}},
        {M::Radial90, 0, true, 1.0f, 10000, {-50, -50, 100, 100}},
    };
    for (const Case& c : cases) {
        auto* image = Make<Image>();
        image->SetType(Image::Type::Filled);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        MeshShape s = Shape(image->UpdateMesh());
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                        << " amount " << c.amount);
        EXPECT_NEAR(s.area, c.area, 1.0f);
        EXPECT_NEAR(s.bounds.x, c.bounds.x, 0.01f);
        EXPECT_NEAR(s.bounds.y, c.bounds.y, 0.01f);
        EXPECT_NEAR(s.bounds.width, c.bounds.width, 0.01f);
        EXPECT_NEAR(s.bounds.height, c.bounds.height, 0.01f);
    }
}

// Out-of-range amounts are clamped when read back as well as in the mesh: -1 becomes 0 and gives
// an empty mesh, 3 becomes 1 and gives the full 100 x 100 = 10000.
TEST_F(ImageTextTest, EmptyFillDrawsNothingAndAmountsAreClamped) {
    auto* image = Make<Image>();
    image->SetType(Image::Type::Filled);
    image->SetFillAmount(-1);
    EXPECT_EQ(image->FillAmount(), 0.0f);
    EXPECT_TRUE(image->UpdateMesh().Empty());
    image->SetFillAmount(3);
    EXPECT_EQ(image->FillAmount(), 1.0f);
    EXPECT_NEAR(Shape(image->UpdateMesh()).area, 10000, 1);
}

TEST_F(ImageTextTest, NativeSizeAndSlicesFollowTheSprite) {
    auto tex = std::make_shared<Texture>(64, 32);
    auto sprite = Sprite::Create(tex);
    sprite->pixelsPerUnit = 200;  // two sprite pixels per canvas unit
    sprite->border = {8, 8, 8, 8};
    auto* image = Make<Image>();
    image->SetSprite(sprite);
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform()->GetRect().size(), (Vector2{32, 16}));

    image->SetType(Image::Type::Sliced);
    // Larger than the native 32 x 16, so the middle cells have to stretch while the border must
    // not.
    image->GetRectTransform()->SetSizeDelta({100, 50});
    const UIMesh& mesh = image->UpdateMesh();
    ASSERT_EQ(mesh.Parts().size(), 1u);
    EXPECT_EQ(mesh.Parts()[0].texture, tex);
    // Three columns by three rows, with two triangles of three indices for each cell.
    EXPECT_EQ(mesh.Parts()[0].indices.size(), 9u * 6u);
    // The corner cells keep the border's size: 4 units.
    float minX = 1e9f;
    // Finds the second column of vertices. The left edge at -50 is skipped by the -49 limit, so
    // the smallest x left is the inner border line: 8 sprite pixels / 2 = 4 units, and -50 + 4 =
    // -46. If no vertex qualifies, minX stays at 1e9 and the check below fails.
    for (const auto& v : mesh.Parts()[0].vertices) {
        if (v.position.x > -50.5f && v.position.x < minX && v.position.x > -49) minX = v.position.x;
    }
    EXPECT_NEAR(minX, -46, 0.01f);
}

TEST_F(ImageTextTest, GreyMaterialReachesTheDrawCommands) {
    auto* image = Make<Image>();
    image->SetMaterial(UIMaterial::Grey);
    Step();
    DrawList list;
    UIRenderer::Instance().Build(list);
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_TRUE(list.Commands()[0].grey);
}

// Moves every glyph 10 text-space pixels right.
class Shift : public Component, public IVertexModifier {
public:
    // The positions are still in scaled text pixels here; the division by the canvas scale factor
    // comes after the modifiers.
    void ModifyVertices(std::vector<TextVertex>& vertices, const TextGenerator&) override {
        for (auto& v : vertices) v.position.x += 10;
    }
};

TEST_F(ImageTextTest, TextMeshesFollowTheGeneratorAndItsModifiers) {
    canvas->SetScaleFactor(2);
    auto* text = Make<Text>({400, 100});
    text->SetText("Hi <b>there</b>");
    text->SetFontSize(20);
    const TextGenerator& gen = text->CachedTextGenerator();
    EXPECT_EQ(gen.Settings().scaleFactor, 2.0f);
    // The count covers the tags too: 3 for "Hi ", 3 for the opening tag, 5 for "there" and 4 for
    // the closing tag.
    EXPECT_EQ(gen.CharacterCount(), 15);  // markup keeps its indexes
    MeshShape plain = Shape(text->UpdateMesh());
    ASSERT_GT(plain.area, 0);
    EXPECT_TRUE(text->UpdateMesh().Parts()[0].alphaTexture);
    // Vertex 3 serves as the leftmost point of the text. The generator works in scaled pixels and
    // the mesh in canvas units, hence the division by the scale factor of 2.
    EXPECT_NEAR(plain.bounds.x, gen.Verts()[3].position.x / 2, 0.01f);

    text->GetGameObject()->AddComponent<Shift>();
    // The test marks the vertices dirty itself instead of counting on AddComponent to do it. The
    // plain measurements were copied into a MeshShape, so the rebuild cannot change them.
    text->SetVerticesDirty();
    MeshShape shifted = Shape(text->UpdateMesh());
    EXPECT_NEAR(shifted.bounds.x, plain.bounds.x + 5, 0.01f);  // 10 pixels at scale 2
    EXPECT_EQ(text->CachedTextGenerator().Verts()[3].position.x, gen.Verts()[3].position.x);

    EXPECT_GT(text->PreferredWidth(), 0);
    // The static call answers in scaled pixels and the component in canvas units. The check for a
    // positive width above keeps two zeros from passing as a match.
    EXPECT_NEAR(text->PreferredWidth(), TextGenerator::GetPreferredWidth(text->GetText(), text->GetGenerationSettings({})) / 2, 0.01f);
}

TEST_F(ImageTextTest, TemplatesCarryImagesAndTexts) {
    nlohmann::json tree = nlohmann::json::parse(R"({
      "name": "Root", "rect": {},
      "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Bar", "rect": {"size": [200, 20]},
         "components": [{"type": "Image", "color": "#FF0000", "imageType": "Filled", "fillMethod": "Horizontal",
                         "fillAmount": 0.5, "material": "Grey", "raycastTarget": false}]},
        {"name": "Label", "rect": {"size": [300, 50]},
         "components": [{"type": "Text", "text": "Score", "fontSize": 30, "alignment": "MiddleCenter",
                         "font": "DejaVuSans", "bestFit": true, "maxSize": 40}]},
        {"name": "Photo", "rect": {}, "components": [{"type": "RawImage", "uvRect": [0, 0, 0.5, 1]}]}
      ]})");
    // The tree brings its own Canvas and is created without a parent, so it stands beside the
    // fixture's canvas.
    GameObject* root = Instantiate(tree);
    auto* bar = root->GetTransform()->Find("Bar")->GetGameObject()->GetComponent<Image>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->FillAmount(), 0.5f);
    EXPECT_EQ(bar->GetMaterial(), UIMaterial::Grey);
    EXPECT_FALSE(bar->RaycastTarget());
    auto* label = root->GetTransform()->Find("Label")->GetGameObject()->GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "Score");
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_TRUE(label->ResizeTextForBestFit());
    EXPECT_EQ(root->GetTransform()->Find("Photo")->GetGameObject()->GetComponent<RawImage>()->UvRect().width, 0.5f);

    // Only the label's font name changes in a tree that has just loaded, so the exception must
    // come from the unknown font.
    tree["children"][1]["components"][0]["font"] = "NoSuchFont";
    EXPECT_THROW(Instantiate(tree), TemplateError);
}

}  // namespace
