#pragma once
// A level on its own, without menus or energy: the level scene's controllers, the board and a small
// overlay that shows what the rules make of each move. `play --dev-level N`, the screenshot of a level and
// the automation driver start on it. R (or a click once the attempt is over) plays the level again.
#include "engine/Component.h"
#include "engine/input/PointerEvent.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}
class GameField;
class StageData;

class DevBoard final : public engine::Component {
public:
    int level = 1;
    // Tray pieces by catalogue id, offered instead of generated ones; empty: the level's own pieces.
    std::vector<int> pieces;
    engine::Text* overlay = nullptr;

    // Builds the scene for level `level` in the running application. Null, with the reason in `error`,
    // when the level table has no such level or a piece id is not in the piece catalogue.
    static DevBoard* Build(int level, const std::vector<int>& pieces, std::string& error);
    // "23,9,1" as piece ids; false with the reason for anything else.
    static bool ParsePieces(const std::string& text, std::vector<int>& ids, std::string& error);

    // Empties the board and starts the level again, with the same fixed pieces if any.
    void Restart();
    // What the overlay shows: level, score, stars, the limit, the targets and the state of the attempt.
    std::string Describe() const;

protected:
    void Enable() override;
    void Disable() override;
    void Tick() override;

private:
    void OnPointerDown(const engine::PointerEvent& e);
    void StartLevel();

    const StageData* stage_ = nullptr;
    bool restartKeyDown_ = false;
    bool restartAsked_ = false;
};
