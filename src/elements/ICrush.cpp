#include "elements/ICrush.h"

#include "board/Square.h"

namespace {

// A unit off the board (a piece's block before it is put) orders by the cell it was last given.
int SquareIdOf(const ICrush& unit) {
    if (const Square* square = unit.GetParentSquare()) return square->id;
    return unit.GetIndex();
}

} // namespace

int ICrush::CompareTo(const engine::Object& obj) const {
    const auto& other = dynamic_cast<const ICrush&>(obj);
    const int mine = SquareIdOf(*this);
    const int theirs = SquareIdOf(other);
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}
