/*
 * Keeps an ordered list of item names and a scroll window over it: m_position is the first visible
 * index and shown_items entries follow it. next and prev move the window one step within bounds,
 * show steps it until an index is visible, and get checks its index.
 */
#include <algorithm>

#include <Orvane/Component/Inventory.h>
#include <Orvane/Utils/error.h>

namespace Orvane::Component {

Inventory::Inventory(const std::string& entity, const std::string& component)
    : Base(entity, component) {}

void Inventory::remove(const std::string& item) {
    // Only the first equal name is removed, so a duplicate item stays listed once.
    auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it != m_items.end())
        m_items.erase(it);
}

bool Inventory::next() {
    // With 5 items and 3 shown, the window stops at position 2, where it ends on the last item.
    if (m_position + shown_items < m_items.size()) {
        ++m_position;
        return true;
    }
    return false;
}

bool Inventory::prev() {
    if (m_position > 0) {
        --m_position;
        return true;
    }
    return false;
}

void Inventory::show(std::size_t i) {
    while (i >= m_position + shown_items && next()) {
    }
    while (i < m_position && prev()) {
    }
}

void Inventory::clear() {
    m_items.clear();
    m_position = 0;
}

std::string Inventory::get(std::size_t i) const {
    ORVANE_CHECK(i < m_items.size(), "Inventory item " + std::to_string(i) + " requested from " + str() +
                                  " of size " + std::to_string(m_items.size()));
    return m_items[i];
}

} // namespace Orvane::Component
