/*
 * Checks the Menu tree through its public calls: how split numbers new vertices, the order
 * vertices() walks them, and which misuse ends the process with exit code 1.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Menu.h>

namespace {

using Orvane::Split_direction;
using Orvane::Component::Menu;

TEST(Menu, NewMenuIsARootAlone) {
    Menu menu("Settings", "menu");
    // str_name gives the type's name, not the "Settings" passed to the constructor.
    EXPECT_EQ(menu.str_name(), "Menu");
    EXPECT_EQ(menu.graph().vertex_count(), 1u);
    EXPECT_EQ(std::size_t(menu.root().handle()), 0u);
    EXPECT_EQ(menu.nb_children(), 0u);
    EXPECT_EQ(menu.root().direction(), Split_direction::NO_SPLIT);
    EXPECT_FALSE(menu.root().has_image());
    EXPECT_EQ(menu.root().image(), nullptr);
    EXPECT_EQ(menu.root().position(), nullptr);
}

TEST(Menu, SplitMakesNumberedChildren) {
    Menu menu("Settings", "menu");
    menu.split(Split_direction::VERTICALLY, 3);
    EXPECT_EQ(menu.root().direction(), Split_direction::VERTICALLY);
    ASSERT_EQ(menu.nb_children(), 3u);
    // Handles count up in creation order from the root's 0, so the children are 1, 2 and 3, and
    // index 2 holds handle 3.
    EXPECT_EQ(std::size_t(menu[2].handle()), 3u) << "the third child";
    EXPECT_EQ(menu[2].direction(), Split_direction::NO_SPLIT);
    EXPECT_EQ(menu[2].nb_children(), 0u);

    menu[1].split(Split_direction::HORIZONTALLY, 2);
    EXPECT_EQ(menu[1].nb_children(), 2u);
    // The three earlier children took handles 1 to 3, so the two made here take 4 and 5.
    EXPECT_EQ(std::size_t(menu[1][1].handle()), 5u);
    EXPECT_EQ(menu.graph().vertex_count(), 6u);
}

TEST(Menu, VerticesComeRootFirstThenLevelByLevel) {
    Menu menu("Settings", "menu");
    menu.split(Split_direction::VERTICALLY, 2);      // 1, 2
    menu[1].split(Split_direction::HORIZONTALLY, 2); // 3, 4
    menu[0].split(Split_direction::HORIZONTALLY, 1); // 5, made last but one level up
    std::vector<std::size_t> order;
    for (const auto& vertex : menu.vertices())
        order.push_back(std::size_t(vertex.handle()));
    // Handle 5 was made last, yet it comes before 3 and 4 because its parent, handle 1, stands
    // first in its level.
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 5, 3, 4}));
}

TEST(MenuDeathTest, SplittingTwiceIsFatal) {
    for (std::size_t n : {std::size_t(3), std::size_t(0)}) {
        SCOPED_TRACE(n);
        Menu menu("Settings", "menu");
        // Even with an n of 0, the vertex counts as split, so the second call is fatal just as it
        // is with 3.
        menu.split(Split_direction::VERTICALLY, n);
        EXPECT_EXIT(menu.split(Split_direction::HORIZONTALLY, 1), ::testing::ExitedWithCode(1),
                    "Trying to split already splitted vertex");
    }
}

TEST(MenuDeathTest, MissingChildIsFatal) {
    Menu menu("Settings", "menu");
    menu.split(Split_direction::VERTICALLY, 2);
    // Indices run from 0 to nb_children() - 1, so 2 is one past the end.
    EXPECT_EXIT(menu[2], ::testing::ExitedWithCode(1), "Menu vertex has no child 2");
}

} // namespace
