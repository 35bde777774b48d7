// The engine on the packed sample game (build/data), in this process and headless, started in
// the tower: once the room is in, the presentation steps of the lamp cutscene (fades, shake,
// 60-fps move and rescale, play, pause, set12fps) are applied to the real store through the
// logic system's keyword table, so that every item they name is found and every request they
// write is the one the animation and sound systems will play. Then the ending is played as the
// player plays it, watched or skipped with Escape twice at moments along it (once with Pip
// patted just before, his achievement up as the ending begins): every way, the End page opens
// over the same game (the lamp lit, its beam turning, the view clear, the achievement recorded)
// and without the skip hint; in no frame is a banner's text, shown or fading out, drawn over
// another banner, nor any picture of a banner over the End page's panel (the achievement fading
// in as the page opens among them); every achievement made is seen for its time.

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Animation.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Engine.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Animation.h>
#include <Orvane/System/Base.h>
#include <Orvane/System/Control.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/System/Graphic.h>
#include <Orvane/System/Input.h>
#include <Orvane/System/Interface.h>
#include <Orvane/System/Logic.h>
#include <Orvane/System/Menu.h>
#include <Orvane/System/Sound.h>
#include <Orvane/System/Time.h>
#include <Orvane/Utils/helpers.h>

#include "support/Clocked_engine.h"
#include "support/Fixed_step_engine.h"
#include "support/Scene_window_settings.h"
#include "support/Screen_probes.h"
#include "support/Sdl_input.h"
#include "support/Temp_pref_folder.h"
#include "support/Undrawn_frames.h"

namespace {

using namespace Orvane;
using Text = Component::Simple<std::string>;

using Orvane::Test::sample_data;

// The steps checked here; the others of the cutscene belong to the rest of the step engine.
const std::set<std::string> presentation_steps = {
    "fadein", "fadeout", "move60fps", "rescale60fps", "shake", "pause", "play", "set12fps", "show"};

// The logic system, which at frame 5 applies the cutscene's presentation steps and looks at
// what they wrote before the later systems of the frame take it; it quits at frame 6.
class Lamp_logic : public System::Logic {
  public:
    using Logic::Logic;
    void run() override {
        Logic::run();
        ++frames;
        if (frames == 5)
            play_cutscene();
        else if (frames == 6)
            m_content.emit("Game", "exit");
    }
    int frames = 0;
    std::set<std::string> applied;

  private:
    void play_cutscene() {
        ASSERT_EQ(m_content.get<Text>("Game", "current_room")->value(), "tower");
        // Mara is the player, as the opening's "control" step makes her.
        m_content.set<Text>("Player", "name", "mara");
        auto cutscene = m_content.get<Component::Action>("lamp_ending", "action");
        current_action = cutscene;
        now = 100;
        for (const auto& step : *cutscene) {
            if (!presentation_steps.count(step.function()))
                continue;
            SCOPED_TRACE(step.to_string());
            EXPECT_TRUE(step_handlers.at(step.function())(step.args()));
            applied.insert(step.function());
        }

        EXPECT_EQ(m_content.value<Text>("mara", "start_animation", ""), "hands_on_hips");
        EXPECT_TRUE(m_content.signal("lamp", "play_sound"));
        EXPECT_EQ(m_content.value<Text>("lamp", "set_state", ""), "on");
        EXPECT_TRUE(m_content.signal("lamp_beam", "start_animation"));
        EXPECT_EQ(m_content.value<Text>("lamp_beam", "state", ""), "Dummy") << "the beam loops";
        EXPECT_TRUE(m_content.signal("lamp_beam", "pause"));
        EXPECT_TRUE(m_content.request<Component::Base>("lamp_beam", "rescale60fps"));
        EXPECT_TRUE(m_content.request<Component::Base>("mara", "move60fps"));
        EXPECT_TRUE(m_content.request<Component::Base>("Camera", "shake"));
        const auto fade = m_content.get<Component::Tuple<double, double, bool>>("Camera", "fade");
        EXPECT_TRUE(std::get<2>(fade->value())) << "the last fade brings the view up";
        // Nothing of this is left for the next frames of a test that plays no further.
        cutscene->stop();
    }
};

class Lamp_engine : public Orvane::Test::Clocked_engine {
  public:
    explicit Lamp_engine(std::vector<const char*> args) : Clocked_engine(std::move(args)) {}

