#pragma once
// A frame-rate label for development builds: the average rate over each half second, red below 20,
// yellow below 25, green above, drawn in the top-left corner of the screen.
#include "framework/SceneSingleton.h"

#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/render/Rect.h"

#include <string>

namespace engine {
class Text;
}

class UIFps : public SceneSingleton<UIFps> {
public:
    struct GuiStyle {
        int fontSize = 20;
        engine::Color color = engine::Color{0, 1, 0, 1};
    };

    float timerInterval = 0.5f;
    bool isShow = true;
    float leftTimer = 0.5f;
    int frames = 0;
    float accum = 0;
    std::string textData;
    GuiStyle guiStyle;
    // From the screen's top-left corner, in pixels: x, y, width, height.
    engine::Rect posSize{0, 30, 150, 100};
    bool already_Tip = false;
    int low_cout = 0;

    // Builds the label (an overlay canvas with one text).
    void Init() override;

protected:
    void Tick() override;

private:
    engine::Ref<engine::Text> _label;
};
