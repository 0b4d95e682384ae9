#pragma once
// What every slots-sim command needs before it touches a machine: resource roots, the writable
// folder, the store's host handlers and the configuration.

#include <string>

namespace slots::sim {

struct SimPaths {
    std::string dataDir;     // the writable folder (the player's save files); created if missing
    std::string contentDir;  // readable configuration lists; empty: the build's content folder
};

// Lays the resource roots (the build's resources with the packed archive, then the content
// folder; or only the given content folder, without any archive) and the writable folder,
// registers the store's host handlers and reads the configuration. The host must be installed
// already. False when the data folder cannot be made or the content folder does not exist.
bool prepareSimulation(const SimPaths& paths, std::string* error);

// Drops the save data and every model singleton (between runs in one process).
void releaseSimulation();

}  // namespace slots::sim
