#pragma once
// What clods, ice and collectibles share: a kind whose number is the layer's remaining hits, the cell it
// lies on, its picture, and the marks the board sets. Each kind adds its own hit and its own art.
#include "elements/CrushUnit.h"

// The inline square accessors below need the complete class.
#include "board/Square.h"

#include "engine/Ref.h"

namespace engine {
class SpriteRenderer;
}

template <class Kind>
class CellLayer : public CrushUnit {
public:
    bool isPoint = false;
    bool isCrushToNull = false;
    // Every layer starts at its first kind, value 1.
    Kind blockType = static_cast<Kind>(1);
    engine::Ref<Square> ParentSquare;
    engine::SpriteRenderer* spRenderer = nullptr;

    void ShowPreCrush() override {}
    void CrushScore(BlockCrush*) override {}
    bool IsCheckPoint() const override { return isPoint; }
    Square* GetParentSquare() const override { return ParentSquare.Get(); }
    int GetIndex() const override {
        const Square* square = ParentSquare.Get();
        return square ? square->id : -1;
    }
    bool IsCrushToNull() const { return isCrushToNull; }
    Kind GetBlockType() const { return blockType; }
};
