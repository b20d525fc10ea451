/*
 * Reads an HTML hex colour two digits at a time into float components, giving nothing for a wrong
 * length or digit.
 */
#include "core/Color.h"

namespace larkspur {

std::optional<Color> Color::FromHtml(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    // Six digits fill only the first three parts, so alpha stays 1.
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 1, p = 0; i < text.size(); i += 2, ++p) {
        int value = 0;
        for (size_t k = i; k < i + 2; ++k) {
            const char c = text[k];
            int digit;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else return std::nullopt;
            // "8F" gives 8 * 16 + 15 = 143, stored as about 0.56.
            value = value * 16 + digit;
        }
        parts[p] = static_cast<float>(value) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace larkspur
