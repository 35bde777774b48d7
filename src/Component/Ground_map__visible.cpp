// Visibility links of a path request: the vertices of the graph that a point sees, found ring
// after ring around it, with the walls met so far shadowing what lies behind them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <Orvane/Component/Ground_map.h>

#include "Ground_map__search.h"

namespace Orvane::Component {

namespace ground_map {

namespace {

/// The depth of a direction bin with no shadow yet.
constexpr double far_away_depth = std::numeric_limits<double>::infinity();
constexpr int shadow_bins = 1024;
/// The pseudo-angle that one bin spans.
constexpr double bin_width = 4.0 / shadow_bins;
/// Pseudo-angle kept clear of the edges of every shadow.
constexpr double shadow_margin = 5e-4;

/// A number that grows with the direction's angle, in [0, 4): cheaper than atan2, and two
/// opposite directions differ by exactly 2.
double pseudo_angle(double dx, double dy) {
    const double p = dx / (std::abs(dx) + std::abs(dy));
    return dy >= 0 ? 1 - p : 3 + p;
}

/// A direction of pseudo-angle `at` (in [0, 4]), not of unit length: pseudo_angle's inverse.
std::pair<double, double> direction_at(double at) {
    const double dx = at <= 2 ? 1 - at : at - 3;
    const double dy = at <= 2 ? 1 - std::abs(dx) : std::abs(dx) - 1;
    return {dx, dy};
}

/// How far from the shadows' centre the line through a with direction e (both relative to the
/// centre) lies along the direction of pseudo-angle `at` (infinity where it does not lie
/// ahead): within a bin, an edge lies no farther than on the bin's sides.
double reach(double at, double ax, double ay, double ex, double ey) {
    at = at < 0 ? at + 4 : (at >= 4 ? at - 4 : at);
    const auto [dx, dy] = direction_at(at);
    const double across = dx * ey - dy * ex;
    const double t = across == 0 ? -1 : (ax * ey - ay * ex) / across;
    return t > 0 ? t * std::sqrt(dx * dx + dy * dy) * (1 + 1e-9) : far_away_depth;
}

} // namespace

/// The shadows around the point pj: per direction bin, the distance beyond which every point
/// is hidden by a border edge met so far. A vertex counts as hidden only when it lies in a bin
/// well inside an edge's angle and well beyond that edge, so that its link certainly crosses
/// it: the margins keep far clear of rounding, for coordinates up to a million.
class Shadows {
  public:
    /// No shadow yet; `depth` is the scratch that holds the bins.
    Shadows(std::vector<double>& depth, const Point& pj) : m_depth(depth), m_pj(pj) {
        m_depth.assign(shadow_bins, far_away_depth);
    }

    /// Whether p lies in a shadow (pj itself never does).
    bool hides(const Point& p) const {
        const double dx = p.x() - m_pj.x(), dy = p.y() - m_pj.y();
        const double d2 = dx * dx + dy * dy;
        if (!(d2 > 0))
            return false;
        const int bin = std::min(int(pseudo_angle(dx, dy) * (shadow_bins / 4.0)), shadow_bins - 1);
        const double hidden = m_depth[std::size_t(bin)] * 1.001;
        return hidden * hidden < d2;
    }

    /// The shadow of the border edge from a to b: seen across less than a half-turn, it hides
    /// what lies inside its angle beyond it.
    void cast(const Point& a, const Point& b) {
        const double ax = a.x() - m_pj.x(), ay = a.y() - m_pj.y();
        const double bx = b.x() - m_pj.x(), by = b.y() - m_pj.y();
        const double da = std::sqrt(ax * ax + ay * ay), db = std::sqrt(bx * bx + by * by);
        if (da < 1 || db < 1 || distance(a, b) < 1)
            return;
        const double pa = pseudo_angle(ax, ay), pb = pseudo_angle(bx, by);
        double from = pa, arc = pb - pa;
        if (arc < 0)
            arc += 4;
        if (arc > 2) {
            from = pb;
            arc = 4 - arc;
        }
        // pj well off the edge's line, so that the side it lies on is never in doubt
        const double off = std::abs(ax * by - ay * bx) / distance(a, b);
        if (arc < 2 && off >= 1e-3 + 1e-6 * std::max(da, db))
            hide(from, arc, [&](double at) { return reach(at, ax, ay, bx - ax, by - ay); });
    }

