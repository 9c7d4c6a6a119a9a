#pragma once

#include <QString>

namespace valorama {

// The password of a report run without a window: from the environment variable VALORAMA_SENHA,
// or asked on the terminal without echo; never from the command line, which every user of the
// machine can read.
struct PasswordAnswer
{
    enum class Kind {
        Given,
        NoTerminal, // no variable and no terminal to ask on
        EndOfInput, // Ctrl+D at the question: no password, not an empty one
    };
    Kind kind = Kind::NoTerminal;
    QString password;
};

PasswordAnswer readPassword();
// Puts the terminal's echo back if it is off for the password (async-signal-safe).
void restoreTerminal();

} // namespace valorama
