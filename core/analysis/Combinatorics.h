#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Exact counts and probabilities of random draws: k distinct numbers from 1..n, all alike likely.

// n over r; 0 outside 0 <= r <= n. As a double, which holds every lottery's count of draws closely
// enough (C(49, 6) exactly).
double binomial(int n, int r);

// n over r exactly; nullopt when it does not fit in 64 bits (and 0 outside 0 <= r <= n).
std::optional<std::uint64_t> exactBinomial(int n, int r);

// The probability that a ticket of t numbers has h of the k drawn numbers from 1..n.
double hypergeometric(int n, int k, int t, int h);

// For each sum s (index s, from 0 to the largest possible sum), the probability that the k drawn
// numbers add up to s.
std::vector<double> sumDistribution(int n, int k);
