/*
 * Runs a block from tray or level layout to its removal: look, landing on a square, hits, and the
 * effects that outlive it. Type and colour together decide the picture: SetBlockType picks or
 * blanks the sprite, then SetCubeColor adds the colour sprite or the animated look for the type
 * already set. A hit enters through Crush, which asks OnCrushToReduceType whether the block is
 * used up and only then empties the square and destroys the object. Effects that run on are held
 * through weak references, since the block or the effect may be gone before they finish.
 */
#include "elements/Block.h"

#include "board/GameField.h"
#include "board/Square.h"
#include "elements/Bottom.h"
#include "elements/ChangeBlock.h"
#include "framework/SoundManager.h"
#include "play/GameManager.h"
#include "play/GamePlayingUIManager.h"
#include "play/TargetItem.h"
#include "progress/TaskManager.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/HitArea2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

#include <cstddef>

using engine::GameObject;
using engine::Vector3;

namespace {

// Text that does not parse as a colour gives white.
engine::Color Hex(const char* text) { return engine::Color::FromHex(text).value_or(engine::Color::white()); }

// Relies on BlockColorType listing its colours in the order Target does from blueBlock = 5; colour
// value 2, for instance, becomes 7, orangeBlock. Reordering either enum would credit the wrong
// counter.
Target TargetOf(BlockColorType color) { return static_cast<Target>(static_cast<int>(color) + 5); }

engine::Sprite SpriteNamed(const std::string& name) {
    return name.empty() ? engine::Sprite{} : engine::Sprite::Load(name);
}

} // namespace

// --- Setting up ---

void Block::Init() {
    CrushUnit::Init();
    // A square assigned earlier is kept; the search through the parents only fills a gap. It has
    // to come before CheckBottom and the Index assignment, which both read ParentSquare.
    if (!ParentSquare) ParentSquare = gameObject().GetComponentInParent<Square>();
    CheckBottom();
    // Set directly because SetIfIsInGameField(true) would also switch the touch area on.
    isInGameField_ = true;
    if (Square* square = ParentSquare.Get()) Index = square->id;
    // Shared by every block, so initialising any one of them turns the collection flights back on
    // for the whole board.
    IsPlayPartic = true;
    // A block laid out with the level is never picked up.
    if (boxCollider) boxCollider->SetEnabled(false);
}

// Changes the type and, if asked, the sprite. The square is told only when it really holds this
// block, so a block still in a piece does not disturb a cell. No special look is created here;
// that takes a following SetCubeColor.
void Block::SetBlockType(BlockType type, bool isChangeSprite) {
    blockType = type;
    isPoint = false;
    if (Square* square = ParentSquare.Get(); square && square->block == this) square->LayersChanged();
    if (!isChangeSprite || !spRenderer) return;
    switch (type) {
    case BlockType::None: break;
    case BlockType::CrushRow:
    case BlockType::CrushCol:
    // The blasting kinds are drawn by a child animation, so the block's own picture is left blank.
    case BlockType::Crush3x3: spRenderer->SetSprite(engine::Sprite{}); break;
    case BlockType::Solid: spRenderer->SetSprite(SpriteNamed(spriteSoild)); break;
    case BlockType::Solid2: spRenderer->SetSprite(SpriteNamed(spriteSoild2)); break;
    default: spRenderer->SetSprite(SpriteNamed(spriteNormal)); break;
    }
}

// Call after SetBlockType, as the current type decides what the colour does: a normal block takes
// the sprite for its colour, a blasting one gets its animated look, and boards only remember the
// colour.
void Block::SetCubeColor(BlockColorType color) {
    blockColorType = color;
    const auto index = static_cast<size_t>(color);
    if (blockType == BlockType::Normal && spRenderer && index < colorBlocks.size())
        spRenderer->SetSprite(SpriteNamed(colorBlocks[index]));
    // One special look at a time: while one exists no second is stacked on top. DestroyCrushEffect
    // clears the reference and so allows a new one.
    if (skeletonAnimationCrushEffect) return;

    std::shared_ptr<engine::Template> look;
    switch (blockType) {
    case BlockType::Crush3x3: look = skeletonAnimationCrush3x3; break;
    case BlockType::CrushCol:
        look = skeletonAnimationCrushRocket;
        // The row rocket stood on end.
        transform().SetLocalEulerAngles({0, 0, 90});
        break;
    case BlockType::CrushRow: look = skeletonAnimationCrushRocket; break;
    default: return;
    }
    if (!look) return;
    GameObject* go = look->Instantiate(&gameObject());
    go->transform().ResetLocal();
    auto* skeleton = go->GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (!skeleton) skeleton = go->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSortingOrder(1);
    // The bomb stands still until it goes off; the rockets idle.
    if (blockType == BlockType::Crush3x3) skeleton->Stop();
    else if (!skeleton->isPlaying() && skeleton->HasAnimation("animation")) skeleton->Play("animation", true);
    skeletonAnimationCrushEffect = skeleton;
}