    /// A vertex at pv whose border edges (to the points that `each_end(f)` gives f, the edges
    /// at least a pixel long) leave it on both sides of the line of sight hides what lies right
    /// behind it too: a link passing next to it crosses one of the edges, and one through it
    /// touches both. The edges' own shadows stop short of that direction.
    template <typename Ends> void cast_behind(const Point& pv, const Ends& each_end) {
        const double vx = pv.x() - m_pj.x(), vy = pv.y() - m_pj.y();
        const double dv = std::sqrt(vx * vx + vy * vy);
        if (dv < 1)
            return;
        const double at = pseudo_angle(vx, vy);
        double left = 0, right = 0;
        Point to_left, to_right;
        each_end([&](const Point& pw) {
            const double wx = pw.x() - m_pj.x(), wy = pw.y() - m_pj.y();
            const double dw = std::sqrt(wx * wx + wy * wy);
            if (dw < 1)
                return;
            double turn = pseudo_angle(wx, wy) - at;
            if (turn < 0)
                turn += 4;
            if (turn > left && turn < 2) {
                left = turn;
                to_left = pw;
            } else if (turn > 2 && 4 - turn > right) {
                right = 4 - turn;
                to_right = pw;
            }
        });
        if (left > 2 * shadow_margin && right > 2 * shadow_margin && left + right <= 1.9)
            hide(at - right, left + right, [&](double direction) {
                const Point& w = direction < at ? to_right : to_left;
                return std::max(dv, reach(direction, vx, vy, w.x() - pv.x(), w.y() - pv.y()));
            });
    }

    /// No vertex lies beyond the vertices' box: the directions leaving it from pj hide all.
    void cast_outside(const Box& box) {
        auto nothing = [](double) { return 0.0; };
        if (m_pj.x() <= box.xmin)
            hide(1, 2, nothing); // to the left
        if (m_pj.x() >= box.xmax)
            hide(3, 2, nothing); // to the right
        if (m_pj.y() <= box.ymin)
            hide(2, 2, nothing); // upwards
        if (m_pj.y() >= box.ymax)
            hide(0, 2, nothing); // downwards
    }

    /// Whether some point of the cell `box` may lie outside the shadows: false only when every
    /// bin that its directions span hides what lies beyond its nearest point.
    bool lit(const Box& box) const {
        const double dx = std::max({box.xmin - m_pj.x(), 0.0, m_pj.x() - box.xmax});
        const double dy = std::max({box.ymin - m_pj.y(), 0.0, m_pj.y() - box.ymax});
        const double near2 = dx * dx + dy * dy;
        if (near2 < 4)
            return true; // around pj: its directions span every bin
        const double a0 = pseudo_angle(box.xmin - m_pj.x(), box.ymin - m_pj.y());
        double lo = 0, hi = 0;
        for (const auto& [x, y] : {std::pair{box.xmax, box.ymin}, std::pair{box.xmin, box.ymax},
                                   std::pair{box.xmax, box.ymax}}) {
            double turn = pseudo_angle(x - m_pj.x(), y - m_pj.y()) - a0;
            turn = turn > 2 ? turn - 4 : (turn <= -2 ? turn + 4 : turn);
            lo = std::min(lo, turn);
            hi = std::max(hi, turn);
        }
        // a bin more on each side, against the rounding of the vertices' own directions
        const int k0 = int(std::floor((a0 + lo) * (shadow_bins / 4.0))) - 1;
        const int k1 = int(std::floor((a0 + hi) * (shadow_bins / 4.0))) + 1;
        if (k1 - k0 > 16)
            return true; // a near cell: looking at its few vertices costs less
        for (int k = k0; k <= k1; ++k) {
            const double hidden = m_depth[std::size_t((k + 2 * shadow_bins) % shadow_bins)] * 1.001;
            if (!(hidden * hidden < near2))
                return true;
        }
        return false;
    }

    /// Whether some bin has no shadow yet.
    bool any_open() const { return m_open > 0; }
    /// Whether bin k has no shadow yet.
    bool open(int k) const { return m_depth[std::size_t(k)] == far_away_depth; }

    /// Whether every bin has a shadow nearer than `distance`: all that lies that far from pj or
    /// farther is hidden. Shadows only come nearer: the farthest is looked for again once the
    /// distances asked about pass it.
    bool all_nearer_than(double distance) {
        if (m_open > 0)
            return false;
        if (distance > m_hidden_beyond * 1.001 + 1e-6)
            m_hidden_beyond = *std::max_element(m_depth.begin(), m_depth.end());
        return distance > m_hidden_beyond * 1.001 + 1e-6;
    }

  private:
    /// Hides the bins wholly inside the directions from..from + arc, each beyond the larger of
    /// depth(direction) at its two sides.
    template <typename Depth> void hide(double from, double arc, const Depth& depth) {
        const int k0 = int(std::ceil((from + shadow_margin) / bin_width));
        const int k1 = int(std::floor((from + arc - shadow_margin) / bin_width));
        double before = k0 < k1 ? depth(k0 * bin_width) : 0;
        for (int k = k0; k < k1; ++k) {
            const double after = depth((k + 1) * bin_width);
            const double beyond = std::max(before, after);
            before = after;
            double& s = m_depth[std::size_t((k + shadow_bins) % shadow_bins)];
            if (s > beyond) {
                m_open -= s == far_away_depth;
                s = beyond;
            }
        }
    }

