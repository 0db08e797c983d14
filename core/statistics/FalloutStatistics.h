#pragma once

#include <cstdint>
#include <vector>

class DrawTable;
class Progress;

// One bar of the statistics chart: the number it stands for and how many draws of the range hold
// it among their main numbers.
struct FalloutBar {
    int number = 0;
    int count = 0;
    bool operator==(const FalloutBar&) const = default;
};

// The fallout count of every main number 1..nMax over the draws first..last (1-based rows of the
// draw table; last is lowered to the row count, and a range with last < first counts nothing).
// Only the K main-number positions are read; values outside 1..nMax are not counted. Bars come in
// number order, or with sortByFallout in descending order of count, equal counts in number order.
// progress counts the rows of the range (a step every few rows, and one at the end).
std::vector<FalloutBar> falloutBars(const DrawTable& table, int k, int nMax, int first, int last,
                                    bool sortByFallout, Progress& progress);

// The colour of the bar at a 1-based chart position, as 0xRRGGBB: nine colours in turn, so position
// 10 takes the colour of position 1 whichever number stands there.
std::uint32_t falloutBarColour(int position);
