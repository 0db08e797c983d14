#pragma once

#include <QString>

// How the winnings search compares a record's hit count with the value: the toggle's mode,
// stepped equal -> greater -> less -> equal.
enum class Comparison { Equal = 0, Greater = 1, Less = 2 };

Comparison nextComparison(Comparison mode);

struct WinningsFilter {
    Comparison mode = Comparison::Equal;
    int value = 0;

    // "Kol=3", "Kol>3" or "Kol<3"
    QString text() const;
    bool accepts(int kol) const;
};
