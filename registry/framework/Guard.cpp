/*
 * Runs an action and turns a `DbError` into the error box, answering whether the action completed.
 */
#include "registry/framework/Guard.h"

#include "platform/db/DbError.h"
#include "platform/dialogs/DialogService.h"

namespace zedera::registry {

bool guardAction(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
    return false;
}

} // namespace zedera::registry
