/*
 * Checks Graphics::Blit as a plain scaling copy, then a Material's properties and revision count,
 * and finally both together, with the two passes of BlurShader drawn through Blit. The material
 * carries the blur radius and Blit takes the pass index. A full blur needs pass 0 first and then
 * pass 1 reading its result, since each pass softens one direction.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/BlurShader.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"

using namespace engine;

namespace {

// A picture with hard edges, so a blur shows: a white square on black.
Texture Square(int w, int h) {
    Texture t(w, h, {0, 0, 0, 255});
    // For the 40 x 24 picture used below, the white square covers x 10 to 29 and y 6 to 17.
    for (int y = h / 4; y < 3 * h / 4; ++y)
        for (int x = w / 4; x < 3 * w / 4; ++x) t.SetPixel(x, y, {255, 255, 255, 255});
    return t;
}

}  // namespace

TEST(GraphicsTest, AScaledCopyAveragesTheCoveredPixels) {
    Texture source(4, 2, {0, 0, 0, 255});
    source.SetPixel(0, 0, {200, 100, 0, 255});
    source.SetPixel(1, 1, {200, 100, 40, 255});
    RenderTexture half(2, 1);
    Graphics::Blit(source, half);
    // Each target pixel averages a 2 x 2 block: red (200 + 0 + 0 + 200) / 4 = 100, green 50, blue
    // 40 / 4 = 10.
    EXPECT_EQ(half.GetPixel(0, 0), (Color32{100, 50, 10, 255}));
    EXPECT_EQ(half.GetPixel(1, 0), (Color32{0, 0, 0, 255}));

    // Enlarging repeats the nearest pixel; a target of one picture's size is a copy.
    RenderTexture twice(8, 4);
    Graphics::Blit(source, twice);
    EXPECT_EQ(twice.GetPixel(1, 1), source.GetPixel(0, 0));
    EXPECT_EQ(twice.GetPixel(3, 3), source.GetPixel(1, 1));
    RenderTexture same(4, 2);
    Graphics::Blit(source, same);
    EXPECT_EQ(same.Pixels(), source.Pixels());

    EXPECT_THROW(Graphics::Blit(TexturePtr{}, RenderTexture::Create(2, 2)), std::invalid_argument);
    EXPECT_THROW(Graphics::Blit(std::make_shared<Texture>(source), RenderTexturePtr{}), std::invalid_argument);
}

TEST(MaterialTest, ACopyKeepsItsOwnPropertiesAndCountsEverySet) {
    Material original(BlurShader::Get());
    original.SetFloat("_BlurRadius", 2.0f);
    Material copy(original);
    // Set by id here and read by name below: both must reach the same property.
    copy.SetFloat(Shader::PropertyToID("_BlurRadius"), 5.0f);
    EXPECT_FLOAT_EQ(original.GetFloat("_BlurRadius"), 2.0f);
    EXPECT_FLOAT_EQ(copy.GetFloat("_BlurRadius"), 5.0f);
    EXPECT_EQ(Shader::PropertyToID("_BlurRadius"), Shader::PropertyToID("_BlurRadius"));
    EXPECT_NE(Shader::PropertyToID("_BlurRadius"), Shader::PropertyToID("_Other"));
    EXPECT_FALSE(copy.HasProperty(Shader::PropertyToID("_Other")));
    const auto revision = copy.Revision();
    // The value is already 5, yet the revision still goes up by one: it counts sets, not changes.
    copy.SetFloat("_BlurRadius", 5.0f);
    EXPECT_EQ(copy.Revision(), revision + 1);
    EXPECT_EQ(copy.PassCount(), 2);
    RenderTexture target(4, 4);
    // With two passes the valid indices are 0 and 1, so 2 is the first one out of range.
    EXPECT_THROW(Graphics::Blit(target, target, copy, 2), std::out_of_range);
    EXPECT_THROW(Material(nullptr), std::invalid_argument);
}

TEST(BlurShaderTest, TwoPassesBlurBothWaysTheSameEveryTimeAndKeepFlatColour) {
    const Texture source = Square(40, 24);
    // Builds its own material and targets on each call, so equal results for equal radii do not
    // come from state left behind.
    auto blur = [&](float radius) {
        Material m(BlurShader::Get());
        m.SetFloat(BlurShader::kRadiusProperty, radius);
        RenderTexture tmp(40, 24), out(40, 24);
        Graphics::Blit(source, tmp, m, 0);
        Graphics::Blit(tmp, out, m, 1);
        return std::pair{Texture(tmp), Texture(out)};
    };
    const auto [rows, both] = blur(2.0f);
    // Pass 0 softens the square's left edge but not its top; pass 1 both.
    EXPECT_GT(rows.GetPixel(9, 12).r, 0);
    EXPECT_LT(rows.GetPixel(10, 12).r, 255);
    EXPECT_EQ(rows.GetPixel(20, 5).r, 0);
    EXPECT_GT(both.GetPixel(20, 5).r, 0);
    EXPECT_EQ(both.Pixels(), blur(2.0f).second.Pixels());
    EXPECT_NE(both.Pixels(), blur(4.0f).second.Pixels());
    // A tiny radius leaves the picture as it was; a flat picture stays flat.
    EXPECT_EQ(blur(0.1f).second.Pixels(), source.Pixels());
    Material m(BlurShader::Get());
    // The radius is larger than the 16-pixel picture, so the edges count for every pixel, and they
    // must neither darken nor tint a flat colour.
    m.SetFloat(BlurShader::kRadiusProperty, 20.0f);
    RenderTexture flat(16, 16, {30, 60, 90, 255});
    Graphics::Blit(flat, flat, m, 0);
    Graphics::Blit(flat, flat, m, 1);
    for (const auto& p : flat.Pixels()) ASSERT_EQ(p, (Color32{30, 60, 90, 255}));
}
