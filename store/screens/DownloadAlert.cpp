/*
 * Supplies the shared message layout with its title key and two button captions.
 */
#include "store/screens/DownloadAlert.h"

DownloadAlert* DownloadAlert::create() { return createMessageAlert(new DownloadAlert()); }

bool DownloadAlert::createView() {
    return createMessageView("Title.FreeDownload", {"PromptAlert/str_download-now", "PromptAlert/str_download_later"});
}
