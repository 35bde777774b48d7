#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Page.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Config.h>
#include <Orvane/System/Base.h>
#include <Orvane/Third_party/Gamepad.h>
#include <Orvane/Utils/geometry.h>

namespace Orvane::Component {
class Menu;
}

namespace Orvane::System {

/// The screen interface: object labels, the action selector, the inventory bar,
/// notifications, the object switcher, code-lock hover, dialog choices and the cursor. Every
/// frame it turns what Control, Logic and Menu wrote into the store into interface entities;
/// besides the few members below it keeps no state of its own. All its positions are interface
/// positions (fixed on the 1920 x 1080 view); all sizes are multiplied by
/// Config::interface_scale when they are built.
class Interface : public Base {
  public:
    /// Kind of the action selector.
    enum class Selector_type : int {
        NONE = 0,                    ///< nothing shown
        IDLE = 1,                    ///< controller, idle: the verbs of the active object
        OKNOTOK = 2,                 ///< controller, second object, window or code lock
        OKCONTINUE = 3,              ///< controller, in a menu
        ACTION_CHOICE = 4,           ///< a verb for an object of the room
        INVENTORY_ACTION_CHOICE = 5, ///< a verb for an inventory item (mouse, touchscreen)
        IN_INVENTORY = 6             ///< controller, inventory open: the verbs of the item
    };

    /// The ends, margin and placement of a label (see create_label and update_label).
    enum class Label_type : int {
        PLAIN = 0,           ///< two circle ends, centred
        OPAQUE = 1,          ///< two circle ends, width from the byte count, opaque, one higher
        SQUARE = 2,          ///< no ends, centred
        OPEN_LEFT = 3,       ///< a right end only, extends to the right
        OPEN_RIGHT = 4,      ///< a left end only, extends to the left
        RIGHT_OF_BUTTON = 5, ///< beside a button, extends to the right
        LEFT_OF_BUTTON = 6,  ///< beside a button, extends to the left
        GOTO_LEFT = 7,       ///< an arrow pointing left (outside mouse mode), extends right
        GOTO_RIGHT = 8       ///< an arrow pointing right (outside mouse mode), extends left
    };

    /// How a label appears (see animate_label).
    enum class Animation_style : int { NONE = 0, MOVE = 1, FADE = 2, FADE_IN_PLACE = 3, ZOOM = 4 };

    /// The place of a verb around the selector's anchor; also the direction in which a wriggly
    /// position swings.
    enum class Button_orientation : int {
        UP = 0,
        RIGHT = 1,
        DOWN = 2,
        LEFT = 3,
        UP_FAR = 4,
        UP_RIGHT = 5,
        DOWN_RIGHT = 6,
        DOWN_FAR = 7,
        DOWN_LEFT = 8,
        UP_LEFT = 9,
        LEFT_FAR = 10,
        RIGHT_FAR = 11,
        UP_LEFT_STEEP = 12,
        UP_RIGHT_STEEP = 13,
        DOWN_LEFT_STEEP = 14,
        DOWN_RIGHT_STEEP = 15
    };

    /// Binds the system to the store: members empty, selector type NONE. Creates nothing.
    explicit Interface(Content& content);

    /// Creates the fixed interface entities (black layer, inventory bar and its tab, object
    /// switcher hints, selector anchors) with the current scale, font and translations; keeps
    /// Inventory:origin when present. Runs at start-up and on every Interface:reinit. Fatal
    /// "Cannot find ..." without Interface:font, Inventory:label, Chamfer:image,
    /// Switch_target:text or the circle ends.
    void init() override;
    /// The frame: init() on Interface:reinit (the dialog choice lines are then made again, in
    /// the language and at the size just chosen), then every update in a fixed order, then the
    /// end of Interface:force_refresh (so each update of the frame sees it, and none of the
    /// next). The menu system's page record (Page:record) is read once, at the start, and handed
    /// to the updates that show something for a page: it is the record as the menu system left
    /// it at the end of the last frame, so a page opened or closed in a frame is met in the next
    /// (what is shown for a page, or for play, is bound to it: see Component::Shown_over).
    void run() override;

