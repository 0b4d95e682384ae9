#pragma once
// The kit's JSON writer: a tree of dictionaries (string keys, in their order), arrays, String
// objects, VnNumber and VnNull to compact text. Numbers: bools as true/false, ints "%d", 64-bit
// "%lld", floats and doubles "%f" (six decimals); a non-finite number cannot be written.

#include <string>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Value.h"
#include "kit/VnJsonBase.h"
#include "kit/VnJsonWriterInterface.h"

namespace vantorel {

class VnNumber;

class VnJsonWriter : public VnJsonBase, public VnJsonWriterInterface {
public:
    static VnJsonWriter* create();

    // Clears the trace; the object must be a dictionary or an array.
    engine::String* stringWithObject(engine::Ref* object) override;
    // The same into a caller's buffer (appended), for writers that want no extra copy.
    bool writeToString(const engine::Ref* object, std::string& out);

private:
    VnJsonWriter() = default;

    bool appendValue(const engine::Ref* value, std::string& out);
    bool appendArray(const engine::Array* array, std::string& out);
    bool appendDictionary(const engine::Dictionary* dictionary, std::string& out);
    bool appendNumber(const VnNumber* number, std::string& out);
    void appendIndent(std::string& out) const;
};

// Appends the text quoted, escaped as the writer does (exposed for line-oriented logs).
void appendJsonString(std::string_view text, std::string& out);

}  // namespace vantorel
