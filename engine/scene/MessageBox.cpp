/*
 * Passes message boxes to a single installed handler; while it is empty, they are logged instead.
 */
#include "engine/scene/MessageBox.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
MessageBoxHandler& handler() {
    // Function-local, so it is ready even for calls during static initialisation.
    static MessageBoxHandler h;
    return h;
}
}  // namespace

void setMessageBoxHandler(MessageBoxHandler h) { handler() = std::move(h); }

void showMessageBox(const std::string& title, const std::string& message, const std::string& button) {
    if (handler()) {
        handler()(title, message, button);
        return;
    }
    logf(LogLevel::Info, "message box \"%s\": %s [%s]", title.c_str(), message.c_str(), button.c_str());
}

}  // namespace engine
