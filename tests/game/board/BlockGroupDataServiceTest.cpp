/*
 * Checks the piece catalogue in two ways: the shipped table is held against the rules that piece
 * generation and rotation count on, and small hand-made catalogues pin down look-ups and random
 * draws exactly. The helpers turn records into plain grids, which compare by value and sort into
 * sets, so rotations and repeated shapes are found independently of ids and types.
 */
#include "fixtures/AppFixture.h"

#include "GameResources.h"
#include "board/BlockGroupDataService.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A shape as rows of 0/1, so that shapes compare and rotate independently of how a record stores them.
using Shape = std::vector<std::vector<int>>;

Shape ShapeOf(const BlockGroupData& g) {
    Shape s(static_cast<size_t>(g.row), std::vector<int>(static_cast<size_t>(g.column)));
    for (int i = 0; i < g.row; ++i)
        for (int j = 0; j < g.column; ++j) s[static_cast<size_t>(i)][static_cast<size_t>(j)] = g.IsBlock(i, j);
    return s;
}

// The cell at row i, column j goes to row j, column rows - 1 - i, so a 2x3 shape becomes 3x2 and
// its top-left cell ends at the top right. The shape must have at least one row, as s[0] is read.
Shape RotateClockwise(const Shape& s) {
    Shape r(s[0].size(), std::vector<int>(s.size()));
    for (size_t i = 0; i < s.size(); ++i)
        for (size_t j = 0; j < s[0].size(); ++j) r[j][s.size() - 1 - i] = s[i][j];
    return r;
}

// The set drops turns that look alike: a full square leaves one shape, a straight bar two and a T
// four.
std::set<Shape> Rotations(const Shape& s) {
    std::set<Shape> all;
    Shape r = s;
    for (int k = 0; k < 4; ++k, r = RotateClockwise(r)) all.insert(r);
    return all;
}

Shape Full(int rows, int cols) { return Shape(static_cast<size_t>(rows), std::vector<int>(static_cast<size_t>(cols), 1)); }

// Row and column are not set, so these records serve look-ups and draws but not ShapeOf.
BlockGroupData Piece(int id, int type, std::vector<uint8_t> data = {1}) {
    BlockGroupData g;
    g.id = id;
    g.type = type;
    g.data = std::move(data);
    return g;
}

} // namespace

class BlockGroupDataServiceTest : public AppFixture {};

TEST_F(BlockGroupDataServiceTest, TheShippedCatalogueLoadsAndKeepsTheRulesTheGameReliesOn) {
    RegisterGameResources();
    const BlockGroupDataService& catalogue = BlockGroupDataService::Instance();
    const std::vector<BlockGroupData>& groups = catalogue.groups;
    ASSERT_FALSE(groups.empty()) << "data/tables/BlockGroupDataService.json is missing or empty";

    std::map<int, std::vector<const BlockGroupData*>> families;
    for (size_t k = 0; k < groups.size(); ++k) {
        const BlockGroupData& g = groups[k];
        SCOPED_TRACE("piece " + std::to_string(g.id));
        EXPECT_EQ(g.id, static_cast<int>(k) + 1) << "ids run from 1 without gaps";
        ASSERT_EQ(g.data.size(), static_cast<size_t>(g.row * g.column));
        EXPECT_TRUE(std::all_of(g.data.begin(), g.data.end(), [](uint8_t v) { return v <= 1; }));
        // A bounding box larger than the shape would offset the piece from the finger and the board.
        const Shape s = ShapeOf(g);
        EXPECT_TRUE(std::any_of(s.front().begin(), s.front().end(), [](int v) { return v; })) << "empty top row";
        EXPECT_TRUE(std::any_of(s.back().begin(), s.back().end(), [](int v) { return v; })) << "empty bottom row";
        EXPECT_TRUE(std::any_of(s.begin(), s.end(), [](const auto& r) { return r.front(); })) << "empty left column";
        EXPECT_TRUE(std::any_of(s.begin(), s.end(), [](const auto& r) { return r.back(); })) << "empty right column";
        if (k > 0) {
            EXPECT_GE(g.blockGroupHardType, groups[k - 1].blockGroupHardType) << "classes ascend with the ids";
        }
        families[g.type].push_back(&g);
    }
    std::set<BlockGroupHardType> classes;
    for (const BlockGroupData& g : groups) classes.insert(g.blockGroupHardType);
    EXPECT_EQ(classes.size(), 6u) << "every class A to F has pieces (level weights may pick any of them)";

    // Collects shapes across the families, so that one turning up under a second type is caught.
    std::set<Shape> seen;
    for (const auto& [type, members] : families) {
        SCOPED_TRACE("family " + std::to_string(type));
        // A family must be exactly the set of distinct rotations of its first member: each member
        // is one of them, none comes twice and none is missing. A 1x4 bar thus needs two records
        // and a T four.
        const std::set<Shape> rotations = Rotations(ShapeOf(*members.front()));
        std::set<Shape> shapes;
        for (const BlockGroupData* g : members) {
            EXPECT_EQ(g->blockGroupHardType, members.front()->blockGroupHardType);
            EXPECT_TRUE(rotations.count(ShapeOf(*g))) << "piece " << g->id << " is not a rotation of piece "
                                                      << members.front()->id;
            EXPECT_TRUE(shapes.insert(ShapeOf(*g)).second) << "piece " << g->id << " repeats a rotation";
        }
        EXPECT_EQ(shapes, rotations) << "the rotate item must reach every rotation";
        for (const Shape& s : shapes) EXPECT_TRUE(seen.insert(s).second) << "a shape in two families";
        EXPECT_EQ(catalogue.GetGroupsByType(type).size(), members.size());
    }

    // Fixed ids of piece generation and the lessons.
    ASSERT_NE(catalogue.GetGroupData(1), nullptr);
    EXPECT_EQ(ShapeOf(*catalogue.GetGroupData(1)), Full(1, 1));
    for (int id = 1; id <= 5; ++id) {
        ASSERT_NE(catalogue.GetGroupData(id), nullptr) << id;
        EXPECT_LE(catalogue.GetGroupData(id)->BlockCount(), 3) << "piece " << id << " is not small";
    }
    ASSERT_NE(catalogue.GetGroupData(23), nullptr);
    EXPECT_EQ(ShapeOf(*catalogue.GetGroupData(23)), Full(1, 4));
    // Asking with the id of the lying bar returns its whole family, in which the upright bar must
    // be found.
    const auto bars = catalogue.GetGroupsById(23);
    ASSERT_TRUE(bars.has_value());
    EXPECT_TRUE(std::any_of(bars->begin(), bars->end(), [](const BlockGroupData* g) { return ShapeOf(*g) == Full(4, 1); }));
    EXPECT_NE(catalogue.GetGroupData(9), nullptr);
    EXPECT_NE(catalogue.GetGroupData(34), nullptr);
    // `seen` holds every shape of the catalogue by now, so these may have any id.
    for (const Shape& lesson : {Full(3, 1), Full(1, 3), Full(2, 2)})
        EXPECT_TRUE(seen.count(lesson)) << lesson.size() << " x " << lesson[0].size() << " full shape missing";
}

