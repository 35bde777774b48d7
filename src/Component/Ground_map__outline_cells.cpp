// The visibility grid of the graph builder: sweeps from a vertex over the cells of the outline.
#include "Ground_map__outline_cells.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Ground_map__search.h"

namespace Orvane::Component::ground_map {

// Builds the grid in the order the queries rely on: bounds from the vertices' bounding box, the
// border edges, per-cell border lists, per-cell vertex lists, stamps, then the ray table. With no
// vertices the bounds stay at zero, giving m_x0 = -1 and a 2 by 2 grid.
Outline_cells::Outline_cells(const Ground_map::Graph& graph) : m_graph(graph) {
    const std::size_t n = graph.vertex_count();
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const Point& p = graph.vertex(Ground_map::Vertex_id(k)).point;
        xmin = k == 0 ? p.x() : std::min(xmin, p.x());
        ymin = k == 0 ? p.y() : std::min(ymin, p.y());
        xmax = k == 0 ? p.x() : std::max(xmax, p.x());
        ymax = k == 0 ? p.y() : std::max(ymax, p.y());
    }
    // whole-number cell sides: the outline's points, on half pixels, never lie on one
    m_x0 = std::floor(xmin) - 1;
    m_y0 = std::floor(ymin) - 1;
    // Example: x from 10.5 to 100.5 gives m_x0 = 9 and m_cols = int(91.5 / 32) + 2 = 4, covering 9
    // to 137, with spare room past xmax.
    m_cols = int((xmax - m_x0) / cell_side) + 2;
    m_rows = int((ymax - m_y0) / cell_side) + 2;
    const std::size_t cells = std::size_t(m_cols) * std::size_t(m_rows);

    // Only border edges with both ends are kept. Their end indices are stored so that queries can
    // skip the borders that touch a link's own vertices.
    for (std::size_t e = 0; e < graph.edge_count(); ++e) {
        const Ground_map::Edge_id id(e);
        const Ground_map::Vertex_id s = graph.source(id), t = graph.target(id);
        if (s.is_none() || t.is_none() || !graph.edge(id).border)
            continue;
        m_borders.push_back({graph.vertex(s).point, graph.vertex(t).point, std::uint32_t(s.index()),
                             std::uint32_t(t.index())});
    }
    // Each border is listed in every cell of its bounding box widened by hair, a superset of the
    // cells it passes through; column() and row() clamp, so every index lies in the grid.
    std::vector<std::vector<std::uint32_t>> lists(cells);
    for (std::size_t b = 0; b < m_borders.size(); ++b) {
        const Border& border = m_borders[b];
        const int c0 = column(std::min(border.a.x(), border.b.x()) - hair);
        const int c1 = column(std::max(border.a.x(), border.b.x()) + hair);
        const int r0 = row(std::min(border.a.y(), border.b.y()) - hair);
        const int r1 = row(std::max(border.a.y(), border.b.y()) + hair);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                lists[index(c, r)].push_back(std::uint32_t(b));
    }
    // The lists are packed as a start table and an id array, then reused, emptied, for the
    // vertices.
    flatten(lists, m_border_start, m_border_ids);
    for (auto& list : lists)
        list.clear();
    for (std::size_t k = 0; k < n; ++k) {
        const Point& p = graph.vertex(Ground_map::Vertex_id(k)).point;
        // Each vertex goes in the one cell holding its point.
        lists[index(column(p.x()), row(p.y()))].push_back(std::uint32_t(k));
    }
    flatten(lists, m_vertex_start, m_vertex_ids);
    // Stamps start at zero while next_query() raises m_query to at least 1 before any use, so no
    // item counts as met at first.
    m_border_stamp.assign(m_borders.size(), 0);
    m_vertex_stamp.assign(n, 0);
    m_hidden.resize(bins);
    m_rays.resize(bins + 1);
    // Ray k is the unit vector at bin k's lower angle.
    for (int k = 0; k <= bins; ++k) {
        const double angle = bin_angle(k);
        m_rays[std::size_t(k)] = {std::cos(angle), std::sin(angle)};
    }
}

// Bin k spans [-pi + k * bin_width, -pi + (k + 1) * bin_width).
double Outline_cells::bin_angle(int k) { return -std::numbers::pi + k * bin_width; }