    // ---- Frame steps, in the order run() calls them ----
    //
    // `page` is the menu system's page record as this frame met it: whether a page stands over
    // play (open, or the game paused over it), and which.

    /// Shows the name label of the pointed object (mouse) or of the nearby ones.
    void update_object_labels();
    /// Moves the inventory bar and shows its items; under a page the bar goes below the view.
    void update_inventory(const Page_record& page);
    /// Labels of the active objects in touchscreen and controller play; none under a page.
    void update_active_objects(const Page_record& page);
    /// Chooses and shows the action selector; keeps the hovered verb's button lit. Under a page
    /// the controller's verbs are the page's (Ok and Continue, or the End page's quit).
    void update_action_selector(const Page_record& page);
    /// Shows and fades out notifications; after a room change or a skipped cutscene
    /// (Notifications:end_at_once) the ended ones go at once, without fading. Under a page they
    /// stand above its panel.
    void update_notifications(const Page_record& page);
    /// Fades the controller's object-switcher hint in and out; it is hidden under a page.
    void update_object_switcher(const Page_record& page);
    /// The hovered button of a code lock.
    void update_code_hover();
    /// The dialog choice lines.
    void update_dialog_choices();
    /// The cursor's look and visibility; the plain pointer under a page.
    void update_cursor(const Page_record& page);

    // ---- Labels ----
    //
    // A label `<id>` is the group `<id>:group` of its text image `<id>:image` (absent for an
    // empty text) and its back `<id>_back:image`, drawn at `<id>:position` and
    // `<id>_back:position`. Widths are native pixels of the images; on screen they are
    // multiplied by 0.5 x Config::interface_scale x k.

    /// The room left between a label's text and each of its ends, in the native pixels of the
    /// label's images, by type (while an item is used with something every label takes 60).
    static int label_margin(const Label_type& type);
    /// Builds the group, text and back of `<id>` (no positions). The text is capitalised; a
    /// "Playstation_..." text shows the glyph image of that name. An empty text makes no text
    /// image: the back is the type's ends alone, or, for a type without ends (SQUARE), a clear
    /// bar that draws nothing. Scale 0.5 x k x scale, `scale` being the interface's size the
    /// label is built at (the interface scale unless given). Fatal without Interface:font or
    /// the end images the type needs.
    /// A text too long for the label to be at most `widest` pixels wide on screen at k = 1
    /// (0: widest_label()) is cut short after its last whole character that fits, and "..."
    /// added.
    void create_label(const std::string& id, std::string text, const Label_type& type,
                      const Component::Collision_type& collision, double k,
                      double scale = Config::interface_scale, double widest = 0);
    /// The width on screen of a plain label showing `name` at the interface scale, as
    /// create_label draws it (capitalised, in the interface font, shortened where too long).
    /// Fatal without Interface:font or the circle ends.
    static double label_width(const Content& content, std::string name);
    /// The widest a label may be on screen: the view less some room on each side.
    static double widest_label();
    /// The white text image (entity, "image") of `text` in `font`, or, where that is wider than
    /// `widest` native pixels, of the longest beginning of it, cut before a whole character,
    /// that fits with "..." after it ("..." alone when nothing does).
    static std::shared_ptr<Component::Image>
    shortened_text(const std::string& entity, const std::shared_ptr<Component::Font>& font,
                   const std::string& text, double widest);
    /// Finishes the label's running animations (their end values are kept), rescales it for k
    /// at the interface size `scale` and places its text and back relative to `anchor`
    /// (offsets by type). Fatal without `<id>_back:image`.
    void update_label(const std::string& id, const Label_type& type,
                      std::shared_ptr<Component::Position> anchor, double k,
                      double scale = Config::interface_scale);
    /// Starts the 0.25-second appearance, glide or zoom of the label chosen by style and glide;
    /// a glide moves `<id>:global_position` to target, and the label grows to its size at the
    /// interface size `scale`. A label without a text image animates its back (and star)
    /// alone. Fatal without `<id>_back:image`.
    void animate_label(const std::string& id, const Animation_style& style, bool glide,
                       const Point& target, double scale = Config::interface_scale);
    /// A position that swings gently around base + offset along the orientation (a symmetric
    /// sway when random_phase, its phase then drawn from the entity's name); period about 4.7
    /// seconds, amplitude 5 x scale (the interface scale unless given). Stored under (entity,
    /// component) when insert.
    std::shared_ptr<Component::Functional_position>
    wriggly_position(const std::string& entity, const std::string& component,
                     std::shared_ptr<Component::Position> base, const Vector& offset,
                     const Button_orientation& orientation, bool insert, bool random_phase,
                     double scale = Config::interface_scale);
    /// Anchors the label `<id>_label` of object `<id>` anew at the object's current label
    /// point, swaying, and rescales it for k. Does nothing while the inventory is open. Fatal
    /// without `<id>:label`.
    void update_label_position(const std::string& id, double k);
    /// Removes the label; with fade its images live on for 0.25 seconds as `<e>_old` copies
    /// fading out, so that the id can be used again at once. Nothing without `<id>:group`.
    void delete_label(const std::string& id, bool fade);
    /// Removes at once what still fades out of the label `id` deleted with fade (its text,
    /// back and star copies); nothing when none is left.
    void drop_going_label(const std::string& id);
    /// Binds every image of the label `id` (of `<id>:group`, member groups included) to a
    /// menu page, to play or to nothing (see Component::Shown_over); nothing without the group.
    void bind_label(const std::string& id, Component::Shown_over over);
    /// Whether the backs of the labels a and b overlap at the scale of a k = 1 label (touching
    /// counts); false when either has no back.
    bool labels_intersect(const std::string& a, const std::string& b);
    /// Whether two label backs drawn at pa and pb overlap, as labels_intersect measures them.
    static bool backs_meet(const Component::Image& a, const Point& pa, const Component::Image& b,
                           const Point& pb);

