/*
 * Parses and checks the inputs of the cook: picture lists, PNG headers, SVG pictures, fonts, a
 * folder of style kit drawings and JSON. A problem in the input is thrown as a std::runtime_error
 * that starts with a file name in nearly all cases. SVG is scanned as plain text, not parsed into
 * a tree, so most SVG functions first drop the comments and then search for tags and attributes.
 * ComposeWithKit ties these scanners together: it indexes the ids and references of the kit,
 * follows what a picture needs and splices those definitions behind the root start tag. PNG and
 * font data is read big-endian, with a Fits check ahead of the reads.
 */
#include "tools/cook/AssetFiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace larkspur::cook {

namespace {

// Being noreturn lets functions such as RootSvgTag end in a call to this without a return value.
[[noreturn]] void Fail(std::string_view fileName, const std::string& what) {
    throw std::runtime_error(std::string(fileName) + ": " + what);
}

// Gives "file:line: what"; the line is counted from 1 by the callers.
[[noreturn]] void FailAt(std::string_view fileName, int line, const std::string& what) {
    throw std::runtime_error(std::string(fileName) + ":" + std::to_string(line) + ": " + what);
}

// Returns a view into s, so the text must outlive the result. Stripping '\r' as well lets lines
// with CRLF endings parse like the others.
std::string_view Trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// The words are views into s. Runs of blanks count as one separator, so "a  12 7" gives three
// words.
std::vector<std::string_view> SplitWords(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        // After trailing blanks start equals i, and no empty word is added.
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// The whole word must be the number: "12x", "0", "-3", an empty word and a value too large for int
// all give nullopt.
std::optional<int> ParsePositive(std::string_view s) {
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size() || value <= 0) return std::nullopt;
    return value;
}

// No range check here or in Be32; the caller has to establish with Fits that the bytes exist.
uint16_t Be16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>((b[at] << 8) | b[at + 1]);
}

uint32_t Be32(std::span<const uint8_t> b, size_t at) {
    // The casts come before the shifts because a byte of 0x80 or more shifted by 24 as a signed
    // int would reach the sign bit.
    return (static_cast<uint32_t>(b[at]) << 24) | (static_cast<uint32_t>(b[at + 1]) << 16) |
           (static_cast<uint32_t>(b[at + 2]) << 8) | static_cast<uint32_t>(b[at + 3]);
}

// Subtracts instead of adding, since at + length could wrap around for huge values read from a
// file. With 33 bytes, at 30 and length 4 the test is 4 <= 3, so it fails; at 33 with length 0
// fits.
bool Fits(std::span<const uint8_t> b, size_t at, size_t length) { return at <= b.size() && length <= b.size() - at; }

// Comments may mention anything; they draw nothing.
std::string StripComments(std::string_view svg) {
    std::string out;
    size_t i = 0;
    while (i < svg.size()) {
        size_t open = svg.find("<!--", i);
        if (open == std::string_view::npos) {
            out.append(svg.substr(i));
            break;
        }
        out.append(svg.substr(i, open - i));
        // The search starts after the four characters of "<!--", so its own dashes cannot serve as
        // part of the closing mark.
        size_t close = svg.find("-->", open + 4);
        // A comment that is not closed swallows the rest of the text.
        if (close == std::string_view::npos) break;
        i = close + 3;
    }
    return out;
}

// The start tag of the root <svg> element, without "<svg" and the closing '>'.
std::string RootSvgTag(std::string_view svg, std::string_view fileName) {
    std::string text = StripComments(svg);
    size_t at = 0;
    while ((at = text.find("<svg", at)) != std::string::npos) {
        // The character after the name decides whether this is <svg> itself or a longer name that
        // starts the same; '\0' stands for the end of the text and matches neither.
        char next = at + 4 < text.size() ? text[at + 4] : '\0';
        if (next == ' ' || next == '\t' || next == '\n' || next == '\r' || next == '>' || next == '/') break;
        at += 4;
    }
    if (at == std::string::npos) Fail(fileName, "no <svg> element");
    // Holds the quote character while inside an attribute value, so a '>' in a value does not end
    // the tag, nor does the other kind of quote end the value.
    char quote = 0;
    for (size_t i = at + 4; i < text.size(); ++i) {
        char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return text.substr(at + 4, i - at - 4);
        }
    }
    Fail(fileName, "the <svg> start tag is not closed");
}