std::size_t Outline_cells::bin_of(double angle) {
    // Example: angle pi gives k = 2048, which wraps to bin 0, the same bin as -pi; the double
    // modulo also brings negative k into range.
    const int k = int(std::floor((angle + std::numbers::pi) / bin_width));
    return std::size_t(((k % bins) + bins) % bins);
}

int Outline_cells::column(double x) const {
    // Clamped before the int conversion, so points outside the grid map to its edge cells.
    return int(std::clamp(std::floor((x - m_x0) / cell_side), 0.0, double(m_cols - 1)));
}

int Outline_cells::row(double y) const {
    return int(std::clamp(std::floor((y - m_y0) / cell_side), 0.0, double(m_rows - 1)));
}

std::size_t Outline_cells::index(int c, int r) const {
    return std::size_t(r) * std::size_t(m_cols) + std::size_t(c);
}

void Outline_cells::flatten(const std::vector<std::vector<std::uint32_t>>& lists,
                            std::vector<std::uint32_t>& start, std::vector<std::uint32_t>& ids) {
    // Example: list sizes {2, 0, 1} give start {0, 2, 2, 3}; cell c owns ids[start[c]..start[c +
    // 1]).
    start.assign(lists.size() + 1, 0);
    for (std::size_t c = 0; c < lists.size(); ++c)
        start[c + 1] = start[c] + std::uint32_t(lists[c].size());
    ids.clear();
    ids.reserve(start.back());
    for (const auto& list : lists)
        ids.insert(ids.end(), list.begin(), list.end());
}

void Outline_cells::next_query() {
    // An item counts as met in this query when its stamp equals m_query.
    if (++m_query == 0) { // wrapped: forget every old stamp
        std::fill(m_border_stamp.begin(), m_border_stamp.end(), 0);
        std::fill(m_vertex_stamp.begin(), m_vertex_stamp.end(), 0);
        m_query = 1;
    }
}

template <typename F> void Outline_cells::for_ring(int pc, int pr, int ring, F&& f) const {
    if (ring == 0) {
        f(pc, pr);
        return;
    }
    // Ring r holds the cells r steps away in both directions, clipped to the grid. The top and
    // bottom rows take the corners and the side columns leave them out, so each cell comes once:
    // ring 1 around an inner cell is 6 + 2 = 8 cells.
    const int c0 = std::max(pc - ring, 0), c1 = std::min(pc + ring, m_cols - 1);
    for (int c = c0; c <= c1; ++c) {
        if (pr - ring >= 0)
            f(c, pr - ring);
        if (pr + ring < m_rows)
            f(c, pr + ring);
    }
    const int r0 = std::max(pr - ring + 1, 0), r1 = std::min(pr + ring - 1, m_rows - 1);
    for (int r = r0; r <= r1; ++r) {
        if (pc - ring >= 0)
            f(pc - ring, r);
        if (pc + ring < m_cols)
            f(pc + ring, r);
    }
}

bool Outline_cells::hidden_cell(const Point& p, int c, int r) const {
    const double x0 = m_x0 + c * cell_side, y0 = m_y0 + r * cell_side;
    const double x1 = x0 + cell_side, y1 = y0 + cell_side;
    // nearest is p's distance to the cell's box. The cell is hidden only if each bin it spans is
    // hidden at a distance below this.
    const double dx = std::max({x0 - p.x(), 0.0, p.x() - x1});
    const double dy = std::max({y0 - p.y(), 0.0, p.y() - y1});
    const double nearest = std::sqrt(dx * dx + dy * dy);
    // the corners' angles, taken from the first one's: the cell spans less than a half turn
    const std::pair<double, double> corners[] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    // Corner angles are taken as offsets from the first corner's angle and wrapped into (-pi, pi],
    // so a cell straddling the atan2 cut gets one short span. lo and hi start at 0 to include that
    // first corner.
    const double middle = std::atan2(y0 - p.y(), x0 - p.x());
    double lo = 0, hi = 0;
    for (std::size_t k = 1; k < 4; ++k) {
        double off = std::atan2(corners[k].second - p.y(), corners[k].first - p.x()) - middle;
        if (off > std::numbers::pi)
            off -= 2 * std::numbers::pi;
        else if (off < -std::numbers::pi)
            off += 2 * std::numbers::pi;
        lo = std::min(lo, off);
        hi = std::max(hi, off);
    }
    // first and last may fall outside 0..bins-1; the modulo below wraps them.
    const int first = int(std::floor((middle + lo - angle_hair + std::numbers::pi) / bin_width));
    const int last = int(std::floor((middle + hi + angle_hair + std::numbers::pi) / bin_width));
    for (int k = first; k <= last; ++k)
        if (m_hidden[std::size_t(((k % bins) + bins) % bins)] >= nearest)
            return false;
    return true;
}

