#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TLabeledEdit;

// "Save Result": asks for the comment under which the Tickets page saves its result. Made for every
// save; it only collects the comment, the page writes the row.
class TSaveForm : public QDialog {
    Q_OBJECT
  public:
    explicit TSaveForm(QWidget* parent = nullptr);

    QString comment() const;

    QLabel* StaticText1;        // the prompt
    TLabeledEdit* LabeledEdit1; // "Comments:", at most 100 characters
    QPushButton* BitBtn1;       // "Save"
    QPushButton* BitBtn2;       // "Cancel"
};
