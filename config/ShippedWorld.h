#pragma once
// The shipped game's files as tools, benchmarks and tests read them: this build's generated art
// and packed configuration archive (GameCfg.bin under "EncryptConfig"), then the readable content
// beside them, and the texture key the build enciphers its atlases with.

#include <string>
#include <vector>

// The build's resource folder, then its content folder.
std::vector<std::string> shippedResourceRoots();
// Points the engine's file lookup at them (the roots, and the archive's folder as search path).
void useShippedResources();
// useShippedResources, the writable folder (a path ending in '/') and the configuration loaded.
void openShippedWorld(const std::string& writablePath);

// Installs the build's texture key into the picture codec, or forgets any key when the build
// ships its atlases plain.
void installShippedTextureKey();
