#pragma once
// The board's templates: the board object with its tray, the square, the piece, the block, the cell
// layers and the board's effects, named as the game looks them up.
class ResManager;

void RegisterBoardTemplates(ResManager& res);
