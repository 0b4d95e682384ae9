#pragma once
// The JSON facade the game uses: one reader and one writer behind the two interfaces. After a
// failure the facade's error trace is the failing side's, and the optional error out-parameter
// names its last (outermost) entry.

#include "kit/VnJsonBase.h"
#include "kit/VnJsonParserInterface.h"
#include "kit/VnJsonWriterInterface.h"

namespace vantorel {

class VnError;
class VnJsonParser;
class VnJsonWriter;

class VnJSON : public VnJsonBase, public VnJsonParserInterface, public VnJsonWriterInterface {
public:
    static VnJSON* create();
    ~VnJSON() override;

    engine::Ref* objectWithString(const char* text) override;
    engine::String* stringWithObject(engine::Ref* object) override;
    [[nodiscard]] bool humanReadable() const override;
    void setHumanReadable(bool on) override;

    // *error: null on success, else the last error of the trace. error may be null.
    engine::Ref* objectWithString(const char* text, VnError** error);
    engine::String* stringWithObject(engine::Ref* object, VnError** error);

    [[nodiscard]] VnJsonParser* parser() const { return parser_; }
    [[nodiscard]] VnJsonWriter* writer() const { return writer_; }

private:
    VnJSON();
    void finish(VnJsonBase* side, bool failed, VnError** error);

    VnJsonParser* parser_;  // retained
    VnJsonWriter* writer_;  // retained
};

}  // namespace vantorel
