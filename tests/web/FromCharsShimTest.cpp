// The web build's floating-point std::from_chars (platform/web/compat/charconv) against the rules
// of the standard one, which the desktop build uses: run under node by scripts/web-test.sh.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <system_error>

namespace {

struct Case {
    const char* name;
    std::string_view text;
    std::errc error;
    size_t used;   // characters taken
    double value;  // the value after the call (starts at -7: untouched on failure)
};

// The second row cuts "129" to two characters, so a reader that ran past the end would give 129 in
// place of 12. "0x10" stops after its zero. Out of range still takes all 5 characters of "1e999",
// while the value stays -7.
constexpr Case kCases[] = {
    {"a plain number", "1.5", std::errc(), 3, 1.5},
    {"only the range is read", std::string_view("129", 2), std::errc(), 2, 12},
    {"a negative number", "-0.25", std::errc(), 5, -0.25},
    {"an exponent", "2e3", std::errc(), 3, 2000},
    {"stops at the first foreign character", "3.5x", std::errc(), 3, 3.5},
    {"no leading space", " 1", std::errc::invalid_argument, 0, -7},
    {"no plus sign", "+1", std::errc::invalid_argument, 0, -7},
    {"not a number", "abc", std::errc::invalid_argument, 0, -7},
    {"empty", "", std::errc::invalid_argument, 0, -7},
    {"hexadecimal is only its zero", "0x10", std::errc(), 1, 0},
    {"too large keeps the value", "1e999", std::errc::result_out_of_range, 5, -7},
};

}  // namespace

int main() {
    int failed = 0;
    for (const auto& c : kCases) {
        const std::string_view text = c.text;
        // No successful row expects -7, so a value written on failure shows up.
        double value = -7;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // On invalid input `end` is the start of the text, which makes the count 0.
        const size_t used = static_cast<size_t>(end - text.data());
        // Exact comparison works because the expected values, such as 1.5 and -0.25, have exact
        // binary forms.
        if (error != c.error || used != c.used || value != c.value) {
            std::printf("FAIL %s: error %d used %zu value %g; expected error %d used %zu value %g\n", c.name,
                        static_cast<int>(error), used, value, static_cast<int>(c.error), c.used, c.value);
            ++failed;
        }
    }
    float f = 0;
    const char* text = "0.1";
    // Covers the float overload. 0.1 has no exact binary form, so the result must also be rounded
    // to the same float as the literal.
    if (std::from_chars(text, text + 3, f).ec != std::errc() || f != 0.1f) {
        std::printf("FAIL float: %g\n", static_cast<double>(f));
        ++failed;
    }
    // The extra 1 is the float check: 11 rows make 12 cases.
    std::printf("from_chars shim: %d of %zu cases failed\n", failed, std::size(kCases) + 1);
    return failed == 0 ? 0 : 1;
}
