/*
 * Describes, for each step keyword, how many arguments it takes and what kinds they may be, and
 * turns that into text an author can read. A keyword's allowed counts are a bit mask, where bit n
 * means n arguments, plus an or_more flag. Its forms give the kinds allowed at each argument
 * position. step_keywords holds one static table sorted by keyword; find_step_keyword searches it
 * by binary search, and make_step attaches the entry it finds, or null, to a new step.
 * written_forms and counts_text build the wording, and form_for picks the form that matches a
 * given count.
 */
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <Orvane/System/Logic.h>
#include <Orvane/System/Step_keywords.h>

namespace Orvane::System {

namespace {

// The mask with only bit n set. n must stay below 32, or the shift is undefined.
constexpr std::uint32_t exactly(std::size_t n) { return std::uint32_t(1) << n; }
// Bits low through high, both included; from_to(1, 3) is 0b1110. An empty mask when low > high.
constexpr std::uint32_t from_to(std::size_t low, std::size_t high) {
    std::uint32_t bits = 0;
    for (std::size_t n = low; n <= high; ++n)
        bits |= exactly(n);
    return bits;
}

// Index of the highest set bit, found by a full scan that keeps the last hit. Returns 0 both for
// an empty mask and for a mask holding only bit 0, so callers cannot tell those two apart by this
// value.
std::size_t highest(std::uint32_t bits) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < 32; ++i)
        if (bits & exactly(i))
            n = i;
    return n;
}

// The words of one kind of argument, as an author reads them; nothing for what is no kind.
const char* argument_words(Argument kind) {
    // The kinds that return null below are conditions added to a kind, not kinds of their own, so
    // they never show up in the wording.
    switch (kind) {
    case Argument::item:
        return "item";
    case Argument::character:
        return "character";
    case Argument::action:
        return "action";
    case Argument::dialog:
        return "dialog";
    case Argument::sound:
        return "sound";
    case Argument::music:
        return "music";
    case Argument::animation:
        return "animation";
    case Argument::text:
        return "text";
    case Argument::state:
        return "state";
    case Argument::source:
        return "source";
    case Argument::room:
        return "room";
    case Argument::origin:
        return "origin";
    case Argument::signal:
        return "signal";
    case Argument::timer:
        return "timer";
    case Argument::achievement:
        return "achievement";
    case Argument::menu_page:
        return "menu page";
    case Argument::pose:
        return "pose";
    case Argument::line:
        return "line";
    case Argument::list:
        return "list";
    case Argument::entry:
        return "entry";
    case Argument::the_music:
        return "\"music\"";
    case Argument::option:
        return "option";
    case Argument::ignored:
        return "anything";
    case Argument::whole_number:
        return "whole number";
    case Argument::coordinate:
        return "coordinate";
    case Argument::depth:
        return "depth";
    case Argument::seconds:
        return "seconds";
    case Argument::scale:
        return "scale";
    case Argument::zoom:
        return "zoom";
    case Argument::intensity:
        return "intensity";
    case Argument::facing:
        return "facing";
    case Argument::may_be_absent:
    case Argument::may_be_absent_looks_around:
    case Argument::needs_skin:
    case Argument::controlled:
    case Argument::walked_to:
    case Argument::carries:
    case Argument::phone_number:
        return nullptr;
    }
    // Reached only for a value that no case names.
    return nullptr;
}

// The alternatives of one argument in words: "dialog, action or menu page".
std::string kinds_words(Argument_kinds kinds) {
    // Kinds are visited in enum order, not in the order they were combined, so the wording follows
    // the enum. Kinds without words are dropped, and an empty set gives an empty string.
    std::vector<const char*> words;
    // Every value from 0 through phone_number is cast and tested, so a kind placed after
    // phone_number in the enum would never be listed.
    for (unsigned k = 0; k <= static_cast<unsigned>(Argument::phone_number); ++k)
        if (const char* word = argument_words(static_cast<Argument>(k));
            word && kinds.has(static_cast<Argument>(k)))
            words.push_back(word);
    std::string text;
    // The first word gets no separator, the last gets " or ", and the others ", ". Three words a,
    // b, c give "a, b or c"; one word stands alone.
    for (std::size_t i = 0; i < words.size(); ++i)
        text += std::string(i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    return text;
}

} // namespace

