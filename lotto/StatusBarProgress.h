#pragma once

#include "Progress.h"

#include <QElapsedTimer>

class TStatusBar;

// Progress of a long loop as the status bar's money-green strip in its second panel. Each step
// widens the strip and lets pending events run, so the window repaints and takes input meanwhile;
// steps that change nothing visible cost next to nothing.
class TStatusBarProgress final : public Progress {
  public:
    explicit TStatusBarProgress(TStatusBar* bar) : m_bar(bar) {}
    void start(int total) override;
    void step(int done) override;
    void finish() override;

  private:
    static constexpr int eventsEveryMs = 30;
    TStatusBar* m_bar;
    int m_total = 0;
    int m_width = 0;
    QElapsedTimer m_sinceEvents;
};
