/*
 * Tests the paged inventory. Items keep the order they were added in, and position is a scroll
 * offset: next and prev move it one step and return false when they cannot, and show moves it the
 * least to bring an item into view. remove takes the first equal item, clear empties the list and
 * resets the position, and get past the end exits with a message naming the inventory.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Inventory.h>

namespace {

using Orvane::Component::Inventory;

Inventory with_items(std::size_t n) {
    Inventory inventory("Game", "inventory");
    for (std::size_t i = 0; i < n; ++i)
        inventory.add("item" + std::to_string(i));
    return inventory;
}

TEST(InventoryTest, Paging) {
    struct Case {
        std::size_t items;
        std::size_t nexts_that_move;
    };
    // next moves only while more than nine items lie from the position on, so the last position is
    // items minus nine: 12 items give 3, and 9 or fewer give 0.
    const Case cases[] = {{0, 0}, {9, 0}, {10, 1}, {12, 3}};
    for (const auto& [items, moves] : cases) {
        SCOPED_TRACE(::testing::Message() << items << " items");
        Inventory inventory = with_items(items);
        for (std::size_t i = 0; i < moves; ++i)
            EXPECT_TRUE(inventory.next());
        EXPECT_FALSE(inventory.next());
        EXPECT_EQ(inventory.position(), moves);
        for (std::size_t i = 0; i < moves; ++i)
            EXPECT_TRUE(inventory.prev());
        EXPECT_FALSE(inventory.prev());
        EXPECT_EQ(inventory.position(), 0u);
    }
}

TEST(InventoryTest, ShowScrollsTheFewestItemsToBringOneInView) {
    struct Case {
        std::size_t items, position, shown, now;
    };
    // A view holds nine items from the position. Item 11 from position 0 scrolls to 3 so it is
    // last in view, item 2 before position 3 scrolls back to 2, and item 10 from position 2 is
    // already shown.
    const Case cases[] = {
        {12, 0, 4, 0},  {12, 0, 8, 0}, {12, 0, 9, 1}, {12, 0, 11, 3}, {12, 3, 2, 2},
        {12, 3, 0, 0},  {12, 3, 11, 3}, {12, 2, 10, 2},
        {5, 0, 4, 0},   // all shown
        {12, 0, 20, 3}, // past the end: as far as the bar goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.items << " items at " << c.position << ", show "
                                          << c.shown);
        Inventory inventory = with_items(c.items);
        for (std::size_t i = 0; i < c.position; ++i)
            inventory.next();
        inventory.show(c.shown);
        EXPECT_EQ(inventory.position(), c.now);
    }
}

TEST(InventoryTest, RemoveTakesTheFirstMatchAndKeepsThePosition) {
    Inventory inventory = with_items(12);
    for (int i = 0; i < 3; ++i)
        inventory.next();
    // item5 lies past the position, which is kept; a missing name changes nothing.
    inventory.remove("item5");
    EXPECT_EQ(inventory.position(), 3u);
    EXPECT_EQ(inventory.size(), 11u);
    EXPECT_EQ(inventory.size() - inventory.position(), 8u) << "eight items shown";
    inventory.remove("absent");
    EXPECT_EQ(inventory.size(), 11u);

    Inventory twice("Game", "inventory");
    twice.add("key");
    twice.add("map");
    twice.add("key");
    // With two equal keys only the first goes, leaving map then key.
    twice.remove("key");
    EXPECT_EQ(twice.data(), (std::vector<std::string>{"map", "key"}));
    EXPECT_EQ(twice.get(1), "key");
    EXPECT_EQ(std::vector<std::string>(twice.begin(), twice.end()), twice.data());
}

TEST(InventoryTest, ClearResetsThePosition) {
    Inventory inventory = with_items(10);
    inventory.next();
    inventory.clear();
    EXPECT_EQ(inventory.size(), 0u);
    EXPECT_EQ(inventory.position(), 0u);
    EXPECT_EQ(inventory.str(), "Inventory(Game:inventory)");
}

TEST(InventoryDeathTest, GetPastTheEnd) {
    Inventory inventory = with_items(2);
    EXPECT_EXIT(inventory.get(2), ::testing::ExitedWithCode(1),
                "Inventory item 2 requested from Inventory\\(Game:inventory\\) of size 2");
}

} // namespace
