#pragma once
// What a hit on the board can reach: a block, clods, ice, a gem or a star. The elimination handles them
// all through this contract and orders them by the cell they stand on.
#include "engine/Component.h"

#include <typeinfo>

class BlockCrush;
class Square;

class ICrush : public engine::Component {
public:
    // One hit; a unit destroyed by it leaves its square and plays its destruction. `blockCrush` (the
    // record of the running elimination) may be null.
    virtual void Crush(BlockCrush* blockCrush) = 0;
    // The preview look of a unit about to be eliminated.
    virtual void ShowPreCrush() = 0;
    virtual void CrushScore(BlockCrush* blockCrush) = 0;
    // True exactly when T is the unit's own class.
    template <class T>
    bool CompareBlockType() const {
        return typeid(*this) == typeid(T);
    }
    // Lowers the unit's level by `reduce`; true when that destroys it.
    virtual bool OnCrushToReduceType(int reduce) = 0;
    virtual bool IsCheckPoint() const = 0;
    virtual Square* GetParentSquare() const = 0;
    virtual int GetIndex() const = 0;

    // By the id of the parent squares. Anything but a unit is a programming error (std::bad_cast).
    int CompareTo(const engine::Object& obj) const;
};
