#include "core/wheels/Constructions.h"
#include "core/RandomSource.h"
#include "core/wheels/WheelCheck.h"
#include "core/wheels/WheelMath.h"

#include <bit>
#include <bitset>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Design {
    const char* name;
    int v, k, t;
    std::vector<Block> blocks;
};

// Each exact design, proven by the checker over every t-set, with the block count of a Steiner
// system (every t-set in exactly one block): C(v, t) / C(k, t).
TEST(Constructions, EachDesignCoversEveryTSetExactlyOnce) {
    std::vector<Design> designs;
    for (int v : {7, 9, 13, 15, 19, 21, 25, 27, 31, 33, 37, 39, 43, 45, 49})
        designs.push_back({"triple system", v, 3, 2, steinerTripleSystem(v)});
    for (int v : {8, 16, 32})
        designs.push_back({"quadruple system", v, 4, 3, steinerQuadrupleSystem(v)});
    for (int q : {2, 3, 4, 5, 7, 8}) {
        designs.push_back({"projective plane", q * q + q + 1, q + 1, 2, projectivePlane(q)});
        designs.push_back({"affine plane", q * q, q, 2, affinePlane(q)});
    }
    designs.push_back({"S(5,8,24)", 24, 8, 5, golaySteinerSystem(0)});
    designs.push_back({"S(4,7,23)", 23, 7, 4, golaySteinerSystem(1)});
    designs.push_back({"S(3,6,22)", 22, 6, 3, golaySteinerSystem(2)});
    SeededRandom random(1);
    for (const Design& d : designs) {
        SCOPED_TRACE(testing::Message() << d.name << " on " << d.v);
        EXPECT_EQ(d.blocks.size(), choose(d.v, d.t) / choose(d.k, d.t));
        const WheelVerdict verdict = checkWheel({d.v, d.k, d.t, d.t}, d.blocks, random);
        EXPECT_TRUE(verdict.holds);
        EXPECT_TRUE(verdict.exact);
        EXPECT_EQ(verdict.checked, choose(d.v, d.t));
    }
    EXPECT_TRUE(projectivePlane(6).empty()); // no field of order 6
    EXPECT_TRUE(steinerTripleSystem(11).empty());
}

// Each kept lotto design, proven over every m-set of its points, and every one of its blocks
// needed: without any one of them some m-set is left unserved.
TEST(Constructions, EachKeptLottoDesignServesEveryMSetAndNeedsEveryBlock) {
    const std::vector<Construction> designs = keptLottoDesigns();
    ASSERT_FALSE(designs.empty());
    EXPECT_EQ(designs.front().blocks.size(), 88u);
    SeededRandom random(1);
    for (const Construction& c : designs) {
        SCOPED_TRACE(testing::Message() << c.name.toStdString());
        const WheelShape shape{c.v, c.k, c.m, c.t};
        for (const Block& b : c.blocks)
            EXPECT_EQ(int(b.size()), c.k);
        const WheelVerdict verdict = checkWheel(shape, c.blocks, random);
        EXPECT_TRUE(verdict.holds);
        EXPECT_TRUE(verdict.exact);
        for (std::size_t i = 0; i < c.blocks.size(); ++i) {
            std::vector<Block> fewer = c.blocks;
            fewer.erase(fewer.begin() + std::ptrdiff_t(i));
            EXPECT_FALSE(checkWheel(shape, fewer, random).holds) << "block " << i;
        }
    }
    EXPECT_EQ(lottoConstructionsFor(27, 6, 4, 3, 80).size(), 1u);
    EXPECT_EQ(lottoConstructionsFor(20, 7, 5, 2, 80).size(), 1u); // "3 if 4" gives "2 if 5"
    EXPECT_TRUE(lottoConstructionsFor(28, 6, 4, 3, 80).empty());
    EXPECT_TRUE(lottoConstructionsFor(27, 5, 4, 3, 80).empty());
    EXPECT_TRUE(lottoConstructionsFor(27, 6, 3, 3, 80).empty());
}

TEST(WheelMath, BoundsAndRanks) {
    EXPECT_EQ(schonheimBound(15, 5, 3), 54u);
    EXPECT_EQ(schonheimBound(20, 6, 3), 64u);
    EXPECT_EQ(schonheimBound(22, 6, 3), 77u);
    EXPECT_EQ(schonheimBound(29, 5, 3), 366u);
    EXPECT_EQ(wheelLowerBound(49, 6, 6, 1), 8u); // 44 numbers must be on tickets
    const SubsetRanks ranks(10, 3);
    std::vector<int> back(3);
    for (std::uint64_t r = 0; r < ranks.count(); ++r) {
        ranks.unrank(r, back.data());
        EXPECT_EQ(ranks.rank(back.data()), r);
    }
}

