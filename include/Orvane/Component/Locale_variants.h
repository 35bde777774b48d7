#pragma once

#include <memory>
#include <string>

#include <Orvane/Component/Condition.h>

namespace Orvane::Component {

/// One picture in a variant per language: the variant filed under the current locale id
/// (Game:current_locale) is the picture looked up. To the game the variants are one picture:
/// scripts, the interface and the menus change the one they meet, and when another language is
/// chosen, the variant it selects takes over how the one selected before stood (shown or
/// hidden, depth, scale, opacity, highlight, what it is shown over) at its first lookup, the
/// one left being switched off. Each variant keeps its own picture, anchor and hit test.
class Locale_variants : public Simple_conditional<std::string> {
  public:
    using Simple_conditional<std::string>::Simple_conditional;

    /// The variant of the current locale, having taken over the state of the variant last
    /// looked up when that was another; null when the locale has none (the one last looked
    /// up then stays the one to take over from).
    std::shared_ptr<Base> get() const override;

  private:
    /// The variant that the last lookup yielded.
    mutable std::shared_ptr<Base> m_shown;
};

} // namespace Orvane::Component