    std::vector<double>& m_depth;
    Point m_pj;
    int m_open = shadow_bins;   ///< bins with no shadow yet
    double m_hidden_beyond = 0; ///< once every bin has one: the farthest shadow
};

} // namespace ground_map

bool Ground_map::Search::deleted(const Edge_id& e) const {
    return e == request.origin_edge || e == request.target_edge;
}

const Ground_map::Border* Ground_map::Search::first_crossing(const Point& pj, std::uint32_t i,
                                                             const Segment& link) const {
    const Border* hit = nullptr;
    borders.any_near(Segment(pj, points[i]), [&](std::uint32_t e) {
        const Border& b = border_list[e];
        if (deleted(b.edge) || b.source.index() == i || b.target.index() == i ||
            !crosses(link, b.segment))
            return false;
        hit = &b;
        return true;
    });
    return hit;
}

void Ground_map::Search::cast_from(const Graph& g, std::uint32_t i,
                                   ground_map::Shadows& shadows) const {
    const Point& pi = points[i];
    for (std::uint32_t a = arc_start[i]; a < arc_start[i + 1]; ++a)
        if (arcs[a].border && !deleted(Edge_id(arcs[a].edge)))
            shadows.cast(pi, g.vertex(Vertex_id(arcs[a].to)).point);
    shadows.cast_behind(pi, [&](const auto& f) {
        for (std::uint32_t a = arc_start[i]; a < arc_start[i + 1]; ++a)
            if (arcs[a].border && !deleted(Edge_id(arcs[a].edge)) && !(arcs[a].length < 1))
                f(g.vertex(Vertex_id(arcs[a].to)).point);
    });
}

void Ground_map::Search::probe(const Ground_map& map, const Point& pj,
                               ground_map::Shadows& shadows) const {
    const double length =
        4.0 * (map.m_max_length + 1) + 4 * std::max(std::abs(pj.x()), std::abs(pj.y()));
    for (int k = 0; k < ground_map::shadow_bins; ++k) {
        if (!shadows.open(k))
            continue;
        const auto [dx, dy] = ground_map::direction_at((k + 0.5) * ground_map::bin_width);
        const Segment ray(pj, Point(pj.x() + dx * length, pj.y() + dy * length));
        borders.any_near(ray, [&](std::uint32_t e) {
            const Border& b = border_list[e];
            if (deleted(b.edge) || !crosses(ray, b.segment))
                return false;
            shadows.cast(b.segment.first(), b.segment.second());
            return !shadows.open(k);
        });
    }
}

void Ground_map::Search::visible(const Ground_map& map, const Point& pj, Vertex_id origin,
                                 Vertex_id target, std::vector<std::uint32_t>& out,
                                 const ground_map::Ellipse& within) {
    out.clear();
    const Graph& g = map.m_graph;
    // the shadows keep clear of rounding for coordinates up to a million
    std::optional<ground_map::Shadows> shadows;
    if (bounded && std::abs(pj.x()) <= 1e6 && std::abs(pj.y()) <= 1e6)
        shadows.emplace(shadow, pj);

    auto consider = [&](std::uint32_t i) {
        if (i == origin.index() || i == target.index())
            return;
        const Point& pi = points[i];
        if (shadows && shadows->hides(pi))
            return;
        if (!within.holds(pi))
            return;
        if (map.walkable_midpoint(pi, pj)) {
            // Searched from j's end: the outline nearest j shadows most of the vertices, so a
            // blocked link usually meets its first crossing early.
            const Border* hit = first_crossing(pj, i, Segment(pi, pj));
            if (!hit)
                out.push_back(i);
            else if (shadows)
                shadows->cast(hit->segment.first(), hit->segment.second());
        }
        if (shadows)
            cast_from(g, i, *shadows);
    };
    if (shadows)
        shadows->cast_outside(vertex_box);

    // every vertex inside the ellipse lies within this distance of pj, one of its foci
    const double reach_all =
        within.whole() ? ground_map::far_away
                       : (within.sum + distance(within.a, within.b)) / 2 * (1 + 1e-9) + 1e-6;
    // Every vertex not met after ring r lies r cells away or farther: once every bin has a
    // shadow nearer than that, the rest are all hidden. Directions still open once the nearby
    // vertices are done are mostly slits past an outline's corner: the first border edges along
    // each one's middle usually close them.
    bool probed = false;
    auto enough = [&](int ring) {
        if (ring * vertices.cell() > reach_all)
            return true;
        if (shadows && !probed && ring >= 2 && shadows->any_open()) {
            probed = true;
            probe(map, pj, *shadows);
        }
        return shadows && shadows->all_nearer_than(ring * vertices.cell());
    };
    // a cell whose every vertex the shadows would hide is not walked
    if (!vertices.all_around(pj, consider, enough, [&](const Box& box) {
            return within.meets(box) && (!shadows || shadows->lit(box));
        }))
        for (std::size_t i = 0; i < g.vertex_count(); ++i)
            consider(std::uint32_t(i));
}

} // namespace Orvane::Component
