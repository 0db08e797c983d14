#pragma once

#include "PageHeader.h"

class TTabSheet;

// The "Statistics" page: header strip; the chart comes with the statistics.
struct StatisticsPage {
    explicit StatisticsPage(TTabSheet* sheet);
    PageHeader header;
};
