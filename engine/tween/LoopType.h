#pragma once

namespace engine {

// What a tween does when one cycle ends and another begins.
enum class LoopType {
    Restart,     // jump back to the start value
    Yoyo,        // play the cycle backwards (same ease), so two loops go A -> B -> A
    Incremental, // carry on from where the cycle ended, shifted by (end - start)
};

} // namespace engine
