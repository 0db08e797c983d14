#pragma once

#include <QWidget>

// One page of the main window's page control.
class TTabSheet : public QWidget {
    Q_OBJECT
  public:
    explicit TTabSheet(QWidget* parent = nullptr) : QWidget(parent) {}
};