// The fewest k-sets of v points that meet every m-set in t points, by exhaustive search: the first
// m-set no block serves yet must be served by one of the blocks that serve it, tried in turn. Small
// shapes only (at most 128 m-sets).
std::size_t smallestLottoDesign(int v, int k, int m, int t) {
    using Sets = std::bitset<128>;
    std::vector<std::uint32_t> blocks, msets;
    for (std::uint32_t mask = 0; mask < (1u << v); ++mask) {
        if (std::popcount(mask) == k)
            blocks.push_back(mask);
        if (std::popcount(mask) == m)
            msets.push_back(mask);
    }
    std::vector<Sets> serves(blocks.size());
    std::vector<std::vector<std::size_t>> servedBy(msets.size());
    std::size_t most = 0;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        for (std::size_t s = 0; s < msets.size(); ++s)
            if (std::popcount(blocks[b] & msets[s]) >= t) {
                serves[b].set(s);
                servedBy[s].push_back(b);
            }
        most = std::max(most, serves[b].count());
    }
    std::function<bool(const Sets&, std::size_t)> fits = [&](const Sets& done, std::size_t left) {
        const std::size_t open = msets.size() - done.count();
        if (open == 0)
            return true;
        if (left == 0 || open > left * most)
            return false;
        std::size_t first = 0;
        while (done.test(first))
            ++first;
        for (std::size_t b : servedBy[first])
            if (fits(done | serves[b], left - 1))
                return true;
        return false;
    };
    std::size_t size = 1;
    while (!fits(Sets(), size))
        ++size;
    return size;
}

// The lower bound of a lotto design is proven, so it never exceeds an optimum found by exhaustion,
// and on these it is within a factor of two; on "3 if 6" for 6/49 it is far above the old 8.
TEST(WheelMath, TheLottoDesignBoundStaysBelowTheOptimum) {
    struct Case {
        int v, k, m, t;
    };
    const Case cases[] = {{6, 3, 4, 3}, {7, 3, 4, 3}, {8, 4, 4, 3}, {7, 4, 4, 3},
                          {9, 4, 5, 3}, {8, 4, 5, 4}, {7, 3, 4, 2}, {9, 5, 4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "L(" << c.v << "," << c.k << "," << c.m << "," << c.t << ")");
        const std::uint64_t bound = wheelLowerBound(c.v, c.k, c.m, c.t);
        const std::size_t optimum = smallestLottoDesign(c.v, c.k, c.m, c.t);
        EXPECT_LE(bound, optimum);
        EXPECT_GE(bound * 2, optimum) << bound << " against " << optimum;
    }
    // Turán numbers where the exact value is known: triples meeting every 4-set (6, 12, 20, 30 on
    // 6..9 points), pairs meeting every 4-set (Turán's theorem, exact).
    const std::uint64_t fourSets[] = {6, 12, 20, 30};
    for (int n = 6; n <= 9; ++n)
        EXPECT_LE(turanLowerBound(n, 4, 3), fourSets[n - 6]);
    EXPECT_EQ(turanLowerBound(6, 4, 3), 6u);
    EXPECT_EQ(turanLowerBound(10, 4, 2), 45u - 33u);
    EXPECT_EQ(wheelLowerBound(49, 6, 6, 3), 87u);
}

// The failure path is real: one block less, and the checker finds the sets it left alone.
TEST(WheelCheck, RefusesABrokenWheel) {
    SeededRandom random(1);
    std::vector<Block> fano = projectivePlane(2);
    fano.pop_back();
    const WheelVerdict covering = checkWheel({7, 3, 2, 2}, fano, random);
    EXPECT_FALSE(covering.holds);
    EXPECT_EQ(covering.failures, 3u);
    // A block that is no ticket (a point twice) is refused outright.
    EXPECT_FALSE(checkWheel({7, 3, 2, 2}, {{0, 0, 1}}, random).holds);
    // Lotto design "2 if 4" on 9 numbers: three disjoint triples are one (4 numbers put 2 into some
    // triple). Without the last, the sets with at most one number in each of the others fail:
    // one in each and two of the third triple (27), or one in one and all three of the third (6).
    std::vector<Block> groups{{0, 1, 2}, {3, 4, 5}, {6, 7, 8}};
    EXPECT_TRUE(checkWheel({9, 3, 4, 2}, groups, random).holds);
    groups.pop_back();
    const WheelVerdict lotto = checkWheel({9, 3, 4, 2}, groups, random);
    EXPECT_FALSE(lotto.holds);
    EXPECT_TRUE(lotto.exact);
    EXPECT_EQ(lotto.checked, choose(9, 4));
    EXPECT_EQ(lotto.failures, 33u);
}

} // namespace
