#pragma once

#include <QString>

// What an update run tells its window as it goes: log lines, the progress bar (0 to 100, advanced
// step by step), and moments to repaint. A window that is asked to close sets stopRequested, and
// the run ends after the draw it is storing.
class UpdateMonitor {
  public:
    virtual ~UpdateMonitor() = default;
    virtual void log(const QString& line) = 0;
    virtual void advance(int by) = 0;
    virtual void setPosition(int position) = 0;
    virtual void processEvents() = 0;
    virtual bool stopRequested() const { return false; }
    // A draw was stored: a run that ends with an error may still have added draws.
    virtual void drawAdded() {}
};

// For callers without a window.
class SilentMonitor : public UpdateMonitor {
  public:
    void log(const QString&) override {}
    void advance(int) override {}
    void setPosition(int) override {}
    void processEvents() override {}
};
