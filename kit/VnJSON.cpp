/*
 * Combines one parser and one writer behind a single object. Each conversion clears the facade's
 * own trace, passes the current depth limit down, runs the side concerned and lets finish share
 * that side's errors and fill the out-parameter.
 */
#include "kit/VnJSON.h"

#include "kit/VnError.h"
#include "kit/VnJsonParser.h"
#include "kit/VnJsonWriter.h"

namespace vantorel {

VnJSON::VnJSON() : parser_(VnJsonParser::create()), writer_(VnJsonWriter::create()) {
    parser_->retain();
    writer_->retain();
}

VnJSON::~VnJSON() {
    parser_->release();
    writer_->release();
}

VnJSON* VnJSON::create() {
    auto* json = engine::autoreleased(new VnJSON());
    json->setMaxDepth(kDefaultMaxDepth);
    return json;
}

bool VnJSON::humanReadable() const { return writer_->humanReadable(); }

void VnJSON::setHumanReadable(bool on) { writer_->setHumanReadable(on); }

void VnJSON::finish(VnJsonBase* side, bool failed, VnError** error) {
    // Must come before lastError(), which reads the trace adopted here. On success the null
    // argument leaves the facade without a trace.
    adoptErrorTrace(failed ? side->errorTrace() : nullptr);
    if (error) *error = failed ? lastError() : nullptr;
}

engine::Ref* VnJSON::objectWithString(const char* text) { return objectWithString(text, nullptr); }

engine::Ref* VnJSON::objectWithString(const char* text, VnError** error) {
    clearErrorTrace();
    depth_ = 0;
    // setMaxDepth on the facade changes only its own field, so the limit is handed to the parser
    // before each run.
    parser_->setMaxDepth(maxDepth_);
    engine::Ref* result = parser_->objectWithString(text);
    finish(parser_, !result, error);
    return result;
}

engine::String* VnJSON::stringWithObject(engine::Ref* object) { return stringWithObject(object, nullptr); }

engine::String* VnJSON::stringWithObject(engine::Ref* object, VnError** error) {
    clearErrorTrace();
    depth_ = 0;
    writer_->setMaxDepth(maxDepth_);
    engine::String* result = writer_->stringWithObject(object);
    finish(writer_, !result, error);
    return result;
}

}  // namespace vantorel
