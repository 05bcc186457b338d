/*
 * Registers named builder functions with the resource manager; building such a template puts
 * components and children on a game object and fills in their fields. Small helpers make the
 * recurring parts (cell sprites, skeletons with one animation, particle bursts and streams), and
 * the register functions combine them, from single effects up to the whole playfield. Larger
 * templates look smaller ones up by name inside their builders, so a name must be registered
 * before a builder that asks for it runs. Positions and sizes are world units, many of them
 * derived from the cell size, and the effects share one seed counter.
 */
#include "board/BoardTemplates.h"

#include "board/BlockGroup.h"
#include "board/ExtraStorage.h"
#include "board/GameField.h"
#include "board/Square.h"
#include "elements/Block.h"
#include "elements/Bottom.h"
#include "elements/ChangeBlock.h"
#include "elements/ChooseItem.h"
#include "elements/Collection.h"
#include "elements/Obstacle.h"
#include "elements/Transition.h"
#include "framework/ResManager.h"

#include "engine/AppStatic.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/HitArea2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::SkeletonAnimation;
using engine::SpriteRenderer;

// The cell art is drawn 100 pixels to the cell, and a cell is 0.7 world units.
constexpr float kCell = 0.7f;
// With this density a picture kDefaultPixelsPerUnit pixels wide comes out exactly 0.7 units wide.
// Skeleton needs it because it puts its art on the object itself, without the scaled child that
// CellSprite uses.
constexpr float kCellPixelsPerUnit = engine::Sprite::kDefaultPixelsPerUnit / kCell;

// Drawing orders, back to front. A dragged piece draws at 10 and 11, over all of these.
namespace order {
// Also the order of the tray plates and the storage slot. The rotate chooser's box goes one above
// it, to -5, so that it covers those plates and still lies under the blocks at 0.
constexpr int frame = -6;
constexpr int boxTint = -5;
constexpr int square = -4;
constexpr int highlight = -3;
constexpr int marking = -2; // clods and change blocks
constexpr int collection = -1;
constexpr int block = 0;
constexpr int special = 1; // idle animations of special blocks, clods marker, put-down flash
constexpr int ice = 2;
constexpr int shadow = 3;
constexpr int target = 4;
// The flight's glow and the hammer's picture use effect + 1, that is 7, to lie over the sparks or
// rays that go with them.
constexpr int effect = 6; // bursts and explosions over the board
// Above the 10 and 11 of a dragged piece, so that its hints and markers stay visible while it is
// carried.
constexpr int pieceHint = 12;
} // namespace order

// A string that does not parse gives white instead of an error, so a mistyped colour shows up only
// on screen.
Color Hex(const char* hex) { return Color::FromHex(hex).value_or(Color::white()); }

