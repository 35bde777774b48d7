#include <Orvane/Component/Image.h>
#include <Orvane/Component/Locale_variants.h>

namespace Orvane::Component {

std::shared_ptr<Base> Locale_variants::get() const {
    std::shared_ptr<Base> chosen = Simple_conditional<std::string>::get();
    if (!chosen || chosen == m_shown)
        return chosen;
    // Another language was chosen since the last lookup: the picture goes on standing as the
    // game left it, now in this language.
    auto from = cast<Image>(m_shown);
    auto to = cast<Image>(chosen);
    if (from && to) {
        to->on() = from->on();
        to->z() = from->z();
        to->set_scale(from->scale());
        to->set_alpha(from->alpha());
        to->set_highlight(from->highlight());
        to->set_shown_over(from->shown_over());
        from->on() = false;
    }
    m_shown = chosen;
    return chosen;
}

} // namespace Orvane::Component