// One bracketed list for each accepted length of each form. A form with required 1 and size 2
// whose kinds are item then seconds gives "[item] or [item, seconds]". A form taking nothing gives
// "[]".
std::string Step_keyword::written_forms() const {
    std::vector<std::string> lists;
    for (std::size_t f = 0; f < form_count; ++f) {
        const Step_form& form = forms[f];
        // Lengths run from the required count up to the full size, so optional trailing arguments
        // each add one more list.
        for (std::size_t n = form.required; n <= form.size; ++n) {
            std::string list;
            for (std::size_t i = 0; i < n; ++i)
                list += (i == 0 ? "" : ", ") + kinds_words(form.at(i));
            // Only the longest list of a repeating form gets the mark, right after its last kinds,
            // as in "[item, state...]".
            if (form.repeats && n == form.size)
                list += "...";
            lists.push_back("[" + list + "]");
        }
    }
    // The lists are joined with the same ", " and " or " rule that kinds_words uses.
    std::string text;
    for (std::size_t i = 0; i < lists.size(); ++i)
        text += (i == 0 ? "" : i + 1 == lists.size() ? " or " : ", ") + lists[i];
    return text;
}

// True when the count's bit is set, or when or_more holds and the count is above every count in
// the mask. With only bit 2 set and or_more, takes(5) is true and takes(1) is false.
bool Step_keyword::takes(std::size_t count) const {
    // The count < 32 test comes first, so exactly is never asked to shift past the mask's width.
    if (count < 32 && (counts & exactly(count)) != 0)
        return true;
    return or_more && count > highest(counts);
}

// Text for the accepted counts. counts must have at least one bit set, because the search for the
// lowest count stops only at a set bit.
std::string Step_keyword::counts_text() const {
    const std::size_t high = highest(counts);
    std::size_t low = 0;
    while ((counts & exactly(low)) == 0)
        ++low;
    // With or_more, only the lowest count is named, and any gaps above it are not mentioned: bits
    // {1, 3} with or_more read "1 or more".
    if (or_more)
        return low == 0 ? std::string("any") : std::to_string(low) + " or more";
    if (low == high)
        return std::to_string(low);
    // An unbroken run reads "1 or 2" when it holds two counts and "1 to 3" when it holds more.
    if (counts == from_to(low, high))
        return std::to_string(low) + (high == low + 1 ? " or " : " to ") + std::to_string(high);
    // Bits {0, 2, 3} go n = 0 to "0", n = 2 to "0, 2", n = 3 to "0, 2 or 3".
    std::string text;
    for (std::size_t n = low; n <= high; ++n)
        if (counts & exactly(n))
            text += (text.empty() ? "" : n == high ? " or " : ", ") + std::to_string(n);
    return text;
}

// Used when checking an argument list of a given length. If no form takes that count, the fallback
// is the largest form shorter than it, then the first form, then null when the keyword has no
// forms.
const Step_form* Step_keyword::form_for(std::size_t count) const {
    const Step_form* shorter = nullptr;
    for (std::size_t i = 0; i < form_count; ++i) {
        const Step_form& f = forms[i];
        if (f.takes(count))
            return &f;
        // The strict > keeps the first of several shorter forms with the same size. With sizes 1
        // and 3 and a count of 5 that neither takes, the size-3 form wins; for a count of 0
        // nothing is shorter, so the first form is returned.
        if (f.size < count && (!shorter || f.size > shorter->size))
            shorter = &f;
    }
    return shorter ? shorter : form_count > 0 ? &forms[0] : nullptr;
}