    /// The back of a label, named (entity, "image"): the `left` end (may be null), a middle
    /// bar of bar_width by 100 native pixels in the opaque colour (r, g, b), black unless
    /// given (none when bar_width is 0), then the `right` end (may be null), side by side,
    /// centred vertically. However long, the bar keeps its full width (it is made of pieces
    /// that the rectangle maker stores at full resolution). Used by create_label and by the
    /// notification backs. Needs at least one part; the ends are not changed.
    static std::shared_ptr<Component::Image>
    join_label_back(const std::string& entity, const std::shared_ptr<Component::Image>& left,
                    int bar_width, const std::shared_ptr<Component::Image>& right, int r = 0,
                    int g = 0, int b = 0);

    // ---- Action selector ----

    /// Shows the selector of that type for that target; rebuilds only when either differs
    /// from the last build, when the controller whose buttons the verbs name now names them
    /// otherwise (another kind in use, or its layout chosen anew), or when
    /// Interface:force_refresh is present.
    void set_action_selector(const Selector_type& type, const std::string& id);
    /// Removes every verb shown (faded out, or at once without fade) and empties the four
    /// slots; the current type and id stay.
    void reset_action_selector(bool fade = true);
    /// Removes at once what still fades out of the verbs faded out before.
    void drop_going_verbs();
    /// Builds one verb `<id>_<action>` (a disabled one, `Default_<action>`, when id is empty):
    /// its label and its button around anchor, at the size of the selector being built.
    void generate_action(const std::string& id, const std::string& action,
                         const Button_orientation& orientation, const std::string& button,
                         const std::shared_ptr<Component::Position>& anchor,
                         const Animation_style& style);
    /// The placement of an orientation: slot, label offset, button offset and start offset
    /// (multiplied by the interface scale) and, for the sideways places, the label type.
    void compute_action_positions(const Button_orientation& orientation, std::size_t& slot,
                                  Vector& label_offset, Vector& button_offset, Vector& start_offset,
                                  Label_type& type);

    // ---- State, read by tests ----

    const std::string& action_slot(std::size_t i) const { return m_action_slots[i]; }
    Selector_type selector_type() const { return m_selector_type; }
    const std::string& selector_id() const { return m_selector_id; }

