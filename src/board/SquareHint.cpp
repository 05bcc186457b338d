#include "board/Square.h"

void Square::HintTarget(Target target) { (void)target; }