// Walks the tag attribute by attribute instead of searching for the name, so "width" is not found
// inside "stroke-width" or inside a value. The first match wins, and its value is returned as
// written, with entities left undecoded.
std::optional<std::string> Attribute(const std::string& tag, std::string_view name) {
    size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
        size_t nameStart = i;
        while (i < tag.size() && tag[i] != '=' && tag[i] != ' ' && tag[i] != '\t' && tag[i] != '\n' &&
               tag[i] != '\r' && tag[i] != '/')
            ++i;
        std::string_view attr(tag.data() + nameStart, i - nameStart);
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
        // A name without '=' has no value and is passed over. When there was no name at all, as at
        // the '/' of a self-closing tag, i has not moved, and without the extra step the loop
        // would stay there forever.
        if (i >= tag.size() || tag[i] != '=') {
            if (i == nameStart) ++i;
            continue;
        }
        ++i;
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
        // An unquoted value ends the whole search, even if the wanted attribute follows it.
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        char quote = tag[i++];
        size_t valueStart = i;
        while (i < tag.size() && tag[i] != quote) ++i;
        std::string value = tag.substr(valueStart, i - valueStart);
        ++i;
        if (attr == name) return value;
    }
    return std::nullopt;
}

// Accepts "512", "512px" and "512.0" alike as 512. Percentages, other units and a missing
// attribute are errors, because the value is taken directly as a count of pixels.
int PixelLength(const std::string& tag, std::string_view name, std::string_view fileName) {
    auto value = Attribute(tag, name);
    if (!value) Fail(fileName, "the <svg> element has no " + std::string(name) + " (the size it is cooked at)");
    std::string_view v = Trim(*value);
    // The size test leaves a bare "px" whole, which then fails as a number.
    if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
    double number = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), number);
    if (ec != std::errc{} || end != v.data() + v.size())
        Fail(fileName, std::string(name) + "=\"" + *value + "\" is not a length in px");
    // The comparison with floor also rejects "nan", which from_chars can parse: it passes both
    // range tests but is not equal to itself. The range makes the cast to int exact.
    if (number < 1 || number > 8192 || number != std::floor(number))
        Fail(fileName, std::string(name) + "=\"" + *value + "\" must be a whole number of pixels from 1 to 8192");
    return static_cast<int>(number);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Whether `text` has the start (or end) tag of `element` at `at`, and not a longer name ("<defsX").
bool TagAt(std::string_view text, size_t at, std::string_view open) {
    // The caller passes the '<' as part of `open`, so "<defs" and "</defs" are told apart by this
    // comparison alone.
    if (text.substr(at, open.size()) != open) return false;
    const char next = at + open.size() < text.size() ? text[at + open.size()] : '\0';
    return IsSpace(next) || next == '>' || next == '/';
}

