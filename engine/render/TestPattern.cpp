/*
 * Builds a scene of known geometry under one root object: a main camera, a unit grid with axes,
 * corner squares, colour bars, a text, one block in four looks and a gallery of the art folder.
 * Solid and Art create the sprite objects, while Build decides where they go. Overlaps are settled
 * by sorting order: grid 0, bars 1, art 2, text 3, corners 5. Build needs a current application,
 * since the font and art services come from it.
 */
#include "engine/render/TestPattern.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/FontService.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
namespace {

// Converts world units to the pixels a sprite is sized in; a sprite at the default density comes
// out at the asked world size.
constexpr float kPixels = Sprite::kDefaultPixelsPerUnit;

// The position is where the pivot lands, so a corner pivot makes the rectangle extend to one side
// of it.
SpriteRenderer* Solid(GameObject* parent, const std::string& name, Vector2 position, Vector2 worldSize, Color color,
                      Vector2 pivot = {0.5f, 0.5f}, int order = 0) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition(position);
    auto* r = o->AddComponent<SpriteRenderer>();
    Sprite s = Sprite::Solid(worldSize * kPixels);
    s.pivot = pivot;
    r->SetSprite(s);
    r->SetColor(color);
    r->SetSortingOrder(order);
    return r;
}

// A sprite scaled to fit a square cell of `cell` world units.
SpriteRenderer* Art(GameObject* parent, const std::string& name, Vector2 position, float cell) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition(position);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(Sprite::Load(name));
    const Vector2 size = r->sprite().worldSize();
    const float longest = std::max(size.x, size.y);
    // Art without a size keeps its scale, which avoids dividing by zero. Otherwise the longer side
    // fills the cell: 1.2 x 0.8 units in a cell of 0.9 gets k = 0.75 and becomes 0.9 x 0.6.
    if (longest > 0) {
        const float k = cell / longest;
        o->transform().SetLocalScale({k, k, 1});
    }
    r->SetSortingOrder(2);
    return r;
}

} // namespace

// Centres the row on x = 0: four bars of width 1 would start at -2, with centres from -1.5 to 1.5.
Vector2 TestPattern::BarCenter(size_t i) {
    const float left = -kBarWidth * static_cast<float>(kBarColors.size()) / 2;
    return {left + kBarWidth * (static_cast<float>(i) + 0.5f), kBarsY};
}

GameObject* TestPattern::Build(GameObject* parent) {
    Application& app = Application::Current();
    app.GetService<FontService>().Start();

    GameObject* root = GameObject::Create("TestPattern", parent);
    GameObject* cameraObject = GameObject::Create("Camera", root);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(kHalfHeight);
    camera->SetBackgroundColor(kBackground);
    camera->SetMain(true);

    GameObject* grid = GameObject::Create("Grid", root);
    const Color line{1, 1, 1, 0.18f};
    for (int x = -3; x <= 3; ++x)
        Solid(grid, "v" + std::to_string(x), {static_cast<float>(x), 0}, {0.02f, 2 * kHalfHeight}, line);
    for (int y = -6; y <= 6; ++y)
        Solid(grid, "h" + std::to_string(y), {0, static_cast<float>(y)}, {2 * kHalfWidth, 0.02f}, line);
    // The axes share the grid's sorting order, so being created later puts them over the thinner
    // lines at 0.
    Solid(grid, "axisX", {0, 0}, {2 * kHalfWidth, 0.04f}, {1, 1, 1, 0.5f});
    Solid(grid, "axisY", {0, 0}, {0.04f, 2 * kHalfHeight}, {1, 1, 1, 0.5f});

    const Vector2 corners[4] = {{-kHalfWidth, -kHalfHeight}, {kHalfWidth, -kHalfHeight}, {kHalfWidth, kHalfHeight},
                                {-kHalfWidth, kHalfHeight}};
    // Each pivot matches its corner of the view, so the squares grow inwards and their outer
    // corners sit exactly on the view's corners.
    const Vector2 pivots[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    GameObject* cornerRoot = GameObject::Create("Corners", root);
    for (size_t i = 0; i < 4; ++i)
        Solid(cornerRoot, "corner" + std::to_string(i), corners[i], {kCornerSize, kCornerSize}, kCornerColors[i],
              pivots[i], 5);

    GameObject* bars = GameObject::Create("Bars", root);
    for (size_t i = 0; i < kBarColors.size(); ++i)
        Solid(bars, "bar" + std::to_string(i), BarCenter(i), {kBarWidth, kBarHeight}, kBarColors[i], {0.5f, 0.5f}, 1);

    GameObject* textObject = GameObject::Create("Text", root);
    textObject->transform().SetLocalPosition(kTextPosition);
    auto* text = textObject->AddComponent<TextRenderer>();
    text->SetText(std::string(kText));
    text->SetFontSize(kTextSize);
    text->SetSortingOrder(3);

    auto& art = app.GetService<ArtLibrary>();
    GameObject* looks = GameObject::Create("Looks", root);
    // Without this picture the "Looks" object stays empty and the rest of the pattern is still
    // built.
    if (art.Find("block_blue")) {
        const MaterialLook all[4] = {MaterialLook::Normal, MaterialLook::Grey, MaterialLook::GreyFaded,
                                     MaterialLook::Bright};
        for (int i = 0; i < 4; ++i) {
            auto* r = Art(looks, "block_blue", {-1.5f + static_cast<float>(i), kLooksY}, 0.9f);
            r->SetLook(all[i]);
        }
    }

    // Every picture of the art folder, seven to a row below the looks.
    const std::vector<std::string> names = art.Names();
    GameObject* gallery = GameObject::Create("Art", root);
    constexpr int kPerRow = 7;
    constexpr float kCell = 0.9f;
    for (size_t i = 0; i < names.size(); ++i) {
        const int col = static_cast<int>(i) % kPerRow, row = static_cast<int>(i) / kPerRow;
        // Columns are centred on x = 0 and rows go down from 0.6: picture 9 is column 2, row 1, at
        // (-0.9, -0.3).
        const Vector2 at{(static_cast<float>(col) - (kPerRow - 1) / 2.0f) * kCell, 0.6f - static_cast<float>(row) * kCell};
        // Stops at the first row whose cells would reach down into the band of the corner squares.
        // Later names would sit as low or lower, so they are left out.
        if (at.y < -kHalfHeight + kCornerSize + kCell / 2) break;
        Art(gallery, names[i], at, kCell * 0.9f);
    }
    return root;
}

} // namespace engine
