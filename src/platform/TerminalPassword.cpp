#include "platform/TerminalPassword.h"

#include <cstdio>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace valorama {

std::optional<QString> readPassword()
{
    if (qEnvironmentVariableIsSet("VALORAMA_SENHA"))
        return qEnvironmentVariable("VALORAMA_SENHA");
    if (!isatty(STDIN_FILENO))
        return std::nullopt;
    std::fputs("Senha: ", stderr);
    std::fflush(stderr);
    termios saved {};
    const bool terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet); // what was typed ahead stays to be read
    }
    std::string line;
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar())
        line.push_back(char(c));
    if (terminal)
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::fputc('\n', stderr);
    return QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
}

} // namespace valorama
