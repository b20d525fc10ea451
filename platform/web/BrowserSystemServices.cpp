/*
 * Passes system requests from C++ to the page's JavaScript through small EM_JS functions, whose
 * int results say whether the page could be asked, not how the request ended. Clipboard and share
 * calls finish later as promises, and a refusal there reaches only the browser console. Sharing
 * checks the picture, tries the share sheet, and falls back to the clipboard when the page has
 * none.
 */
#include "platform/web/BrowserSystemServices.h"

#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "core/Logger.h"

namespace larkspur {

namespace {

// The JavaScript of EM_JS keeps its own layout.
// clang-format off
EM_JS(int, larkspur_open_url, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
    // With noopener the browser returns null even when it opened the tab; a blocked pop-up throws.
    return 1;
});

EM_JS(int, larkspur_copy_text, (const char* text), {
    var value = UTF8ToString(text);
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(value).catch(function(e) { console.warn("larkspur: the clipboard refused the text: " + e); });
    return 1;
});

// The string is allocated on the C heap, so the caller has to free it.
EM_JS(char*, larkspur_browser_language, (), {
    return allocateUTF8(navigator.language || "");
});

// Returns 1 when the share sheet was asked, 0 when the page has none.
EM_JS(int, larkspur_share, (const char* text, const char* picture), {
    if (!navigator.share) return 0;
    var data = { text: UTF8ToString(text) };
    var path = UTF8ToString(picture);
    try {
        // The path is in Emscripten's virtual file system, so the bytes are wrapped in a File for
        // the browser. If reading fails or files can't be shared, the text goes alone.
        var bytes = FS.readFile(path);
        var file = new File([bytes], path.split("/").pop(), { type: "image/png" });
        if (navigator.canShare && navigator.canShare({ files: [file] })) data.files = [file];
    } catch (e) {}
    navigator.share(data).catch(function(e) { console.warn("larkspur: share ended: " + e); });
    return 1;
});
// clang-format on

}  // namespace

bool BrowserSystemServices::OpenUrl(std::string_view url) {
    // A string_view need not end in a null, which UTF8ToString relies on, hence the copy.
    const std::string text(url);
    return larkspur_open_url(text.c_str()) != 0;
}

bool BrowserSystemServices::SetClipboardText(std::string_view text) {
    const std::string copy(text);
    if (larkspur_copy_text(copy.c_str()) != 0) return true;
    Logger::LogError("the page has no clipboard to take the text");
    return false;
}

std::string BrowserSystemServices::GetPreferredLocale() {
    char* language = larkspur_browser_language();
    std::string tag = language ? language : "";
    std::free(language);
    return tag;
}

void BrowserShareSheet::Share(std::string_view text, std::string_view linkUri, std::string_view imagePath) {
    std::string message(text);
    if (!linkUri.empty()) message.append("\n").append(linkUri);
    std::error_code ec;
    const std::filesystem::path picture{std::string(imagePath)};
    // Checked before either route, so a missing picture throws even where only the text would have
    // gone out. With the error_code, a failed file query counts as missing instead of throwing its
    // own exception.
    if (imagePath.empty() || !std::filesystem::is_regular_file(picture, ec))
        throw std::runtime_error("share: the picture '" + picture.string() + "' does not exist");
    if (larkspur_share(message.c_str(), picture.c_str()) != 0) {
        Logger::LogFormat("share: the browser's share sheet has \"{0}\"", message);
        return;
    }
    if (BrowserSystemServices().SetClipboardText(message) == false)
        throw std::runtime_error("share: the page has neither a share sheet nor a clipboard");
    Logger::LogFormat("share: text on the clipboard: \"{0}\"", message);
}

}  // namespace larkspur
