#pragma once
// What a JSON reader offers: one object (a dictionary or an array) from NUL-terminated text.

namespace engine {
class Ref;
}

namespace vantorel {

class VnJsonParserInterface {
public:
    virtual ~VnJsonParserInterface() = default;
    // The tree (autoreleased), or null with the reason in the error trace.
    virtual engine::Ref* objectWithString(const char* text) = 0;
};

}  // namespace vantorel
