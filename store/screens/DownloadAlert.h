#pragma once
// The prompt that a machine must be downloaded first. "Download now" and "later" both only
// close it; the lobby acts when it has gone.

#include "store/screens/MessageAlert.h"

class DownloadAlert : public MessageAlert {
public:
    static DownloadAlert* create();
    bool createView() override;

private:
    DownloadAlert() = default;
};
