/*
 * Looks a setting up by its key through RemoteAddress, under "Services".
 */
#include "services/ServiceSettings.h"

#include "services/RemoteAddress.h"

std::string ServiceSettings::Get(std::string_view key) { return RemoteAddress(key, "Services"); }
