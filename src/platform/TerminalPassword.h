#pragma once

#include <QString>

#include <optional>

namespace valorama {

// The password of a report run without a window: from the environment variable VALORAMA_SENHA,
// or asked on the terminal without echo; never from the command line, which every user of the
// machine can read. nullopt when neither is there (no variable, no terminal).
std::optional<QString> readPassword();
// Puts the terminal's echo back if it is off for the password (async-signal-safe).
void restoreTerminal();

} // namespace valorama
