// The board as bit masks of its 81 cells, kept in step with the squares: the fit test, the line preview,
// the fit after a previewed move and the crush hint read these instead of walking the squares.
#include "board/GameField.h"

#include "board/Square.h"
#include "elements/Block.h"
#include "elements/Obstacle.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

constexpr std::array<BoardMask, 27> MakeLineMasks() {
    std::array<BoardMask, 27> lines{};
    for (int k = 0; k < 9; ++k) {
        for (int n = 0; n < 9; ++n) {
            lines[static_cast<size_t>(k)].Set(k * 9 + n);
            lines[static_cast<size_t>(9 + k)].Set(n * 9 + k);
            lines[static_cast<size_t>(18 + k)].Set((3 * (k / 3) + n / 3) * 9 + 3 * (k % 3) + n % 3);
        }
    }
    return lines;
}

constexpr std::array<BoardMask, 27> kLines = MakeLineMasks();

// The rows, columns and boxes through each cell, as bits 0..26 of the line index used above.
constexpr std::array<std::uint32_t, 81> MakeLinesThrough() {
    std::array<std::uint32_t, 81> through{};
    for (int id = 0; id < 81; ++id) {
        const int r = id / 9, c = id % 9;
        through[static_cast<size_t>(id)] = (1u << r) | (1u << (9 + c)) | (1u << (18 + 3 * (r / 3) + c / 3));
    }
    return through;
}

constexpr std::array<std::uint32_t, 81> kLinesThrough = MakeLinesThrough();

// The anchors a piece of r rows and c columns can take inside the board, at index (r - 1) * 9 + c - 1.
constexpr std::array<BoardMask, 81> MakeAnchorBoxes() {
    std::array<BoardMask, 81> boxes{};
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            for (int i = 0; i <= 9 - r; ++i)
                for (int j = 0; j <= 9 - c; ++j) boxes[static_cast<size_t>((r - 1) * 9 + c - 1)].Set(i * 9 + j);
    return boxes;
}

constexpr std::array<BoardMask, 81> kAnchorBoxes = MakeAnchorBoxes();

bool IsWooden(BlockType t) { return t == BlockType::Solid || t == BlockType::Solid2; }

} // namespace

BoardMask GameField::LineMask(int kind, int k) { return kLines[static_cast<size_t>(kind * 9 + k)]; }

void GameField::ReadCellInto(int id, CellMasks& m) const {
    const Square* sq = SquareAt(id);
    const Block* b = sq ? sq->block.Get() : nullptr;
    const BlockType t = b ? b->blockType : BlockType::None;
    m.blocks.Set(id, b != nullptr);
    m.wooden.Set(id, b && IsWooden(t));
    m.breakable.Set(id, b && t >= BlockType::Normal && t <= BlockType::Crush3x3);
    m.rowBlaster.Set(id, b && t == BlockType::CrushRow);
    m.colBlaster.Set(id, b && t == BlockType::CrushCol);
    m.boxBlaster.Set(id, b && t == BlockType::Crush3x3);
    const Obstacle* ice = sq ? sq->obstacle.Get() : nullptr;
    const int strength = ice ? static_cast<int>(ice->blockType) : 0;
    m.iced.Set(id, ice != nullptr);
    for (int s = 0; s < 3; ++s) m.iceAtLeast[static_cast<size_t>(s)].Set(id, ice && strength >= s + 1);
}

GameField::CellMasks GameField::ReadCellMasks() const {
    CellMasks m;
    for (int id = 0; id < rowMax * colMax; ++id) ReadCellInto(id, m);
    return m;
}

void GameField::RefreshCellMasks(int id) {
    // A square of another board, or of this one while it is being built: read as a whole when asked.
    if (!SquareAt(id) || !maskedFirstSquare_ || maskedFirstSquare_ != _squares.front()) return;
    ReadCellInto(id, masks_);
    ++masksVersion_;
}

void GameField::RebuildCellMasks() {
    maskedFirstSquare_ = _squares.empty() ? nullptr : _squares.front();
    masks_ = ReadCellMasks();
    ++masksVersion_;
}

const GameField::CellMasks& GameField::Masks() {
    if (_squares.empty()) {
        masks_ = CellMasks{};
        maskedFirstSquare_ = nullptr;
        ++masksVersion_;
    } else if (!maskedFirstSquare_ || maskedFirstSquare_ != _squares.front()) {
        RebuildCellMasks();
    }
    return masks_;
}

bool GameField::CellMasksMatchSquares() {
    // Compared without replacing what is kept, so that a drift stays visible to what reads the masks next.
    return Masks() == ReadCellMasks();
}

BoardMask GameField::BlockCells() { return Masks().blocks; }

BoardMask GameField::FitAnchors(const BlockGroup& group, const BoardMask& blocked, ShapeOffsets& shape) {
    shape.count = 0;
    if (!group.Data || group.cubes.empty() || group.cubes.size() > shape.offset.size() ||
        _squares.size() != static_cast<size_t>(BoardMask::kCells))
        return {};
    const int rows = group.Data->row, columns = group.Data->column;
    if (rows < 1 || rows > rowMax || columns < 1 || columns > colMax) return {};
    // All anchors at once: an anchor fits when, for every block of the shape, the cell that block lands on
    // is free, that is when the free cells moved back by the block's offset cover the anchor.
    const BoardMask free = ~blocked;
    BoardMask anchors = kAnchorBoxes[static_cast<size_t>((rows - 1) * colMax + columns - 1)];
    for (const auto& ref : group.cubes) {
        const Block* b = ref.Get();
        const int offset = b ? b->Delta.row * colMax + b->Delta.col : 0;
        // A missing block, or one outside the board at every anchor, fits nowhere.
        if (!b || offset <= -BoardMask::kCells || offset >= BoardMask::kCells) {
            shape.count = 0;
            return {};
        }
        shape.offset[shape.count++] = offset;
        anchors &= offset >= 0 ? free.ShiftedBack(offset) : free.Shifted(-offset);
    }
    return anchors;
}

