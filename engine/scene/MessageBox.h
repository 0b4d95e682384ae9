#pragma once
// A message box the host shows over the game (title, message, one button), for the designer
// tools' confirmations and errors. The desktop program shows a native dialog (or logs it when
// running offscreen); without a host the message is logged.

#include <functional>
#include <string>

namespace engine {

using MessageBoxHandler =
    std::function<void(const std::string& title, const std::string& message, const std::string& button)>;

void setMessageBoxHandler(MessageBoxHandler handler);
void showMessageBox(const std::string& title, const std::string& message, const std::string& button = "OK");

}  // namespace engine
