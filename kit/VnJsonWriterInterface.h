#pragma once
// What a JSON writer offers: the text of a dictionary or an array, compact unless the
// human-readable flag is on.

namespace engine {
class Ref;
class String;
}  // namespace engine

namespace vantorel {

class VnJsonWriterInterface {
public:
    virtual ~VnJsonWriterInterface() = default;
    // The text (autoreleased), or null with the reason in the error trace.
    virtual engine::String* stringWithObject(engine::Ref* object) = 0;
    [[nodiscard]] virtual bool humanReadable() const { return humanReadable_; }
    virtual void setHumanReadable(bool on) { humanReadable_ = on; }

protected:
    bool humanReadable_ = false;  // line breaks and two spaces per level; nothing in the game turns it on
};

}  // namespace vantorel
