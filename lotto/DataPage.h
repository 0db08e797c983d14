#pragma once

#include "PageHeader.h"

#include <array>

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TPageBrowser;
class QToolButton;
class TPanel;
class TTabSheet;

// Builds the "Data" page: the current lottery's name, the boxes of the current draw and the
// draw grid. The main window owns the controls; this only lays them out.
struct DataPage {
    explicit DataPage(TTabSheet* sheet);

    PageHeader header;
    TPanel* namePanel;
    QLineEdit* NameEdit;
    QToolButton* SpeedButton9;
    TPanel* ticketPanel;
    QLabel* dateLabel;
    QDateEdit* DateEdit;
    QLabel* picksLabel;
    std::array<QLineEdit*, 24> Number{};
    QLabel* Label7;
    QFrame* Bevel7;
    std::array<QLineEdit*, 3> dop_num{};
    QPushButton* Button2;
    QPushButton* Button4;
    QPushButton* Button3;
    QTableView* DBGrid1;
    TPageBrowser* WebBrowser3;
};
