#include "board/GameField.h"

void GameField::CrushBonus() {}
void GameField::CrushBonusAfterSpawn(engine::Vector3 putPos) { (void)putPos; }
engine::Routine GameField::DelayFullFireMask() { co_return; }
engine::Routine GameField::DelayFullFire() { co_return; }
void GameField::CheckSingleEffectCrush(Block* block, CrushList* crushes) {
    (void)block;
    (void)crushes;
}
void GameField::CrushEffect() {}
std::vector<Block*> GameField::GetAllBlockExceptCollection() const { return {}; }