    /// The least shift that brings the span [a, b] inside [lo, hi]; a span longer than that
    /// room is brought to start at lo.
    static double shift_into(double a, double b, double lo, double hi);
    /// The box that the back of label `id` covers on screen at rest (drawn at 0.5 x k x the
    /// interface scale), in view pixels. Fatal without `<id>_back:image` and its position.
    Box label_box(const std::string& id, double k) const;
    /// The box that the image covers on the view drawn at `at`, from its origin and scale
    /// (view pixels).
    static Box image_box(const Component::Image& image, const Point& at);
    /// A position that follows `base` but is moved, at every reading, by the least that keeps
    /// the box `*extent` (view pixels relative to the base's value; an empty box keeps
    /// nothing) inside the box that `room` gives for the extent placed on the base's value;
    /// along an axis where the extent is larger than the room, its start is kept at the room's
    /// start. Not stored.
    std::shared_ptr<Component::Functional_position>
    kept_inside(const std::string& entity, const std::string& component,
                std::shared_ptr<Component::Position> base, std::shared_ptr<const Box> extent,
                std::function<Box(const Box& placed)> room) const;

  private:
    /// Where the controller's selector anchor stands from the inventory bar's top-left corner
    /// at interface scale s: its corner above the bar's right end (view pixels).
    static Vector selector_corner(double s) {
        return Vector(Config::world_width - 260 * s, -180 * s);
    }
    /// Interface:input_mode; the mouse when it is not set.
    Input_mode input_mode() const;
    /// Clock:time; 0 when it is not set.
    double clock_time() const;
    /// Seconds since the player's last input at time `now`; while the game's first idle span
    /// runs (First_idle:time, set when the game starts in controller play) it counts as long
    /// idle, and once the span is over First_idle:time is removed.
    double idle_seconds(double now);
    void zoom_label(const std::string& id, const std::shared_ptr<Component::Image>& back);
    void init_switcher();
    /// Where the switcher's hint rests: its corner by the view's bottom-left corner.
    static Point switcher_rest();
    /// Raises the controller's switcher hint above the controller's verbs in their corner
    /// wherever it would stand under or on them, and lets it down again when they go.
    void keep_switcher_clear_of_verbs();
    /// The point that the switcher's hints sway about.
    std::shared_ptr<Component::Absolute_position> m_switcher_base;
    /// A picture and the position it is drawn at.
    using Placed_image =
        std::pair<std::shared_ptr<Component::Image>, std::shared_ptr<Component::Position>>;
    /// What keep_switcher_clear_of_verbs measures, held between frames so that a frame looks
    /// nothing up in the store: the controller hint's pictures, taken again when the hint is
    /// built again (a new base), and the backs of the verbs' labels and buttons, taken again
    /// when the verbs are (m_verbs_built moved on); the verbs' boxes are reused storage.
    struct Switcher_clearance {
        std::shared_ptr<Component::Absolute_position> base;
        std::vector<Placed_image> hint;
        std::size_t verbs_built = 0;
        bool verbs_taken = false;
        std::vector<Placed_image> verbs;
        std::vector<Box> verb_boxes;
        /// Whether the hint and the verbs stood well apart when last measured, and what that
        /// measure holds for: the hint's build, the verbs' build and size, the interface's
        /// size, the pictures' sizes and where the first verb stood.
        bool apart_known = false;
        std::uint64_t apart_sizes = 0;
        bool apart = false;
        std::shared_ptr<Component::Absolute_position> apart_base;
        std::size_t apart_verbs_built = 0;
        double apart_factor = 0;
        double apart_scale = 0;
        Point apart_probe;
    };
    Switcher_clearance m_clearance;
    /// True when the hint and the verbs stand so far apart that the hint rests without
    /// measuring them this frame (see keep_switcher_clear_of_verbs).
    bool clear_without_measuring(Switcher_clearance& held, const Point& rest);
    /// Counts the times the selector's verbs went (every build of verbs follows one), so that
    /// what holds their pictures knows when to take them again.
    std::size_t m_verbs_built = 0;
    /// The labels and buttons of the verbs last faded out, whose copies may still be fading.
    std::vector<std::string> m_going_verbs;
    /// Whether the inventory bar's tab shows on the view (as the bar stood this frame).
    bool m_bar_tab_shown = false;
    /// Whether the page standing is the End page (see keep_page_edge).
    bool m_end_page = false;
    std::shared_ptr<Component::Relative_position>
    place_switcher_label(const std::string& id, const std::string& text, const Label_type& type,
                         const std::shared_ptr<Component::Position>& anchor);
    /// The face buttons the controller's verbs name: their labels' style, and whether the
    /// bottom one confirms (else the right one does).
    struct Verbs_pad {
        Gamepad_labels labels = Gamepad_labels::NO_LABEL;
        bool ok_down = true;
        bool operator==(const Verbs_pad&) const = default;
    };
    /// One verb made by make_verb: its images exist, not yet placed.
    struct Verb {
        std::string key;    ///< `<id>_<action>`, or `Default_<action>` for a disabled verb
        std::string text;   ///< the label's text, translated (none for a disabled verb)
        std::string button; ///< the button's face text
        Label_type type = Label_type::PLAIN; ///< the label type the label was made with
        double size = 1;                     ///< part of the full size
        bool disabled = false;               ///< a faded button without a label
    };
    /// Makes the label and button of one verb (text rendered, backs joined) for the label type
    /// of `orientation`, at `size` times the full size; places nothing.
    Verb make_verb(const std::string& id, const std::string& action,
                   const Button_orientation& orientation, const std::string& button, double size);
    /// Places a verb made by make_verb at `orientation` around anchor and starts its
    /// appearance; may be called again to move it (its pictures are made again only when the
    /// new place needs another kind of label back).
    void place_verb(Verb& verb, const Button_orientation& orientation,
                    const std::shared_ptr<Component::Position>& anchor,
                    const Animation_style& style);
    void place_room_selector(const std::string& target, const std::array<std::string, 4>& buttons);
    void place_inventory_selector(const std::string& target);
    /// Builds the verbs of the selector `type` for `id` at the size m_verbs_factor, the
    /// controller's verbs around `anchor`, with the buttons of `pad`.
    void build_selector(const Selector_type& type, const std::string& id,
                        const std::shared_ptr<Component::Position>& anchor,
                        const Verbs_pad& pad);
    /// The controller whose buttons the verbs name now: the one in use (Gamepad:id) in
    /// controller play, else none (no letters, the bottom button confirming); empty in
    /// controller play while no controller is in use (the one in use has gone).
    std::optional<Verbs_pad> verbs_pad() const;
    /// The box that the verbs shown cover at rest, as far as they swing (view pixels).
    Box selector_box() const;
    /// Where the room and inventory selectors may stand (view pixels): the view less its
    /// margins.
    Box selector_room() const;
    void highlight_hovered_verb();
    /// Where the controller's verbs may stand (view pixels): the view less a margin, above
    /// the menus' version line while it shows, and with `by_page` right of the pictures of
    /// the menu page.
    Box verbs_room(bool by_page) const;
    /// The right edge of the pictures of the menu page standing, whether they are switched on
    /// or not; -infinity without a page. As kept by keep_page_edge.
    double page_right_edge() const { return m_page_edge; }
    /// Keeps the right edge of the pictures of the page named `page` (none when empty): measured
    /// again only when another page stands, or the page was rebuilt or changed since it was
    /// measured; and whether that page is the End page.
    void keep_page_edge(const std::string& page);
    /// Over a menu page, once the room right of the page differs from the room the verbs were
    /// last fitted into: builds them again as large as fits there, from half their size to
    /// their full size.
    void fit_verbs_beside_page();