BoardMask GameField::FitAnchors(const BlockGroup& group, const BoardMask& blocked) {
    ShapeOffsets shape;
    return FitAnchors(group, blocked, shape);
}

BoardMask GameField::AfterPutBlockedCells() {
    const CellMasks& m = Masks();
    // The previewed lines through each cell: at least one, two, three.
    std::array<BoardMask, 3> lines{};
    for (const auto& ref : _squares) {
        const Square* sq = ref.Get();
        if (!sq) continue;
        for (int n = 0; n < 3; ++n)
            if (sq->preCrushCountForAfterPut > n) lines[static_cast<size_t>(n)].Set(sq->id);
    }
    // A block goes with the previewed lines when they outnumber the strength of its ice.
    const BoardMask noIce = ~m.iceAtLeast[0];
    const BoardMask doomed = m.breakable & ((noIce & lines[0]) | (m.iceAtLeast[0] & ~m.iceAtLeast[1] & lines[1]) |
                                            (m.iceAtLeast[1] & ~m.iceAtLeast[2] & lines[2]));
    BoardMask underPiece;
    for (int id : checkPutList)
        if (id >= 0 && id < BoardMask::kCells) underPiece.Set(id);
    return (underPiece & ~lines[0]) | (m.blocks & ~doomed);
}

namespace {

constexpr BoardMask kLeftColumn = kLines[9];
constexpr BoardMask kRightColumn = kLines[17];

// The cells next to `cells` (diagonals included) and the cells themselves: the 3x3 areas around them.
constexpr BoardMask Around(const BoardMask& cells) {
    const BoardMask wide = cells | (cells & ~kRightColumn).Shifted(1) | (cells & ~kLeftColumn).ShiftedBack(1);
    return (wide | wide.Shifted(9) | wide.ShiftedBack(9)) & BoardMask::All();
}

} // namespace

BoardMask GameField::BlastedBy(const BoardMask& from) const {
    const HintBoard& h = hintBoard_;
    BoardMask area;
    if (const BoardMask rows = from & h.rowBlasters; rows.Any())
        for (int r = 0; r < rowMax; ++r)
            if (rows.Meets(kLines[static_cast<size_t>(r)])) area |= kLines[static_cast<size_t>(r)];
    if (const BoardMask columns = from & h.colBlasters; columns.Any())
        for (int c = 0; c < colMax; ++c)
            if (columns.Meets(kLines[static_cast<size_t>(9 + c)])) area |= kLines[static_cast<size_t>(9 + c)];
    if (const BoardMask boxes = from & h.boxBlasters; boxes.Any()) area |= Around(boxes);
    return area;
}

int GameField::ChainCount(const BoardMask& full) const {
    const HintBoard& h = hintBoard_;
    // The special blocks of the full lines blast their areas, the special blocks those reach blast theirs,
    // each once; every one whose area reaches a block other than a wooden board counts.
    BoardMask frontier = full & h.blasters;
    BoardMask handled;
    while (frontier.Any()) {
        handled |= frontier;
        frontier = BlastedBy(frontier) & h.blasters & ~handled;
    }
    return (handled & h.productive).Count();
}

const GameField::HintBoard& GameField::HintBoardNow() {
    const CellMasks& m = Masks();
    HintBoard& h = hintBoard_;
    if (h.version == masksVersion_) return h;
    h = HintBoard{};
    h.version = masksVersion_;
    h.blocks = m.blocks;
    const BoardMask filled = m.blocks & ~m.wooden;
    // Under ice the ice is what a line reaches, so a special block there blasts nothing.
    h.rowBlasters = m.rowBlaster & ~m.iced;
    h.colBlasters = m.colBlaster & ~m.iced;
    h.boxBlasters = m.boxBlaster & ~m.iced;
    h.blasters = h.rowBlasters | h.colBlasters | h.boxBlasters;
    for (int k = 0; k < 27; ++k) {
        const BoardMask& line = kLines[static_cast<size_t>(k)];
        h.missing[static_cast<size_t>(k)] = line & ~filled;
        if (filled.Covers(line)) {
            ++h.baseLines;
            h.baseFull |= line;
        } else {
            h.open |= 1u << k;
        }
    }
    for (BoardMask left = h.blasters; left.Any();) {
        const int id = left.First();
        left.Set(id, false);
        BoardMask area = BlastedBy(BoardMask::Cell(id));
        area.Set(id, false);
        if (area.Meets(filled)) h.productive.Set(id);
    }
    h.baseCount = h.baseLines + ChainCount(h.baseFull);
    return h;
}

int GameField::HintCount(const HintBoard& h, const BoardMask& place) const {
    // Only lines through the place can have been completed by it; the rest is the same for every place.
    const BoardMask onEmpty = place & ~h.blocks;
    std::uint32_t through = 0;
    for (BoardMask left = onEmpty; left.Any();) {
        const int id = left.First();
        left.Set(id, false);
        through |= kLinesThrough[static_cast<size_t>(id)];
    }
    through &= h.open;
    int lines = h.baseLines;
    BoardMask full = h.baseFull;
    bool completes = false;
    while (through) {
        const int k = std::countr_zero(through);
        through &= through - 1;
        if (!onEmpty.Covers(h.missing[static_cast<size_t>(k)])) continue;
        ++lines;
        full |= kLines[static_cast<size_t>(k)];
        completes = true;
    }
    return completes ? lines + ChainCount(full) : h.baseCount;
}
