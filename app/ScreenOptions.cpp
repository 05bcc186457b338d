/*
 * Brings the game to a screen picked on the command line, so that it can be pictured. AddTo binds
 * the options to the object's fields; once they are parsed, Show starts the game, steps it to the
 * menu, goes on to the map, the gallery or a level, and opens the dialog last. State passes
 * between these stages through the game's own shared managers, and time moves only by the fixed
 * frames run here. The order counts: a level must be loaded before it can be ended, and ended
 * before its result dialog opens.
 */
#include "ScreenOptions.h"

#include "board/StageDataService.h"
#include "framework/DialogManager.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "progress/MainUIManager.h"
#include "progress/RewardBorder.h"
#include "progress/UserDataManager.h"

#include "engine/Application.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <array>
#include <map>
#include <vector>

namespace {

// The frame counts below are in units of this step: 45 frames are 0.75 seconds of play, 60 are one
// second.
constexpr double kFrame = 1.0 / 60.0;
// Scene numbers as the world knows them. The error texts in Show spell out "scene 1" and "scene
// 2", so they change together with these.
constexpr int kMenuScene = 1;
constexpr int kLevelScene = 2;
// The launch scene moves on to the menu in its first frame; a few more frames let everything settle.
constexpr int kMaxFramesToMenu = 10;
// A level's blocks and pieces grow in over half a second; a dialog's opening plays in well under a second.
constexpr int kLevelFrames = 45;
constexpr int kDialogFrames = 60;

// `n` must not be negative: the cast to unsigned would turn -1 into an enormous frame count.
void Frames(engine::Application& app, int n) { engine::FrameLoop::RunFixed(app, kFrame, static_cast<uint64_t>(n)); }

// Ends the level in play as the rules would: a win with `stars` stars (the score just past that star's
// threshold, recorded and paid by the level driver), or a loss at half the first threshold.
bool EndLevel(bool win, int stars, std::string& error) {
    GameFieldDataManager* rules = GameFieldDataManager::inst.Get().Get();
    GameManager* manager = GameManager::inst.Get().Get();
    // Without a level in play one of these is null, and the call ends before any state is touched.
    if (!rules || !rules->gameFieldData || !manager) {
        error = "--result needs a level in play";
        return false;
    }
    const StageData* level = manager->GetStageData();
    const std::vector<int> scores = level ? level->scores : std::vector<int>{};
    // Star i+1 needs scores[i]; a level without that entry counts 1000 a star. With no scores at
    // all, a win with 2 stars gives 2000 + 35 = 2035, and a loss gives 1000 / 2 = 500.
    auto threshold = [&](int i) { return i < static_cast<int>(scores.size()) ? scores[static_cast<size_t>(i)] : 1000 * (i + 1); };
    GameFieldData& data = *rules->gameFieldData;
    data.passStar = static_cast<uint8_t>(win ? stars : 0);
    // A win with 0 stars gets the same score as a loss, half the first threshold; only the process
    // and the OnSuccess call tell them apart.
    data.curScore = win ? (stars > 0 ? threshold(stars - 1) + 35 : threshold(0) / 2) : threshold(0) / 2;
    rules->originScore = data.curScore;
    GameFieldDataManager::gameProcess = win ? GameProcess::Success : GameProcess::Fail;
    // Runs after stars, score and process are set, so that the win is handled with the final
    // values.
    if (win) manager->OnSuccess();
    // Clears what is open over the level, so that Show starts from an empty screen when it opens
    // the result dialog.
    DialogManager::Instance()->HideAllDialog();
    return true;
}

// The reward dialog's entry when the picture names none.
constexpr int kSampleGold = 300;

// "KIND:COUNT,KIND:COUNT" as reward entries.
bool ParseRewards(const std::string& text, std::vector<ShopItemBaseData>& out, std::string& error) {
    size_t at = 0;
    while (at < text.size()) {
        // The last entry has no comma after it: find gives npos, and min cuts that down to the end
        // of the text.
        const size_t end = std::min(text.find(',', at), text.size());
        const std::string entry = text.substr(at, end - at);
        const size_t colon = entry.find(':');
        int kind = -1, count = 0;
        try {
            if (colon == std::string::npos) throw std::invalid_argument(entry);
            size_t used = 0;
            kind = std::stoi(entry.substr(0, colon), &used);
            // stoi stops at the first character that is no digit, so "1x" would pass as 1;
            // comparing the characters used with the length refuses it. A number too large for int
            // throws and lands in the same catch.
            if (used != colon) throw std::invalid_argument(entry);
            const std::string n = entry.substr(colon + 1);
            count = std::stoi(n, &used);
            if (used != n.size()) throw std::invalid_argument(entry);
        } catch (const std::exception&) {
            error = "--rewards: '" + entry + "' is not KIND:COUNT";
            return false;
        }
        if (kind < static_cast<int>(ItemType::Gold) || kind > static_cast<int>(ItemType::Hammer)) {
            error = "--rewards: there is no item type " + std::to_string(kind);
            return false;
        }
        ShopItemBaseData item;
        item.itemType = static_cast<ItemType>(kind);
        item.getCount = count;
        out.push_back(item);
        // Steps over the comma. After the last entry this is one past the end, which ends the
        // loop; "0:300," therefore gives one entry, while "0:300,,1:2" fails on the empty one.
        at = end + 1;
    }
    return true;
}

} // namespace