    /// Id of the object whose name label is shown.
    std::string labelled_object;
    /// Ids of the objects whose labels are shown in touchscreen and controller play.
    std::vector<std::string> labelled_objects;
    /// The action key of the verb shown in each of the selector's four slots ("" for none).
    std::array<std::string, 4> m_action_slots;
    Selector_type m_selector_type = Selector_type::NONE;
    std::string m_selector_id;
    /// The size of the verbs shown, as a part of their full size: below 1 where they were
    /// built smaller to fit beside a menu page, or inside the view.
    double m_verbs_factor = 1;
    /// The controller whose buttons the verbs shown name.
    Verbs_pad m_verbs_pad;
    /// The page whose edge is kept, its revision when measured, and the edge.
    std::weak_ptr<const Component::Menu> m_edge_page;
    std::size_t m_edge_revision = 0;
    double m_page_edge = -std::numeric_limits<double>::infinity();
    /// The width of the room beside a menu page that the verbs were last fitted into;
    /// negative when they are still to be fitted.
    double m_verbs_room = -1;

    // Inventory bar and notifications

    /// The open bar's item label as last compared with the selector's verbs: the backs' names,
    /// the backs and their places then, and whether they met.
    struct Bar_label_check {
        std::string active;
        int verbs_of = -1; ///< 1: the item's verbs (inventory open), 2: Ok and Cancel, 0: none
        std::vector<std::string> names; ///< the item label's back, then the verbs' backs
        std::array<std::pair<std::shared_ptr<Component::Image>, Point>, 5> seen{};
        Point anchor;
        bool compared = false;
        bool overlap = false;
    };
    Bar_label_check m_bar_check;
    /// Whether the label of the bar's item `active` meets one of the selector's verbs (of
    /// verbs_of) once the selector anchor stands at height `raised`; with no label shown false,
    /// and selector_y is left, else set to raised. Compares the labels again only when the item,
    /// the status, a back or a place has changed since the last call.
    bool bar_label_meets_verbs(const std::string& active, int verbs_of,
                               Component::Position& selector, double raised, double& selector_y);

