#pragma once

#include "core/wheels/Wheel.h"

#include <vector>

// Known exact designs, each on exactly the points it is defined for. A construction gives blocks
// of its own size k' (possibly below the k asked for) on its own v' points; the builder restricts
// it to the pool and pads the blocks (a covering of t-sets by k'-sets restricted to fewer points
// and padded to k points is still one).
struct Construction {
    QString name;
    int v = 0;
    int k = 0;
    int t = 0;
    std::vector<Block> blocks;
    int m = 0; // a lotto design's "t if m"; 0 for a covering (m = t)
};

// Steiner triple system on v points, v = 1 or 3 (mod 6): every pair in exactly one triple.
std::vector<Block> steinerTripleSystem(int v);
// Steiner quadruple system on v = 4 * 2^j points, built by doubling: every triple in one block.
std::vector<Block> steinerQuadrupleSystem(int v);
// The projective plane over GF(q): q^2 + q + 1 points, lines of q + 1 points, every pair on one line.
std::vector<Block> projectivePlane(int q);
// The affine plane over GF(q): q^2 points, lines of q points, every pair on one line.
std::vector<Block> affinePlane(int q);
// The Steiner system S(5, 8, 24) (the octads of the extended binary Golay code) and the systems
// derived from it at d = 1, 2 fixed points: S(5-d, 8-d, 24-d).
std::vector<Block> golaySteinerSystem(int derived);

// Lotto designs found by a search and kept as their blocks: "3 if 4" on 27 numbers.
std::vector<Construction> keptLottoDesigns();
// Those that guarantee at least t hits whenever m or more of the drawn numbers lie among at least
// v points (at most maxV), with blocks of at most k points.
std::vector<Construction> lottoConstructionsFor(int v, int k, int m, int t, int maxV);

// Every construction above that covers t-sets with blocks of at most k points on at least v
// points (and at most maxV), with its own parameters.
std::vector<Construction> constructionsFor(int v, int k, int t, int maxV);
