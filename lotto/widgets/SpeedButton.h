#pragma once

#include <QToolButton>

// A flat button placed on a page (not in a toolbar). It is its own kind because the display
// options change its font, while toolbar buttons keep theirs.
class TSpeedButton : public QToolButton {
    Q_OBJECT
  public:
    explicit TSpeedButton(QWidget* parent = nullptr) : QToolButton(parent) { setAutoRaise(true); }
};
