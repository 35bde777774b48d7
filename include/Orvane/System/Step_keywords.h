#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <Orvane/Component/Action.h>

namespace Orvane::System {

class Logic;

/// What one argument of a step is. The first group names items of the game; the second names
/// what belongs to the item that the step's first argument names; the rest are names that are
/// no item, numbers and words.
enum class Argument : std::uint8_t {
    // items of the game
    item,      ///< an item the step works on: an object, a scenery, an animation, a character...
    character, ///< a character
    action,    ///< an action that the step launches
    dialog,    ///< a dialog that the step plays
    sound,     ///< a sound item
    music,     ///< a music item
    animation, ///< an animation item
    text,      ///< a text item (<id>:text)
    // of the item that the first argument names
    state,  ///< one of its states
    source, ///< one of the sources of its music
    // names that are no item
    room,        ///< a room (data/rooms/<id>.yaml)
    origin,      ///< the action that the room starts with when entered from there
    signal,      ///< the name of a signal (<id>:signal)
    timer,       ///< the name of a timer (<id>:init_value)
    achievement, ///< an achievement's id
    menu_page,   ///< a menu page, written capitalised
    pose,        ///< a character's own animation, by name
    line,        ///< words to show, translated by the language's table when it has them
    list,        ///< a list of the game's scripts, made when first added to
    entry,       ///< a text in a list
    the_music,   ///< the word "music": the music that plays
    option,      ///< a word that changes how the step plays (a dialog's "continue")
    ignored,     ///< read by nothing
    // numbers
    whole_number, ///< an integer item's value, or an amount added to it
    coordinate,   ///< x or y, in scene pixels
    depth,        ///< a depth z
    seconds,      ///< a duration
    scale,        ///< an image's scale, 1 for its own size
    zoom,         ///< the camera's zoom factor
    intensity,    ///< how strongly the camera shakes
    // words
    facing, ///< "true" (looking right) or "false"
    /// Not a kind: the item named may be missing, and the step then does nothing (otherwise the
    /// game stops on it).
    may_be_absent,
    /// Not a kind: the item named may be missing; the character then turns toward the object
    /// clicked last, else toward the pointer.
    may_be_absent_looks_around,
    /// Not a kind: the character named must have a skin (the player, who is drawn and walks);
    /// one written without a skin would stop the game where the step plays.
    needs_skin,
    /// Not a kind: the step makes what it names the player or the follower, which must be a
    /// character of the game (saves record them as characters).
    controlled,
    /// Not a kind: the step walks to the item's view point, which only objects and characters
    /// have.
    walked_to,
    /// Not a kind: a state beginning with "inventory" puts the item in the inventory, which
    /// shows its picture and name: the store holds them only where the item is loaded.
    carries,
    /// Not a kind: an entry of the list phone_numbers is a phone number, listed on the Phone
    /// page: the action data/actions/<entry>.yaml, whose label gives its name and digits.
    phone_number,
};

/// A set of Argument kinds: the alternatives that one argument may be. Where a set holds an item
/// and a kind that is no item, the text tells them apart (a number, a capitalised menu page, the
/// word "music"), or the game's store does when the step plays.
class Argument_kinds {
  public:
    constexpr Argument_kinds() = default;
    constexpr Argument_kinds(Argument kind) : m_bits(bit(kind)) {}

    constexpr bool has(Argument kind) const { return (m_bits & bit(kind)) != 0; }
    constexpr bool empty() const { return m_bits == 0; }
    /// Whether some kind of the set names an item of the game.
    constexpr bool names_item() const {
        return (m_bits & range(Argument::item, Argument::text)) != 0;
    }
    /// Whether some kind of the set is a number.
    constexpr bool number() const {
        return (m_bits & range(Argument::whole_number, Argument::intensity)) != 0;
    }
    /// The kinds of both sets.
    constexpr Argument_kinds operator|(Argument_kinds other) const {
        return Argument_kinds(m_bits | other.m_bits);
    }
    constexpr bool operator==(const Argument_kinds&) const = default;

  private:
    constexpr explicit Argument_kinds(std::uint64_t bits) : m_bits(bits) {}
    static constexpr std::uint64_t bit(Argument kind) {
        return std::uint64_t(1) << static_cast<unsigned>(kind);
    }
    // the kinds from `first` to `last`, in the order declared
    static constexpr std::uint64_t range(Argument first, Argument last) {
        return (bit(last) << 1) - bit(first);
    }

    std::uint64_t m_bits = 0;
};

constexpr Argument_kinds operator|(Argument a, Argument b) {
    return Argument_kinds(a) | Argument_kinds(b);
}

/// One way of writing a step: the kinds of its arguments, in order. The first `required` must
/// be given, the others may be left off from the end; with `repeats`, the last one may be given
/// any number of times more.
struct Step_form {
    static constexpr std::size_t most = 5;

