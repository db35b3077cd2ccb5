#include "textmode/LinkOpening.h"

#include "textmode/TextTokens.h"

void openTextLink(AppContext& app, const QString& link, const UrlOpener& open) {
    // A relative file link is read from the folder of the document it is in.
    const Result<QUrl> url = linkOpenTarget(link, app.state().currentDir);
    if (!url) {
        app.showMessage(url.message());
        return;
    }
    open(url.value());
}
