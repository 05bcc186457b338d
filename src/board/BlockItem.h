#pragma once
// A tappable shape button of the rotate chooser: tapped, it rebuilds its piece as another shape of the
// same family in the piece's colour.
#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class BlockGroup;

class BlockItem : public engine::Component {
public:
    static engine::Event<> MakeEvent() {
        engine::Event<> e;
        e.Add([] {});
        return e;
    }
    inline static engine::AppStatic<engine::Event<>> GroupChangeEvent{MakeEvent()};

    int targetItem = 0;
    engine::Ref<BlockGroup> blockGroup;

    void Init(int targetItem, BlockGroup* blockGroup);
    void ChangeInit();

private:
    // A tap on the button's own hit area, when it has one, rebuilds the piece.
    void Create() override;
};
