#pragma once
// A level on its own, without menus or energy: the level scene's controllers, the board and a small
// overlay that shows what the rules make of each move. `play --dev-level N`, the screenshot of a level and
// the automation driver start on it. R (or a click once the attempt is over) plays the level again; V
// revives a failed attempt as the revival dialog would; W starts a water ripple at the board's centre.
#include "play/FailType.h"

#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/input/PointerEvent.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Text;
}
class GameField;
class StageData;

class DevBoard final : public engine::Component {
public:
    inline static engine::AppStatic<engine::Ref<DevBoard>> inst;

    int level = 1;
    // Tray pieces by catalogue id, offered instead of generated ones; empty: the level's own pieces.
    std::vector<int> pieces;
    engine::Text* overlay = nullptr;

    // Builds the scene for level `level` in the running application. Null, with the reason in `error`,
    // when the level table has no such level or a piece id is not in the piece catalogue. With `bonuses`
    // every elimination bonus of the player's record is switched on in memory for this run; the caller
    // keeps that out of the player's real save.
    static DevBoard* Build(int level, const std::vector<int>& pieces, std::string& error, bool bonuses = false);
    // Switches on every bonus flag of the player's consumable record, in memory.
    static void TurnOnBonuses();
    // "23,9,1" as piece ids; false with the reason for anything else.
    static bool ParsePieces(const std::string& text, std::vector<int>& ids, std::string& error);

    // Empties the board and starts the level again, with the same fixed pieces if any.
    void Restart();
    // After a failure, the board's revival for its failType and the attempt back in play, as the revival
    // dialog does once paid. Gives the failType revived from; nothing (and nothing done) when the attempt
    // has not failed.
    std::optional<FailType> Revive();
    // A ripple from the board's centre, as the full-board clear starts one.
    void StartRipple();
    // What the overlay shows: level, score, stars, the limit, the targets and the state of the attempt.
    std::string Describe() const;

protected:
    void Create() override;
    void Enable() override;
    void Disable() override;
    void Tick() override;

private:
    // Closes what the end of an attempt opened (the revival offer, the result) as their buttons would.
    void CloseLevelDialogs();
    void OnPointerDown(const engine::PointerEvent& e);
    void StartLevel();

    // True on the frame a key goes down; held keys do not repeat.
    bool Pressed(int scancode, bool& wasDown);

    const StageData* stage_ = nullptr;
    bool restartKeyDown_ = false;
    bool reviveKeyDown_ = false;
    bool rippleKeyDown_ = false;
    bool restartAsked_ = false;
};
