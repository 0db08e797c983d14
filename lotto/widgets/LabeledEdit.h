#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// An edit with its own caption above it. The caption and the edit are one control for the
// display options and the language files (the caption is translated, the edit's hint too).
class TLabeledEdit : public QWidget {
    Q_OBJECT
  public:
    explicit TLabeledEdit(const QString& caption, QWidget* parent = nullptr);

    QLabel* label() const { return m_label; }
    QLineEdit* edit() const { return m_edit; }

  private:
    QLabel* m_label;
    QLineEdit* m_edit;
};
