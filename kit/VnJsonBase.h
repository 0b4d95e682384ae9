#pragma once
// Shared state of the JSON reader and writer: the error trace (innermost cause first) and the
// nesting depth with its limit.

#include "engine/core/Array.h"
#include "engine/core/Ref.h"

namespace vantorel {

inline constexpr const char* kVnJsonErrorDomain = "VnJsonErrorDomain";

// Error codes of the JSON reader and writer.
enum VnJsonErrorCode {
    kVnJsonErrorUnsupported = 1,   // value or key the writer cannot write
    kVnJsonErrorNumber = 2,        // number syntax
    kVnJsonErrorExpected = 3,      // expected token missing
    kVnJsonErrorFragment = 4,      // top level is not an object or an array
    kVnJsonErrorControl = 5,       // unescaped control character
    kVnJsonErrorUnicode = 6,       // broken \u escape
    kVnJsonErrorDepth = 7,         // nested deeper than the maximum
    kVnJsonErrorEscape = 8,        // unknown escape
    kVnJsonErrorTrailingComma = 9,
    kVnJsonErrorGarbage = 10,      // text after the value
    kVnJsonErrorEndOfText = 11,
    kVnJsonErrorNullText = 12,
};

class VnError;

class VnJsonBase : public engine::Ref {
public:
    // Containers nested deeper than this fail with "Nested too deep".
    static constexpr unsigned kDefaultMaxDepth = 512;

    ~VnJsonBase() override;

    // Appends a VnError in "VnJsonErrorDomain" with the message as its description.
    void addError(int code, const char* message);
    void clearErrorTrace();
    // Null until the first error.
    [[nodiscard]] engine::Array* errorTrace() const { return errorTrace_; }
    [[nodiscard]] VnError* lastError() const;
    [[nodiscard]] unsigned maxDepth() const { return maxDepth_; }
    // 0 turns the depth check off.
    void setMaxDepth(unsigned depth) { maxDepth_ = depth; }

protected:
    VnJsonBase() = default;
    // Shares another trace (retained), as the facade does with its parser's and writer's.
    void adoptErrorTrace(engine::Array* trace);
    // Raises the depth on entering a container; false (with the error) past the maximum.
    bool enterContainer();
    void leaveContainer() { --depth_; }

    engine::Array* errorTrace_ = nullptr;  // retained
    unsigned depth_ = 0;
    unsigned maxDepth_ = kDefaultMaxDepth;
};

}  // namespace vantorel