void Outline_cells::hide_behind(const Point& p, const Border& border) {
    const double ax = border.a.x() - p.x(), ay = border.a.y() - p.y();
    const double bx = border.b.x() - p.x(), by = border.b.y() - p.y();
    const double turn = ax * by - ay * bx; // exact: half-pixel coordinates
    if (turn == 0)
        return; // p on the border's line: it hides nothing
    // With turn < 0 the ends are swapped so that lo to hi runs counterclockwise. A span across the
    // ±pi cut gets 2 pi added to hi.
    double lo = std::atan2(ay, ax), hi = std::atan2(by, bx);
    if (turn < 0)
        std::swap(lo, hi);
    if (hi < lo)
        hi += 2 * std::numbers::pi;
    // the border's line: n . x = n . a, with n its normal
    const double nx = -(border.b.y() - border.a.y()), ny = border.b.x() - border.a.x();
    // offset is n . (a - p). A ray from p with direction u meets the border's line at distance
    // offset / (n . u).
    const double offset = nx * ax + ny * ay;
    const int first = int(std::ceil((lo + angle_hair + std::numbers::pi) / bin_width));
    // Only bins wholly inside the shrunk span are lowered: first rounds up, and last subtracts 1
    // because bin k ends at the edge of bin k + 1.
    const int last = int(std::floor((hi - angle_hair + std::numbers::pi) / bin_width)) - 1;
    if (first > last)
        return;
    auto reach = [&](int k) {
        const auto& [ux, uy] = m_rays[std::size_t(((k % bins) + bins) % bins)];
        return offset / (nx * ux + ny * uy);
    };
    double before = reach(first);
    for (int k = first; k <= last; ++k) {
        const double after = reach(k + 1);
        double& hidden = m_hidden[std::size_t(((k % bins) + bins) % bins)];
        // Inside one bin the border lies no farther than the larger of its distances on the bin's
        // two edge rays, so whatever lies past that, plus a hair, is behind it.
        hidden = std::min(hidden, std::max(before, after) + distance_hair);
        before = after;
    }
}

template <typename F> bool Outline_cells::walk(const Segment& s, F&& f) const {
    // Shares the cell walk with the search grids, using this grid's clamping and cell indices.
    return walk_segment_cells(
        s.first(), s.second(), m_x0, cell_side, hair, [this](double x) { return column(x); },
        [this](double y) { return row(y); }, [&](int c, int r) { return f(index(c, r)); });
}

