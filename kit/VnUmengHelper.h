#pragma once
// Analytics events through the host's analytics service.

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Dictionary;
}

namespace vantorel {

// Attribute key and value pairs, in the order they are sent.
using VnEventAttributes = std::vector<std::pair<std::string, std::string>>;

class VnUmengHelper {
public:
    static void event(const char* name);
    static void event(const char* name, const char* label);
    static void event(const char* name, const VnEventAttributes& attributes);
    // A dictionary of strings, sent as its keys and values in its order; other values are skipped.
    static void event(const char* name, const engine::Dictionary* attributes);
};

}  // namespace vantorel
