#include "board/Square.h"

Block* Square::GetCurEffectTarget() const { return nullptr; }
ICrush* Square::GetCurEffectTargetICrush() const { return nullptr; }
void Square::EffectCrush() { curEffectCount = 0; }