void Outline_cells::candidates(std::uint32_t i, std::vector<std::uint32_t>& out) {
    out.clear();
    const Point p = m_graph.vertex(Ground_map::Vertex_id(i)).point;
    // Starts with no bin hidden.
    std::fill(m_hidden.begin(), m_hidden.end(), std::numeric_limits<double>::max());
    next_query();
    m_open.clear();
    const int pc = column(p.x()), pr = row(p.y());
    for (int ring = 0;; ++ring) {
        bool open = false;
        for_ring(pc, pr, ring, [&](int c, int r) {
            // p's own cell (ring 0) is always opened. Bins hidden by borders met earlier in the
            // same ring already count for the later cells.
            if (ring > 0 && hidden_cell(p, c, r))
                return;
            open = true;
            const std::size_t cell = index(c, r);
            m_open.push_back(cell);
            for (std::uint32_t k = m_border_start[cell]; k < m_border_start[cell + 1]; ++k) {
                const std::uint32_t b = m_border_ids[k];
                if (m_border_stamp[b] == m_query)
                    continue;
                m_border_stamp[b] = m_query;
                // Borders ending at i are skipped: they cannot hide anything from a link out of i,
                // and crossed() ignores them too.
                if (m_borders[b].s != i && m_borders[b].t != i)
                    hide_behind(p, m_borders[b]);
            }
        });
        const bool whole =
            pc - ring <= 0 && pr - ring <= 0 && pc + ring >= m_cols - 1 && pr + ring >= m_rows - 1;
        // The sweep stops once the rings span the whole grid, or after a ring whose every cell was
        // hidden.
        if (whole || !open)
            break;
    }
    for (std::size_t cell : m_open)
        for (std::uint32_t k = m_vertex_start[cell]; k < m_vertex_start[cell + 1]; ++k) {
            const std::uint32_t j = m_vertex_ids[k];
            // Only j > i is kept, so each pair is offered once, from its lower end.
            if (j <= i)
                continue;
            const Point& q = m_graph.vertex(Ground_map::Vertex_id(j)).point;
            const double angle = std::atan2(q.y() - p.y(), q.x() - p.x());
            // A vertex exactly at its bin's hiding distance is kept.
            if (distance(p, q) <= m_hidden[bin_of(angle)])
                out.push_back(j);
        }
    std::sort(out.begin(), out.end());
}

bool Outline_cells::crossed(std::uint32_t i, std::uint32_t j, const Segment& link) {
    // The stamps keep a border listed in several cells from being tested twice; the walk stops at
    // the first crossing, searching from the link's first point.
    next_query();
    return walk(link, [&](std::size_t cell) {
        for (std::uint32_t k = m_border_start[cell]; k < m_border_start[cell + 1]; ++k) {
            const std::uint32_t b = m_border_ids[k];
            if (m_border_stamp[b] == m_query)
                continue;
            m_border_stamp[b] = m_query;
            const Border& border = m_borders[b];
            if (border.s == i || border.s == j || border.t == i || border.t == j)
                continue;
            if (Ground_map::crosses(link, Segment(border.a, border.b)))
                return true;
        }
        return false;
    });
}

void Outline_cells::near(std::uint32_t i, std::uint32_t j, const Segment& link, double band,
                         std::vector<std::uint32_t>& out) {
    out.clear();
    next_query();
    // exact on half pixels: most vertices are left out on these before the projection
    const Point& a = link.first();
    const double dx = link.second().x() - a.x(), dy = link.second().y() - a.y();
    const double length2 = dx * dx + dy * dy;
    const double reach2 = (band + 1e-3) * (band + 1e-3) * length2;
    walk(link, [&](std::size_t cell) {
        const int c = int(cell % std::size_t(m_cols)), r = int(cell / std::size_t(m_cols));
        // The 8 neighbours are searched too: a vertex within band (less than a cell side) of the
        // link may lie in a cell next to the ones it crosses.
        for (int rr = std::max(r - 1, 0); rr <= std::min(r + 1, m_rows - 1); ++rr)
            for (int cc = std::max(c - 1, 0); cc <= std::min(c + 1, m_cols - 1); ++cc) {
                const std::size_t around = index(cc, rr);
                for (std::uint32_t k = m_vertex_start[around]; k < m_vertex_start[around + 1];
                     ++k) {
                    const std::uint32_t v = m_vertex_ids[k];
                    if (m_vertex_stamp[v] == m_query || v == i || v == j)
                        continue;
                    m_vertex_stamp[v] = m_query;
                    const Point& q = m_graph.vertex(Ground_map::Vertex_id(v)).point;
                    const double qx = q.x() - a.x(), qy = q.y() - a.y();
                    const double across = qx * dy - qy * dx, along = qx * dx + qy * dy;
                    if (across * across > reach2 || along < -1e-6 * length2 ||
                        along > (1 + 1e-6) * length2)
                        continue;
                    auto [foot, inside] = link.projection(q);
                    if (inside && distance(foot, q) <= band)
                        out.push_back(v);
                }
            }
        // Returning false makes the walk visit every cell.
        return false;
    });
    // Ids come in cell order, so they are sorted to give increasing index.
    std::sort(out.begin(), out.end());
}

} // namespace Orvane::Component::ground_map
