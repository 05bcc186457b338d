/*
 * Builds a board cell from its authored data, switches its markers and answers questions about
 * what lies on it. Init creates a child object for each layer the data names and keeps a reference
 * to it, and ClearThisSquare lets the layer references go again. Both end in LayersChanged, which
 * has the board refresh its masks for this cell's id, so id must be set before either runs. The
 * two looping fades are held in members so that they can be stopped and are not started twice.
 */
#include "board/Square.h"

#include "board/GameField.h"

#include "elements/Block.h"
#include "elements/Bottom.h"
#include "elements/ChangeBlock.h"
#include "elements/Collection.h"
#include "elements/ICrush.h"
#include "elements/Obstacle.h"

#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/HitArea2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace {

// A layer sits on its square's centre, upright, at the scale the caller gives.
engine::GameObject* PlaceLayer(const engine::Template& tpl, Square& square, engine::Vector3 scale) {
    engine::GameObject* go = tpl.Instantiate(&square.gameObject());
    go->transform().SetLocalPosition({0, 0, 0});
    go->transform().SetLocalEulerAngles({0, 0, 0});
    go->transform().SetLocalScale(scale);
    return go;
}

// Fades the renderer's alpha to `alpha` and back, endlessly.
engine::Ref<engine::Tween> Breathe(engine::SpriteRenderer* r, float alpha) {
    // The getter and setter hold the bare renderer pointer, so the fade has to be stopped before
    // the renderer goes away.
    return engine::Tweens::ToAlpha(
               r, [r] { return r->color(); }, [r](engine::Color c) { r->SetColor(c); }, alpha, 0.5)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

// Rewinding before the kill puts back the alpha the fade started from; a kill alone would freeze
// the renderer at a half-faded value. Clearing the reference lets the callers' checks start a new
// fade later.
void StopBreathing(engine::Ref<engine::Tween>& fade) {
    if (engine::Tween* t = fade.Get()) {
        t->Rewind();
        t->Kill();
    }
    fade = nullptr;
}

engine::SpriteRenderer* RendererOf(engine::GameObject* go) {
    return go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
}

} // namespace

// Each layer needs both a type that is present and a template; without the template the layer is
// silently left out. References are overwritten, not cleared first, so the cell is expected to be
// empty.
void Square::Init(const SquareData& data) {
    _data = data;
    isCanPut = true;
    isCanTouchForHammer = true;

    if (data.changeBlock.type != ChangeBlockType::None && changeBlockTemplate) {
        engine::GameObject* go = PlaceLayer(*changeBlockTemplate, *this, {1, 1, 1});
        auto* marking = go->GetComponent<ChangeBlock>();
        marking->SetBlockType(data.changeBlock.type);
        marking->Init(this);
        changeBlock = marking;
    }

    if ((data.bottom.type == BottomType::Clods || data.bottom.type == BottomType::Clods2) && bottomTemplate) {
        engine::GameObject* go = PlaceLayer(*bottomTemplate, *this, {1, 1, 1});
        auto* b = go->GetComponent<Bottom>();
        b->ParentSquare = this;
        b->SetBlockType(data.bottom.type);
        bottom = b;
        // The qualified call runs CrushUnit's own Init even where Bottom overrides it.
        b->CrushUnit::Init();
    }

    if (data.block.type != BlockType::None && blockTemplate) {
        // The block grows in from nothing; its own Init brings it in.
        engine::GameObject* go = PlaceLayer(*blockTemplate, *this, {0, 0, 0});
        auto* b = go->GetComponent<Block>();
        b->ParentSquare = this;
        // Copied once here, so a later change of id would not reach the block.
        b->Index = id;
        b->SetBlockType(data.block.type, true);
        if (engine::SkeletonAnimation* anim = b->skeletonAnimationCrushEffect.Get()) anim->SetSortingOrder(1);
        b->IsCrushEffect = false;
        // The reference is stored before Init runs, so the block can already be found through its
        // square during its own setup.
        block = b;
        b->Init();
    }

    if ((data.collection.type == CollectionType::Gem || data.collection.type == CollectionType::Star) &&
        collectionTemplate) {
        engine::GameObject* go = PlaceLayer(*collectionTemplate, *this, {1, 1, 1});
        auto* c = go->GetComponent<Collection>();
        c->ParentSquare = this;
        c->SetBlockType(data.collection.type);
        collection = c;
        c->Init();
    }

    if ((data.obstacle.type == ObstacleType::Ice1 || data.obstacle.type == ObstacleType::Ice2) && obstacleTemplate) {
        engine::GameObject* go = PlaceLayer(*obstacleTemplate, *this, {1, 1, 1});
        auto* o = go->GetComponent<Obstacle>();
        o->ParentSquare = this;
        o->SetBlockType(data.obstacle.type);
        obstacle = o;
        o->Init();
    }
    // Reported once, after the last layer, so the masks are worked out from the complete cell.
    LayersChanged();
}

