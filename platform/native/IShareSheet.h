// The system's share sheet. On Android this is the maker's plug-in, the static method "share"
// of the class "com.morrowlane.ShareService"; on the desktop the clipboard stands in for it.
#pragma once

#include <string_view>

namespace larkspur {

class IShareSheet {
public:
    static constexpr std::string_view AndroidClassName = "com.morrowlane.ShareService";
    static constexpr std::string_view AndroidMethodName = "share";

    virtual ~IShareSheet() = default;
    // Shows the message, a link (may be empty) and the picture at `imagePath`; returns at once.
    // A failure is thrown to the caller.
    virtual void Share(std::string_view text, std::string_view linkUri, std::string_view imagePath) = 0;
};

}  // namespace larkspur
