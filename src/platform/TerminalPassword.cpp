#include "platform/TerminalPassword.h"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace valorama {

namespace {

// The terminal's settings while its echo is off, for restoreTerminal() (a signal may come then).
int g_terminal = -1;
termios g_saved {};

} // namespace

void restoreTerminal()
{
    if (g_terminal >= 0)
        tcsetattr(g_terminal, TCSANOW, &g_saved);
}

PasswordAnswer readPassword()
{
    if (qEnvironmentVariableIsSet("VALORAMA_SENHA")) {
        const QString password = qEnvironmentVariable("VALORAMA_SENHA");
        qunsetenv("VALORAMA_SENHA"); // nothing started from here inherits it
        return { PasswordAnswer::Kind::Given, password };
    }
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0)
        return {};
    termios quiet {};
    if (tcgetattr(tty, &g_saved) != 0) {
        ::close(tty);
        return {};
    }
    quiet = g_saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    quiet.c_lflag |= tcflag_t(ECHONL);
    // The echo goes off before the question: what is typed ahead is dropped, never shown.
    g_terminal = tty;
    tcsetattr(tty, TCSAFLUSH, &quiet);
    const char prompt[] = "Senha: ";
    [[maybe_unused]] const ssize_t shown = ::write(tty, prompt, sizeof prompt - 1);
    std::string line;
    char c = 0;
    ssize_t got = 0;
    while ((got = ::read(tty, &c, 1)) == 1 && c != '\n')
        line.push_back(c);
    // The input ended before a line did (Ctrl+D): no line end was echoed either.
    const bool ended = got != 1;
    if (ended) {
        [[maybe_unused]] const ssize_t newline = ::write(tty, "\n", 1);
    }
    restoreTerminal();
    g_terminal = -1;
    ::close(tty);
    if (ended)
        return { PasswordAnswer::Kind::EndOfInput, {} };
    return { PasswordAnswer::Kind::Given, QString::fromLocal8Bit(line.data(), qsizetype(line.size())) };
}

} // namespace valorama
