/*
 * Checks the ground map's graph builder, which turns a mask of walkable and non-walkable pixels
 * into a graph. The graph has outline vertices at pixel corners, border edges where walkability
 * changes, and then inner links between vertices that see each other. Small fixed masks pin exact
 * shapes, the deviation measure that simplifies outlines, and the round trip through the graph
 * file. reference_graph rebuilds each of 120 random masks plainly, and the builder must match it
 * id for id. Other tests check the order of progress reports and that the file's limit of 65535
 * vertices holds both in the writer and, for a named image, before any inner link.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <Orvane/Utils/error.h>

#include <gtest/gtest.h>

#include "support/Ground_map_fixture.h"
#include "support/Throw_on_fatal.h"

namespace {

using ground_map_test::built_map;
using ground_map_test::Ground_map;
using ground_map_test::text_mask;
using Orvane::Point;
using Vid = Ground_map::Vertex_id;
using Eid = Ground_map::Edge_id;

// Every character is a dot, so text_mask gives a floor with no wall pixel, and the outline is only
// the mask's edge.
std::vector<std::string> open_square(int n) {
    return std::vector<std::string>(std::size_t(n), std::string(std::size_t(n), '.'));
}

struct Edge_view {
    Point a, b;
    bool border;
};

// Lists the edges still joined to vertices, in id order; a slot whose source is none is left out.
std::vector<Edge_view> edges_of(const Ground_map::Graph& g) {
    std::vector<Edge_view> out;
    for (std::size_t i = 0; i < g.edge_count(); ++i) {
        Eid e(i);
        if (g.source(e).is_none())
            continue;
        out.push_back({g.vertex(g.source(e)).point, g.vertex(g.target(e)).point, g.edge(e).border});
    }
    return out;
}

TEST(Ground_map_builder, OpenSquareKeepsItsFourCornersAndOneDiagonal) {
    Ground_map map("room", "ground_map", text_mask(open_square(10)), 100, 0);
    int calls = 0;
    map.build_graph([&] { ++calls; });
    const Ground_map::Graph& g = map.graph();
    // Simplification leaves only the corners, which sit half a pixel outside the ten pixels. They
    // keep the order in which the x-major sweep of reference_graph first meets them.
    ASSERT_EQ(g.vertex_count(), 4u);
    std::vector<Point> expected = {{-0.5, -0.5}, {-0.5, 9.5}, {9.5, -0.5}, {9.5, 9.5}};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(g.vertex(Vid(i)).point, expected[i]) << i;
    // Five edges are the four sides and one inner link. In reference_graph the corner pair 0 and 3
    // is tried first; corners 1 and 2 project onto its midpoint (4.5, 4.5) at about 7.07 from it,
    // within 10. The chain therefore sorts to 0, 1, 2, 3, and only 1-2 lacks an edge, so the link
    // joins corners 1 and 2 and never 0 and 3.
    std::vector<Edge_view> edges = edges_of(g);
    ASSERT_EQ(edges.size(), 5u);
    int borders = 0;
    for (const Edge_view& e : edges) {
        if (e.border) {
            ++borders;
            continue;
        }
        // the only inner link joins (-0.5, 9.5) and (9.5, -0.5)
        EXPECT_TRUE((e.a == expected[1] && e.b == expected[2]) ||
                    (e.a == expected[2] && e.b == expected[1]));
    }
    EXPECT_EQ(borders, 4);
    EXPECT_FALSE(g.is_edge(Vid(0), Vid(3)));
    EXPECT_GT(calls, 11) << "at least one report per column";
    // A vertex takes the larger level of the two pixels its border edge separates; the outside is
    // below zero, so that is the floor's level, 128 here.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(g.vertex(Vid(i)).gray, 128);
}

TEST(Ground_map_builder, SinglePixelEndsWithTwoOppositeCornersAndTwoParallelEdges) {
    Ground_map map("room", "ground_map", text_mask({"###", "#.#", "###"}), 100, 0);
    map.build_graph({});
    const Ground_map::Graph& g = map.graph();
    // The unit square around the pixel collapses: each corner lies about 0.71 from the line
    // through its neighbours, under 2. One corner goes, then a second, leaving two opposite
    // corners joined by two edges whose far ends coincide, where collapsing stops.
    ASSERT_EQ(g.vertex_count(), 2u);
    ASSERT_EQ(g.edge_count(), 2u);
    EXPECT_TRUE(g.edge(Eid(0)).border);
    EXPECT_TRUE(g.edge(Eid(1)).border);
    Point a = g.vertex(Vid(0)).point, b = g.vertex(Vid(1)).point;
    EXPECT_EQ(std::abs(a.x() - b.x()), 1);
    EXPECT_EQ(std::abs(a.y() - b.y()), 1);
    // Neighbours that coincide give the largest finite deviation, never NaN.
    EXPECT_EQ(map.deviation(Vid(0)), std::numeric_limits<double>::max());
}

TEST(Ground_map_builder, DeviationOfTwoEdgedVerticesOnly) {
    Ground_map::Graph g;
    Vid a = g.add_vertex({{0, 0}, 0});
    Vid b = g.add_vertex({{5, 3}, 0});
    Vid c = g.add_vertex({{10, 0}, 0});
    Vid d = g.add_vertex({{5, -9}, 0});
    g.add_edge(a, b, {});
    g.add_edge(b, c, {});
    Ground_map map("room", "ground_map", text_mask({"."}), 100, 0, g);
    // b at (5, 3) between a (0, 0) and c (10, 0) projects to (5, 0), three units off. a with one
    // edge, d with none, and b with three after the added edge all give the maximum, which keeps
    // them out of simplification.
    EXPECT_DOUBLE_EQ(map.deviation(b), 3);
    EXPECT_EQ(map.deviation(a), std::numeric_limits<double>::max());
    EXPECT_EQ(map.deviation(d), std::numeric_limits<double>::max());
    g.add_edge(b, d, {});
    Ground_map three("room", "ground_map", text_mask({"."}), 100, 0, g);
    EXPECT_EQ(three.deviation(b), std::numeric_limits<double>::max());
}

TEST(Ground_map_builder, OutlineFollowsWallsAndTheMaskEdge) {
    // A wall block in the middle: outer square and the block's outline, no inner link across
    // the block.
    auto map = built_map({"......", "......", "..##..", "..##..", "......", "......"}, 10);
    const Ground_map::Graph& g = map.graph();
    // The mask's four corners and the block's four; with the diagonals at 19.5 and 39.5, the block
    // covers pixels 20 through 39.
    EXPECT_EQ(g.vertex_count(), 8u);
    for (const Edge_view& e : edges_of(g)) {
        if (e.border)
            continue;
        // An inner link crossing either diagonal of the block would cut through the wall.
        Orvane::Segment s(e.a, e.b);
        Orvane::Segment diagonal1({19.5, 19.5}, {39.5, 39.5}),
            diagonal2({39.5, 19.5}, {19.5, 39.5});
        EXPECT_FALSE(Ground_map::crosses(s, diagonal1) || Ground_map::crosses(s, diagonal2))
            << Orvane::to_string(e.a) << " - " << Orvane::to_string(e.b);
    }
}

TEST(Ground_map_builder, RoundTripThroughTheGraphFile) {
    auto map = built_map({"........", "..##....", "..##..#.", "......#."}, 10);
    std::vector<char> bytes = map.write_graph("rooms/hall_map.graph");
    Ground_map::Graph read =
        Ground_map::parse_graph(bytes.data(), bytes.size(), "rooms/hall_map.graph");
    const Ground_map::Graph& g = map.graph();
    ASSERT_EQ(read.vertex_count(), g.vertex_count());
    ASSERT_EQ(read.edge_count(), g.edge_count());
    for (std::size_t i = 0; i < g.vertex_count(); ++i) {
        SCOPED_TRACE(i);
        const Point& p = g.vertex(Vid(i)).point;
        const Point& q = read.vertex(Vid(i)).point;
        // The file keeps ids and order but not the exact half-pixel corners. Each read position
        // lies within half a pixel on each axis and on a walkable pixel, while gray, endpoints and
        // border flags come back unchanged.
        EXPECT_LE(std::abs(p.x() - q.x()), 0.5);
        EXPECT_LE(std::abs(p.y() - q.y()), 0.5);
        EXPECT_TRUE(map.is_ground_point(q))
            << "stored at a walkable pixel: " << Orvane::to_string(q);
        EXPECT_EQ(read.vertex(Vid(i)).gray, g.vertex(Vid(i)).gray);
    }
    for (std::size_t i = 0; i < g.edge_count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.source(Eid(i)), g.source(Eid(i)));
        EXPECT_EQ(read.target(Eid(i)), g.target(Eid(i)));
        EXPECT_EQ(read.edge(Eid(i)).border, g.edge(Eid(i)).border);
    }
}

TEST(Ground_map_builderDeathTest, WriterRefusesMoreThan65535Vertices) {
    Ground_map::Graph g;
    // 65536 vertices is one past what the file holds; EXPECT_EXIT runs the write in a child
    // process and expects exit code 1 with this message.
    for (int i = 0; i < 65536; ++i)
        g.add_vertex({{double(i), 0}, 0});
    Ground_map map("room", "ground_map", text_mask({"."}), 100, 0, g);
    EXPECT_EXIT(map.write_graph("big_map.graph"), ::testing::ExitedWithCode(1),
                "Graph file big_map.graph cannot hold 65536 vertices");
}

/// The builder written plainly, as the reference for the builder's faster machinery: every
/// phase as the builder's contract states it, the inner links by testing every pair of vertices
/// against every border edge.
Ground_map::Graph reference_graph(const Ground_map::Mask& mask) {
    using Graph = Ground_map::Graph;
    Graph g;
    // Maps each corner point to its vertex, so edges meeting at a corner share one vertex; the
    // first edge to reach a point sets its gray.
    std::map<Point, Vid> index;
    auto vertex = [&](const Point& p, int gray) {
        auto [it, added] = index.try_emplace(p);
        if (added)
            it->second = g.add_vertex({p, static_cast<unsigned char>(gray)});
        return it->second;
    };
    // The sweep starts at -1 on both axes so the pixels beyond the top and left edges are compared
    // too. Each pixel is compared with its right and lower neighbour, and a negative level means
    // non-walkable. For c outside at (-1, 0) and r walkable at (0, 0), the border edge runs from
    // (-0.5, -0.5) to (-0.5, 0.5). Vertex ids follow this sweep, and the builder's ids must agree.
    for (int x = -1; x < mask.width(); ++x)
        for (int y = -1; y < mask.height(); ++y) {
            int c = mask.level(x, y), r = mask.level(x + 1, y), d = mask.level(x, y + 1);
            if ((c >= 0) != (r >= 0)) {
                Vid a = vertex(Point(x + 0.5, y - 0.5), std::max(c, r));
                g.add_edge(a, vertex(Point(x + 0.5, y + 0.5), std::max(c, r)), {true});
            }
            if ((c >= 0) != (d >= 0)) {
                Vid a = vertex(Point(x - 0.5, y + 0.5), std::max(c, d));
                g.add_edge(a, vertex(Point(x + 0.5, y + 0.5), std::max(c, d)), {true});
            }
        }
    // Deviation is the distance from a vertex to the line through its two neighbours, so a vertex
    // on a straight run scores 0. Fewer or more than two edges, or neighbours at one point, give
    // the largest double.
    auto deviation = [&](Vid v) {
        const auto& edges = g.incident_edges(v);
        if (edges.size() != 2)
            return std::numeric_limits<double>::max();
        const Point& a = g.vertex(g.opposite(edges[0], v)).point;
        const Point& b = g.vertex(g.opposite(edges[1], v)).point;
        if (a == b)
            return std::numeric_limits<double>::max();
        const Point& p = g.vertex(v).point;
        return Orvane::distance(p, Orvane::Line(a, b).projection(p));
    };
    // Ties on deviation fall back to the id, so the set is a priority queue with one fixed order.
    // The key is computed from the graph, so a and b are erased before their edges change; erasing
    // after would search with keys that no longer match their places.
    auto less = [&](Vid a, Vid b) {
        double da = deviation(a), db = deviation(b);
        return da < db || (da == db && a < b);
    };
    std::set<Vid, decltype(less)> queue(less);
    // Only vertices within 2 units of the line through their neighbours are collapsed.
    for (std::size_t i = 0; i < g.vertex_count(); ++i)
        if (deviation(Vid(i)) < 2.0)
            queue.insert(Vid(i));
    while (!queue.empty()) {
        Vid v = *queue.begin();
        queue.erase(queue.begin());
        // The incident list is copied because the deletions below change it. Each collapse
        // replaces v's two edges with one border edge between its neighbours, then requeues the
        // neighbours by their new deviation.
        const std::vector<Eid> edges = g.incident_edges(v);
        Vid a = g.opposite(edges[0], v), b = g.opposite(edges[1], v);
        queue.erase(a);
        queue.erase(b);
        g.delete_edge(edges[1]);
        g.delete_edge(edges[0]);
        g.add_edge(a, b, {true});
        if (deviation(a) < 2.0)
            queue.insert(a);
        if (deviation(b) < 2.0)
            queue.insert(b);
    }
    // After clean, only vertices in use remain, with dense ids for the pair loops; the open
    // square's count of four relies on this.
    g.clean();
    const std::size_t n = g.vertex_count();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            if (g.is_edge(Vid(i), Vid(j)))
                continue;
            const Point pi = g.vertex(Vid(i)).point, pj = g.vertex(Vid(j)).point;
            Orvane::Segment link(pi, pj);
            bool crossed = false;
            // A border edge blocks the link if they cross, unless it shares one of the link's
            // endpoints, where the two meet anyway.
            for (std::size_t e = 0; e < g.edge_count() && !crossed; ++e) {
                Vid s = g.source(Eid(e)), t = g.target(Eid(e));
                if (!g.edge(Eid(e)).border || s == Vid(i) || s == Vid(j) || t == Vid(i) ||
                    t == Vid(j))
                    continue;
                crossed = Ground_map::crosses(link, {g.vertex(s).point, g.vertex(t).point});
            }
            // The midpoint test catches what crossings miss. The block diagonal from (19.5, 19.5)
            // to (39.5, 39.5) touches all four block edges at its own ends, so none counts, yet
            // its midpoint lies in the wall.
            if (crossed || !mask.walkable(Point((pi.x() + pj.x()) / 2, (pi.y() + pj.y()) / 2).X(),
                                          Point((pi.x() + pj.x()) / 2, (pi.y() + pj.y()) / 2).Y()))
                continue;
            // Vertices whose projection falls on the link, within 10 units of it, are threaded
            // into a chain sorted along the link. Each consecutive pair not yet joined gets an
            // inner edge, so a long link is split at the vertices beside it.
            std::vector<std::size_t> chain = {i, j};
            for (std::size_t k = 0; k < n; ++k) {
                if (k == i || k == j)
                    continue;
                const Point& pk = g.vertex(Vid(k)).point;
                auto [q, inside] = link.projection(pk);
                if (inside && Orvane::distance(q, pk) <= 10.0)
                    chain.push_back(k);
            }
            std::stable_sort(chain.begin(), chain.end(), [&](std::size_t a, std::size_t b) {
                return link.projected_coordinate(g.vertex(Vid(a)).point) <
                       link.projected_coordinate(g.vertex(Vid(b)).point);
            });
            for (std::size_t k = 0; k + 1 < chain.size(); ++k)
                if (!g.is_edge(Vid(chain[k]), Vid(chain[k + 1]))) {
                    Eid e = g.add_edge(Vid(chain[k]), Vid(chain[k + 1]), {false});
                    g.edge(e).border = false;
                }
        }
    return g;
}

/// Floors and walls drawn at random: blobs, specks, long walls, checkers, depth steps.
Ground_map::Mask random_mask(std::mt19937& random, int kind) {
    // small masks, and masks over many cells of the builder's buckets
    std::uniform_int_distribution<int> size(kind % 8 == 0 ? 60 : 8, kind % 8 == 0 ? 160 : 40);
    // Kinds that are multiples of 8 draw sides of 60 to 160, others 8 to 40. Those large masks
    // always fall in case 0, since a multiple of 8 is one of 4.
    const int w = size(random), h = size(random);
    // Every pixel starts as floor at level 100; -1 marks a wall.
    std::vector<int> level(std::size_t(w) * std::size_t(h), 100);
    std::uniform_int_distribution<int> px(0, w - 1), py(0, h - 1), grays(0, 255);
    // paint clips the rectangle to the mask, so shapes may run past the edge.
    auto paint = [&](int x0, int y0, int x1, int y1, int value) {
        for (int y = std::max(y0, 0); y <= std::min(y1, h - 1); ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, w - 1); ++x)
                level[std::size_t(y) * std::size_t(w) + std::size_t(x)] = value;
    };
    switch (kind % 4) {
    case 0: // rectangles and specks
        for (int k = 0; k < 6 + w / 10; ++k) {
            int x = px(random), y = py(random);
            // Rectangles reach up to a sixth of the mask beyond their corner; specks are one pixel
            // wide, or two on odd k.
            paint(x, y, x + px(random) / 6, y + py(random) / 6, -1);
        }
        for (int k = 0; k < 8 + w / 10; ++k) {
            int x = px(random), y = py(random);
            paint(x, y, x + k % 2, y, -1);
        }
        break;
    case 1: { // checkers
        // Squares of 2 to 7 pixels.
        int square = 2 + int(random() % 6);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((x / square + y / square) % 2 == 0)
                    paint(x, y, x, y, -1);
        break;
    }
    case 2: // thin walls and depth bands
        for (int k = 0; k < 4; ++k) {
            int x = px(random), y = py(random);
            if (k % 2 == 0)
                paint(x, y, x, y + h / 2, -1);
            else
                paint(x, y, x + w / 2, y, -1);
        }
        // Four bands, four pixels wide, of random gray change levels but not walkability, which
        // puts the vertex grays to the test.
        for (int k = 0; k < 4; ++k) {
            int x = px(random);
            paint(x, 0, x + 3, h - 1, grays(random));
        }
        break;
    default: // noise
        // Each pixel is a wall with a chance of one in five, else a random gray.
        for (int& l : level)
            l = random() % 5 == 0 ? -1 : grays(random);
        break;
    }
    // Floor pixels become equal-channel grays carrying their level. Walls become a colour whose
    // channels differ, which the mask reads as non-walkable, like the specks of speck_lattice.
    return Ground_map::Mask(w, h, [&](int x, int y) -> Ground_map::Mask::Color {
        int l = level[std::size_t(y) * std::size_t(w) + std::size_t(x)];
        if (l < 0)
            return {250, 10, 10};
        auto g = static_cast<unsigned char>(l);
        return {g, g, g};
    });
}

TEST(Ground_map_builder, BuildsWhatThePlainAllPairsBuilderBuilds) {
    // A fixed seed makes every round's mask the same on each run.
    std::mt19937 random(2024);
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Ground_map::Mask mask = random_mask(random, round);
        Ground_map map("room", "ground_map", mask, 100, 0);
        map.build_graph({});
        Ground_map::Graph expected = reference_graph(mask);
        const Ground_map::Graph& g = map.graph();
        // Vertices are compared before the counts, so a failure names the first vertex that
        // differs.
        for (std::size_t i = 0; i < std::min(g.vertex_count(), expected.vertex_count()); ++i) {
            ASSERT_EQ(g.vertex(Vid(i)).point, expected.vertex(Vid(i)).point) << "vertex " << i;
            ASSERT_EQ(g.vertex(Vid(i)).gray, expected.vertex(Vid(i)).gray) << "vertex " << i;
        }
        ASSERT_EQ(g.vertex_count(), expected.vertex_count());
        ASSERT_EQ(g.edge_count(), expected.edge_count());
        // Edges are compared id for id, so the builder must add them in the reference's order.
        for (std::size_t i = 0; i < g.edge_count(); ++i) {
            ASSERT_EQ(g.source(Eid(i)), expected.source(Eid(i))) << "edge " << i;
            ASSERT_EQ(g.target(Eid(i)), expected.target(Eid(i))) << "edge " << i;
            ASSERT_EQ(g.edge(Eid(i)).border, expected.edge(Eid(i)).border) << "edge " << i;
        }
    }
}

TEST(Ground_map_builder, BuildForAFileReportsEachPhaseAndBuildsTheSameGraph) {
    std::vector<std::string> rows = {"........", "..##....", "..##..#.", "......#."};
    Ground_map plain = built_map(rows, 10);
    Ground_map map("room", "ground_map", text_mask(rows, 10), 100, 0);
    std::vector<Ground_map::Build_progress> reports;
    map.build_graph("rooms/hall_map.png",
                    [&](const Ground_map::Build_progress& p) { reports.push_back(p); });
    ASSERT_EQ(map.graph().vertex_count(), plain.graph().vertex_count());
    ASSERT_EQ(map.graph().edge_count(), plain.graph().edge_count());
    for (std::size_t i = 0; i < map.graph().edge_count(); ++i) {
        EXPECT_EQ(map.graph().source(Eid(i)), plain.graph().source(Eid(i)));
        EXPECT_EQ(map.graph().target(Eid(i)), plain.graph().target(Eid(i)));
    }
    ASSERT_FALSE(reports.empty());
    for (std::size_t i = 1; i < reports.size(); ++i) {
        SCOPED_TRACE(i);
        const auto &a = reports[i - 1], &b = reports[i];
        // Reports never go back: the phase never drops, and within a phase the fraction done never
        // falls.
        EXPECT_TRUE(a.phase < b.phase || (a.phase == b.phase && a.done <= b.done))
            << "phase " << a.phase << " at " << a.done << ", then phase " << b.phase << " at "
            << b.done;
    }
    // Phases 1 to 3 each report at least once with a fraction in [0, 1]. Outline and inner links
    // end at exactly 1, while simplification may stop short because its queue empties first.
    for (int phase = 1; phase <= 3; ++phase) {
        SCOPED_TRACE(phase);
        auto last = std::find_if(reports.rbegin(), reports.rend(),
                                 [&](const auto& p) { return p.phase == phase; });
        ASSERT_NE(last, reports.rend());
        EXPECT_GE(last->done, 0.0);
        EXPECT_LE(last->done, 1.0);
        if (phase != 2) { // simplification ends when nothing is left to collapse
            EXPECT_DOUBLE_EQ(last->done, 1.0);
        }
    }
}

/// A floor of `side` x `side` pixels with a non-walkable speck at every odd position away from
/// the edge: ((side - 1) / 2)^2 specks, each of which keeps two outline vertices.
Ground_map::Mask speck_lattice(int side) {
    // For side 365, specks take odd x and y from 1 to 363, which is 182 values on each axis.
    return Ground_map::Mask(side, side, [&](int x, int y) -> Ground_map::Mask::Color {
        if (x % 2 == 1 && y % 2 == 1 && x < side - 1 && y < side - 1)
            return {90, 91, 90};
        return {90, 90, 90};
    });
}

TEST(Ground_map_builder, RefusesAnOutlineBeyondTheFileBeforeAnyInnerLink) {
    // 182 x 182 specks: two vertices each, and the four corners of the floor
    Ground_map map("room", "ground_map", speck_lattice(365), 100, 0);
    // 182 * 182 = 33124 specks keep two vertices each, 66248 in all, and the floor's four corners
    // make 66252, above 65535.
    int inner_reports = 0;
    std::string message;
    try {
        // While this object lives, a fatal check throws the Fatal_check caught below instead of
        // ending the process.
        const Orvane::Test::Throwing_fatal_checks throwing;
        // The comparison with 3 is added as a bool, so inner_reports counts only reports of the
        // inner-link phase.
        map.build_graph("images/backgrounds/dusty_map.png",
                        [&](const Ground_map::Build_progress& p) { inner_reports += p.phase == 3; });
    } catch (const Orvane::Test::Fatal_check& error) {
        message = error.what();
    }
    EXPECT_EQ(message, "Ground map images/backgrounds/dusty_map.png needs 66252 vertices, more "
                       "than the 65535 a graph file holds; isolated non-walkable specks lie at "
                       "(1, 1), (3, 1), (5, 1), (7, 1), (9, 1), ... (33124 specks in all): make "
                       "them walkable or part of larger obstacles");
    EXPECT_EQ(inner_reports, 0) << "refused before the inner links";
}

TEST(Ground_map_builder, WithoutAnImageNameTheBuildHasNoLimit) {
    Ground_map map("room", "ground_map", speck_lattice(365), 100, 0);
    // only the outline: the inner links of 66,248 vertices are not this test's business
    EXPECT_THROW(map.build_graph(std::string(),
                                 [&](const Ground_map::Build_progress& p) {
                                     // With no name the build gets past the outline and reaches
                                     // phase 3; throwing there proves it and stops the build
                                     // early.
                                     if (p.phase == 3)
                                         throw std::logic_error("inner links reached");
                                 }),
                 std::logic_error);
}

} // namespace
