#pragma once
// The offsets of punches and shakes, worked out when the tween is made. Shakes draw their angles from
// the generator at that moment, so a seeded run shakes the same way every time, however late the shake
// actually starts.
#include "engine/Random.h"
#include "engine/Vector3.h"
#include "engine/tween/Ease.h"

#include <vector>

namespace engine {

class Vibration {
public:
    // Segment i moves from offsets[i - 1] (zero before the first) to offsets[i] in durations[i] seconds,
    // shaped by `ease`. The last offset is always zero, so a vibration ends where it began.
    struct Track {
        std::vector<Vector3> offsets;
        std::vector<double> durations;
        Ease ease = Ease::Linear;
    };

    // max(2, (int)(vibrato x duration)): how many segments a punch or shake has.
    static int SegmentCount(double duration, int vibrato);

    // Springs out to `punch` and back, each swing weaker (by `elasticity`, clamped to [0, 1]) and
    // longer than the last.
    static Track Punch(Vector3 punch, double duration, int vibrato = 10, float elasticity = 1);

    // Jumps to points around the start at angles that turn by about half a circle each time, give or
    // take `randomness` degrees. The in-plane direction (cos a, sin a) is scaled by `strength` as
    // (x cos a, y sin a, z cos a): a float strength s means (s, s, 0) for positions and scales and
    // (0, 0, s) for rotations, which in this game happen about the view axis only. With `fadeOut`
    // the swings shrink towards the end and the segments lengthen as a punch's do.
    static Track Shake(double duration, Vector3 strength, int vibrato, float randomness, bool fadeOut, Rng& rng);
};

} // namespace engine
