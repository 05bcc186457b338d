#pragma once
// Times the play session for the online-gold gift. The launcher starts it; neither its start nor its
// per-frame work does anything in this game.
#include "framework/SceneSingleton.h"

class OnlineManager : public SceneSingleton<OnlineManager> {
public:
    float duration = 30;
    float curTime = 0;

    void Init() override {}
};
