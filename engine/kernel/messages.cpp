/*
 * Logs a message whose argument has the wrong type; name() gives the implementation's own
 * spelling, which need not be readable.
 */
#include "engine/kernel/messages.h"

#include <string>

#include "engine/kernel/log.h"

namespace engine {

void ReportMessageArgumentMismatch(std::string_view message, const std::type_info& expected,
                                   const std::type_info& given) {
    log::Error("Message '" + std::string(message) + "' expects an argument of type " + expected.name() +
               " but was sent " + given.name());
}

}  // namespace engine