// Where the tag starting at `at` ends: just past its '>', minding quoted attribute values.
size_t TagEnd(std::string_view text, size_t at) {
    char quote = 0;
    for (size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    // npos means the text ended first, possibly inside a quoted value that was not closed.
    return std::string_view::npos;
}

// The value after `at` if it reads  ="…"  (or single quotes, spaces allowed around '='), else nullopt.
std::optional<std::string_view> QuotedValueAfter(std::string_view text, size_t at) {
    while (at < text.size() && IsSpace(text[at])) ++at;
    if (at >= text.size() || text[at] != '=') return std::nullopt;
    ++at;
    while (at < text.size() && IsSpace(text[at])) ++at;
    if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) return std::nullopt;
    // Looks for the same quote character that opened the value, so id="it's" is read to its end.
    // The result is a view into text.
    const size_t close = text.find(text[at], at + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return text.substr(at + 1, close - at - 1);
}

// Every id="…" of a comment-free SVG text.
std::vector<std::string> DefinedIds(std::string_view text) {
    // Ids stay in text order with duplicates kept; ComposeWithKit decides which duplicates matter.
    std::vector<std::string> ids;
    for (size_t at = text.find("id"); at != std::string_view::npos; at = text.find("id", at + 2)) {
        if (at == 0 || !IsSpace(text[at - 1])) continue;  // not data-id or xml:id
        if (auto value = QuotedValueAfter(text, at + 2); value && !value->empty()) ids.emplace_back(*value);
    }
    return ids;
}

// Every local reference of a comment-free SVG text: href="#X", xlink:href="#X" and url(#X), in order.
std::vector<std::string> LocalReferences(std::string_view text) {
    std::vector<std::string> refs;
    for (size_t at = text.find("href"); at != std::string_view::npos; at = text.find("href", at + 4)) {
        // A blank before it means plain href, a colon means a prefixed one such as xlink:href; a
        // longer name like data-href is passed over.
        if (at == 0 || (!IsSpace(text[at - 1]) && text[at - 1] != ':')) continue;
        auto value = QuotedValueAfter(text, at + 4);
        // Only "#name" is local. A bare "#" and a link into another file, such as "a.svg#b", are
        // left out.
        if (value && value->size() > 1 && value->front() == '#') refs.emplace_back(value->substr(1));
    }
    // A second pass over the whole text, so the url(#X) references come after the href ones in the
    // result. Quotes inside the brackets are allowed: url('#a') gives "a".
    for (size_t at = text.find("url("); at != std::string_view::npos; at = text.find("url(", at + 4)) {
        size_t i = at + 4;
        while (i < text.size() && (IsSpace(text[i]) || text[i] == '"' || text[i] == '\'')) ++i;
        if (i >= text.size() || text[i] != '#') continue;
        const size_t start = ++i;
        while (i < text.size() && !IsSpace(text[i]) && text[i] != ')' && text[i] != '"' && text[i] != '\'') ++i;
        if (i > start) refs.emplace_back(text.substr(start, i - start));
    }
    return refs;
}

// What is inside the <defs> blocks of a comment-free kit file, joined; nullopt when it has none.
std::optional<std::string> DefsContent(std::string_view text, std::string_view fileName) {
    std::optional<std::string> content;
    size_t at = 0;
    while ((at = text.find("<defs", at)) != std::string_view::npos) {
        if (!TagAt(text, at, "<defs")) {
            at += 5;
            continue;
        }
        const size_t bodyStart = TagEnd(text, at);
        if (bodyStart == std::string_view::npos) Fail(fileName, "the <defs> start tag is not closed");
        // Set as soon as one block is seen, so an empty <defs> gives an empty string and not the
        // nullopt that means no block exists.
        if (!content) content.emplace();
        // bodyStart is just past the '>', so two characters back is the one before it: a '/' there
        // means the tag has no body and no end tag.
        if (text[bodyStart - 2] == '/') {  // <defs/>
            at = bodyStart;
            continue;
        }
        // Counts nested blocks to find the matching end tag. For <defs>a<defs>b</defs></defs> the
        // depth goes 1, 2, 1, 0, and the body keeps the inner block with its tags.
        int depth = 1;
        size_t i = bodyStart;
        while (depth > 0) {
            // Searching for the bare word meets start and end tags in one pass; the one or two
            // characters in front of it tell which it is. Other uses of the word change nothing.
            i = text.find("defs", i);
            if (i == std::string_view::npos) Fail(fileName, "the <defs> block is not closed");
            if (i >= 1 && TagAt(text, i - 1, "<defs")) {
                const size_t end = TagEnd(text, i);
                // A nested <defs/> opens nothing, so it must not raise the depth.
                if (end != std::string_view::npos && text[end - 2] != '/') ++depth;
            } else if (i >= 2 && TagAt(text, i - 2, "</defs")) {
                --depth;
            }
            i += 4;
        }
        // i is now just past the "defs" of the matching end tag, so the search backwards lands on
        // that same tag.
        const size_t bodyEnd = text.rfind("</defs", i);
        content->append(text.substr(bodyStart, bodyEnd - bodyStart));
        at = TagEnd(text, bodyEnd);
        if (at == std::string_view::npos) Fail(fileName, "the </defs> end tag is not closed");
    }
    return content;
}

// Where the root <svg> start tag of the source is (comments skipped): [start, end).
std::pair<size_t, size_t> RootSvgTagSpan(std::string_view svg, std::string_view fileName) {
    // Unlike RootSvgTag this scans the source with its comments still in place, because
    // ComposeWithKit needs offsets that are valid in the original text. Comments are jumped over
    // whole, so an "<svg" inside one is not taken for the root.
    size_t at = 0;
    while ((at = svg.find('<', at)) != std::string_view::npos) {
        if (svg.substr(at, 4) == "<!--") {
            const size_t close = svg.find("-->", at + 4);
            if (close == std::string_view::npos) break;
            at = close + 3;
        } else if (TagAt(svg, at, "<svg")) {
            const size_t end = TagEnd(svg, at);
            if (end == std::string_view::npos) Fail(fileName, "the <svg> start tag is not closed");
            return {at, end};
        } else {
            ++at;
        }
    }
    Fail(fileName, "no <svg> element");
}

std::pair<int, int> LineAndColumn(std::string_view text, size_t byte) {
    int line = 1;
    int column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// Glyph lookups in one cmap subtable; 0 means "no glyph".
uint32_t GlyphFormat4(std::span<const uint8_t> b, size_t table, char32_t c) {
    // This format stores 16-bit codes, so characters above 0xFFFF can only be found in another
    // subtable. The header takes 14 bytes.
    if (c > 0xFFFF || !Fits(b, table, 14)) return 0;
    size_t segCount = Be16(b, table + 6) / 2u;
    size_t ends = table + 14;
    // Four arrays of segCount 16-bit values follow the header, with 2 bytes of padding after the
    // first. That makes 14 + 2 + 8 * segCount bytes, the size checked below.
    size_t starts = ends + segCount * 2 + 2;
    size_t deltas = starts + segCount * 2;
    size_t ranges = deltas + segCount * 2;
    if (!Fits(b, table, 16 + segCount * 8)) return 0;
    // Segments are sorted by their end code: the first that ends at or after c is the only candidate.
    size_t i = 0;
    size_t hi = segCount;
    // With end codes 0x7E and 0xFF, character 0xA0 leads to the second segment. The start code is
    // tested afterwards, as the character may lie in the gap between two segments.
    while (i < hi) {
        const size_t mid = (i + hi) / 2;
        if (Be16(b, ends + mid * 2) < c) {
            i = mid + 1;
        } else {
            hi = mid;
        }
    }
    if (i == segCount) return 0;
    uint16_t start = Be16(b, starts + i * 2);
    if (start > c) return 0;
    uint16_t delta = Be16(b, deltas + i * 2);
    uint16_t rangeOffset = Be16(b, ranges + i * 2);
    // The sum is taken modulo 65536, which is how a negative delta works: 0x41 + 0xFFE3 = 0x10024,
    // cut to glyph 0x24.
    if (rangeOffset == 0) return static_cast<uint16_t>(c + delta);
    // The range offset counts from the position of its own entry in the array, hence the base of
    // ranges + i * 2. The result comes from the file, so it needs its own Fits check.
    size_t at = ranges + i * 2 + rangeOffset + (c - start) * 2;
    if (!Fits(b, at, 2)) return 0;
    uint16_t glyph = Be16(b, at);
    // A stored 0 means no glyph and must stay 0; adding the delta would turn it into a real one.
    return glyph == 0 ? 0 : static_cast<uint16_t>(glyph + delta);
}

uint32_t GlyphFormat12(std::span<const uint8_t> b, size_t table, char32_t c) {
    if (!Fits(b, table, 16)) return 0;
    // A group is 12 bytes: first character, last character and the glyph of the first. The count
    // is checked against the data before the search relies on it.
    uint32_t groups = Be32(b, table + 12);
    if (!Fits(b, table + 16, static_cast<size_t>(groups) * 12)) return 0;
    // Groups are sorted by their first character.
    size_t lo = 0;
    size_t hi = groups;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        // Compares with the last character of the group, so the search stops at the first group
        // that ends at or after c.
        if (Be32(b, table + 16 + mid * 12 + 4) < c) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    if (lo == groups) return 0;
    const size_t at = table + 16 + lo * 12;
    const uint32_t first = Be32(b, at);
    // Glyphs run on with the characters: in a group from 0x1F600 with first glyph 500, character
    // 0x1F602 gives 502. A c before the group lies in a gap.
    return c >= first ? Be32(b, at + 8) + (c - first) : 0;
}

}  // namespace

std::string ToString(PixelSize size) { return std::to_string(size.width) + " x " + std::to_string(size.height); }

// Entries keep the order of the list and the line they stood on. The first bad line throws, so a
// returned list is complete, and empty text gives an empty list.
std::vector<PictureEntry> ParsePictureList(std::string_view text, std::string_view fileName) {
    std::vector<PictureEntry> entries;
    int lineNumber = 0;
    size_t at = 0;
    // The test is <= so that a last line without a newline is read. After a final newline it
    // yields one more empty line, which is skipped.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // Counted before blank and comment lines are skipped, so errors give the line as an editor
        // shows it.
        ++lineNumber;
        // A '#' starts a comment anywhere in the line, so a path cannot contain one; nor can it
        // contain blanks, as they split words.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        auto words = SplitWords(line);
        if (words.size() != 3)
            FailAt(fileName, lineNumber,
                   "expected \"<resource path> <width> <height>\", got \"" + std::string(line) + "\"");
        auto width = ParsePositive(words[1]);
        auto height = ParsePositive(words[2]);
        if (!width || !height)
            FailAt(fileName, lineNumber, "the size \"" + std::string(words[1]) + " " + std::string(words[2]) +
                                             "\" is not two positive whole numbers");
        // There are exactly three words here and none is empty, so front() below has a character
        // to read.
        std::string_view path = words[0];
        const bool hasExtension = path.ends_with(".svg") || path.ends_with(".png");
        if (path.front() == '/' || path.find('\\') != std::string_view::npos || hasExtension)
            FailAt(fileName, lineNumber,
                   "\"" + std::string(path) + "\" is not a resource path (relative, '/'-separated, no extension)");
        for (const auto& e : entries)
            if (e.path == path)
                FailAt(fileName, lineNumber, "\"" + std::string(path) + "\" is already listed on line " +
                                                 std::to_string(e.line));
        entries.push_back({std::string(path), {*width, *height}, lineNumber});
    }
    return entries;
}