// The size in units is the picture's pixels divided by pixelsPerUnit, so a higher density draws
// the same picture smaller.
engine::Sprite Art(const std::string& name, float pixelsPerUnit = engine::Sprite::kDefaultPixelsPerUnit) {
    engine::Sprite s = engine::Sprite::Load(name);
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

// A child that draws one cell's worth of art. The renderer sits on a child scaled to the cell, so that a
// layer at unit scale is exactly one cell whatever picture its owner later shows.
SpriteRenderer* CellSprite(GameObject& parent, const std::string& art, int sortingOrder,
                           const std::string& childName = "sprite") {
    GameObject* child = GameObject::Create(childName, &parent);
    child->transform().SetLocalScale({kCell, kCell, 1});
    auto* r = child->AddComponent<SpriteRenderer>();
    // With no art the renderer stays without a sprite until its owner sets one; scale and order
    // are already in place by then.
    if (!art.empty()) r->SetSprite(engine::Sprite::Load(art));
    r->SetSortingOrder(sortingOrder);
    return r;
}

// A renderer on `on` itself drawing `art` at cell size.
SpriteRenderer* OwnCellSprite(GameObject& on, const std::string& art, int sortingOrder) {
    // The scale lands on `on` itself, so anything parented to it later shrinks to 0.7 as well.
    // CellSprite avoids that with its extra child.
    on.transform().SetLocalScale({kCell, kCell, 1});
    auto* r = on.AddComponent<SpriteRenderer>();
    if (!art.empty()) r->SetSprite(engine::Sprite::Load(art));
    r->SetSortingOrder(sortingOrder);
    return r;
}

// Gives `on` a single animation under the name "animation", which is what a caller has to pass to
// Play, as the Bomb template does. The art is optional: the hammer's rays, for instance, run
// without a picture.
SkeletonAnimation* Skeleton(GameObject& on, engine::AnimationLook look, float length, int sortingOrder,
                            const std::string& art = {}, engine::Vector2 size = {kCell, kCell}) {
    auto* a = on.AddComponent<SkeletonAnimation>();
    a->AddAnimation("animation", length, look);
    a->SetSize(size);
    if (!art.empty()) a->SetSprite(Art(art, kCellPixelsPerUnit));
    a->SetSortingOrder(sortingOrder);
    return a;
}

// Effects draw from generators of their own so that what the board shows never shifts the game's draws.
engine::AppStatic<uint32_t> effectSeeds;
// Counts up before returning, so two effects built one after the other get different seeds and do
// not show the same pattern. The counter is unsigned and wraps round to 0 past its largest value.
uint32_t NextEffectSeed() { return ++effectSeeds.Get(); }

// One puff of `count` particles at time 0. Speed, lifetime and size are upper limits whose ranges
// start at 0.5, 0.6 and 0.6 of them: the block bursts' 2.2, 0.6 and 0.16 give speeds of 1.1 to
// 2.2, lifetimes of 0.36 to 0.6 and sizes of 0.096 to 0.16. The system is returned so that callers
// can override single settings.
ParticleSystem* Burst(GameObject& on, Color a, Color b, int count, float speed, float lifetime, float size) {
    auto* p = on.AddComponent<ParticleSystem>();
    p->SetDuration(0.2f);
    // With a rate of 0 the burst set below is the sole source of particles.
    p->SetEmissionRate(0);
    p->SetBursts({{0, count}});
    p->SetStartColor({a, b});
    p->SetStartSpeed({speed * 0.5f, speed});
    p->SetStartLifetime({lifetime * 0.6f, lifetime});
    p->SetStartSize({size * 0.6f, size});
    // The first number is the direction in degrees, 0 to the right and 90 up, and the second the
    // width of the spray. At 360 the particles leave all round and the direction makes no
    // difference.
    p->SetShape(90, 360, 0.1f);
    // Particles end at 0.3 of their starting size. A factor above 1, as the 3x3 glow has, makes
    // them grow instead.
    p->SetEndSizeFactor(0.3f);
    p->SetSortingOrder(order::effect);
    p->SetSeed(NextEffectSeed());
    return p;
}

// A steady stream, for trails and flights whose length the caller sets.
ParticleSystem* Stream(GameObject& on, Color c, float rate, float lifetime, float size) {
    auto* p = on.AddComponent<ParticleSystem>();
    // Looping is not set here; templates whose stream must go on until it is stopped turn it on
    // themselves.
    p->SetDuration(1);
    p->SetEmissionRate(rate);
    p->SetStartColor({c, Color::white()});
    p->SetStartSpeed({0.05f, 0.3f});
    p->SetStartLifetime(lifetime);
    p->SetStartSize({size * 0.7f, size});
    p->SetShape(90, 360, 0.05f);
    // Emitted particles keep their place in the world while the object moves on, which is what
    // draws a trail behind it.
    p->SetSpace(ParticleSystem::Space::World);
    p->SetSortingOrder(order::effect);
    p->SetSeed(NextEffectSeed());
    return p;
}

const Color kViolet = Hex("#A283FF");
const Color kGold = Hex("#FFE070");

void BurstTemplate(ResManager& res, const std::string& name, Color a, Color b) {
    // The colours are captured by value because the builder may run long after this function's
    // parameters are gone.
    res.AddTemplate(name, [a, b](GameObject& root) { Burst(root, a, b, 14, 2.2f, 0.6f, 0.16f); });
}

// A flying collectible: the glow and, on a child, its trail. The flight sets colours and times.
void FlightTemplate(ResManager& res, const std::string& name) {
    res.AddTemplate(name, [](GameObject& root) {
        auto* glow = root.AddComponent<ParticleSystem>();
        glow->SetDuration(1);
        glow->SetEmissionRate(20);
        // The particles stand still where they appear, so the glow is a cluster of overlapping
        // dots: 20 a second, each living 0.3, keep about 6 alive at a time.
        glow->SetStartSpeed(0);
        glow->SetStartLifetime(0.3f);
        glow->SetStartSize({0.25f, 0.35f});
        glow->SetShape(90, 360, 0);
        // One above the trail's order, so that the glow covers the start of its own trail.
        glow->SetSortingOrder(order::effect + 1);
        glow->SetSeed(NextEffectSeed());
        Stream(*GameObject::Create("trail", &root), Color::white(), 50, 0.4f, 0.15f);
    });
}

// Gives a handle to the template, not an object; an instance comes only from calling Build on it.
std::shared_ptr<engine::Template> Find(ResManager& res, const std::string& name) { return res.LoadTemplate(name); }

// Pure visuals: none of these builders adds a board component or looks up another template, so
// this group can be registered before the others.
void RegisterEffects(ResManager& res) {
    // Block bursts, by colour.
    BurstTemplate(res, "BlockBurstBlue", Hex("#3566DC"), Hex("#6E95F2"));
    BurstTemplate(res, "BlockBurstGreen", Hex("#8FD650"), Hex("#D8F8AE"));
    BurstTemplate(res, "BlockBurstOrange", Hex("#FF8A24"), Hex("#FFC98A"));
    BurstTemplate(res, "BlockBurstPink", Hex("#E23F84"), Hex("#FF8FB8"));
    // A stronger version of the plain blue burst: 24 particles instead of 14, a top speed of 3.0
    // instead of 2.2, and colours running to white.
    res.AddTemplate("BlockBurstBlueForHammer",
                    [](GameObject& root) { Burst(root, Hex("#3566DC"), Color::white(), 24, 3.0f, 0.8f, 0.2f); });
    res.AddTemplate("BlockChangeBurst", [](GameObject& root) { Burst(root, kViolet, kGold, 18, 2.0f, 0.7f, 0.18f); });
    res.AddTemplate("BlockChangeTrail", [](GameObject& root) {
        auto* p = Stream(root, kViolet, 60, 0.35f, 0.18f);
        // Looping keeps the trail flowing for a move of any length; whoever builds it has to end
        // it.
        p->SetLooping(true);
    });
    FlightTemplate(res, "CollectionFlyEffect");
    // The hammer's strike: rays where it lands and, on a child turning about the end of the handle
    // (below and left of the square), the hammer, whose head lies on the square when the child is upright.
    res.AddTemplate("HammerStrike", [](GameObject& root) {
        Skeleton(root, engine::AnimationLook::Burst, 0.5f, order::effect, {}, {kCell * 1.6f, kCell * 1.6f});
        GameObject* swing = GameObject::Create("hammer", &root);
        // The pivot of the swing, at (-0.7, -0.847) from the square's centre. The picture's centre
        // is (0.427, 0.511) from the pivot, so it ends up at (-0.273, -0.336) when upright.
        // Rotating this child alone swings the picture about the handle's end.
        swing->transform().SetLocalPosition({-kCell * 1.0f, -kCell * 1.21f, 0});
        GameObject* art = GameObject::Create("art", swing);
        art->transform().SetLocalPosition({kCell * 0.61f, kCell * 0.73f, 0});
        art->transform().SetLocalScale({kCell * 2.2f, kCell * 2.2f, 1});
        auto* r = art->AddComponent<SpriteRenderer>();
        r->SetSprite(engine::Sprite::Load("icon_hammer"));
        r->SetSortingOrder(order::effect + 1);
    });

    // Idle looks of the special blocks, drawn over the block's cell.
    res.AddTemplate("CrushRocketIdle", [](GameObject& root) {
        Skeleton(root, engine::AnimationLook::Pulse, 1.0f, order::special, "block_CrushRow");
    });
    res.AddTemplate("Crush3x3Idle", [](GameObject& root) {
        Skeleton(root, engine::AnimationLook::Pulse, 1.0f, order::special, "block_Crush3x3");
    });
    res.AddTemplate("PutDownEffect",
                    [](GameObject& root) { Skeleton(root, engine::AnimationLook::Flash, 0.3f, order::special); });
    res.AddTemplate("BlockChangeAnim",
                    [](GameObject& root) { Skeleton(root, engine::AnimationLook::Burst, 1.0f, order::effect); });
    res.AddTemplate("BoardBroke1", [](GameObject& root) {
        // A breaking effect is the Burst look run on the picture of the layer that broke. The
        // number in the template's name picks the art, so each strength of solid, clods and ice
        // goes with its own picture.
        Skeleton(root, engine::AnimationLook::Burst, 0.6f, order::effect, "solid");
    });
    res.AddTemplate("BoardBroke2", [](GameObject& root) {
        Skeleton(root, engine::AnimationLook::Burst, 0.6f, order::effect, "solid2");
    });
    res.AddTemplate("ClodsMarker", [](GameObject& root) { CellSprite(root, "clods_marker", order::special); });

    res.AddTemplate("EarthBroke1", [](GameObject& root) {
        Skeleton(root, engine::AnimationLook::Burst, 0.6f, order::effect, "clods");
    });
    res.AddTemplate("EarthBroke2", [](GameObject& root) {
        Skeleton(root, engine::AnimationLook::Burst, 0.6f, order::effect, "clods2");
    });
    res.AddTemplate("IceBroke1", [](GameObject& root) {
        Skeleton(root, engine::AnimationLook::Burst, 0.6f, order::effect, "ice1");
    });
    res.AddTemplate("IceBroke2", [](GameObject& root) {
        Skeleton(root, engine::AnimationLook::Burst, 0.6f, order::effect, "ice2");
    });
    res.AddTemplate("GemIdle",
                    [](GameObject& root) { Skeleton(root, engine::AnimationLook::Pulse, 1.5f, order::collection); });
    res.AddTemplate("StarIdle",
                    [](GameObject& root) { Skeleton(root, engine::AnimationLook::Pulse, 1.5f, order::collection); });
    res.AddTemplate("GemGet", [](GameObject& root) {
        Skeleton(root, engine::AnimationLook::Flash, 0.7f, order::effect, "gem");
    });
    res.AddTemplate("StarGet", [](GameObject& root) {
        Skeleton(root, engine::AnimationLook::Flash, 0.7f, order::effect, "star");
    });

    // The board's explosions. A row blast sends sparks both ways along the row; the column blast is the
    // same effect turned upright, its two sprays turned with it.
    res.AddTemplate("CrushRowEffect", [](GameObject& root) {
        // The angle is the direction of the spray. Comparing it with 0 below is exact, because the
        // values are the literals of this list and nothing is computed from them.
        for (float angle : {180.0f, 0.0f}) {
            GameObject* spray = GameObject::Create(angle == 0 ? "right" : "left", &root);
            // A spark flies at most 11.0 * 0.55 = 6.05 units, close to the board's width of 9 *
            // 0.7 = 6.3, so a blast from a square at one edge sweeps nearly the whole row.
            auto* p = Burst(*spray, kGold, Color::white(), 24, 11.0f, 0.55f, 0.22f);
            // Replaces Burst's full circle with a jet 8 degrees wide, which keeps the sparks close
            // to the row.
            p->SetShape(angle, 8, 0.05f);
            // Up from Burst's 0.3, so that the sparks are still easy to see at the far end of
            // their flight.
            p->SetEndSizeFactor(0.6f);
        }
    });
    res.AddTemplate("CrushColEffect", [](GameObject& root) {
        for (float angle : {270.0f, 90.0f}) {
            GameObject* spray = GameObject::Create(angle == 90 ? "up" : "down", &root);
            auto* p = Burst(*spray, kGold, Color::white(), 24, 11.0f, 0.55f, 0.22f);
            p->SetShape(angle, 8, 0.05f);
            p->SetEndSizeFactor(0.6f);
        }
    });
    res.AddTemplate("Crush3x3Effect", [](GameObject& root) {
        // The sparks reach up to 3.2 * 0.6 = 1.92 units, past the edge of the 3x3 area, which is
        // 1.05 units from its centre.
        Burst(root, kViolet, kGold, 40, 3.2f, 0.6f, 0.26f);
        // A few large soft dots that barely move read as a round glow over the blasted 3x3 area.
        auto* glow = Burst(*GameObject::Create("glow", &root), Color::white(), kGold, 5, 0.4f, 0.35f, 1.4f);
        // The dots start 0.84 to 1.4 units wide and swell by a fifth, while moving at most 0.4 *
        // 0.35 = 0.14 units.
        glow->SetEndSizeFactor(1.2f);
    });
    res.AddTemplate("CrushLightEffect", [](GameObject& root) {
        Burst(root, Color::white(), kGold, 30, 4.0f, 0.5f, 0.2f);
    });
    res.AddTemplate("Bomb", [](GameObject& root) {
        auto* a = Skeleton(root, engine::AnimationLook::Pulse, 0.15f, order::effect, "block_Crush3x3");
        a->Play("animation");
        auto* fuse = Burst(*GameObject::Create("sparks", &root), kGold, Color::white(), 12, 1.5f, 0.3f, 0.12f);
        // The pulse above starts with the build, but the sparks wait for an explicit start, so the
        // two can be timed apart.
        fuse->SetPlayOnStart(false);
    });
    // The full-board clear: a wide golden flare that rolls out over the whole board, then, as the board
    // goes, a violet and white blast with a slower glitter behind it.
    res.AddTemplate("FullFireClear1", [](GameObject& root) {
        // A top speed of 6.0 over a lifetime of up to 1.3 carries the flare 7.8 units, beyond the
        // board's corners, which lie about 4.45 units from its centre.
        auto* flare = Burst(root, kGold, Color::white(), 90, 6.0f, 1.3f, 0.6f);
        flare->SetShape(90, 360, 0.2f);
        flare->SetEndSizeFactor(0.6f);
    });
    res.AddTemplate("FullFireClear2", [](GameObject& root) {
        auto* blast = Burst(root, kViolet, Color::white(), 120, 9.0f, 0.8f, 0.4f);
        blast->SetShape(90, 360, 0.3f);
        // The glitter lives 0.9 to 1.5 against the blast's 0.48 to 0.8, so it is still there when
        // the last of the blast has gone.
        auto* glitter = Burst(*GameObject::Create("glitter", &root), kGold, kViolet, 60, 3.0f, 1.5f, 0.2f);
        glitter->SetShape(90, 360, 1.5f);
    });
    // Gold sparks over each of the three tray slots, kept low so they stay in the tray.
    res.AddTemplate("QuickFlushEffect", [](GameObject& root) {
        for (int slot = 0; slot < 3; ++slot) {
            GameObject* over = GameObject::Create("slot" + std::to_string(slot), &root);
            // Gives -2.3, 0 and 2.3, the same x positions as slotX in RegisterBoard. The two must
            // change together, or the sparks miss their slots.
            over->transform().SetLocalPosition({2.3f * static_cast<float>(slot - 1), 0, 0});
            auto* p = Stream(*over, kGold, 22, 0.7f, 0.24f);
            p->SetLooping(true);
            // Replaces Stream's full circle with a fan of 60 degrees pointing up. With speeds of
            // up to 0.45 and a lifetime of 0.7 a spark rises at most 0.315 units.
            p->SetShape(90, 60, 0.75f);
            p->SetStartSpeed({0.15f, 0.45f});
            // Activating the object does not start the sparks; each slot's stream has to be
            // played.
            p->SetPlayOnStart(false);
        }
    });
}

// These builders create one renderer each and otherwise fill in picture names and template
// handles, so the break, idle and flight effects are not instantiated along with the layer. They
// hold the manager as a plain pointer, so it must still exist when they run.
void RegisterLayers(ResManager& res) {
    res.AddTemplate("Block", [r = &res](GameObject& root) {
        auto* block = root.AddComponent<Block>();
        block->spRenderer = CellSprite(root, "block_green", order::block);
        block->boxCollider = root.AddComponent<engine::HitArea2D>();
        block->boxCollider->SetArea({-kCell / 2, -kCell / 2, kCell, kCell});
        // The area covers the cell, from -0.35 to 0.35 both ways, but starts switched off: a new
        // block takes no presses until someone enables it.
        block->boxCollider->SetEnabled(false);
        block->spriteNormal = "block_green";
        block->spriteSoild = "solid";
        block->spriteSoild2 = "solid2";
        block->colorBlocks = {"block_blue", "block_green", "block_orange", "block_pink"};
        block->particle = Find(*r, "BlockBurstGreen");
        block->particleBlue = Find(*r, "BlockBurstBlue");
        block->particleOrange = Find(*r, "BlockBurstOrange");
        block->particlePink = Find(*r, "BlockBurstPink");
        block->particleBlueForHammer = Find(*r, "BlockBurstBlueForHammer");
        block->skeletonAnimationCrushRocket = Find(*r, "CrushRocketIdle");
        block->skeletonAnimationCrush3x3 = Find(*r, "Crush3x3Idle");
        block->skeletonAnimationPutDownTemplate = Find(*r, "PutDownEffect");
        block->skeAnimBoardBroke1Template = Find(*r, "BoardBroke1");
        block->skeAnimBoardBroke2Template = Find(*r, "BoardBroke2");
        block->skeletonAnimationChangeEffect = Find(*r, "BlockChangeAnim");
        block->collectionEffectTemplate = Find(*r, "CollectionFlyEffect");
        block->blockChangeEffectTemplate = Find(*r, "BlockChangeBurst");
        block->blockChangeTrailEffectTemplate = Find(*r, "BlockChangeTrail");
        block->bottomGoldTemplate = Find(*r, "ClodsMarker");
    });
    res.AddTemplate("Bottom", [r = &res](GameObject& root) {
        auto* bottom = root.AddComponent<Bottom>();
        // At -2 the clods lie under a collectible at -1 and a block at 0 on the same cell.
        bottom->spRenderer = CellSprite(root, "clods", order::marking);
        bottom->spriteClods = "clods";
        bottom->spriteClods2 = "clods2";
        bottom->skeAnimEarthBroke1Template = Find(*r, "EarthBroke1");
        bottom->skeAnimEarthBroke2Template = Find(*r, "EarthBroke2");
    });
    res.AddTemplate("Obstacle", [r = &res](GameObject& root) {
        auto* ice = root.AddComponent<Obstacle>();
        // At 2 the ice covers both the block at 0 and a special block's idle animation at 1.
        ice->spRenderer = CellSprite(root, "ice1", order::ice);
        ice->spriteIce1 = "ice1";
        ice->spriteIce2 = "ice2";
        ice->skeAnimIceBroke1Template = Find(*r, "IceBroke1");
        ice->skeAnimIceBroke2Template = Find(*r, "IceBroke2");
        ice->collectionEffectTemplate = Find(*r, "CollectionFlyEffect");
    });
    res.AddTemplate("Collection", [r = &res](GameObject& root) {
        auto* c = root.AddComponent<Collection>();
        // Shows the gem from the start; a star needs its picture changed to spriteStar.
        c->spRenderer = CellSprite(root, "gem", order::collection);
        c->spriteGem = "gem";
        c->spriteStar = "star";
        c->skeAnimGemIdleTemplate = Find(*r, "GemIdle");
        c->skeAnimStarIdleTemplate = Find(*r, "StarIdle");
        c->skeAnimGemGetTemplate = Find(*r, "GemGet");
        c->skeAnimStarGetTemplate = Find(*r, "StarGet");
    });
    res.AddTemplate("ChangeBlock", [](GameObject& root) {
        auto* c = root.AddComponent<ChangeBlock>();
        // Built without a picture, so nothing shows until one of the three names below is applied.
        // The renderer already has the cell's scale and an order beneath the blocks.
        c->spriteRenderer = CellSprite(root, "", order::marking);
        c->spriteLightningRow = "board_lightingRow";
        c->spriteLightningCol = "board_lightingCol";
        c->spriteBomb = "board_bomb";
    });
    // No belt art exists; a belt shows nothing.
    res.AddTemplate("Transition", [](GameObject& root) {
        auto* t = root.AddComponent<Transition>();
        t->spriteRenderer = CellSprite(root, "", order::marking);
    });
}

// A square is the fixed base of one cell. It gets handles for the layers that can lie on it but
// builds none of them here, so a fresh square is empty.
void RegisterSquare(ResManager& res) {
    res.AddTemplate("Square", [r = &res](GameObject& root) {
        auto* sq = root.AddComponent<Square>();
        CellSprite(root, "square", order::square);
        // The square's own renderer is this second child, one order above the base picture and
        // empty at first. Changing spRenderer therefore leaves the base picture in place.
        sq->spRenderer = CellSprite(root, "", order::highlight, "highlight");
        sq->normalSquareSp = "square";
        sq->courseSquareSp = "shadow";
        sq->_collider = root.AddComponent<engine::HitArea2D>();
        sq->_collider->SetArea({-kCell / 2, -kCell / 2, kCell, kCell});
        // A tap is a press and a release on the same cell; a finger sliding off it taps nothing.
        sq->_collider->onPointerUp.Add([sq](const engine::PointerEvent& e) {
            // Both ends of the gesture are tested: a press in this cell released 0.7 units to the
            // right passes the first test and fails the second. The captured `sq` sits on the same
            // object as the hit area that calls this.
            if (sq->ContainPos(e.pressWorldPosition.x, e.pressWorldPosition.y) &&
                sq->ContainPos(e.worldPosition.x, e.worldPosition.y))
                sq->OnTap({e.worldPosition.x, e.worldPosition.y, 0});
        });

        GameObject* shadow = GameObject::Create("shadow", &root);
        OwnCellSprite(*shadow, "shadow", order::shadow);
        // The shadow, like the selection below, is an object of its own, so it can be shown and
        // hidden as a whole without touching the square's other sprites.
        shadow->SetActive(false);
        sq->shadow = shadow;

        GameObject* selected = GameObject::Create("selected", &root);
        // Order 4 is above the shadow's 3, so the selection stays visible when both are on.
        OwnCellSprite(*selected, "selected_blue", order::target);
        selected->SetActive(false);
        sq->selected = selected;
        sq->spriteBlue = "selected_blue";
        sq->spriteGreen = "selected_green";
        sq->spriteOrange = "selected_orange";
        sq->spritePink = "selected_pink";

        sq->bottomTemplate = Find(*r, "Bottom");
        sq->blockTemplate = Find(*r, "Block");
        sq->collectionTemplate = Find(*r, "Collection");
        sq->obstacleTemplate = Find(*r, "Obstacle");
        sq->changeBlockTemplate = Find(*r, "ChangeBlock");
    });
}

// A new piece has no blocks, only the handle to build them from. Its hints, rotate marker and
// chooser are created along with it as children and start switched off, so using them later needs
// no further building.
void RegisterPiece(ResManager& res) {
    res.AddTemplate("BlockGroup", [r = &res](GameObject& root) {
        auto* g = root.AddComponent<BlockGroup>();
        g->blockTemplate = Find(*r, "Block");
        g->blockGroupBox2D = root.AddComponent<engine::HitArea2D>();
        // Two units square about the piece's origin, whatever its shape. That is 2 / 0.7, or
        // nearly three cells, each way.
        g->blockGroupBox2D->SetArea({-1, -1, 2, 2});
        // The piece floats a little above the finger so that it stays in sight while dragged.
        g->upPos = 1.0f;
        g->upAddPos = 1.0f;
        g->upFactor = 0.0f;

        // Holds `root` by reference, so it may be called only while this builder runs and must not
        // be stored.
        auto hint = [&root](const char* name, Color tint) {
            GameObject* o = GameObject::Create(name, &root);
            // The same 2 x 2 units as the piece's hit area and without art, so the hint is a
            // coloured flash across the whole piece.
            auto* a = Skeleton(*o, engine::AnimationLook::Flash, 0.6f, order::pieceHint, {}, {2, 2});
            a->SetColor(tint);
            o->SetActive(false);
            return a;
        };
        g->crushHint = hint("crushHint", Hex("#93FF51"));
        g->noVaildHint = hint("noVaildHint", Hex("#FF5A6E"));

        GameObject* rotate = GameObject::Create("rotateSpine", &root);
        // Set up by hand and not through Skeleton, which would load the icon at the cell density
        // instead of the default one.
        auto* spin = rotate->AddComponent<SkeletonAnimation>();
        spin->AddAnimation("animation", 1.0f, engine::AnimationLook::Pulse);
        spin->SetSprite(Art("icon_rotate"));
        spin->SetSize({0.64f, 0.64f});
        spin->SetSortingOrder(order::pieceHint);
        rotate->transform().SetLocalPosition({0.9f, 0.9f, 0});
        rotate->SetActive(false);
        g->rotateSpine = spin;

        GameObject* chooser = GameObject::Create("rotateChooseItem", &root);
        auto* choose = chooser->AddComponent<ChooseItem>();
        // The link runs both ways: the chooser knows its piece here, and the piece gets the
        // chooser as rotateChooseItem below.
        choose->blockGroup = g;
        // Over the piece's own area, which is off while the chooser shows.
        choose->chooseBox2D = chooser->AddComponent<engine::HitArea2D>();
        choose->chooseBox2D->SetArea({-1, -1, 2, 2});
        choose->chooseBox2D->SetPriority(1);
        GameObject* box = GameObject::Create("ChooseBox", chooser);
        auto* boxArt = box->AddComponent<SpriteRenderer>();
        engine::Sprite boxSprite = engine::Sprite::Load("choose_frame");
        // The border is the 28 pixel edge that sliced drawing leaves unstretched, so the box can
        // take another size without distorting its corners. The board frame, tray plates and
        // storage slot work the same way.
        boxSprite.border = {28, 28, 28, 28};
        boxArt->SetSprite(boxSprite);
        boxArt->SetDrawMode(engine::SpriteDrawMode::Sliced);
        boxArt->SetSize({2.0f, 2.0f});
        boxArt->SetSortingOrder(order::frame + 1);
        choose->ChooseBox = box;
        GameObject* arrow = GameObject::Create("imgArrow", chooser);
        // Top left: the rotate marker holds the top right, and the storage slot's key chip the bottom right.
        arrow->transform().SetLocalPosition({-0.82f, 0.82f, 0});
        auto* arrowArt = arrow->AddComponent<SpriteRenderer>();
        arrowArt->SetSprite(Art("badge_turned"));
        arrowArt->SetSize({0.5f, 0.5f});
        arrowArt->SetSortingOrder(order::pieceHint);
        // Hidden separately from the chooser, so switching the chooser on does not bring up the
        // arrow.
        arrow->SetActive(false);
        choose->imgArrow = arrow;
        g->rotateChooseItem = choose;
        chooser->SetActive(false);
    });
}

// Builds the fixed furniture of the playfield in one go: frame, box tints, tray, storage slot,
// hammer demonstration and flush sparks. Squares and pieces are not created here; the field gets
// their templates and the transforms to put them under.
void RegisterBoard(ResManager& res) {
    res.AddTemplate("GameField", [r = &res](GameObject& root) {
        auto* field = root.AddComponent<GameField>();
        field->squareTemplate = Find(*r, "Square");
        field->blockGroupTemplate = Find(*r, "BlockGroup");
        field->crush3x3EffectTemplate = Find(*r, "Crush3x3Effect");
        field->crushRowEffectTemplate = Find(*r, "CrushRowEffect");
        field->crushColEffectTemplate = Find(*r, "CrushColEffect");
        field->crushLightEffectTemplate = Find(*r, "CrushLightEffect");
        field->bombTemplate = Find(*r, "Bomb");
        field->particleFullFireClear1Template = Find(*r, "FullFireClear1");
        field->particleFullFireClear2Template = Find(*r, "FullFireClear2");

        GameObject* board = GameObject::Create("boardField", &root);
        // This height keeps the board just clear of the tray: the frame's outer lower edge comes
        // to 0.7 - 0.02 - 3.27 = -2.59, and the tray plates begin at -3.7 + 1.05 = -2.65.
        board->transform().SetLocalPosition({0, 0.7f, 0});
        field->boardField = &board->transform();
        // Off while playing; the full-board clear turns it on to draw the whole board over the HUD.
        auto* boardSorting = board->AddComponent<engine::SortingGroup>();
        boardSorting->SetSortingLayerName("OnUI");
        boardSorting->SetSortingOrder(1);
        boardSorting->SetEnabled(false);

        // The frame's inner area is 10 source units in at the sides and top and 14 at the bottom,
        // which at 100 pixels a unit wraps the 9 x 9 cells exactly.
        const float side = GameField::colMax * kCell;
        GameObject* frame = GameObject::Create("frame", board);
        // The frame is thicker below, so its centre moves down by 0.04 / 2 = 0.02. With an outer
        // height of 6.54 the inner edges fall at -0.02 + 3.27 - 0.10 = 3.15 and -0.02 - 3.27 +
        // 0.14 = -3.15, half of the 6.3 cell area each way.
        frame->transform().SetLocalPosition({0, (0.14f - 0.10f) / -2, 0});
        auto* frameArt = frame->AddComponent<SpriteRenderer>();
        engine::Sprite frameSprite = engine::Sprite::Load("board_frame");
        frameSprite.border = {30, 30, 30, 30};
        frameArt->SetSprite(frameSprite);
        frameArt->SetDrawMode(engine::SpriteDrawMode::Sliced);
        frameArt->SetSize({side + 0.20f, side + 0.24f});
        frameArt->SetSortingOrder(order::frame);

        // Counting the nine 3x3 boxes row by row, steps of 2 pick 0, 2, 4, 6 and 8: the corners
        // and the centre, which makes a chequered pattern.
        for (int b = 0; b < 9; b += 2) {
            GameObject* tint = GameObject::Create("box" + std::to_string(b), board);
            // 3 * (b % 3) + 1 is the column of the box's middle cell, and 2.8 is four cells, the
            // distance from the first of nine cells to the middle one. For b = 2 this gives 0.7 *
            // 7 - 2.8 = 2.1. Rows count downwards, so y is negated and comes to 2.1 too.
            const float x = kCell * static_cast<float>(3 * (b % 3) + 1) - 2.8f;
            const float y = -kCell * static_cast<float>(3 * (b / 3) + 1) + 2.8f;
            tint->transform().SetLocalPosition({x, y, 0});
            tint->transform().SetLocalScale({3 * kCell, 3 * kCell, 1});
            auto* art = tint->AddComponent<SpriteRenderer>();
            art->SetSprite(engine::Sprite::Load("board_box"));
            art->SetSortingOrder(order::boxTint);
        }

        // The plates are siblings of the slots, not children: a slot's children are its pieces.
        const float slotX[3] = {-2.3f, 0, 2.3f};
        for (int i = 0; i < 3; ++i) {
            GameObject* plate = GameObject::Create("trayPlate" + std::to_string(i), &root);
            plate->transform().SetLocalPosition({slotX[i], -3.7f, 0});
            auto* art = plate->AddComponent<SpriteRenderer>();
            engine::Sprite s = engine::Sprite::Load("tray_slot");
            s.border = {28, 28, 28, 28};
            art->SetSprite(s);
            art->SetDrawMode(engine::SpriteDrawMode::Sliced);
            art->SetSize({2.1f, 2.1f});
            art->SetSortingOrder(order::frame);

            GameObject* slot = GameObject::Create("touchField" + std::to_string(i), &root);
            slot->transform().SetLocalPosition({slotX[i], -3.7f, 0});
            // Pushed from left to right, so index i in touchFields is the slot over plate i.
            field->touchFields.push_back(&slot->transform());
        }

        // The storage slot, between the item buttons under the tray. Its hit area is only the drop area:
        // switched off, it takes no presses from the parked piece lying on it.
        constexpr float kSlotSide = 1.44f;
        GameObject* storage = GameObject::Create("storage", &root);
        // The slot's upper edge is at -5.55 + 0.72 = -4.83, just below the tray plates, which end
        // at -3.7 - 1.05 = -4.75.
        storage->transform().SetLocalPosition({0, -5.55f, 0});
        auto* storageArt = storage->AddComponent<SpriteRenderer>();
        engine::Sprite s = engine::Sprite::Load("storage_slot");
        s.border = {28, 28, 28, 28};
        storageArt->SetSprite(s);
        storageArt->SetDrawMode(engine::SpriteDrawMode::Sliced);
        storageArt->SetSize({kSlotSide, kSlotSide});
        storageArt->SetSortingOrder(order::frame);
        auto* dropArea = storage->AddComponent<engine::HitArea2D>();
        dropArea->SetArea({-kSlotSide / 2, -kSlotSide / 2, kSlotSide, kSlotSide});
        dropArea->SetEnabled(false);
        // An empty child whose transform becomes blockItem, kept apart from the art and drop area
        // on the slot itself.
        GameObject* holder = GameObject::Create("blockItem", storage);
        auto* slot = storage->AddComponent<ExtraStorage>();
        slot->_collider = dropArea;
        slot->blockItem = &holder->transform();
        field->storageItem = slot;

        field->hammerTemplate = Find(*r, "HammerStrike");
        // The hammer's demonstration: a small board over the middle of the tray, drawn above the
        // (locked) pieces, with its pointer.
        GameObject* demo = GameObject::Create("hammerBoardField", &root);
        demo->transform().SetLocalPosition({0, -3.75f, 0});
        // Shrinks the demonstration's frame from 6.3 + 0.6 = 6.9 units to 2.07, just inside the
        // 2.1 of a tray plate.
        demo->transform().SetLocalScale({0.3f, 0.3f, 1});
        auto* demoSorting = demo->AddComponent<engine::SortingGroup>();
        // Higher than the piece hints at 12. The orders inside the group, up to the finger's 300,
        // sort only the demonstration's own parts.
        demoSorting->SetSortingOrder(40);
        auto* demoFrame = demo->AddComponent<SpriteRenderer>();
        engine::Sprite demoSprite = engine::Sprite::Load("board_frame");
        demoSprite.border = {30, 30, 30, 30};
        demoFrame->SetSprite(demoSprite);
        demoFrame->SetDrawMode(engine::SpriteDrawMode::Sliced);
        demoFrame->SetSize({side + 0.6f, side + 0.6f});
        demoFrame->SetSortingOrder(order::frame);
        GameObject* finger = GameObject::Create("fingerForHammer", demo);
        GameObject* fingerArt = GameObject::Create("art", finger);
        // The fingertip, at the top of the picture, rests on the pointed square.
        fingerArt->transform().SetLocalPosition({0.25f, -0.75f, 0});
        fingerArt->transform().SetLocalScale({2.4f, 2.4f, 1});
        auto* fingerRenderer = fingerArt->AddComponent<SpriteRenderer>();
        fingerRenderer->SetSprite(engine::Sprite::Load("finger"));
        fingerRenderer->SetSortingOrder(300);
        finger->SetActive(false);
        field->fingerForHammer = finger;
        field->hammerBoardField = demo;
        demo->SetActive(false);

        // Built at once instead of being kept as a handle, so QuickFlushEffect must already be
        // registered when a GameField is built. At the tray's height of -3.7 its three streams
        // line up with the slots.
        GameObject* flush = Find(*r, "QuickFlushEffect")->Build("quickFlushEffect", &root);
        flush->transform().SetLocalPosition({0, -3.7f, 0});
        flush->SetActive(false);
        field->quickFlushEffect = flush;
    });
}

} // namespace

// The order follows the lookups: effects ask for no template, the layers ask for effects, the
// square and the piece for layers, and the field for the square, the piece and effects.
void RegisterBoardTemplates(ResManager& res) {
    RegisterEffects(res);
    RegisterLayers(res);
    RegisterSquare(res);
    RegisterPiece(res);
    RegisterBoard(res);
}
