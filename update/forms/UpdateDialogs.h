#pragma once

#include <QString>
#include <functional>

class QWidget;

// How the update windows tell the user of an error. Both programs pass their own: the main program
// its dialogs, the updater message boxes; tests record what would have been shown.
class UpdateDialogs {
  public:
    virtual ~UpdateDialogs() = default;
    virtual void showError(QWidget* parent, const QString& text) = 0;
};

class QtUpdateDialogs : public UpdateDialogs {
  public:
    void showError(QWidget* parent, const QString& text) override;
};

// Runs one command of an update window: an error stops it and its own text is shown. True when the
// command ran to its end.
bool runUpdateCommand(QWidget* parent, UpdateDialogs& dialogs, const std::function<void()>& command);
