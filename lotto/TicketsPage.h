#pragma once

#include "PageHeader.h"

class QLabel;
class QSlider;
class TTabSheet;

// The "Tickets" page: header strip and the filter level; the number lists and the result come with
// ticket building.
struct TicketsPage {
    explicit TicketsPage(TTabSheet* sheet);
    PageHeader header;
    QLabel* Label9;
    QLabel* Label10;
    QSlider* TrackBar1;
};