// Each entry gives, in order: keyword, forms, wording for a wrong count, the function that runs
// the step, and optionally the function used when the step is skipped and whether the step changes
// a fact.
std::span<const Step_keyword> step_keywords() {
    using enum Argument;
    using L = Logic;
    // every count, each argument read by nothing
    static constexpr Step_form any = repeating(0, {ignored});
    // an entry whose step a skip drops, before its changes_fact
    static constexpr Step_keyword::Skip dropped = nullptr;
    // Named so that the last field of an entry reads as what it means. dropped plays the same role
    // for the skip field.
    static constexpr bool changes_fact = true;
    // Must stay sorted by keyword, because find_step_keyword uses lower_bound on it. A new keyword
    // goes in its alphabetical place ("move" before "move60fps"), and the array size must match
    // the entry count.
    static constexpr std::array<Step_keyword, 37> table = {{
        {"add",
         {form({item | list, whole_number | entry | phone_number})},
         "function_add takes 2 arguments",
         &L::function_add,
         dropped,
         changes_fact},
        {"camera",
         {optional_after(1, {coordinate, coordinate, seconds})},
         "function_camera takes 1, 2 or 3 arguments",
         &L::function_camera,
         &L::skip_camera},
        // the player is drawn and walks; a follower that cannot walk (no skin, no walk sheet)
        // stays where it is
        {"control",
         {optional_after(1, {character | controlled | needs_skin, character | controlled})},
         "function_control takes 1 or 2 arguments",
         &L::function_control},
        {"cutscene", {any}, "", &L::function_cutscene},
        {"emit", {form({signal})}, "function_emit takes 1 argument", &L::function_emit},
        {"exit", {any}, "", &L::function_exit},
        {"fadein",
         {form({seconds}), form({music, source, seconds})},
         "function_fadein takes 1 or 3 arguments",
         &L::function_fadein},
        {"fadeout",
         {form({seconds}), form({music, source, seconds})},
         "function_fadeout takes 1 or 3 arguments",
         &L::function_fadeout},
        // [walker] and [x y | item]: the walker is a character, the player when left off
        {"goto",
         {form({}), form({character | item | walked_to}),
          form({character | coordinate, item | coordinate | walked_to}),
          form({character, coordinate, coordinate})},
         "function_goto takes at most 3 arguments",
         &L::function_goto,
         &L::skip_goto},
        {"hide",
         {form({item})},
         "function_hide takes 1 argument",
         &L::function_hide,
         &L::skip_hide},
        {"load", {form({room, origin})}, "function_load takes 2 arguments", &L::function_load},
        {"lock", {any}, "", &L::function_lock},
        // a target that is no item: the object clicked last, else the pointer
        {"look",
         {form({}), form({item | may_be_absent_looks_around}),
          form({character, item | may_be_absent_looks_around})},
         "function_look takes at most 2 argument",
         &L::function_look},
        {"loop", {any}, "", &L::function_loop},
        {"message", {form({text})}, "function_message takes 1 argument", &L::function_message},
        // a character's fourth is its facing, or its fixed depth with the facing fifth; an
        // item's is its depth, with the seconds of the move fifth
        {"move",
         {optional_after(4, {item, coordinate, coordinate, depth | facing, seconds | facing})},
         "function_move takes 4 or 5 arguments",
         &L::function_move,
         &L::skip_move},
        {"move60fps",
         {form({item, coordinate, coordinate, depth, seconds})},
         "function_move60fps takes 5 arguments",
         &L::function_move60fps,
         &L::skip_move60fps},
        {"notify",
         {form({achievement}), form({line, seconds})},
         "function_notify takes 1 or 2 arguments",
         &L::function_notify,
         &L::skip_notify},
        {"pause",
         {form({animation | may_be_absent})},
         "function_pause takes 1 argument",
         &L::function_pause},
        // a sound, a music or an animation; a music faded in, or the player's own animation;
        // a character's own animation
        {"play",
         {form({sound | music | animation}), form({music | pose, seconds}),
          form({character, pose, seconds})},
         "function_play takes 1, 2 or 3 arguments",
         &L::function_play},
        {"randomize",
         {repeating(2, {item, state})},
         "function_randomize takes more than 1 argument",
         &L::function_randomize,
         dropped,
         changes_fact},
        {"receive",
         {optional_after(1, {signal, action, action})},
         "function_receive takes 1, 2 or 3 argument",
         &L::function_receive},
        {"remove",
         {form({list, entry})},
         "function_remove takes 2 3 arguments",
         &L::function_remove},
        {"rescale",
         {optional_after(2, {item, scale, seconds})},
         "function_rescale takes 2 or 3 arguments",
         &L::function_rescale,
         &L::skip_rescale},
        {"rescale60fps",
         {form({item, scale, seconds})},
         "function_rescale60fps takes 3 arguments",
         &L::function_rescale60fps,
         &L::skip_rescale60fps},
        {"save", {any}, "", &L::function_save},
        // an integer's value or a state; a state given only from another
        {"set",
         {form({item | may_be_absent, whole_number | state | carries}),
          form({item | may_be_absent, state, state | carries})},
         "function_set takes 2 or 3 arguments",
         &L::function_set,
         &L::skip_set,
         changes_fact},
        {"set12fps",
         {form({item | may_be_absent, state})},
         "function_set12fps takes 2 arguments",
         &L::function_set12fps,
         &L::skip_set},
        {"shake",
         {form({intensity, seconds})},
         "function_shake takes 2 arguments",
         &L::function_shake},
        {"show", {form({item})}, "function_show takes 1 argument", &L::function_show},
        {"stop",
         {form({animation | character | the_music | may_be_absent})},
         "function_stop takes 1 argument",
         &L::function_stop,
         &L::skip_stop},
        // the player's line; a speaker's line, for a given time
        {"talk",
         {form({line}), optional_after(2, {character, line, seconds})},
         "function_talk takes 1, 2 or 3 arguments",
         &L::function_talk},
        {"timer", {form({timer})}, "function_timer takes 1 argument", &L::function_timer},
        {"trigger",
         {repeating(1, {dialog | action | menu_page, option})},
         "function_trigger takes at least 1 argument",
         &L::function_trigger},
        {"unlock", {any}, "", &L::function_unlock},
        // what the action waits for; a time; a time after a timer started
        {"wait",
         {form({}), form({seconds}), form({timer, seconds})},
         "function_wait takes at most 2 arguments",
         &L::function_wait},
        {"zoom",
         {optional_after(1, {zoom, seconds})},
         "function_zoom takes 1 or 2 argument(s)",
         &L::function_zoom,
         &L::skip_zoom},
    }};
    // The span views the function's static array, so it stays valid, and all callers see the same
    // storage.
    return table;
}

// Position in the table, taken by pointer difference. entry must be an element of the table
// itself, not a copy of one.
std::size_t step_keyword_index(const Step_keyword& entry) {
    return static_cast<std::size_t>(&entry - step_keywords().data());
}

const Step_keyword* find_step_keyword(std::string_view keyword) {
    const std::span<const Step_keyword> table = step_keywords();
    // Finds the first entry whose keyword is not less than the one sought. The comparison works
    // because the table is sorted.
    const auto found = std::lower_bound(
        table.begin(), table.end(), keyword,
        [](const Step_keyword& entry, std::string_view key) { return entry.keyword < key; });
    // lower_bound only finds where the keyword would go; the equality test turns a near miss into
    // null.
    if (found == table.end() || found->keyword != keyword)
        return nullptr;
    return &*found;
}

Component::Action::Step make_step(std::string keyword, std::vector<std::string> args,
                                  std::size_t line, std::string via) {
    // The lookup runs before the keyword is moved into the step; reversed, it would search with a
    // moved-from string. An unknown keyword leaves the step with a null entry.
    const Step_keyword* entry = find_step_keyword(keyword);
    return {std::move(keyword), std::move(args), entry, line, std::move(via)};
}

} // namespace Orvane::System
