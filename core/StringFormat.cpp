/*
 * Builds the text in one left-to-right pass, copying plain characters and putting an argument's
 * text in place of each field.
 */
#include "core/StringFormat.h"

namespace larkspur {

std::string FormatArgs(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are tested before fields, so "{{0}}" comes out as the literal "{0}" and
        // uses no argument.
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (c == '{') {
            const size_t close = format.find('}', i);
            if (close == std::string_view::npos) {
                // Without a closing brace the rest of the format is copied as it stands and the
                // scan ends.
                out.append(format.substr(i));
                break;
            }
            const auto field = format.substr(i + 1, close - i - 1);
            size_t index = next;
            bool numeric = !field.empty();
            size_t parsed = 0;
            for (char d : field) {
                if (d < '0' || d > '9') {
                    numeric = false;
                    break;
                }
                parsed = parsed * 10 + static_cast<size_t>(d - '0');
            }
            // Only a bare field advances the running index: "{} {0} {}" with a and b gives "a a
            // b".
            if (numeric) {
                index = parsed;
            } else if (!field.empty()) {
                out.append(format.substr(i, close - i + 1));  // not a field of ours: keep it
                i = close;
                continue;
            } else {
                ++next;
            }
            // A field past the last argument leaves no text behind.
            if (index < args.size()) out += args[index];
            i = close;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace larkspur
