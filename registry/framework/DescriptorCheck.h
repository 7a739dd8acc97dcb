#pragma once

#include "registry/framework/RegistryDescriptor.h"

namespace zedera::registry {

// What is wrong with a descriptor, checked against a database made from our schema: every column
// the grid, the search items, the filter rows, the printed layout and the fields name is one the
// list statement returns; every statement prepares on the server; every parameter a statement
// names has a key part, a field or a fixed value to answer it, and every field's parameter is
// used. Each problem is one readable line naming the window and the culprit; none means sound.
QStringList descriptorProblems(const RegistryDescriptor &descriptor, Connection &database);

} // namespace zedera::registry