TEST_F(BlockGroupDataServiceTest, LookUpsFindTheFirstRecordAndWholeFamiliesInCatalogueOrder) {
    BlockGroupDataService c;
    // Id 3 occurs twice with types 10 and 30, id 4 is missing, and type 10 is spread over
    // positions 0, 2 and 4, so both order and first match can be checked. The expected results are
    // addresses inside `groups`, which must not grow after this.
    c.groups = {Piece(1, 10), Piece(2, 20), Piece(3, 10), Piece(3, 30), Piece(5, 10)};

    EXPECT_EQ(c.GetGroupData(3), &c.groups[2]) << "the first record with the id";
    EXPECT_EQ(c.GetGroupData(4), nullptr);
    EXPECT_EQ(c.GetGroupData(0), nullptr);

    EXPECT_EQ(c.GetGroupsByType(10), (std::vector<const BlockGroupData*>{&c.groups[0], &c.groups[2], &c.groups[4]}));
    EXPECT_TRUE(c.GetGroupsByType(99).empty());

    ASSERT_TRUE(c.GetGroupsById(5).has_value());
    EXPECT_EQ(*c.GetGroupsById(5), c.GetGroupsByType(10));
    EXPECT_EQ(*c.GetGroupsById(2), (std::vector<const BlockGroupData*>{&c.groups[1]}));
    // An unknown id gives no value at all, whereas an unknown type gives an empty list.
    EXPECT_FALSE(c.GetGroupsById(4).has_value());
}

TEST_F(BlockGroupDataServiceTest, RandomDrawsAreUniformAndHonourTheIdList) {
    BlockGroupDataService c;
    for (int id = 1; id <= 4; ++id) c.groups.push_back(Piece(id, id));

    struct Case {
        const char* what;
        std::vector<int> list;
        bool include;
        std::set<int> possible;
    };
    // An empty list sets no restriction in either mode. Id 99 is not in the catalogue, and listing
    // it must not make a draw come back null.
    const std::vector<Case> cases{
        {"no list", {}, false, {1, 2, 3, 4}},
        {"no list, include", {}, true, {1, 2, 3, 4}},
        {"only listed", {2, 4, 99}, true, {2, 4}},
        {"never listed", {1, 3}, false, {2, 4}},
        {"only one left", {1, 2, 3}, false, {4}},
    };
    constexpr int kDraws = 4000;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::map<int, int> counts;
        for (int n = 0; n < kDraws; ++n) {
            const BlockGroupData* g = c.GetRandomData(k.list, k.include);
            ASSERT_NE(g, nullptr);
            ++counts[g->id];
        }
        std::set<int> drawn;
        for (const auto& [id, count] : counts) drawn.insert(id);
        EXPECT_EQ(drawn, k.possible);
        const double expected = static_cast<double>(kDraws) / static_cast<double>(k.possible.size());
        // With four possible pieces the expected count is 1000 and 850 to 1150 passes; with two it
        // is 2000 and 1700 to 2300. The standard deviation of a uniform draw is about 27 in the
        // first case, so chance alone hardly ever fails this.
        for (const auto& [id, count] : counts) EXPECT_NEAR(count, expected, expected * 0.15) << "piece " << id;
    }

    EXPECT_EQ(c.GetRandomData({7, 8}, true), nullptr) << "no listed id in the catalogue: nothing, not a hang";
    EXPECT_EQ(c.GetRandomData({1, 2, 3, 4}, false), nullptr) << "every id excluded: nothing, not a hang";
    const BlockGroupDataService empty;
    EXPECT_EQ(empty.GetRandomData(), nullptr);
    EXPECT_EQ(empty.GetRandomData({1}, false), nullptr);
}
