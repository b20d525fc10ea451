// What the message dialog shows: a text already in the display language, an optional smaller
// text, and the option buttons by their text keys (none: a plain message closed by a tap).
#pragma once

#include <string>
#include <vector>

#include "model/DependencyObject.h"
#include "core/Enums.h"

namespace larkspur {

class MessageRequest : public DependencyObject {
public:
    // Looks the text up at once, so it stays in the language current now.
    MessageRequest(LocalizeResource message, std::vector<LocalizeResource> optionLabels, std::string subMessage);
    MessageRequest(std::string message, std::vector<LocalizeResource> optionLabels, std::string subMessage);

    const std::string& Message() const { return message_; }
    const std::string& SubMessage() const { return subMessage_; }
    const std::vector<LocalizeResource>& OptionLabels() const { return optionLabels_; }
    bool HasOptions() const { return !optionLabels_.empty(); }

private:
    std::string message_;
    std::vector<LocalizeResource> optionLabels_;
    std::string subMessage_;
};

}  // namespace larkspur
