#include "DebugScenes.h"

#include "engine/render/TestPattern.h"

std::vector<std::string> DebugScenes::Names() { return {"test-pattern"}; }

bool DebugScenes::Build(const std::string& name) {
    if (name == "test-pattern") {
        engine::TestPattern::Build();
        return true;
    }
    return false;
}