    /// Builds the banner of the notification `entity` ("Notification_<n>") showing `text`: the
    /// text, a star for an achievement (Notification_<n>:is_achievement, consumed) and the pill
    /// behind them, in the row of n (from the top, or from the bottom in a cutscene), fading
    /// in. The pill starts 20 pixels from the left edge and holds the star and the whole text
    /// with room around it; a banner wider than the view less 20 pixels on each side shrinks
    /// to that width. Fatal "Cannot find ..." without Interface:font, the star or the pill's ends.
    void build_notification(const std::string& entity, const std::string& text);
    /// Over a menu page whose panel's top is at panel_top: the banners up stand in rows by
    /// number down from the top edge, each no higher than a row and all above the panel with
    /// 20 pixels around each; the rows shrink to fit, but no lower than a banner is drawn at
    /// the smallest interface size: the later banners that do not fit so are kept off the
    /// screen (keep_banner_off) until room is made or the page closes.
    void stack_banners_over_page(double panel_top);
    /// The banners up go back to their own rows and size, as outside a page (see
    /// build_notification), and those kept off the screen show.
    void banners_in_their_rows();
    /// The banners built, by number: (n, "Notification_<n>").
    std::vector<std::pair<int, std::string>> banners_up() const;
    /// Shows the banner at `scale` with its pill's top at `top`, left as it is when it stands
    /// so already; one still fading in fades in again.
    void dress_banner(const std::string& entity, double scale, int top);
    /// Keeps the banner off the screen; from then on its time stands still:
    /// Notification_<n>:hidden holds when it went off, and the logic does not end it while it
    /// is there.
    void keep_banner_off(const std::string& entity);
    /// A banner kept off may show again: the time it was off is added to
    /// Notification_<n>:held (seconds), by which the logic ends it later.
    void let_banner_show(const std::string& entity);
    /// Banners ended with a fade, whose copies may still be fading out.
    std::vector<std::string> m_going_banners;
    /// A banner still fading out where another is shown goes at once: the one shown would
    /// stand over it. Forgets the banners whose fade is over.
    void drop_banners_under_others();
    /// The top of the menu panel that the banners were last stacked over; negative when no
    /// page was shown.
    double m_banners_panel_top = -1;
    /// The menu page as the notices last met it.
    Page_follower m_banners_page;
    /// Binds the banner `entity`, placed in its own row, to play where it meets the menu
    /// panel's place, so that it is not drawn over a page the menu system opens before this
    /// system meets it; to nothing otherwise.
    void bind_banner_in_row(const std::string& entity);