void Block::SetStatus(BlockGroup::GroupStatus status) {
    if (!spRenderer) return;
    switch (status) {
    case BlockGroup::GroupStatus::Enable: spRenderer->SetLook(engine::MaterialLook::Normal); break;
    case BlockGroup::GroupStatus::Disable: spRenderer->SetLook(engine::MaterialLook::Grey); break;
    case BlockGroup::GroupStatus::OnlyOne: spRenderer->SetLook(engine::MaterialLook::GreyFaded); break;
    case BlockGroup::GroupStatus::Bright: spRenderer->SetLook(engine::MaterialLook::Bright); break;
    }
}

void Block::SetIfIsInGameField(bool flag) {
    isInGameField_ = flag;
    if (boxCollider) boxCollider->SetEnabled(flag);
}

// Only stores the two positions; the block is not moved.
void Block::SetPosition(Vector3 small, Vector3 large) {
    SmallPos = small;
    LargePos = large;
}

void Block::PutDown() {
    if (skeletonAnimationPutDownTemplate) {
        GameObject* go = skeletonAnimationPutDownTemplate->Instantiate(&gameObject());
        go->transform().SetLocalPosition({0, 0, 0});
        if (auto* skeleton = go->GetComponentInChildren<engine::SkeletonAnimation>())
            skeleton->Play("animation", false);
        engine::DestroyObject(go, 1);
    }
    // Both checks read the square through ParentSquare, so it must be assigned before PutDown;
    // without it neither the marker nor the conversion happens.
    CheckBottom();
    CheckChangeBlock();
}

// --- Hits ---

void Block::Crush(BlockCrush* blockCrush) {
    (void)blockCrush;
    // Stops a second hit on a block already used up, and ends here when the hit only took a layer:
    // a two-layer board hit once becomes Solid and stays on its square.
    if (isCrushToNull || !OnCrushToReduceType(1)) return;
    // The square is emptied before LayersChanged so that it reacts to the cell without this block.
    // If another block has already taken the place, it is left alone.
    if (Square* square = ParentSquare.Get(); square && square->block == this) {
        square->block = nullptr;
        square->LayersChanged();
    }
    isCrushToNull = true;
    DestroyCrushEffect();
    // The flight reads this block's colour and position, so it must start before the object is
    // destroyed below, after which no member may be touched.
    if (IsPlayPartic.Get() && blockType == BlockType::Normal && GameManager::gameMode.Get() == GameMode::Normal)
        DelayCollectAnim();
    engine::DestroyImmediate(&gameObject());
}

// The bright look stays until SetStatus sets another one.
void Block::ShowPreCrush() {
    if (spRenderer) spRenderer->SetLook(engine::MaterialLook::Bright);
}

void Block::CrushScore(BlockCrush* blockCrush) { (void)blockCrush; }

// Plays the effects of a hit and returns whether the block is used up; removal is left to Crush.
// The strength matters only for Solid2: 1 leaves a Solid board and returns false, 2 or more
// returns true at once. Types not listed ignore hits.
bool Block::OnCrushToReduceType(int reduce) {
    switch (blockType) {
    case BlockType::Solid:
        PlayBoardBrokeSpine();
        return true;
    case BlockType::Solid2:
        // Must run before SetBlockType below, because the sound and animation are chosen from the
        // type still being Solid2.
        PlayBoardBrokeSpine();
        // Two layers: the first hit leaves a single board.
        if (reduce >= 2) return true;
        SetBlockType(BlockType::Solid, true);
        return false;
    case BlockType::Normal:
    case BlockType::CrushRow:
    case BlockType::CrushCol:
    case BlockType::Crush3x3:
        PlayCrushEffect();
        if (blockType == BlockType::CrushRow || blockType == BlockType::CrushCol)
            TaskManager::Instance()->ReachTarget(TaskType::CrushFlashBlock, 1);
        else if (blockType == BlockType::Crush3x3)
            TaskManager::Instance()->ReachTarget(TaskType::CrushBombBlock, 1);
        return true;
    default: return false;
    }
}

