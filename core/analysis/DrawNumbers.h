#pragma once

#include <vector>

class DrawTable;

// The main numbers of a range of draws, copied out of the draw table once so that every analysis
// runs over plain integers. Draws come oldest first, as in the table.
struct DrawNumbers {
    int k = 0;                // main numbers per draw
    int n = 0;                // largest main number
    std::vector<int> rows;    // the 1-based draw table row of each draw
    std::vector<int> numbers; // k per draw; a missing number or one outside 1..n is held as 0

    int count() const { return static_cast<int>(rows.size()); }
    const int* draw(int i) const { return numbers.data() + static_cast<std::size_t>(i) * k; }
    void append(int row, const std::vector<int>& draw); // the first k values of draw, 0 where absent
};

// Rows first..last (1-based, as the range lists of the Statistics page give them; last is lowered
// to the row count and a range with last < first holds no draw). Only the first k positions are read.
DrawNumbers drawNumbers(const DrawTable& table, int k, int n, int first, int last);
