#pragma once
// A picture of a win distribution for people to look at: one bar per bucket on a logarithmic
// probability axis, labelled with the bucket and its "1 in N".

#include <string>
#include <vector>

namespace slots::tools {

struct PlotBar {
    std::string label;   // the bucket, e.g. "5-10"
    double probability;  // per spin
};

// Writes a PNG; false with a reason when it cannot (no cairo in this build, or the file).
bool plotDistribution(const std::string& title, const std::vector<PlotBar>& bars, const std::string& path, std::string* error);

// Drops the caches the drawing library and its font lookup keep for the life of the process;
// call it once no more plots will be drawn (a program about to end, so that leak checks stay
// quiet).
void releasePlotResources();

}  // namespace slots::tools