// Falls back to Index, which Init copied from the square, once the square is gone.
int Block::SquareId() const {
    if (Square* square = ParentSquare.Get()) return square->id;
    return Index;
}

void Block::PlayCrushEffect() {
    if (blockType == BlockType::Normal) {
        std::shared_ptr<engine::Template> burst;
        switch (blockColorType) {
        case BlockColorType::blue: burst = particleBlue; break;
        case BlockColorType::green: burst = particle; break;
        case BlockColorType::orange: burst = particleOrange; break;
        case BlockColorType::pink: burst = particlePink; break;
        }
        PlayEffectAt(burst, SquarePosition(), 2);
    }
    // The field is told the type for each kind that gets here, normal blocks included, while only
    // normal blocks have a colour burst.
    if (GameField* field = GameField::inst.Get().Get()) field->CrushEffectForDelay(SquareId(), blockType);
}

void Block::PlayBoardBrokeSpine() {
    const bool lastLayer = blockType == BlockType::Solid;
    SoundManager::Instance()->PlaySound(lastLayer ? SoundType::game_elementWood : SoundType::game_elementWood2);
    GameObject* go = PlayAnimationAt(lastLayer ? skeAnimBoardBroke1Template : skeAnimBoardBroke2Template,
                                     SquarePosition(), HudObject());
    if (!go) return;
    // Stays null for the outer layer of a two-layer board, which then just plays its animation and
    // is removed after a second.
    TargetItem* item = lastLayer ? HudTargetItem(Target::Board) : nullptr;
    if (!item) {
        engine::DestroyObject(go, 1);
        return;
    }
    // Each board counts once on the HUD, when its last layer breaks.
    const float flyTime = GetFlyTime(Target::Board);
    // The broken board flies on after Crush has destroyed the block, so the callback holds the
    // flying object weakly and never uses the block.
    const engine::Ref<GameObject> flying(go);
    engine::Sequence& s = engine::Tweens::NewSequence();
    // The first move goes to the block's own position and so holds the animation about there for
    // 1.2 seconds before it flies. The counter therefore changes 1.2 seconds plus flyTime after
    // the hit.
    s.Append(engine::Tweens::Move(go->transform(), transform().position(), 1.2))
        .Append(engine::Tweens::Move(go->transform(), item->transform().position(), flyTime))
        .AppendCallback([flying] {
            if (GameObject* a = flying.Get()) engine::DestroyObject(a, 0.01);
            if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) hud->SetSingleTarget(Target::Board, 1);
        });
}

void Block::DelayCollectAnim() {
    const Target target = TargetOf(blockColorType);
    TargetItem* item = HudTargetItem(target);
    // A colour that is no target of the level, or is already complete, gets no flight.
    if (!item || item->IsComplete()) return;
    FlightTint tint;
    switch (blockColorType) {
    case BlockColorType::blue: tint = {Hex("#0009FD"), Hex("#007CFD"), Hex("#69F8FF")}; break;
    case BlockColorType::green: tint = {Hex("#22CF00"), Hex("#17FD00"), Hex("#93FF51")}; break;
    case BlockColorType::orange: tint = {Hex("#C03E00"), Hex("#C84500"), Hex("#FFD352")}; break;
    case BlockColorType::pink: tint = {Hex("#FF0041"), Hex("#C80041"), Hex("#FF86DD")}; break;
    }
    FlyParticle(collectionEffectTemplate, target, SquarePosition(), {4, 3}, tint, true);
}

void Block::DestroyCrushEffect() {
    if (engine::SkeletonAnimation* skeleton = skeletonAnimationCrushEffect.Get())
        engine::DestroyImmediate(&skeleton->gameObject());
    skeletonAnimationCrushEffect = nullptr;
}

// --- Board and look ---

void Block::SetParentSquareTarget(Block* target) {
    if (Square* square = ParentSquare.Get()) {
        square->block = target;
        square->LayersChanged();
    }
}

// Removes the block without hit effects or collection. The square's block pointer is not touched
// here; SetParentSquareTarget changes it.
void Block::ClearThisBlock() {
    DestroyCrushEffect();
    engine::DestroyImmediate(&gameObject());
}

