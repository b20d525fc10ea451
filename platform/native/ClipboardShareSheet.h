// Sharing on a desktop: there is no share sheet, so the message goes on the clipboard for the
// player to paste wherever they like, and the captured picture stays in the data folder.
#pragma once

#include "platform/native/ISystemServices.h"
#include "platform/native/IShareSheet.h"

namespace larkspur {

class ClipboardShareSheet final : public IShareSheet {
public:
    explicit ClipboardShareSheet(ISystemServices& system) : system_(system) {}

    // The clipboard gets the text, and the link on a line of its own when there is one. Throws
    // std::runtime_error when the clipboard refuses or the picture is missing.
    void Share(std::string_view text, std::string_view linkUri, std::string_view imagePath) override;

private:
    ISystemServices& system_;
};

}  // namespace larkspur