    std::shared_ptr<Lamp_logic> logic;

  protected:
    Systems make_systems() override {
        Systems s = Engine::make_systems();
        s.file_io = std::make_shared<Orvane::Test::Tower_file_io>(content());
        s.logic = logic = std::make_shared<Lamp_logic>(content());
        return s;
    }
};

TEST(EngineLampCutsceneTest, PresentationStepsFindWhatTheyNameInTheTower) {
    const Orvane::Test::Temp_pref_folder pref;
    ASSERT_FALSE(sample_data().empty()) << "ORVANE_BUILD_DIR is not set: run through ctest";
    Lamp_engine engine({"orvane", "--locale", "en_US"});
    EXPECT_TRUE(engine.run(sample_data()));
    EXPECT_EQ(engine.logic->frames, 6);
    EXPECT_EQ(engine.logic->applied,
              (std::set<std::string>{"fadein", "fadeout", "move60fps", "rescale60fps", "shake",
                                     "pause", "play", "set12fps"}))
        << "the cutscene uses these steps";
}

// ---- The ending played as the player plays it ----

/// When the player skips the ending: seconds after it began, or never (watched to its end);
/// and whether Pip was patted just before the lamp was lit, his achievement still up when the
/// ending begins.
struct Lamp_ending_case {
    const char* name;
    std::optional<double> skip_after;
    bool pip_patted = false;
};

class Lamp_ending_test : public testing::TestWithParam<Lamp_ending_case> {
  protected:
    void SetUp() override {
        ASSERT_FALSE(sample_data().empty()) << "ORVANE_BUILD_DIR is not set: run through ctest";
        pref.write("config.yaml", Orvane::Test::scene_window_settings("en_US"));
        ASSERT_TRUE(engine.start_up(sample_data()));
        ASSERT_TRUE(input.run_until(
            [](Content& c) {
                return c.value<Text>(Key::game_current_room, "") == "tower" &&
                       !c.request<Component::Base>(Key::game_new_room_origin) &&
                       top(c) == Status::IDLE;
            },
            300))
            << "the tower did not load";
    }
    void TearDown() override { engine.tear_down(); }

    static Status top(const Content& c) {
        return c.get<Component::Status>(Key::game_status)->value();
    }
    Content& content() { return engine.content(); }
    bool end_page(Content& c) const { return c.value<Text>(Key::game_current_menu, "") == "End"; }

    /// The slot of the shown skip hint, once its banner is drawn.
    static std::optional<std::string> hint(const Content& c) {
        for (const auto& [id, component] : c.components("notification")) {
            auto text = Component::cast<Text>(component);
            if (text && text->value() == "Press again to skip the scene." &&
                Orvane::Test::Sdl_input::drawn_box(c, id.entity() + "_back"))
                return id.entity();
        }
        return std::nullopt;
    }

    /// One entry of the render list as it was when taken: its entity, where and how opaque.
    struct Drawn {
        std::string entity;
        SDL_Rect box;
        int alpha;
        bool operator==(const Drawn& o) const {
            return entity == o.entity && SDL_RectEquals(&box, &o.box) && alpha == o.alpha;
        }
    };

    /// What is drawn now, in drawing order.
    std::vector<Drawn> drawn() {
        System::Graphic::Render_list list;
        System::Graphic::build_render_list(content(), System::camera_view(content()), list);
        std::vector<Drawn> out;
        for (const auto& e : list)
            out.push_back(
                {e.image->entity(),
                 {int(e.x0) - 1, int(e.y0) - 1, int(e.x1 - e.x0) + 3, int(e.y1 - e.y0) + 3},
                 e.image->alpha()});
        return out;
    }

