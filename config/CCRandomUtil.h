#pragma once
// The model's random source: reel strips and stops, win-control thresholds, bonus game B, the
// double-up and the wheel draw here. Shares the process-wide generator with VnRandomHelper.

class CCRandomUtil {
public:
    // A whole number in [low, high], both ends included. A range with high below low gives low.
    static int randomRangeInt(int low, int high);
    // A whole number in [0, high]; 0 when high is negative.
    static int randomInt(int high);
    // A number in [low, high).
    static float randomRangeFloat(float low, float high);
};
