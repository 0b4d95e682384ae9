#pragma once
// The one door from the game to the host shell. Every call names a static Java method by class,
// name and JNI signature, so a JNI host can look each one up on every call; other hosts (the
// desktop shell, the recording host of the tests) answer the same calls by those names. A host
// that cannot find a method answers "not called", which the facades turn into false or "".

#include <string>
#include <variant>
#include <vector>

namespace vantorel {

struct VnHostMethod {
    const char* javaClass;  // e.g. "com/vantorel/slot/slotmachines/VnJniHelper"
    const char* name;       // e.g. "getAppVersion"
    const char* signature;  // JNI form, e.g. "()Ljava/lang/String;"

    // The JNI return code: 'V' void, 'Z' boolean, 'L' object (here always a string).
    [[nodiscard]] char returnKind() const;
};

// One argument: java.lang.String, boolean or String[] (the only kinds the calls pass).
using VnHostArg = std::variant<std::string, bool, std::vector<std::string>>;
using VnHostArgs = std::vector<VnHostArg>;

struct VnHostResult {
    bool called = false;     // false: the host has no such method (nothing happened)
    bool boolValue = false;  // for "Z" methods
    std::string text;        // for string methods; a null string from the host reads as ""

    static VnHostResult done() { return {true, false, {}}; }
    static VnHostResult ofBool(bool v) { return {true, v, {}}; }
    static VnHostResult ofText(std::string t) { return {true, false, std::move(t)}; }
};

class VnHostBridge {
public:
    virtual ~VnHostBridge() = default;
    // Performs one call. Runs on the main thread; answers may come later through the callbacks.
    virtual VnHostResult callStaticMethod(const VnHostMethod& method, const VnHostArgs& args) = 0;

    // Makes the host the game's; returns the previous one. Not owned. Install it before the
    // first DataSource is made, since loading asks the host for the app version.
    static VnHostBridge* install(VnHostBridge* host);
    [[nodiscard]] static VnHostBridge* installed();
    // Calls the installed host; "not called" when none is installed.
    static VnHostResult call(const VnHostMethod& method, const VnHostArgs& args = {});
};

// The argument's text, or "" when it is not a string.
const std::string& hostArgText(const VnHostArgs& args, std::size_t index);
bool hostArgBool(const VnHostArgs& args, std::size_t index);
const std::vector<std::string>& hostArgTexts(const VnHostArgs& args, std::size_t index);
// A null C text goes to the host as "".
inline std::string hostText(const char* text) { return text ? text : ""; }

}  // namespace vantorel
