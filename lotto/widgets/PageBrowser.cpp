#include "PageBrowser.h"

void TPageBrowser::setPendingSource(const QUrl& url) {
    clear();
    m_pending = url;
    if (isVisible())
        ensureLoaded();
}

void TPageBrowser::ensureLoaded() {
    if (m_pending.isEmpty())
        return;
    const QUrl url = m_pending;
    m_pending.clear();
    // The same file name is written again by every load. Setting the source the browser already
    // shows only moves to its anchor, so that one is reloaded instead.
    if (source() == url)
        reload();
    else
        setSource(url);
}

void TPageBrowser::showEvent(QShowEvent* event) {
    ensureLoaded();
    QTextBrowser::showEvent(event);
}
