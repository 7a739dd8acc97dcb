#pragma once

#include "registry/framework/RegistryDescriptor.h"

namespace zedera::registry {

// The descriptors of every registry window this library holds, for the checks that must cover
// them all.
QList<RegistryDescriptor> descriptors();

} // namespace zedera::registry
