/*
 * Sends analytics events to the host as a name alone, with a label, or with attributes. The
 * dictionary overload collects its strings into pairs and passes them to the pair overload.
 */
#include "kit/VnUmengHelper.h"

#include "engine/core/Dictionary.h"
#include "engine/core/Value.h"
#include "kit/VnHostMethods.h"

namespace vantorel {

void VnUmengHelper::event(const char* name) { VnHostBridge::call(hostmethod::kEvent, {hostText(name)}); }

void VnUmengHelper::event(const char* name, const char* label) {
    VnHostBridge::call(hostmethod::kEventWithLabel, {hostText(name), hostText(label)});
}

void VnUmengHelper::event(const char* name, const VnEventAttributes& attributes) {
    std::vector<std::string> keys, values;
    keys.reserve(attributes.size());
    values.reserve(attributes.size());
    // Equal positions in the two lists belong together: {Level, 3} and {Bet, 50} become keys
    // Level, Bet and values 3, 50.
    for (const auto& [k, v] : attributes) {
        keys.push_back(k);
        values.push_back(v);
    }
    VnHostBridge::call(hostmethod::kEventWithAttributes, {hostText(name), std::move(keys), std::move(values)});
}

// A null dictionary still sends the event, with empty lists.
void VnUmengHelper::event(const char* name, const engine::Dictionary* attributes) {
    VnEventAttributes pairs;
    if (attributes)
        for (const auto& entry : *attributes)
            if (auto* s = dynamic_cast<const engine::String*>(entry.value)) pairs.emplace_back(entry.key.text(), s->getString());
    event(name, pairs);
}

}  // namespace vantorel
