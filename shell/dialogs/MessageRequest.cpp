/*
 * Builds a request from a text key or a finished text; the option labels stay keys either way, and
 * MessageDialog looks them up when it shows the request.
 */
#include "shell/dialogs/MessageRequest.h"

#include "core/services/IResourceProvider.h"

namespace larkspur {

MessageRequest::MessageRequest(LocalizeResource message, std::vector<LocalizeResource> optionLabels,
                               std::string subMessage)
    : message_(Resources().LocalizedText(message)),
      optionLabels_(std::move(optionLabels)),
      subMessage_(std::move(subMessage)) {}

MessageRequest::MessageRequest(std::string message, std::vector<LocalizeResource> optionLabels, std::string subMessage)
    : message_(std::move(message)), optionLabels_(std::move(optionLabels)), subMessage_(std::move(subMessage)) {}

}  // namespace larkspur
