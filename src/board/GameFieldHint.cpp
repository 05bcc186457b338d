#include "board/GameField.h"

void GameField::Tick() {}
void GameField::HintTarget() {}
void GameField::OnCheckBlockCrushHintMax() {}
void GameField::OnCheckBlockCrushHint(BlockGroup* group) { (void)group; }
void GameField::OnCheckBlockCrushHintHelper(const std::vector<int>& group, CrushList& tempCheckShowCrush,
                                            std::vector<int>& crushSquares) {
    (void)group;
    (void)tempCheckShowCrush;
    (void)crushSquares;
}
