#pragma once
// Short toast messages over everything: GameTips::Instance()->PopTips("金币不足"). One toast at a time;
// a new one replaces the one showing. The toast layer is made on the first toast and stays for the run.
#include "framework/SceneSingleton.h"
#include "framework/TipText.h"

#include "engine/Ref.h"

#include <string>

namespace engine {
class Canvas;
}

class GameTips : public SceneSingleton<GameTips> {
public:
    // Toasts draw over every other canvas.
    static constexpr int kSortingOrder = 32766;

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<TipText> _tipText;

    void PopTips(const std::string& text);
    // The toast's text while one shows, else empty.
    std::string ShowingText() const;

private:
    void BuildLayer();
};
