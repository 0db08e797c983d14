#include "StatusBarProgress.h"

#include "StatusBar.h"

#include <QCoreApplication>
#include <algorithm>

void TStatusBarProgress::start(int total) {
    m_total = std::max(0, total);
    m_bar->setTag(0);
}

void TStatusBarProgress::step(int done) {
    if (m_total > 0) {
        const long long width = static_cast<long long>(TStatusBar::panel1Width) * std::clamp(done, 0, m_total) / m_total;
        m_bar->setTag(static_cast<int>(width));
    }
    QCoreApplication::processEvents();
}

void TStatusBarProgress::finish() {
    m_total = 0;
    m_bar->setTag(0);
}
