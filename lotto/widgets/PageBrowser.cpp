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
    // The same file name is written again by every load: drop the cached copy first.
    setSource(QUrl());
    setSource(url);
}

void TPageBrowser::showEvent(QShowEvent* event) {
    ensureLoaded();
    QTextBrowser::showEvent(event);
}