std::vector<PictureEntry> ReadPictureList(const std::filesystem::path& file) {
    return ParsePictureList(ReadText(file), file.generic_string());
}

std::optional<std::filesystem::path> FindCooked(const std::filesystem::path& assetDir, std::string_view resourcePath) {
    std::optional<std::filesystem::path> found;
    // Goes on after a hit to catch a picture cooked in two formats; taking the first would make
    // the choice depend on the order of the extensions.
    for (auto ext : kCookedExtensions) {
        std::filesystem::path candidate = assetDir / (std::string(resourcePath) + std::string(ext));
        if (!std::filesystem::is_regular_file(candidate)) continue;
        if (found)
            throw std::runtime_error("\"" + std::string(resourcePath) + "\" is cooked twice: " +
                                     found->filename().string() + " and " + candidate.filename().string());
        found = candidate;
    }
    return found;
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
    // Opens at the end so that tellg gives the size; seekg must then go back to the start before
    // the read. A read that comes up short sets the fail state and throws.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) throw std::runtime_error(file.generic_string() + ": cannot be read");
    std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) throw std::runtime_error(file.generic_string() + ": cannot be read");
    return bytes;
}

std::string ReadText(const std::filesystem::path& file) {
    // Binary mode keeps line endings as they are. An empty file gives an empty string: the
    // insertion below then fails on `text`, not on `in`, and that state is not looked at.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.generic_string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

PngInfo ReadPngInfo(std::span<const uint8_t> b, std::string_view fileName) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 33 bytes are the 8-byte signature and the whole IHDR chunk: 4 for the length, 4 for the
    // type, 13 of data and 4 for the checksum. The fixed offsets below rely on this.
    if (!Fits(b, 0, 33) || !std::equal(std::begin(kSignature), std::end(kSignature), b.begin()))
        Fail(fileName, "is not a PNG file");
    if (Be32(b, 8) != 13 || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R')
        Fail(fileName, "is a PNG without an IHDR chunk first");
    PngInfo info;
    info.size = {static_cast<int>(Be32(b, 16)), static_cast<int>(Be32(b, 20))};
    info.colorType = b[25];
    // tRNS, if any, comes before the first IDAT.
    size_t at = 33;
    while (Fits(b, at, 8)) {
        uint32_t length = Be32(b, at);
        std::string_view type(reinterpret_cast<const char*>(b.data() + at + 4), 4);
        if (type == "tRNS") info.hasTransparencyChunk = true;
        if (type == "IDAT" || type == "IEND") break;
        // A chunk takes 12 bytes beside its data: length, type and checksum. If the file ends
        // early the loop just stops, and the result holds what was found so far.
        at += 12 + static_cast<size_t>(length);
    }
    return info;
}

PngInfo ReadPngInfo(const std::filesystem::path& file) {
    auto bytes = ReadBytes(file);
    return ReadPngInfo(bytes, file.generic_string());
}

PixelSize ReadSvgSize(std::string_view svg, std::string_view fileName) {
    std::string tag = RootSvgTag(svg, fileName);
    // Values in braces are evaluated from left to right, so a bad width is reported before a bad
    // height.
    return {PixelLength(tag, "width", fileName), PixelLength(tag, "height", fileName)};
}

void CheckSvgSelfContained(std::string_view svg, std::string_view fileName) {
    std::string text = StripComments(svg);
    // The elements are searched one after another, so a <text> anywhere is reported before an
    // earlier <tspan>.
    for (std::string_view element : {"<text", "<tspan", "<textPath"}) {
        size_t at = 0;
        while ((at = text.find(element, at)) != std::string::npos) {
            size_t after = at + element.size();
            char next = after < text.size() ? text[after] : '\0';
            // Tells "<text" from "<textPath", which starts the same and has its own turn in the
            // list.
            if (next == ' ' || next == '>' || next == '/' || next == '\n' || next == '\t' || next == '\r') {
                auto [line, column] = LineAndColumn(text, at);
                (void)column;
                FailAt(fileName, line,
                       std::string(element.substr(1)) +
                           " element: draw letters as paths, the cooked picture must not depend on installed fonts");
            }
            at = after;
        }
    }
}

FontKind DetectFontKind(std::span<const uint8_t> b) {
    // 12 bytes is the fixed header in front of the table records. Font collections and web fonts
    // begin with other tags and give None.
    if (!Fits(b, 0, 12)) return FontKind::None;
    uint32_t tag = Be32(b, 0);
    if (tag == 0x00010000u || tag == 0x74727565u /* 'true' */) return FontKind::TrueType;
    if (tag == 0x4F54544Fu /* 'OTTO' */) return FontKind::OpenType;
    return FontKind::None;
}

bool FontCovers(std::span<const uint8_t> b, char32_t c) {
    if (DetectFontKind(b) == FontKind::None) return false;
    uint16_t tables = Be16(b, 4);
    // A table record is 16 bytes: tag, checksum, offset and length. The check covers the reads in
    // the loop below.
    if (!Fits(b, 12, static_cast<size_t>(tables) * 16)) return false;
    size_t cmap = 0;
    for (uint16_t i = 0; i < tables; ++i) {
        size_t rec = 12 + static_cast<size_t>(i) * 16;
        if (Be32(b, rec) == 0x636D6170u /* 'cmap' */) cmap = Be32(b, rec + 8);
    }
    // Offset 0 is the font header, so 0 can stand for a font without the table.
    if (cmap == 0 || !Fits(b, cmap, 4)) return false;
    uint16_t subtables = Be16(b, cmap + 2);
    if (!Fits(b, cmap + 4, static_cast<size_t>(subtables) * 8)) return false;
    for (uint16_t i = 0; i < subtables; ++i) {
        size_t rec = cmap + 4 + static_cast<size_t>(i) * 8;
        uint16_t platform = Be16(b, rec);
        if (platform != 0 && platform != 3) continue;  // Unicode and Windows maps only
        // Subtable offsets count from the start of the cmap table, while the table offset above
        // counts from the start of the file.
        size_t table = cmap + Be32(b, rec + 4);
        // A subtable outside the data is skipped and the others still get their turn; one that has
        // a glyph is enough.
        if (!Fits(b, table, 2)) continue;
        uint16_t format = Be16(b, table);
        // Subtables in other formats count as having no glyph.
        uint32_t glyph = format == 4 ? GlyphFormat4(b, table, c) : format == 12 ? GlyphFormat12(b, table, c) : 0;
        if (glyph != 0) return true;
    }
    return false;
}

std::vector<KitFile> ReadKit(const std::filesystem::path& folder) {
    std::vector<KitFile> kit;
    // A missing folder is an empty kit, not an error; a picture that needs something from it then
    // fails in ComposeWithKit. Subfolders are not searched, and the extension must be lower case.
    if (!std::filesystem::is_directory(folder)) return kit;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".svg")
            kit.push_back({entry.path().generic_string(), ReadText(entry.path())});
    // Directory order differs between machines; the composed pictures should not.
    std::sort(kit.begin(), kit.end(), [](const KitFile& a, const KitFile& b) { return a.name < b.name; });
    return kit;
}

