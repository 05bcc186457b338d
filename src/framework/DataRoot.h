#pragma once
// The scene object under which every persisted-data holder is gathered, so they all survive scene
// changes with it.
#include "framework/SceneSingleton.h"

class DataRoot : public SceneSingleton<DataRoot> {
public:
    void AddData(engine::GameObject* object);
};
