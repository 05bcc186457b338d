#pragma once
// Enumeration values as their names, for the driver's answers and the development overlay: tools read
// these names, so they are the names of the values letter for letter.
#include "board/BlockColorType.h"
#include "board/BlockGroup.h"
#include "board/BlockType.h"
#include "board/BottomType.h"
#include "board/ChangeBlockType.h"
#include "board/CollectionType.h"
#include "board/LIMIT.h"
#include "board/ObstacleType.h"
#include "board/Square.h"
#include "board/Target.h"
#include "play/FailType.h"
#include "play/GameProcess.h"

#include <string>

class EnumText {
public:
    static std::string Of(BlockType v);
    static std::string Of(BottomType v);
    static std::string Of(CollectionType v);
    static std::string Of(ObstacleType v);
    static std::string Of(ChangeBlockType v);
    static std::string Of(BlockColorType v);
    static std::string Of(Target v);
    static std::string Of(LIMIT v);
    static std::string Of(GameProcess v);
    static std::string Of(FailType v);
    static std::string Of(Square::SquareStatus v);
    static std::string Of(BlockGroup::GroupStatus v);
};
