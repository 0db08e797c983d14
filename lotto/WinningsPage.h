#pragma once

#include "PageHeader.h"

class TTabSheet;

// The "Winnings" page: header strip; the records come with the winnings.
struct WinningsPage {
    explicit WinningsPage(TTabSheet* sheet);
    PageHeader header;
};