void Square::ShowShadow(bool isShow) {
    if (shadow) shadow->SetActive(isShow);
}

void Square::ShowSelected(bool isShow) {
    if (selected) selected->SetActive(isShow);
}

void Square::ShowSelected(bool isShow, BlockColorType c) {
    if (engine::SpriteRenderer* r = RendererOf(selected)) {
        // A colour outside the four cases falls back to the blue art.
        const std::string* art = &spriteBlue;
        switch (c) {
        case BlockColorType::blue: art = &spriteBlue; break;
        case BlockColorType::green: art = &spriteGreen; break;
        case BlockColorType::orange: art = &spriteOrange; break;
        case BlockColorType::pink: art = &spritePink; break;
        }
        r->SetSprite(engine::Sprite::Load(*art));
    }
    ShowSelected(isShow);
}

void Square::ShowTargetPos(bool isShow) {
    engine::SpriteRenderer* r = RendererOf(selected);
    if (isShow) {
        ShowSelected(true);
        // A second fade would overwrite the reference to the first, which could then no longer be
        // stopped.
        if (r && !targetFade_) targetFade_ = Breathe(r, 0.1f);
    } else {
        // Stopped before hiding, so the marker has its full alpha back the next time it is shown
        // without a fade.
        StopBreathing(targetFade_);
        ShowSelected(false);
    }
}

void Square::SetSquareStatus(SquareStatus s) {
    // A cell at rest (no highlight, no breathing) stays as it is: every crush-hint search sets all cells
    // back to rest.
    if (s == SquareStatus::Normal && squareStatus == SquareStatus::Normal) return;
    // The status is recorded even when there is no renderer to show it.
    squareStatus = s;
    if (!spRenderer) return;
    if (s == SquareStatus::Course) {
        spRenderer->SetSprite(engine::Sprite::Load(courseSquareSp));
        // Marking a cell that is already marked keeps the running fade.
        if (!courseFade_) courseFade_ = Breathe(spRenderer, 0.3f);
    } else {
        StopBreathing(courseFade_);
        spRenderer->SetSprite(engine::Sprite{});
    }
}

bool Square::ContainPos(float x, float y) const {
    if (_collider) return _collider->ContainsWorldPoint({x, y});
    const engine::Vector3 c = transform().position();
    constexpr float half = 0.35f;
    // The lower edges belong to the cell and the upper ones do not. Around a centre at 0, -0.35 is
    // inside and 0.35 is outside, so neighbours 0.7 apart never both claim a point on their shared
    // edge.
    return x >= c.x - half && x < c.x + half && y >= c.y - half && y < c.y + half;
}

void Square::ClearThisSquare() {
    if (Bottom* b = bottom.Get()) b->ClearThisBlock();
    if (Block* b = block.Get()) b->ClearThisBlock();
    if (Collection* c = collection.Get()) c->ClearThisBlock();
    if (Obstacle* o = obstacle.Get()) o->ClearThisBlock();
    // The references go before LayersChanged, so the board sees the cell as empty. The change
    // marking is not touched.
    bottom = nullptr;
    block = nullptr;
    collection = nullptr;
    obstacle = nullptr;
    LayersChanged();
}

void Square::LayersChanged() {
    if (GameField* field = GameField::inst.Get().Get()) field->RefreshCellMasks(id);
}

// Clods, a collectible or a change marking alone still leave the cell null.
bool Square::IsNullSquare() const { return !obstacle && !block; }

// Ice lies over the block, so it is returned first. The result is null when the cell has neither,
// whatever else it holds.
ICrush* Square::GetTopICrush() const {
    if (Obstacle* o = obstacle.Get()) return o;
    if (Block* b = block.Get()) return b;
    return nullptr;
}

void Square::ShowCourseBlock(BlockColorType c) { (void)c; }