ComposedSvg ComposeWithKit(std::string_view svg, std::string_view fileName, const std::vector<KitFile>& kit) {
    struct Indexed {
        std::string defs;
        std::vector<std::string> ids;
        std::vector<std::string> refs;
    };
    // Runs parallel to kit: index k means the same file in both, and owner, needed and included
    // hold or use these indexes.
    std::vector<Indexed> files;
    std::map<std::string, size_t, std::less<>> owner;  // id -> kit file
    for (const KitFile& file : kit) {
        const std::string text = StripComments(file.text);
        auto defs = DefsContent(text, file.name);
        if (!defs) Fail(file.name, "has no <defs> block; kit drawings are <symbol> elements inside its <defs>");
        Indexed indexed{*defs, DefinedIds(*defs), LocalReferences(*defs)};
        for (const auto& id : indexed.ids) {
            // files.size() is the index this file gets at the push_back below. emplace keeps an
            // earlier owner, so a different index means another file has the id; a repeat within
            // one file passes.
            auto [it, fresh] = owner.emplace(id, files.size());
            if (!fresh && it->second != files.size())
                throw std::runtime_error("the style kit defines #" + id + " twice: in " + kit[it->second].name +
                                         " and in " + file.name);
        }
        files.push_back(std::move(indexed));
    }

    const std::string source = StripComments(svg);
    const auto sourceIdList = DefinedIds(source);
    const std::set<std::string, std::less<>> sourceIds(sourceIdList.begin(), sourceIdList.end());
    ComposedSvg composed;
    std::vector<size_t> needed;
    std::vector<bool> included(files.size(), false);
    // Each reference with who made it, so an error can say where the missing name was asked for.
    std::vector<std::pair<std::string, std::string>> pending;
    for (auto& ref : LocalReferences(source)) pending.emplace_back(std::move(ref), std::string(fileName));
    // Counts by index because the loop appends to pending as it runs. If the picture uses #leaf
    // and its kit file refers to #bark in a second file, both files are taken, in that order, and
    // a third that nobody refers to stays out.
    for (size_t next = 0; next < pending.size(); ++next) {
        // A copy, because emplace_back below can move the elements of pending.
        const auto [id, from] = pending[next];
        // An id the picture defines itself needs no kit file.
        if (sourceIds.contains(id)) continue;
        auto found = owner.find(id);
        if (found == owner.end()) {
            if (from == fileName) Fail(fileName, "#" + id + " is defined neither in the picture nor in the style kit");
            Fail(from, "#" + id + " (needed by " + std::string(fileName) + ") is defined in no kit file");
        }
        // A kit file goes in whole and once, so its references are queued once and files that
        // refer to each other do not loop.
        if (included[found->second]) continue;
        included[found->second] = true;
        needed.push_back(found->second);
        for (const auto& ref : files[found->second].refs) pending.emplace_back(ref, kit[found->second].name);
    }
    // Without a need for the kit the picture is returned byte for byte.
    if (needed.empty()) {
        composed.svg = std::string(svg);
        return composed;
    }

    std::string defs = "\n<defs><!-- copied from the style kit by the cook -->\n";
    bool usesXlink = false;
    for (size_t k : needed) {
        // Only files that go in are checked: their ids land in the same document as those of the
        // picture, where an id must be unique. A clash with an unused kit file does no harm.
        for (const auto& id : files[k].ids)
            if (sourceIds.contains(id))
                Fail(fileName, "defines #" + id + ", which the kit file " + kit[k].name +
                                   " it uses also defines; rename one of them");
        composed.kitFiles.push_back(kit[k].name);
        defs += files[k].defs;
        usesXlink = usesXlink || files[k].defs.find("xlink:") != std::string::npos;
    }
    defs += "</defs>\n";

    // The splice works on the original svg, not on the stripped source, so the comments of the
    // picture survive.
    const auto [tagStart, tagEnd] = RootSvgTagSpan(svg, fileName);
    std::string_view tag = svg.substr(tagStart, tagEnd - tagStart);
    // A self-closing root has no inside to put the definitions in. needed is not empty here, so
    // pending has a first element to name.
    if (tag.ends_with("/>")) Fail(fileName, "the root <svg> element is empty but references #" + pending[0].first);
    composed.svg.reserve(svg.size() + defs.size() + 48);
    // Cuts just after "<svg", so a namespace declaration can go in front of the existing
    // attributes.
    composed.svg.append(svg.substr(0, tagStart + 4));
    // Kit drawings may be written with xlink:href; the picture then needs the prefix declared.
    if (usesXlink && tag.find("xmlns:xlink") == std::string_view::npos)
        composed.svg += " xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
    composed.svg.append(svg.substr(tagStart + 4, tagEnd - tagStart - 4));
    composed.svg += defs;
    composed.svg.append(svg.substr(tagEnd));
    return composed;
}

void CheckJson(std::string_view text, std::string_view fileName) {
    try {
        // Parsed only to see whether it throws; the value is dropped.
        [[maybe_unused]] const auto parsed = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts bytes from 1, while LineAndColumn takes an offset from 0; the test
        // keeps a 0 from wrapping around.
        size_t byte = e.byte > 0 ? e.byte - 1 : 0;
        auto [line, column] = LineAndColumn(text, byte);
        FailAt(fileName, line, "column " + std::to_string(column) + ": not valid JSON (" + e.what() + ")");
    }
}

}  // namespace larkspur::cook
