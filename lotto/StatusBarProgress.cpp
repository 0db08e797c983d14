#include "StatusBarProgress.h"

#include "StatusBar.h"

#include <QCoreApplication>
#include <algorithm>

void TStatusBarProgress::start(int total) {
    m_total = std::max(0, total);
    m_width = 0;
    m_bar->setTag(0);
    m_sinceEvents.start();
}

// A loop over a million draws steps a million times: the strip is repainted only when it grows by
// a pixel, and pending events run when it did or when a moment has passed since they last ran.
void TStatusBarProgress::step(int done) {
    bool grew = false;
    if (m_total > 0) {
        const long long width = static_cast<long long>(TStatusBar::panel1Width) * std::clamp(done, 0, m_total) / m_total;
        if (width != m_width) {
            m_width = static_cast<int>(width);
            m_bar->setTag(m_width);
            grew = true;
        }
    }
    if (grew || !m_sinceEvents.isValid() || m_sinceEvents.elapsed() >= eventsEveryMs) {
        QCoreApplication::processEvents();
        m_sinceEvents.start();
    }
}

void TStatusBarProgress::finish() {
    m_total = 0;
    m_bar->setTag(0);
}