// The options write straight into this object's fields, so it must outlive the parse. The
// transformers ignore case and store the lower-case word, which lets Show compare plain strings.
// `needs` only asks that the other option is present; whether its value fits is checked in Show.
CLI::Option* ScreenOptions::AddTo(CLI::App& cmd) {
    const std::map<std::string, std::string> scenes{
        {"menu", "menu"}, {"map", "map"}, {"gallery", "gallery"}, {"level", "level"}};
    auto* sceneOption = cmd.add_option("--scene", scene,
                                       "A screen of the game: menu, map (the level map), gallery (the effects "
                                       "gallery of the menu's achievement button) or level")
                            ->transform(CLI::CheckedTransformer(scenes, CLI::ignore_case));
    cmd.add_option("--level", level, "With --scene level: the level to show (default 1)")
        ->check(CLI::PositiveNumber)
        ->needs(sceneOption);
    auto* dialogOption = cmd.add_option("--dialog", dialog,
                                        "A dialog by class name (e.g. BeginBorderUI), over the level for the level's "
                                        "own dialogs and over the menu for the others, unless --scene says");
    const std::map<std::string, std::string> results{{"win", "win"}, {"loss", "loss"}};
    auto* resultOption = cmd.add_option("--result", result, "With --dialog PassBorderUI: the level is won or lost first")
                             ->transform(CLI::CheckedTransformer(results, CLI::ignore_case))
                             ->needs(dialogOption);
    cmd.add_option("--stars", stars, "With --result win: the stars reached (0 to 3, default 3)")
        ->check(CLI::Range(0, 3))
        ->needs(resultOption);
    cmd.add_option("--rewards", rewards,
                   "With --dialog RewardBorder: the entries, KIND:COUNT,... by item type number (0 gold, 1 rotate, "
                   "11 unlimited energy minutes...)")
        ->needs(dialogOption);
    return sceneOption;
}

bool ScreenOptions::IsLevelDialog(const std::string& name) {
    static const std::array<const char*, 7> level = {"BeginBorderUI",   "PassBorderUI",  "RewardBorder",
                                                     "PauseBorderUI",   "RevivalBorderUI", "LastOneWarnBorderUI",
                                                     "NoItemBorderUI"};
    // The match is exact, case included, as --dialog goes through no transformer.
    for (const char* n : level)
        if (name == n) return true;
    return false;
}

