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

std::optional<QString> readPassword()
{
    if (qEnvironmentVariableIsSet("VALORAMA_SENHA")) {
        const QString password = qEnvironmentVariable("VALORAMA_SENHA");
        qunsetenv("VALORAMA_SENHA"); // nothing started from here inherits it
        return password;
    }
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0)
        return std::nullopt;
    termios quiet {};
    if (tcgetattr(tty, &g_saved) != 0) {
        ::close(tty);
        return std::nullopt;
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
    while (::read(tty, &c, 1) == 1 && c != '\n')
        line.push_back(c);
    restoreTerminal();
    g_terminal = -1;
    ::close(tty);
    return QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
}

} // namespace valorama