void Block::ChangeBlockEffect(Vector3 putPos) {
    const double travel = engine::Random::Range(0.5f, 1.0f);
    // The block can be destroyed during the half to one second of travel, so arrive checks this
    // reference before using it.
    const engine::Ref<Block> self(this);
    auto arrive = [self] {
        Block* block = self.Get();
        if (!block) return;
        if (GameObject* burst = PlayEffectAt(block->blockChangeEffectTemplate, block->transform().position(), 2))
            burst->transform().SetLocalScale(block->transform().lossyScale());
        if (block->skeletonAnimationChangeEffect) {
            GameObject* look = block->skeletonAnimationChangeEffect->Instantiate(&block->gameObject());
            look->transform().SetLocalPosition({0, -0.5f, 0});
            if (auto* skeleton = look->GetComponentInChildren<engine::SkeletonAnimation>())
                skeleton->Play("animation", false);
            engine::DestroyObject(look, 2);
        }
    };
    // Without a trail template the arrival effects still wait the same time.
    if (!blockChangeTrailEffectTemplate) {
        engine::Tweens::DelayedCall(travel, arrive);
        return;
    }
    GameObject* trail = blockChangeTrailEffectTemplate->Instantiate();
    trail->transform().SetPosition(putPos);
    if (auto* particles = trail->GetComponent<engine::ParticleSystem>()) particles->Play();
    const engine::Ref<GameObject> trailRef(trail);
    engine::Tweens::Move(trail->transform(), transform().position(), travel).OnComplete([trailRef, arrive] {
        if (GameObject* t = trailRef.Get()) engine::DestroyObject(t, 1);
        arrive();
    });
}

void Block::OnHammerEffect() { PlayEffectAt(particleBlueForHammer, SquarePosition(), 2); }

// For boards the block itself rocks; for any other target only the gold marker does, if there is
// one.
void Block::SmallHint(Target target) {
    if (target == Target::Board) {
        engine::Tweens::PunchRotation(transform(), {0, 0, 9}, 1, 4, 0.7f);
        return;
    }
    if (GameObject* marker = bottomGold.Get())
        engine::Tweens::PunchRotation(marker->transform(), {0, 0, 20}, 1, 4, 0.7f);
}

// Starts or stops the pulsing between full and half opacity. A running pulse is rewound and killed
// first, and alpha is then forced to 1, so that a new pulse does not start from a half-faded
// value.
void Block::SetFade(bool flag) {
    if (!spRenderer) return;
    if (engine::Tween* running = _fadeTween.Get()) {
        running->Rewind();
        running->Kill();
    }
    _fadeTween = nullptr;
    engine::SpriteRenderer* sr = spRenderer;
    engine::Color c = sr->color();
    c.a = 1;
    sr->SetColor(c);
    if (!flag) return;
    _fadeTween = engine::Tweens::ToAlpha(
                     sr, [sr] { return sr->color(); }, [sr](engine::Color v) { sr->SetColor(v); }, 0.5f, 0.5)
                     .SetLoops(-1, engine::LoopType::Yoyo);
}

// Replaces the whole colour, not just alpha, so a tint given through SetColor is lost.
void Block::SetAlpha(bool isTransparent) {
    if (spRenderer) spRenderer->SetColor(isTransparent ? engine::Color::clear() : engine::Color::white());
}

void Block::SetColor(engine::Color color) {
    if (spRenderer) spRenderer->SetColor(color);
}

void Block::SetOrder(int order) {
    if (spRenderer) spRenderer->SetSortingOrder(order);
    // The special look stays drawn over the block's own picture.
    if (engine::SkeletonAnimation* skeleton = skeletonAnimationCrushEffect.Get()) skeleton->SetSortingOrder(order + 1);
}

void Block::CheckBottom() {
    Square* square = ParentSquare.Get();
    // Called from both Init and PutDown, so an existing marker ends it early and a block never
    // carries two.
    if (!square || !square->bottom || !bottomGoldTemplate || bottomGold) return;
    GameObject* marker = bottomGoldTemplate->Instantiate(&gameObject());
    marker->transform().SetLocalPosition({0, 0, 0});
    marker->transform().SetLocalScale({1, 1, 1});
    bottomGold = marker;
}

void Block::CheckChangeBlock() {
    Square* square = ParentSquare.Get();
    ChangeBlock* change = square ? square->changeBlock.Get() : nullptr;
    if (!change) return;
    BlockType converted;
    switch (change->blockType) {
    case ChangeBlockType::Board_bomb: converted = BlockType::Crush3x3; break;
    case ChangeBlockType::Board_lightingCol: converted = BlockType::CrushCol; break;
    case ChangeBlockType::Board_lightingRow: converted = BlockType::CrushRow; break;
    default: return;
    }
    // The type has to change first: SetCubeColor chooses the look by blockType and would otherwise
    // treat the block as its old kind.
    SetBlockType(converted, true);
    // Shows the special look of the new kind.
    SetCubeColor(blockColorType);
}