    // Object labels
  public:
    /// Creates (or creates again) the label `<id>_label` of object `<id>`, placed for the
    /// status and input mode: above the item in the open inventory bar, beside the cursor with
    /// the mouse, swaying at the object's label point otherwise; then fades it in. Fatal
    /// without `<id>:name`.
    void create_object_label(const std::string& id);
    /// Sets the highlight of `<id>:image` (0 none, 255 lit) when that image exists.
    void highlight_object(const std::string& id, unsigned char value);
    /// The object whose label is shown with the mouse, or the current one with a controller.
    const std::string& labelled() const { return labelled_object; }
    /// The objects whose labels are shown in touchscreen and controller play.
    const std::vector<std::string>& labelled_list() const { return labelled_objects; }

  private:
    /// Places the label `label` of an object on `base` with `type` at k (swaying about it
    /// along `orientation` when `sway`), stored as `<label>:global_position` and kept wholly
    /// inside the view whatever the base does; returns the box it covers around the base's
    /// value (view pixels, relative to it), swing included.
    Box place_object_label(const std::string& label, const Label_type& type,
                           std::shared_ptr<Component::Position> base, double k, bool sway,
                           const Button_orientation& orientation);
    /// The top of the hints seen along the bottom edge of the view below the box `placed`
    /// (sharing some of its width): the inventory bar's tab, the object switcher and the
    /// controller's verbs in their corner; the view's height without any.
    double bottom_hints_top(const Box& placed) const;
    /// Where the label of object `id` stands from its label point in touchscreen and controller
    /// play: objects in reach whose label points the game data puts at the same place stack
    /// upwards, a row each, in the order of their ids; (0, 0) for the first and for any other.
    Vector apart_from_same_point(const std::string& id) const;
    /// Drops the label and highlight of object x (faded out).
    void drop_object_label(const std::string& x);
    /// Drops every object label shown and forgets them.
    void drop_object_labels();

    // Switcher
  public:
    /// Fades every image of `<id>:group` in (to alpha 255, 100 for label backs) or out over
    /// 0.25 seconds, unless the fade of `<id>_left` is still running.
    void fade_action_selector(const std::string& id, bool fade_in);

  private:
    // Windows, dialog lines and cursor
    /// In touchscreen play (`touch`), the item carried to be used with something
    /// (Interface:source_object) shown as Carried_item:image beside the bar's tab while the bar
    /// is not open; removed otherwise.
    void show_carried_item(bool touch);
    /// In touchscreen play the item carried to be used shows here, beside the bar's tab.
    static constexpr Store_key carried_item_key{"Carried_item", "image"};
    /// The picture of the held item that Carried_item:image shows; null when none.
    std::shared_ptr<Component::Image> m_carried_picture;
    /// The picture of the held item that Selected_object:image shows on the mouse cursor.
    std::shared_ptr<Component::Image> m_selected_picture;
    /// The current picture of the item held for combining (Interface:source_object), or null
    /// when none is held or the item has no picture in its state.
    std::shared_ptr<Component::Image> held_picture() const;
    /// Makes the window picture `window` (switched on) grow in (`growing`) or shrink away over
    /// [start, end] (seconds of Clock:time); it is the picture shown from now on.
    void animate_window(const std::shared_ptr<Component::Image>& window, double start, double end,
                        bool growing);
    /// Where the picture that stands for the window shown (Game:window, through the window's
    /// language variants) is no longer the one shown, another language having been chosen:
    /// its growing in or shrinking away goes on, on that picture (which took over the rest of
    /// the shown one's state when the language changed).
    void follow_window_language();
    /// The window picture last shown or hidden, and whether it grew in (else shrank away).
    std::shared_ptr<Component::Image> m_window_picture;
    bool m_window_growing = false;
    /// Removes the dialog choice lines and their panel, where they were built.
    void remove_dialog_lines();
    /// Number of dialog choice lines built for the list shown (0 when none are shown).
    std::size_t m_dialog_lines = 0;
};

} // namespace Orvane::System