    std::array<Argument_kinds, most> kinds{};
    std::uint8_t size = 0;
    std::uint8_t required = 0;
    bool repeats = false;

    /// Whether a step with `count` arguments is written this way.
    constexpr bool takes(std::size_t count) const {
        return count >= required && (count <= size || repeats);
    }
    /// The kinds of argument `i` (none beyond the form).
    constexpr Argument_kinds at(std::size_t i) const {
        if (i < size)
            return kinds[i];
        return repeats && size > 0 ? kinds[size - 1] : Argument_kinds();
    }
};

/// A form of exactly the given kinds.
constexpr Step_form form(std::initializer_list<Argument_kinds> kinds) {
    Step_form f;
    for (Argument_kinds k : kinds)
        f.kinds[f.size++] = k;
    f.required = f.size;
    return f;
}
/// A form whose arguments after the first `required` may be left off.
constexpr Step_form optional_after(std::uint8_t required,
                                   std::initializer_list<Argument_kinds> kinds) {
    Step_form f = form(kinds);
    f.required = required;
    return f;
}
/// A form whose last kind may be given any number of times more.
constexpr Step_form repeating(std::uint8_t required, std::initializer_list<Argument_kinds> kinds) {
    Step_form f = optional_after(required, kinds);
    f.repeats = true;
    return f;
}

/// One keyword of the game's scripts, declared once: the ways its step is written (from which
/// its argument counts follow), the message of a count outside them, the logic system's handler
/// that plays it and the one that applies it when a cutscene is skipped, and whether it changes
/// the value or state of the item it names first. The data reader checks scripts against it,
/// the logic system dispatches through it: each step finds its entry once, when it is made (see
/// Component::Action::Step::entry).
struct Step_keyword {
    using Arguments = std::vector<std::string>;
    /// The handler that plays the step: true when the action goes on at once, false when it
    /// waits.
    using Play = bool (Logic::*)(const Arguments&);
    /// What a skipped step applies at once.
    using Skip = void (Logic::*)(const Arguments&);

    static constexpr std::size_t most_forms = 4;

    std::string_view keyword;
    /// The ways the step is written: no two take the same count.
    std::array<Step_form, most_forms> forms{};
    std::size_t form_count = 0;
    /// The fatal message of a count that no form takes (empty: every count is taken).
    std::string_view count_message;
    Play play = nullptr;
    /// Null: a skip drops the step.
    Skip skip = nullptr;
    /// Bit n set: a step with n arguments is taken.
    std::uint32_t counts = 0;
    /// Also any count above the highest bit of `counts` ("2 or more"; "any" with counts 1).
    bool or_more = false;
    /// The step changes the integer value or the state of the item that its first argument
    /// names: the data reader files that item's first value or state where the store holds
    /// none yet (its room not entered), so that the change holds when the room is entered.
    bool changes_fact = false;

    constexpr Step_keyword(std::string_view keyword_, std::initializer_list<Step_form> forms_,
                           std::string_view count_message_, Play play_, Skip skip_ = nullptr,
                           bool changes_fact_ = false)
        : keyword(keyword_), count_message(count_message_), play(play_), skip(skip_),
          changes_fact(changes_fact_) {
        for (const Step_form& f : forms_) {
            forms[form_count++] = f;
            for (std::size_t n = f.required; n <= f.size; ++n)
                counts |= std::uint32_t(1) << n;
            or_more = or_more || f.repeats;
        }
    }

    /// Whether a step with `count` arguments is taken.
    bool takes(std::size_t count) const;
    /// The counts in words: "2", "1 or 3", "0 to 2", "1 or more", "any".
    std::string counts_text() const;
    /// How the step is written, its arguments in words, one list per count its forms take
    /// ("..." after an argument that may be given again): "[item, state or whole number] or
    /// [item, state, state]" for "set".
    std::string written_forms() const;
    /// The form that a step with `count` arguments is written in; for a count that no form
    /// takes, the longest form shorter than it, else the first form (so that the arguments
    /// given are still read as some form); null only for an entry without forms.
    const Step_form* form_for(std::size_t count) const;
};

/// The 37 keywords that the logic system plays, in alphabetical order. The data reader warns
/// about a step outside this table when it reads a script; the logic system stops on one when
/// it plays it.
std::span<const Step_keyword> step_keywords();

/// The entry of `keyword` (a binary search of the table); null when the logic system has no
/// such step. Steps find theirs once, when they are made: playing or skipping one searches
/// nothing.
const Step_keyword* find_step_keyword(std::string_view keyword);

/// A step of `keyword` with `args` (written at `line`, brought by the call `via`, see
/// Component::Action::Step), given its entry of the table: every step the engine makes or reads
/// finds its entry here, once.
Component::Action::Step make_step(std::string keyword, std::vector<std::string> args,
                                  std::size_t line = 0, std::string via = {});

/// The position of `entry` in step_keywords().
std::size_t step_keyword_index(const Step_keyword& entry);

} // namespace Orvane::System
