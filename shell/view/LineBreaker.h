// Line breaking for the game's two languages. English breaks after spaces; Japanese has none, so
// a line may break between any two CJK or kana characters, except before closing punctuation and
// small kana (。、」ー ...) and after opening brackets (「 ...), the usual kinsoku rule. A unit wider
// than the line on its own is cut between characters.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace larkspur {

using MeasureText = std::function<float(std::string_view utf8)>;

// The lines of `text`, each no wider than `maxWidth` by `measure` (unless one character alone is
// wider). A '\n' always breaks. Spaces at a break are dropped.
std::vector<std::string> BreakLines(std::string_view text, float maxWidth, const MeasureText& measure);

// The paragraphs of `text` split at '\n' only.
std::vector<std::string> SplitParagraphs(std::string_view text);

}  // namespace larkspur
