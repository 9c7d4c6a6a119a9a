/*
 * Reads a password from the first line of a file with POSIX calls. The file is refused unless it
 * is a regular file hidden from group and others. Every refusal fills *problem with the quoted
 * native path and a reason, so problem must not be null.
 */
#include "platform/PasswordFile.h"

#include "render/OutputFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace valorama {

std::optional<QString> readPasswordFile(const QString &path, QString *problem)
{
    const QString name = QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
    auto refuse = [&](const QString &why) {
        *problem = QStringLiteral("arquivo de senha %1: %2").arg(name, why);
        return std::optional<QString>();
    };
    // Not blocking: a FIFO given by mistake is refused, not waited on.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(errno == ENOENT ? QStringLiteral("o arquivo não existe") : OutputFile::reasonOf(errno));
    struct stat st = {};
    QByteArray contents;
    int error = 0;
    bool othersReachIt = false;
    if (::fstat(fd, &st) != 0) {
        error = errno;
    } else {
        // Any group or other read or write bit counts: mode 0640 is refused, while 0600 passes.
        othersReachIt = st.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH);
        // Not a byte of it is read when it is no secret.
        char buffer[4096];
        while (S_ISREG(st.st_mode) && !othersReachIt) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // An interrupted read is retried; any other error, or the end of the file, ends the
            // loop.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                error = errno;
            if (n <= 0)
                break;
            contents.append(buffer, n);
            if (contents.contains('\n')) // the first line is all it needs
                break;
        }
    }
    ::close(fd);
    if (error)
        return refuse(OutputFile::reasonOf(error));
    if (!S_ISREG(st.st_mode))
        return refuse(QStringLiteral("não é um arquivo comum"));
    if (othersReachIt)
        return refuse(QStringLiteral("outros usuários podem lê-lo ou alterá-lo; deixe-o só para o dono (chmod 600)"));
    if (contents.isEmpty())
        return refuse(QStringLiteral("sem senha (o arquivo está vazio)"));
    // Only the text before the first line end is kept, and a trailing carriage return is dropped:
    // "abc\r\nxyz" gives "abc". A file holding only a line end gives an empty password, not a
    // refusal.
    const qsizetype lineEnd = contents.indexOf('\n');
    QByteArray line = lineEnd < 0 ? contents : contents.left(lineEnd);
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromLocal8Bit(line);
}

} // namespace valorama
