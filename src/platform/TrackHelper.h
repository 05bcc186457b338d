#pragma once
// One builder per analytics event of the game. Until the plugin bridge sends them, each event is written
// to the log as the text the plugin will get: "Track: [name,{properties}]" or "UserSet: {properties}".
#include <string>

class TrackHelper {
public:
    static void GetGold(int amount, int before, int after, const std::string& reason);
    static void ConsumeGold(int amount, int before, int after, const std::string& reason);
    static void SetCurCoin(int coin);
    static void SetMaxStage(int max);
    static void OffLineGame(int duration);
};
