#pragma once

#include "registry/framework/FieldSpec.h"

#include <QList>

namespace zedera::reports {

// Selection fields the fuelling reports share.
QList<registry::FieldSpec> camposPeriodo();
QList<registry::FieldSpec> camposVeiculo();

} // namespace zedera::reports
