#pragma once

#include <QPageLayout>

// The page orientation that printing uses. Loading a lottery resets it to
// portrait; printing reads it when it sets up the printer.
QPageLayout::Orientation printerOrientation();
void setPrinterOrientation(QPageLayout::Orientation orientation);