bool ScreenOptions::Show(engine::Application& app, const std::function<void()>& startGame, std::string& error) const {
    if (level && scene != "level") {
        error = "--level needs --scene level";
        return false;
    }
    // An explicit --scene wins over the dialog's usual place: PassBorderUI alone leads to the
    // level, with --scene menu it opens over the menu.
    const std::string where = !scene.empty() ? scene : (IsLevelDialog(dialog) ? "level" : "menu");
    engine::World& world = app.world();

    startGame();
    // Stops at the first frame that has the menu active, and gives up after ten.
    for (int i = 0; i < kMaxFramesToMenu && world.activeScene() != kMenuScene; ++i) Frames(app, 1);
    if (world.activeScene() == kMenuScene) {
        Frames(app, 2);
    } else if (where != "level") {
        // A missing menu is tolerated only for a dialog asked for without --scene; a level does
        // not need the menu either and skips this branch.
        if (dialog.empty() || !scene.empty()) {
            error = "this build has no main menu (scene 1) yet";
            return false;
        }
        engine::Log::Warn("this build has no main menu (scene 1) yet: the dialog shows over the launch scene");
    }

    if (where == "map") {
        if (!DialogManager::Instance()->ShowDialog("ChooseStageBorderUI")) {
            error = "this build has no level map (the dialog ChooseStageBorderUI) yet";
            return false;
        }
        Frames(app, kDialogFrames);
    } else if (where == "gallery") {
        MainUIManager* menu = MainUIManager::inst.Get().Get();
        if (!menu || !menu->shopUI) {
            error = "this build has no effects gallery in the main menu yet";
            return false;
        }
        menu->OnShop();
        Frames(app, kDialogFrames);
    } else if (where == "level") {
        if (!world.HasScene(kLevelScene)) {
            error = "this build has no level scene (scene 2) yet";
            return false;
        }
        const int levels = static_cast<int>(StageDataService::Instance().stageDatas.size());
        const int shown = level.value_or(1);
        // Levels count from 1, so the table's size is also the highest number allowed; an empty
        // table refuses even the default level.
        if (shown > levels) {
            error = "there is no level " + std::to_string(shown) + " (the table has " + std::to_string(levels) + ")";
            return false;
        }
        // As the level map starts a level. The picture plays on a scratch copy of the save, so a player
        // without energy gets one unit there: the level shows instead of the out-of-energy offer.
        if (!UserDataManager::Instance()->CheckEnergy()) UserDataManager::Inventory().consumable.energy = 1;
        // Set before the load, so that the scene finds its level number when it starts.
        GameManager::curStageId = shown;
        world.LoadScene(kLevelScene);
        // One frame for the scene load, then the time the blocks need to grow in.
        Frames(app, 1 + kLevelFrames);
    }

    if (!result.empty() && dialog != "PassBorderUI") {
        error = "--result goes with --dialog PassBorderUI";
        return false;
    }
    if (!rewards.empty() && dialog != "RewardBorder") {
        error = "--rewards goes with --dialog RewardBorder";
        return false;
    }
    std::vector<ShopItemBaseData> entries;
    // Empty text parses to no entries and succeeds, so this runs for every screen.
    if (!ParseRewards(rewards, entries, error)) return false;
    if (dialog == "RewardBorder" && entries.empty()) {
        // An empty reward dialog is no screen the game shows: without entries it shows a gift of gold.
        ShopItemBaseData gold;
        gold.itemType = ItemType::Gold;
        gold.getCount = kSampleGold;
        entries.push_back(gold);
    }
    if (!result.empty() && !EndLevel(result == "win", stars.value_or(3), error)) return false;

    if (!dialog.empty()) {
        // A dialog the screen opened by itself (the level's start banner) is pictured as it is now: more
        // frames would take it away again.
        const std::vector<std::string> showing = DialogManager::Instance()->ShowingDialogs();
        // Returns without running another frame.
        if (std::find(showing.begin(), showing.end(), dialog) != showing.end()) return true;
        DialogBase* shown = DialogManager::Instance()->ShowDialog(dialog);
        if (!shown) {
            error = "no dialog '" + dialog + "' in this build (see the log)";
            return false;
        }
        // The entries go in before the frames run, so that the dialog opens with them already in
        // place.
        if (auto* reward = dynamic_cast<RewardBorder*>(shown); reward && !entries.empty()) reward->Open(entries);
        Frames(app, kDialogFrames);
    }
    return true;
}
