/*
 * Builds board content straight from code: MakeBlock, MakeBottom, MakeIce and MakeCollection add a
 * game object under a given square, fill its sprite names and templates, set its type and link it
 * with the square in both directions. The templates come from Anim and Effect, and the names given
 * there are what Copies later looks for among the live objects, with the clone suffix added. SetUp
 * and Restart both end in Begin, which registers the game's resources and points hud at a new HUD.
 * A test that calls Restart therefore has to make its squares, pieces and targets again
 * afterwards.
 */
#pragma once
// Cells, units and a HUD of the test's own making: every effect slot of a unit holds a small template
// named after the slot, so a test sees which effects play by the names of the copies alive.
#include "fixtures/AppFixture.h"

#include "GameResources.h"
#include "board/Square.h"
#include "elements/Block.h"
#include "elements/Bottom.h"
#include "elements/Collection.h"
#include "elements/Obstacle.h"
#include "play/GamePlayingUIManager.h"
#include "play/TargetItem.h"

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioService.h"
#include "engine/input/HitArea2D.h"
#include "engine/render/SpriteRenderer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ElementFixture : public AppFixture {
protected:
    // The base set-up goes first because Begin creates a game object, which needs the application
    // to be running.
    void SetUp() override {
        AppFixture::SetUp();
        Begin();
    }
    // A fresh application with an empty HUD, for each case of a table.
    void Restart() {
        StartApp();
        Begin();
    }

    // A skeleton animation with a one-second "animation".
    static std::shared_ptr<engine::Template> Anim(const std::string& name) {
        // The builder captures nothing, so a template can outlive the call that made it without
        // holding on to the caller's name string.
        return std::make_shared<engine::Template>(name, [](engine::GameObject& root) {
            root.AddComponent<engine::SkeletonAnimation>()->AddAnimation("animation", 1);
        });
    }
    // A particle system with one inner system below it.
    static std::shared_ptr<engine::Template> Effect(const std::string& name) {
        return std::make_shared<engine::Template>(name, [](engine::GameObject& root) {
            root.AddComponent<engine::ParticleSystem>();
            engine::GameObject::Create("inner", &root)->AddComponent<engine::ParticleSystem>();
        });
    }

    // A HUD counter of `target` with `count` to go, at world position `pos`.
    TargetItem* AddTarget(Target target, int count, engine::Vector3 pos = {0, 8, 0}) {
        // The counter is a child of the HUD object, yet pos is a world position, so it is set
        // after the parent. The item is also entered in curTargetItems by hand.
        auto* go = engine::GameObject::Create("target", &hud->gameObject());
        go->transform().SetPosition(pos);
        auto* item = go->AddComponent<TargetItem>();
        item->target = target;
        item->curCount = count;
        hud->curTargetItems.emplace_back(item);
        return item;
    }

    // The square is a root object without a parent, so pos is its world position. The id goes into
    // the name too, so id 7 gives "square7"; nothing here stops two squares from sharing an id.
    Square& MakeSquare(int id, engine::Vector3 pos = {0, 0, 0}) {
        auto* go = engine::GameObject::Create("square" + std::to_string(id));
        go->transform().SetPosition(pos);
        auto* sq = go->AddComponent<Square>();
        sq->id = id;
        return *sq;
    }

    // Meant for a square without a block: a second call on the same square points sq.block at the
    // new block but does not destroy the former one, which stays a child of the square and would
    // still be found by a walk over the world.
    Block* MakeBlock(Square& sq, BlockType type = BlockType::Normal, BlockColorType color = BlockColorType::blue) {
        auto* go = engine::GameObject::Create("block", &sq.gameObject());
        go->transform().SetLocalPosition({0, 0, 0});
        auto* b = go->AddComponent<Block>();
        b->spRenderer = go->AddComponent<engine::SpriteRenderer>();
        b->boxCollider = go->AddComponent<engine::HitArea2D>();
        b->spriteNormal = "square";
        b->spriteSoild = "solid";
        b->spriteSoild2 = "solid2";
        b->colorBlocks = {"block_blue", "block_green", "block_orange", "block_pink"};
        // The slot called just particle holds "burstGreen", so a test looks for the green burst
        // under that name although the field does not mention the colour.
        b->particle = Effect("burstGreen");
        b->particleBlue = Effect("burstBlue");
        b->particleOrange = Effect("burstOrange");
        b->particlePink = Effect("burstPink");
        b->particleBlueForHammer = Effect("burstHammer");
        b->skeletonAnimationCrushRocket = Anim("rocket");
        b->skeletonAnimationCrush3x3 = Anim("bomb");
        b->skeletonAnimationPutDownTemplate = Anim("putDown");
        b->skeAnimBoardBroke1Template = Anim("boardBroke1");
        b->skeAnimBoardBroke2Template = Anim("boardBroke2");
        b->skeletonAnimationChangeEffect = Anim("changeLook");
        b->collectionEffectTemplate = Effect("flight");
        b->blockChangeEffectTemplate = Effect("changeBurst");
        b->blockChangeTrailEffectTemplate = Effect("changeTrail");
        // The empty builder makes a copy that is a bare object. Copies still finds it, because it
        // goes by the name alone.
        b->bottomGoldTemplate = std::make_shared<engine::Template>("bottomGold", [](engine::GameObject&) {});
        // Type and colour are set after the sprites and templates above, so whatever these calls
        // read from the block is already filled in.
        b->SetBlockType(type, true);
        b->SetCubeColor(color);
        b->ParentSquare = &sq;
        b->Index = sq.id;
        b->SetIfIsInGameField(true);
        // The square gets its block before LayersChanged, so that the square already holds the new
        // layer when it is told of the change.
        sq.block = b;
        sq.LayersChanged();
        return b;
    }

    // Unlike MakeBlock and MakeIce this does not call LayersChanged on the square. ParentSquare is
    // set before SetBlockType here, so the square can be reached while the type is applied.
    Bottom* MakeBottom(Square& sq, BottomType type) {
        auto* go = engine::GameObject::Create("bottom", &sq.gameObject());
        auto* u = go->AddComponent<Bottom>();
        u->spRenderer = go->AddComponent<engine::SpriteRenderer>();
        u->spriteClods = "clods";
        u->spriteClods2 = "clods2";
        u->skeAnimEarthBroke1Template = Anim("earthBroke1");
        u->skeAnimEarthBroke2Template = Anim("earthBroke2");
        u->ParentSquare = &sq;
        u->SetBlockType(type);
        sq.bottom = u;
        return u;
    }

    // Works as MakeBlock does for the square's obstacle slot: the piece is complete before its
    // type is set, and LayersChanged comes last, once sq.obstacle points at it.
    Obstacle* MakeIce(Square& sq, ObstacleType type) {
        auto* go = engine::GameObject::Create("ice", &sq.gameObject());
        auto* u = go->AddComponent<Obstacle>();
        u->spRenderer = go->AddComponent<engine::SpriteRenderer>();
        u->spriteIce1 = "ice1";
        u->spriteIce2 = "ice2";
        u->skeAnimIceBroke1Template = Anim("iceBroke1");
        u->skeAnimIceBroke2Template = Anim("iceBroke2");
        u->collectionEffectTemplate = Effect("iceFlight");
        u->ParentSquare = &sq;
        u->SetBlockType(type);
        sq.obstacle = u;
        sq.LayersChanged();
        return u;
    }

    // Gem and star templates are both filled whatever the type, so a test that expects one of them
    // can also show that the other did not play.
    Collection* MakeCollection(Square& sq, CollectionType type) {
        auto* go = engine::GameObject::Create("collection", &sq.gameObject());
        auto* u = go->AddComponent<Collection>();
        u->spRenderer = go->AddComponent<engine::SpriteRenderer>();
        u->spriteGem = "gem";
        u->spriteStar = "star";
        u->skeAnimGemIdleTemplate = Anim("gemIdle");
        u->skeAnimStarIdleTemplate = Anim("starIdle");
        u->skeAnimGemGetTemplate = Anim("gemGet");
        u->skeAnimStarGetTemplate = Anim("starGet");
        u->ParentSquare = &sq;
        u->SetBlockType(type);
        sq.collection = u;
        return u;
    }

    // The live copies of template `name`.
    std::vector<engine::GameObject*> Copies(const std::string& name) {
        // Walks the whole object tree from every root, a parent before its children. The name must
        // match exactly: "rocket" finds "rocket(Clone)" but not "rocket" or "rocket2(Clone)". With
        // no copy alive the result is empty.
        std::vector<engine::GameObject*> out;
        const std::string clone = name + "(Clone)";
        // The lambda calls itself for the children, which is why it is held in a std::function and
        // captured by reference.
        std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* o) {
            if (o->name() == clone) out.push_back(o);
            for (engine::GameObject* c : o->Children()) walk(c);
        };
        for (engine::GameObject* r : world().RootObjects()) walk(r);
        return out;
    }
    size_t Count(const std::string& name) { return Copies(name).size(); }

    std::vector<std::string> Sounds() { return app->GetService<engine::AudioService>().TakePlayed(); }

    // Frames covering `seconds` of game time.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    // Set by Begin and not owned here. Restart replaces it, so a copy of the pointer taken earlier
    // must not be used after that.
    GamePlayingUIManager* hud = nullptr;

private:
    // Resources are registered before the HUD component is added, so they are there if the
    // component asks for them while it is being set up.
    void Begin() {
        RegisterGameResources();
        hud = engine::GameObject::Create("HUD")->AddComponent<GamePlayingUIManager>();
    }
};
