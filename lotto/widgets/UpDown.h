#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A pair of arrow buttons that steps the whole number in an edit it is bound to, within a range.
// The edit stays the control the user types in; the arrows start from whatever it holds (from the
// last position when it holds no number) and write the new position back as plain digits.
class TUpDown : public QWidget {
    Q_OBJECT
  public:
    TUpDown(QLineEdit* associate, int minimum, int maximum, QWidget* parent = nullptr);

    int position() const { return m_position; }
    void setPosition(int position);
    void stepBy(int steps);

  private:
    QLineEdit* m_associate;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_minimum;
    int m_maximum;
    int m_position;
};
