#include "shell/view/LineBreaker.h"

#include <cstdint>

namespace larkspur {

namespace {

struct CodePoint {
    char32_t value;
    size_t offset;  // byte offset in the paragraph
};

// Decodes UTF-8; a broken byte becomes U+FFFD and counts one byte.
std::vector<CodePoint> Decode(std::string_view s) {
    std::vector<CodePoint> out;
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<uint8_t>(s[i]);
        size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        bool ok = len > 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<uint8_t>(s[i + k]) & 0xC0) == 0x80;
        if (!ok) {
            out.push_back({0xFFFD, i});
            ++i;
            continue;
        }
        char32_t c = len == 1 ? b : (b & (0xFF >> (len + 1)));
        for (size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<uint8_t>(s[i + k]) & 0x3F);
        out.push_back({c, i});
        i += len;
    }
    return out;
}

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t'; }

constexpr std::u32string_view kNoBreakBefore =
    U"、。，．・：；？！゛゜ヽヾゝゞ々〻ー"
    U"」』）］｝〕〉》】〙〗〟’”｠»‐゠–〜～…‥"
    U"ぁぃぅぇぉっゃゅょゎゕゖ"
    U"ァィゥェォッャュョヮヵヶ"
    U"ㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U")]},.!?:;%";
constexpr std::u32string_view kNoBreakAfter = U"「『（［｛〔〈《【〘〖〝‘“｟«([{";

bool NoBreakBefore(char32_t c) { return kNoBreakBefore.find(c) != std::u32string_view::npos; }
bool NoBreakAfter(char32_t c) { return kNoBreakAfter.find(c) != std::u32string_view::npos; }

// Whether a line may start at code point `i` (so break between i - 1 and i).
bool CanBreakBefore(const std::vector<CodePoint>& cps, size_t i) {
    const char32_t prev = cps[i - 1].value, cur = cps[i].value;
    if (IsSpace(cur)) return false;  // spaces stay at the end of the line they follow
    if (IsSpace(prev)) return true;
    if (NoBreakBefore(cur) || NoBreakAfter(prev)) return false;
    return IsCjk(prev) || IsCjk(cur);
}

std::string_view TrimEnd(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

void BreakParagraph(std::string_view para, float maxWidth, const MeasureText& measure,
                    std::vector<std::string>& lines) {
    const auto cps = Decode(para);
    auto byteAt = [&](size_t cp) { return cp < cps.size() ? cps[cp].offset : para.size(); };
    auto fits = [&](size_t from, size_t to) {
        return measure(TrimEnd(para.substr(byteAt(from), byteAt(to) - byteAt(from)))) <= maxWidth;
    };

    std::vector<size_t> breaks;  // code point indices where a line may start, then the end
    bool seenText = false;       // no break inside leading indentation
    for (size_t i = 1; i < cps.size(); ++i) {
        seenText = seenText || !IsSpace(cps[i - 1].value);
        if (seenText && CanBreakBefore(cps, i)) breaks.push_back(i);
    }
    breaks.push_back(cps.size());

    size_t start = 0;
    size_t lastFit = 0;  // the furthest break that fits on the current line; 0 for none yet
    auto emit = [&](size_t to) {
        lines.emplace_back(TrimEnd(para.substr(byteAt(start), byteAt(to) - byteAt(start))));
        start = to;
        lastFit = 0;
    };
    for (size_t k = 0; k < breaks.size();) {
        const size_t p = breaks[k];
        if (p <= start) {
            ++k;
            continue;
        }
        if (fits(start, p)) {
            lastFit = p;
            ++k;
            continue;
        }
        if (lastFit > start) {
            emit(lastFit);
            continue;  // try p again on the new line
        }
        // Even the first unit is too wide: cut it where it stops fitting, one character at least.
        size_t cut = start + 1;
        while (cut < p && fits(start, cut + 1)) ++cut;
        emit(cut);
    }
    if (start < cps.size() || cps.empty()) emit(cps.size());
}

}  // namespace

std::vector<std::string> SplitParagraphs(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        out.emplace_back(para);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

std::vector<std::string> BreakLines(std::string_view text, float maxWidth, const MeasureText& measure) {
    std::vector<std::string> lines;
    for (const auto& para : SplitParagraphs(text)) BreakParagraph(para, maxWidth, measure, lines);
    return lines;
}

}  // namespace larkspur
