#include "board/BoardTemplates.h"

#include "framework/ResManager.h"

void RegisterBoardTemplates(ResManager& res) { (void)res; }
