#pragma once

// How a long loop (statistics, ticket building, checking, import, update) reports how far it is.
// The window implements it with the status bar's strip or a dialog's progress bar and lets pending
// events run in step(), so the window repaints and a stop button can be pressed meanwhile. Logic
// only calls it; tests pass NoProgress or a recorder.
class Progress {
  public:
    virtual ~Progress() = default;
    virtual void start(int total) = 0;
    virtual void step(int done) = 0;
    virtual void finish() = 0;
    // True once the user asked to stop; loops that can be stopped check it after each step.
    virtual bool stopRequested() const { return false; }
};

class NoProgress final : public Progress {
  public:
    void start(int) override {}
    void step(int) override {}
    void finish() override {}
};

// Starts on construction and finishes however the scope ends, so an error never leaves a strip.
class ProgressScope {
  public:
    ProgressScope(Progress& progress, int total) : m_progress(progress) { m_progress.start(total); }
    ~ProgressScope() { m_progress.finish(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;
    void step(int done) { m_progress.step(done); }
    bool stopRequested() const { return m_progress.stopRequested(); }

  private:
    Progress& m_progress;
};
