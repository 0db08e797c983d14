#pragma once

#include "PageHeader.h"

class TTabSheet;

// The "Checking ticket" page: header strip; the saved tickets and the check come with checking.
struct CheckingPage {
    explicit CheckingPage(TTabSheet* sheet);
    PageHeader header;
};
