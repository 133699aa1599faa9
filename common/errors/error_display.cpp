/*
 * Plain string work with no shared state: MessageForDisplay leaves the full stop decision to
 * TakesFullStop, while ApplicationTitle works alone.
 */
#include "common/errors/error_display.h"

namespace common {

bool TakesFullStop(std::string_view message) {
    // Bytes of non-ASCII UTF-8 letters are 0x80 or more; as signed char they would compare below
    // '.'.
    return !message.empty() &&
           static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.');
}

std::string MessageForDisplay(std::string_view message) {
    std::string text(message);
    if (TakesFullStop(message))
        text += '.';
    return text;
}

std::string ApplicationTitle(std::string_view executablePath) {
    const auto slash = executablePath.find_last_of("/\\");
    std::string_view name =
        slash == std::string_view::npos ? executablePath : executablePath.substr(slash + 1);
    // Without a dot, find gives npos and the whole name stays; ".cfg" gives an empty title.
    name = name.substr(0, name.find('.'));
    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i) {
        // ASCII only, and independent of the C locale the toolkit sets.
        if (title[i] >= 'A' && title[i] <= 'Z')
            title[i] = static_cast<char>(title[i] - 'A' + 'a');
    }
    return title;
}

} // namespace common
