#pragma once

#include <QWidget>

// The window shown while the main window is being created. It has no behaviour of its own, and
// the display options leave its fonts alone.
class TSplashForm : public QWidget {
    Q_OBJECT
  public:
    explicit TSplashForm(QWidget* parent = nullptr);

    // Shows the window and paints it before the event loop runs.
    void showAndPaint();
};
