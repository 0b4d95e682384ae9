#pragma once
// The kit's random helper. Draws from the process-wide generator (kit/ProcessRandom.h);
// randomIntBetween never returns its upper end.

namespace vantorel {

class VnRandomHelper {
public:
    // Seeds the generator from the clock on the kit's first draw; later calls do nothing.
    static void initialize();
    static bool randomBool();
    static float random0_1();      // [0, 1)
    static float randomPercent();  // [0, 100)
    static int randomIntBetween(int a, int b);
    static int randomIntRange(int centre, int radius);
    static int randomInt(int n);
    static float randomFloatBetween(float a, float b);
    static float randomFloatRange(float centre, float radius);
    static float randomFloat(float x);

private:
    static double unit();  // next output × 2^-31
};

}  // namespace vantorel
