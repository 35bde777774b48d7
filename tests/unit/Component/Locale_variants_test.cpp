#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Locale_variants.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Content.h>

#include "support/Picture.h"

namespace {

using namespace Orvane;
using Component::Image;
using Component::Shown_over;
using Text = Component::Simple<std::string>;

// How a picture stands: what the game may change of it, apart from its picture.
struct Standing {
    bool on;
    int z;
    double scale;
    unsigned char alpha;
    unsigned char highlight;
    Shown_over over;
    bool operator==(const Standing&) const = default;
};

Standing standing_of(const Image& image) {
    return {image.on(),    image.z(),         image.scale(),
            image.alpha(), image.highlight(), image.shown_over()};
}

std::string str(const Standing& s) {
    return std::string(s.on ? "on" : "off") + " z " + std::to_string(s.z) + " scale " +
           std::to_string(s.scale) + " alpha " + std::to_string(int(s.alpha)) + " highlight " +
           std::to_string(int(s.highlight)) + " over " + std::to_string(int(s.over));
}

// A sign in English, French and German, of three widths, anchored at its bottom centre as
// scenery is, filed under sign:image and looked up through Game:current_locale (English now).
class Locale_variants_test : public ::testing::Test {
  protected:
    void SetUp() override {
        locale = content.set_fac<Text>(Fast_access_component::GAME_CURRENT_LOCALE, "Game",
                                       "current_locale", "en_US");
        make_sign();
    }

    // The sign made anew, in English, every picture shown or hidden as `made_on` says (scenery
    // is made shown, windows and texts hidden).
    void make_sign(bool made_on = true) {
        locale->set("en_US");
        auto sign = content.set<Component::Locale_variants>("sign", "image", locale);
        const std::vector<std::pair<std::string, int>> widths = {
            {"en_US", 100}, {"fr_FR", 120}, {"de_DE", 140}};
        for (const auto& [id, width] : widths) {
            auto picture = std::make_shared<Image>(
                "sign", "image", Orvane::Test::texture_less_picture(width, 50), 1500);
            picture->set_relative_origin(0.5, 1);
            picture->on() = made_on;
            sign->add(id, picture);
        }
    }

    // The picture looked up now, as every reader of the store meets it.
    std::shared_ptr<Image> shown() { return content.get<Image>("sign", "image"); }

    Content content;
    std::shared_ptr<Text> locale;
};

TEST_F(Locale_variants_test, APictureStandsAsTheGameLeftItInTheLanguageChosenAndBack) {
    struct Case {
        const char* name;
        bool made_on;
        std::function<void(Image&)> change; // what the game did before the language changed
        Standing after;
    };
    const std::vector<Case> cases = {
        {"made shown, hidden by a script", true, [](Image& i) { i.on() = false; },
         {false, 1500, 1, 255, 0, Shown_over::ANYTHING}},
        {"made hidden, shown by a script", false, [](Image& i) { i.on() = true; },
         {true, 1500, 1, 255, 0, Shown_over::ANYTHING}},
        {"moved deeper and made smaller", true,
         [](Image& i) {
             i.z() = 2400;
             i.set_scale(0.6);
         },
         {true, 2400, 0.6, 255, 0, Shown_over::ANYTHING}},
        {"half faded, lit, and shown over play only", true,
         [](Image& i) {
             i.set_alpha(128);
             i.set_highlight(40);
             i.set_shown_over(Shown_over::PLAY);
         },
         {true, 1500, 1, 128, 40, Shown_over::PLAY}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make_sign(c.made_on);
        auto english = shown();
        c.change(*english);

        locale->set("fr_FR");
        auto french = shown();
        ASSERT_NE(french, english);
        EXPECT_EQ(french->width(), 120);
        EXPECT_EQ(standing_of(*french), c.after) << str(standing_of(*french));
        EXPECT_EQ(french->origin(), Point(60, 50)) << "each picture keeps its own anchor";
        EXPECT_FALSE(english->on()) << "the picture of the language left stays on";

        // the game goes on with the French picture; back in English, the English one stands so
        french->on() = !french->on();
        french->set_scale(0.8);
        const Standing then = standing_of(*french);
        locale->set("en_US");
        EXPECT_EQ(shown(), english);
        EXPECT_EQ(standing_of(*english), then) << str(standing_of(*english));
        EXPECT_EQ(english->origin(), Point(50, 50));
        EXPECT_FALSE(french->on());
    }
}

TEST_F(Locale_variants_test, EveryWayToThePictureMeetsTheSameOne) {
    // a window's Game:window stands for its variants; the lookup through it hands over too
    content.set<Component::Variable>("Game", "window",
                                     content.request<Component::Base>("sign", "image"));
    shown()->on() = false;
    locale->set("de_DE");
    auto german = content.get<Image>("Game", "window");
    EXPECT_EQ(german->width(), 140);
    EXPECT_FALSE(german->on());
    EXPECT_EQ(shown(), german);

    // a language without a variant shows nothing; the next one takes over from the last shown
    german->on() = true;
    german->z() = 900;
    locale->set("it_IT");
    EXPECT_FALSE(content.request<Image>("sign", "image"));
    locale->set("fr_FR");
    auto french = shown();
    EXPECT_EQ(french->width(), 120);
    EXPECT_TRUE(french->on());
    EXPECT_EQ(french->z(), 900);
    EXPECT_FALSE(german->on());
}

} // namespace
