/*
 * Puts the message on the clipboard before it looks at the picture, so when the picture is missing
 * the exception comes with the text already there to paste.
 */
#include "platform/native/ClipboardShareSheet.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "core/Logger.h"

namespace larkspur {

void ClipboardShareSheet::Share(std::string_view text, std::string_view linkUri, std::string_view imagePath) {
    std::string message(text);
    if (!linkUri.empty()) message.append("\n").append(linkUri);
    if (!system_.SetClipboardText(message)) throw std::runtime_error("share: the clipboard did not take the text");
    Logger::LogFormat("share: text on the clipboard: \"{0}\"", message);

    // With `ec` given, a path that cannot be examined yields false and ends in the same exception
    // as a missing file.
    std::error_code ec;
    const std::filesystem::path picture{std::string(imagePath)};
    if (imagePath.empty() || !std::filesystem::is_regular_file(picture, ec))
        throw std::runtime_error("share: the picture '" + picture.string() + "' does not exist");
    Logger::LogFormat("share: picture kept at {0}", picture.string());
}

}  // namespace larkspur
