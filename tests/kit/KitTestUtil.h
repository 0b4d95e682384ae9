#pragma once
// Small helpers shared by the kit's tests.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "kit/VnError.h"
#include "kit/VnJSON.h"
#include "kit/VnJsonBase.h"

namespace kittest {

// Compact JSON of a tree, or "<unwritable>".
inline std::string jsonOf(engine::Ref* tree) {
    engine::String* s = vantorel::VnJSON::create()->stringWithObject(tree);
    return s ? s->getString() : "<unwritable>";
}

inline engine::Ref* parse(const char* text) { return vantorel::VnJSON::create()->objectWithString(text); }

// The messages of an error trace, innermost first.
inline std::vector<std::string> traceMessages(const vantorel::VnJsonBase* side) {
    std::vector<std::string> out;
    if (side->errorTrace())
        for (engine::Ref* r : *side->errorTrace()) {
            auto* e = static_cast<vantorel::VnError*>(r);
            out.push_back(e->localizedDescription() ? e->localizedDescription()->getString() : "");
        }
    return out;
}

}  // namespace kittest