    /// The boxes of what was drawn in one list and not alike in the other, leaving out the
    /// entities that begin with `ignored`.
    static std::vector<SDL_Rect> moved(const std::vector<Drawn>& a, const std::vector<Drawn>& b,
                                       const std::string& ignored) {
        std::vector<SDL_Rect> out;
        for (const auto* list : {&a, &b}) {
            const auto& other = list == &a ? b : a;
            for (const Drawn& d : *list)
                if (!d.entity.starts_with(ignored) && !contains(other, d))
                    out.push_back(d.box);
        }
        return out;
    }

    /// Notes, for each achievement's banner up, whether this frame draws it readably: its
    /// pill and its text drawn, not clear, the pill as high as a banner is at the smallest
    /// interface size at least; and whether two banners drawn overlap.
    void watch_banners(const Content& c) {
        System::Graphic::Render_list list;
        System::Graphic::build_render_list(c, System::camera_view(c), list);
        std::vector<SDL_Rect> backs;
        for (const auto& [id, component] : c.components("notification")) {
            auto text = Component::cast<Text>(component);
            if (!text || id.component() != "notification")
                continue;
            const std::string entity = id.entity();
            const System::Graphic::Entry* back = nullptr;
            bool writing = false;
            for (const auto& e : list) {
                if (e.image->alpha() == 0)
                    continue;
                if (e.image->entity() == entity + "_back")
                    back = &e;
                writing = writing || e.image->entity() == entity;
            }
            if (!back)
                continue;
            backs.push_back(
                {int(back->x0), int(back->y0), int(back->x1 - back->x0), int(back->y1 - back->y0)});
            if (text->value().starts_with("Achievement") && writing &&
                back->y1 - back->y0 >= 100 * 0.5 * 4 / 6.0 - 1e-9)
                ++readable_frames[text->value()];
        }
        for (std::size_t i = 0; i < backs.size(); ++i)
            for (std::size_t j = i + 1; j < backs.size(); ++j)
                overlaps += SDL_HasIntersection(&backs[i], &backs[j]) ? 1 : 0;
        watch_banner_texts(list);
        watch_panel(list);
    }
    /// Notes each frame in which a picture of a banner, shown or fading out, is drawn over the
    /// menu page's panel; and, while no panel is drawn, where the banners are drawn.
    void watch_panel(const System::Graphic::Render_list& list) {
        const System::Graphic::Entry* panel = nullptr;
        for (const auto& e : list)
            if (e.image->entity() == Key::menu_background_image.entity)
                panel = &e;
        for (const auto& e : list) {
            if (e.image->alpha() == 0 || !e.image->entity().starts_with("Notification_"))
                continue;
            const SDL_Rect box{int(e.x0), int(e.y0), int(e.x1 - e.x0), int(e.y1 - e.y0)};
            if (!panel) {
                if (std::none_of(banner_places.begin(), banner_places.end(),
                                 [&](const SDL_Rect& r) { return SDL_RectEquals(&r, &box); }))
                    banner_places.push_back(box);
                continue;
            }
            const SDL_Rect on{int(panel->x0), int(panel->y0), int(panel->x1 - panel->x0),
                              int(panel->y1 - panel->y0)};
            if (SDL_HasIntersection(&box, &on)) {
                ++banners_over_panel;
                if (first_over_panel.empty())
                    first_over_panel = e.image->entity();
            }
        }
    }
    /// Notes each frame in which a banner's text, shown or fading out (its `_old` copy), is
    /// drawn over another banner, shown or fading out: its pill, star or text.
    void watch_banner_texts(const System::Graphic::Render_list& list) {
        // a banner's pictures, Notification_<n> (its text), _back and _star, and the copies
        // of a banner going, each with "_old" after: the banner they are part of
        auto banner_of = [](std::string entity) -> std::optional<std::pair<std::string, bool>> {
            if (!entity.starts_with("Notification_"))
                return std::nullopt;
            const bool going = entity.ends_with("_old");
            if (going)
                entity.resize(entity.size() - 4);
            bool text = true;
            for (const char* part : {"_back", "_star"})
                if (entity.ends_with(part)) {
                    entity.resize(entity.size() - 5);
                    text = false;
                }
            return std::pair{entity + (going ? " (going)" : ""), text};
        };
        struct Part {
            std::string banner;
            bool text;
            SDL_Rect box;
        };
        std::vector<Part> parts;
        for (const auto& e : list)
            if (e.image->alpha() > 0)
                if (auto of = banner_of(e.image->entity()))
                    parts.push_back({of->first,
                                     of->second,
                                     {int(e.x0), int(e.y0), int(e.x1 - e.x0), int(e.y1 - e.y0)}});
        for (const Part& text : parts)
            for (const Part& other : parts)
                if (text.text && other.banner != text.banner &&
                    SDL_HasIntersection(&text.box, &other.box)) {
                    ++texts_over_banners;
                    if (first_text_over.empty())
                        first_text_over = text.banner + " over " + other.banner;
                }
    }
    /// Runs `frames` frames, watching the banners in each, in the store: the frames are not
    /// drawn (see Undrawn_frames).
    void run_watching(int frames) {
        const Orvane::Test::Undrawn_frames undrawn;
        for (int i = 0; i < frames; ++i) {
            input.run(1);
            watch_banners(content());
        }
    }

