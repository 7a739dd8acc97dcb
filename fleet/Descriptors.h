#pragma once

#include "registry/framework/RegistryDescriptor.h"

namespace zedera::fleet {

// The descriptors of every window of the vehicles and their documents, for the checks that must
// cover them all.
QList<registry::RegistryDescriptor> descriptors();

} // namespace zedera::fleet
