#pragma once

#include "registry/framework/FieldSpec.h"

namespace zedera::fleet {

// A vehicle typed by its fleet number (up to 7 characters, upper case) or picked from the vehicle
// registry with F2, refused with `unregistered` when no vehicle has it. With `descriptionField`,
// the vehicle's model is shown there as the focus moves on, and `absent` is shown when the number
// is not registered then.
registry::FieldSpec vehicleNumberField(const QString &name, const QString &label, const QString &unregistered,
                                       const QString &descriptionField = {}, const QString &absent = {});

} // namespace zedera::fleet