    /// The lines of section `name` of the save file `text` ("name:" and the items below it).
    static std::string section(const std::string& text, const std::string& name) {
        const std::size_t start = text.find("\n" + name + ":\n");
        if (start == std::string::npos)
            return "(no " + name + ")";
        std::size_t end = start + name.size() + 3;
        while (end < text.size() && (text[end] == ' '))
            end = text.find('\n', end) + 1;
        return text.substr(start + 1, end - start - 1);
    }

    /// The notices up when the player first escaped, by their texts.
    std::set<std::string> found_by_escape;
    /// Frames each achievement's banner (by its text) was drawn readably.
    std::map<std::string, int> readable_frames;
    /// Frames times pairs of banners drawn over each other.
    int overlaps = 0;
    /// Frames times banner texts drawn over another banner, fading ones among them; the first.
    int texts_over_banners = 0;
    std::string first_text_over;
    /// Frames times pictures of banners drawn over a menu page's panel; the first.
    int banners_over_panel = 0;
    std::string first_over_panel;
    /// Where banners were drawn in the frames without a page.
    std::vector<SDL_Rect> banner_places;

    Orvane::Test::Temp_pref_folder pref;
    // started in the tower, Mara the player, at 60 frames a second
    Orvane::Test::Tower_engine engine;
    Orvane::Test::Sdl_input input{engine};
};

TEST_P(Lamp_ending_test, EndsAsWatchedWithTheLampLitAndNoHintOverTheEndPage) {
    const Lamp_ending_case& moment = GetParam();

    if (moment.pip_patted) {
        // Pip patted (as a click on his "Pat" chooses it), his achievement announced
        auto pat = content().request<Component::Action>("pip_move", "action");
        ASSERT_TRUE(pat) << "Pip cannot be patted";
        content().set<Component::Variable>(Key::character_triggered_action, pat);
        ASSERT_TRUE(input.run_until(
            [&](Content& c) {
                watch_banners(c);
                return c.signal("good_dog", "done");
            },
            600))
            << "patting Pip earns nothing";
    }

    // Mara at the lamp, and its use chosen (as a click on the lamp's "Light" chooses it)
    content().set<Text>(Key::test_console_action, "move mara 1700 290 true");
    input.run(2);
    auto light = content().request<Component::Action>("lamp_move", "action");
    ASSERT_TRUE(light) << "the lamp offers no use";
    content().set<Component::Variable>(Key::character_triggered_action, light);
    ASSERT_TRUE(input.run_until([](Content& c) { return top(c) == Status::CUTSCENE; }, 300))
        << "the ending did not begin";

    std::optional<std::string> hint_slot;
    std::optional<SDL_Rect> hint_box;
    if (moment.skip_after) {
        run_watching(int(*moment.skip_after * 60));
        ASSERT_EQ(top(content()), Status::CUTSCENE) << "the skip comes during the ending";
        for (const auto& [id, component] : content().components("notification"))
            if (auto text = Component::cast<Text>(component))
                found_by_escape.insert(text->value());
        input.tap(SDLK_ESCAPE);
        ASSERT_TRUE(input.run_until(
            [&](Content& c) {
                watch_banners(c);
                return hint(c).has_value();
            },
            10))
            << "the first Escape shows no hint";
        hint_slot = hint(content());
        hint_box = Orvane::Test::Sdl_input::drawn_box(content(), *hint_slot + "_back");
        input.tap(SDLK_ESCAPE);
    }
    ASSERT_TRUE(input.run_until(
        [&](Content& c) {
            watch_banners(c);
            return end_page(c);
        },
        900))
        << "the End page did not open";

    // what the End page opens over: the lamp lit and its beam turning, the view clear
    const std::vector<Drawn> first_end_frame = drawn();
    const Orvane::Test::Screen first_screen;
    const auto is_drawn = [&](const std::string& entity) {
        return std::any_of(first_end_frame.begin(), first_end_frame.end(),
                           [&](const Drawn& d) { return d.entity == entity; });
    };
    EXPECT_EQ(content().value<Text>("lamp", "state", ""), "on");
    auto beam = content().get<Component::Animation>("lamp_beam", "image");
    EXPECT_TRUE(beam->on() && beam->playing()) << "the beam does not turn";
    EXPECT_EQ(content().value<Text>("lamp_beam", "state", ""), "Dummy")
        << "it turns on in the room";
    // watched or skipped, the beam's growth and Mara's step back end on their targets
    EXPECT_EQ(beam->scale(), 1.0);
    EXPECT_TRUE(is_drawn("lamp_beam")) << "the beam is not drawn";
    EXPECT_FALSE(is_drawn("Blackscreen")) << "the view is dark";
    EXPECT_DOUBLE_EQ(content().get<Component::Simple<double>>(Key::camera_zoom)->value(), 1.0);
    EXPECT_EQ(content().get<Component::Position>(Key::camera_position)->value(), Point(0, 0));
    EXPECT_EQ(content().get<Component::Position>("mara", "position")->value(), Point(1660, 300));
    EXPECT_TRUE(content().signal("lamp_lit", "done")) << "the achievement is not earned";

    // the End page half a second later, still
    for (int i = 0; i < 30; ++i) {
        input.run(1);
        watch_banners(content());
    }
    const Orvane::Test::Screen later;
    const std::vector<Drawn> later_frame = drawn();

    // the notices shown over the scene, the achievement fading in among them: nothing of them
    // drawn over the End page's panel, in its first frame or any frame after the skip; read
    // back where they stood over the scene and the panel covers, the End page's first frame is
    // the still page's
    EXPECT_EQ(banners_over_panel, 0)
        << "frames times pictures of a notice drawn over the page's panel: first "
        << first_over_panel;
    {
        const auto panel =
            std::find_if(first_end_frame.begin(), first_end_frame.end(),
                         [](const Drawn& d) { return d.entity == "Menu_background"; });
        ASSERT_NE(panel, first_end_frame.end()) << "the End page's panel is not drawn";
        const std::vector<SDL_Rect> moving = moved(first_end_frame, later_frame, "Notification_");
        int changed = 0;
        for (const SDL_Rect& place : banner_places) {
            SDL_Rect over{};
            if (!SDL_IntersectRect(&place, &panel->box, &over))
                continue;
            for (int y = over.y; y < over.y + over.h; ++y)
                for (int x = over.x; x < over.x + over.w; ++x) {
                    const SDL_Point p{x, y};
                    if (std::none_of(moving.begin(), moving.end(),
                                     [&](const SDL_Rect& r) { return SDL_PointInRect(&p, &r); }))
                        changed += !(first_screen.at(x, y) == later.at(x, y));
                }
        }
        EXPECT_EQ(changed, 0) << "where the notices stood over the scene, the End page's first "
                                 "frame differs from the still page half a second later";
    }

    // the skip hint went with the scene: not drawn, not fading, over the End page
    if (hint_slot) {
        for (const char* part : {"", "_back", "_old", "_back_old"})
            EXPECT_FALSE(is_drawn(*hint_slot + part)) << part << " drawn";
        ASSERT_TRUE(hint_box);
        // pixels of the hint's place that nothing else moving over the half second covers (the
        // inventory bar rises in once the scene is over)
        const std::vector<SDL_Rect> moving = moved(first_end_frame, later_frame, *hint_slot);
        int compared = 0;
        int changed = 0;
        for (int y = hint_box->y; y < hint_box->y + hint_box->h; ++y)
            for (int x = hint_box->x; x < hint_box->x + hint_box->w; ++x) {
                const SDL_Point p{x, y};
                if (std::any_of(moving.begin(), moving.end(),
                                [&](const SDL_Rect& r) { return SDL_PointInRect(&p, &r); }))
                    continue;
                ++compared;
                changed += !(first_screen.at(x, y) == later.at(x, y));
            }
        ASSERT_GT(compared, hint_box->w * hint_box->h / 4) << "too little of the hint's place left";
        EXPECT_EQ(changed, 0) << "where the hint stood, the End page's first frame differs from "
                                 "the still page half a second later";
    }

    // every achievement's banner, over the scene or over the End page, is seen readably for
    // its three seconds (less the frame its fade-in starts from clear, and the one in which a
    // page comes before the interface meets it), one after the other where they do not fit
    // together; but for one already up when the player escaped, whose notices the escape and
    // the skip take away: seen a second at least, or Pip's, made just before the ending and
    // found half a second into it, seen at all
    run_watching(12 * 60);
    const std::string pip = "Achievement: Good dog!";
    std::vector<std::string> achievements = {"Achievement: Light the lamp",
                                             "Achievement: Keeper of the light"};
    if (moment.pip_patted)
        achievements.push_back(pip);
    for (const std::string& achievement : achievements) {
        const bool found = found_by_escape.count(achievement) > 0;
        const int least = !found ? 3 * 60 - 2 : achievement == pip ? 1 : 60;
        EXPECT_GE(readable_frames[achievement], least)
            << achievement << ": frames drawn readably, of its 180"
            << (found ? ", up when the player escaped" : "");
    }
    EXPECT_EQ(overlaps, 0) << "banners drawn over each other";
    EXPECT_EQ(texts_over_banners, 0)
        << "a banner's text drawn over another banner, shown or fading out: first "
        << first_text_over;

    // the achievement is in the player's data as when watched
    content().set<Text>(Key::savegame_id, std::string("1"));
    content().emit(Key::game_save);
    input.run(1);
    const std::string save = pref.read("save_1.yaml");
    EXPECT_EQ(section(save, "achievements"),
              std::string("achievements:\n  - { id: \"lamp_lit\", stored: false }\n") +
                  (moment.pip_patted ? "  - { id: \"good_dog\", stored: false }\n" : ""));
    EXPECT_EQ(section(save, "active_animations"), "active_animations:\n  - \"lamp_beam\"\n");
    EXPECT_NE(section(save, "states").find("{ id: \"lamp\", value: on }"), std::string::npos)
        << section(save, "states");
}

INSTANTIATE_TEST_SUITE_P(Moments, Lamp_ending_test,
                         testing::Values(Lamp_ending_case{"watched", std::nullopt},
                                         Lamp_ending_case{"as_Mara_looks_the_lamp_over", 0.5},
                                         Lamp_ending_case{"on_the_black_between_the_fades", 2.0},
                                         Lamp_ending_case{"as_the_beam_grows", 4.0},
                                         Lamp_ending_case{"while_the_beam_sputters", 5.2},
                                         Lamp_ending_case{"after_the_achievement", 7.0},
                                         Lamp_ending_case{"as_Pips_achievement_stands", 0.5,
                                                          true}),
                         [](const testing::TestParamInfo<Lamp_ending_case>& moment) {
                             return moment.param.name;
                         });

} // namespace
