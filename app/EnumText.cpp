/*
 * Turns an enumeration value into text by using its number as an index into a list of names
 * written out in each overload. The lists are positional, so each must keep the order of its
 * enumeration, counted from 0.
 */
#include "EnumText.h"

#include <array>
#include <cstddef>

namespace {

// A value outside the names (bad data that slipped through) is shown by its number, never as a
// neighbour's name.
template <class E, size_t N>
std::string Name(E v, const std::array<const char*, N>& names) {
    const auto i = static_cast<long long>(v);
    // N is deduced from the list's length, so a name left off the end yields a number, while one
    // left out in the middle shifts every later name. With the seven block types, 4 gives
    // "Crush3x3" and 7 gives "7".
    if (i >= 0 && static_cast<size_t>(i) < N) return names[static_cast<size_t>(i)];
    return std::to_string(i);
}

} // namespace

std::string EnumText::Of(BlockType v) {
    return Name(v, std::array{"None", "Normal", "CrushRow", "CrushCol", "Crush3x3", "Solid", "Solid2"});
}
std::string EnumText::Of(BottomType v) { return Name(v, std::array{"None", "Clods", "Clods2"}); }
std::string EnumText::Of(CollectionType v) { return Name(v, std::array{"None", "Gem", "Star"}); }
std::string EnumText::Of(ObstacleType v) { return Name(v, std::array{"None", "Ice1", "Ice2"}); }
std::string EnumText::Of(ChangeBlockType v) {
    return Name(v, std::array{"None", "Board_lightingRow", "Board_lightingCol", "Board_bomb"});
}
// Unlike most lists here, this one has no "None" entry: 0 is already a colour, blue.
std::string EnumText::Of(BlockColorType v) { return Name(v, std::array{"blue", "green", "orange", "pink"}); }
std::string EnumText::Of(Target v) {
    return Name(v, std::array{"Score", "Clods", "Ice", "Gem", "Board", "blueBlock", "greenBlock", "orangeBlock",
                              "pinkBlock", "Star"});
}
std::string EnumText::Of(LIMIT v) { return Name(v, std::array{"None", "Time", "Step"}); }
std::string EnumText::Of(GameProcess v) { return Name(v, std::array{"OutOfGame", "Gameing", "Fail", "Success"}); }
std::string EnumText::Of(FailType v) { return Name(v, std::array{"None", "NoTime", "NoVaildGroup", "NoStep"}); }
std::string EnumText::Of(Square::SquareStatus v) { return Name(v, std::array{"Normal", "Course"}); }
std::string EnumText::Of(BlockGroup::GroupStatus v) {
    return Name(v, std::array{"Enable", "Disable", "OnlyOne", "Bright"});
}
