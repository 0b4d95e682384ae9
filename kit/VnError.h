#pragma once
// The kit's error object: a code within a domain, with optional user info (the JSON reader and
// writer put their message under "VnLocalizedDescriptionKey").

#include <string>

#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace vantorel {

inline constexpr const char* kVnErrorDomainDefault = "VnErrorDomainDefault";
inline constexpr const char* kVnLocalizedDescriptionKey = "VnLocalizedDescriptionKey";
inline constexpr const char* kVnLocalizedFailureReasonErrorKey = "VnLocalizedFailureReasonErrorKey";

class VnError : public engine::Ref {
public:
    static VnError* create();  // code 0 in "VnErrorDomainDefault", no user info
    // A null domain means the default domain; the user info is retained and may be null.
    static VnError* create(const char* domain, int code, engine::Dictionary* userInfo);
    ~VnError() override;

    [[nodiscard]] int code() const { return code_; }
    [[nodiscard]] const std::string& domain() const { return domain_; }
    [[nodiscard]] engine::Dictionary* userInfo() const { return userInfo_; }
    // The user-info texts, or null when absent.
    [[nodiscard]] engine::String* localizedDescription() const;
    [[nodiscard]] engine::String* localizedFailureReason() const;

private:
    VnError(const char* domain, int code, engine::Dictionary* userInfo);

    int code_;
    std::string domain_;
    engine::Dictionary* userInfo_;  // retained, may be null
};

}  // namespace vantorel
