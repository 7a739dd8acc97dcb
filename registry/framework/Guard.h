#pragma once

#include <functional>

namespace zedera::registry {

// Runs what a user action does (a slot, a key, a row change, a look-up). A database error ends
// in the error box with the server's text and the window stays as it was, usable; nothing escapes
// into Qt's event loop, which cannot carry an exception. Returns false when the action failed.
bool guardAction(const std::function<void()> &action);

} // namespace zedera::registry
