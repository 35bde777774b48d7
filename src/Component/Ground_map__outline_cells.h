// The visibility grid of the graph builder: the outline's border edges and vertices bucketed in
// square cells, so that the inner links test only what lies near them. Private to the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include <Orvane/Component/Ground_map.h>

namespace Orvane::Component::ground_map {

/// The outline's border edges and vertices bucketed in square cells, for the inner links: which
/// vertices a vertex may see, the exact crossing test along a link, and the vertices near it.
///
/// What a vertex may see comes from a sweep outwards from it, ring of cells after ring, that
/// keeps per angular bin how far the border edges met so far certainly hide everything: a bin
/// lying wholly inside an edge's angle (with a margin) is hidden beyond the edge. A cell whose
/// bins are all hidden nearer than the cell is neither opened nor are its vertices candidates,
/// and the sweep stops at a ring of hidden cells. Only what the exact test would refuse is left
/// out (the segment to a hidden vertex crosses the hiding edge, which has neither end of the
/// link as an end), so the links are those that testing every pair gives.
class Outline_cells {
  public:
    /// Buckets the graph's border edges and vertices; the graph must outlive the cells.
    explicit Outline_cells(const Ground_map::Graph& graph);

    /// The vertices after i (in increasing index) that the sweep from i leaves as candidates.
    void candidates(std::uint32_t i, std::vector<std::uint32_t>& out);

    /// Whether the link from vertex i to vertex j crosses a border edge that has neither as an
    /// end (the crossing test of the ground map).
    bool crossed(std::uint32_t i, std::uint32_t j, const Segment& link);

    /// Every vertex but i and j whose point projects strictly inside the link at most `band`
    /// pixels from it (band below a cell side), in increasing index.
    void near(std::uint32_t i, std::uint32_t j, const Segment& link, double band,
              std::vector<std::uint32_t>& out);

  private:
    struct Border {
        Point a, b;
        std::uint32_t s, t;
    };
    static constexpr double cell_side = 32;
    static constexpr int bins = 2048;
    static constexpr double bin_width = 2 * std::numbers::pi / bins;
    static constexpr double hair = 1e-7;          ///< cell registration margin, pixels
    static constexpr double angle_hair = 1e-9;    ///< margin on angles, radians
    static constexpr double distance_hair = 1e-6; ///< margin on distances, pixels

    static double bin_angle(int k);
    static std::size_t bin_of(double angle);
    int column(double x) const;
    int row(double y) const;
    std::size_t index(int c, int r) const;
    static void flatten(const std::vector<std::vector<std::uint32_t>>& lists,
                        std::vector<std::uint32_t>& start, std::vector<std::uint32_t>& ids);
    void next_query();

    /// Calls f(c, r) for the cells of the ring `ring` cells away from (pc, pr), within the grid.
    template <typename F> void for_ring(int pc, int pr, int ring, F&& f) const;

    /// Whether every bin that the cell (c, r), which does not hold p, covers seen from p is
    /// hidden nearer than the cell.
    bool hidden_cell(const Point& p, int c, int r) const;

    /// Lowers the hiding distance of every bin lying wholly inside the border's angle seen from
    /// p: beyond the border, all along the bin.
    void hide_behind(const Point& p, const Border& border);

    /// Calls f(cell) for the cells that the segment passes through, widened by a hair, from its
    /// first point on, until f returns true; returns whether it did.
    template <typename F> bool walk(const Segment& s, F&& f) const;

    const Ground_map::Graph& m_graph;
    double m_x0 = 0, m_y0 = 0;
    int m_cols = 0, m_rows = 0;
    std::vector<Border> m_borders;
    std::vector<std::uint32_t> m_border_start, m_border_ids; ///< per cell, crossing borders
    std::vector<std::uint32_t> m_vertex_start, m_vertex_ids; ///< per cell, vertices inside
    std::vector<std::uint32_t> m_border_stamp, m_vertex_stamp;
    std::uint32_t m_query = 0;
    std::vector<double> m_hidden;                  ///< per bin: beyond this distance, hidden
    std::vector<std::pair<double, double>> m_rays; ///< unit vector at each bin's first angle
    std::vector<std::size_t> m_open;
};

} // namespace Orvane::Component::ground_map
