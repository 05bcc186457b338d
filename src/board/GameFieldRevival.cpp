#include "board/GameField.h"

void GameField::ResetForNovaildGroupRevival() {}
void GameField::ResetForNoStep() {}
void GameField::ResetForNoTimeRevival() {}
void GameField::RevivalGameField() {}
void GameField::ResetGameField() {}
void GameField::ClearAllForSuccess(float& waitTime) { waitTime = 0; }
engine::Routine GameField::ClearAll() { co_return; }
