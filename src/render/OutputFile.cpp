#include "render/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace valorama {

namespace {

// More hops than this is a loop, as the system itself counts them.
constexpr int MaxLinkHops = 40;

char g_namedTemporary[4096] = {};
std::atomic<bool> g_namedTemporarySet { false };

// The name is in place before the flag says so.
void rememberNamedTemporary(const QByteArray &path)
{
    g_namedTemporarySet = false;
    const size_t n = std::min(size_t(path.size()), sizeof g_namedTemporary - 1);
    std::memcpy(g_namedTemporary, path.constData(), n);
    g_namedTemporary[n] = '\0';
    g_namedTemporarySet = true;
}

QString quoted(const QString &path)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

[[noreturn]] void failWith(const QString &reason)
{
    throw OutputFile::Failure { reason };
}

QString kindOfSpecialFile(mode_t mode)
{
    if (S_ISFIFO(mode))
        return QStringLiteral("não é um arquivo comum, é um pipe nomeado (FIFO)");
    if (S_ISSOCK(mode))
        return QStringLiteral("não é um arquivo comum, é um socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("não é um arquivo comum, é um dispositivo");
    return QStringLiteral("não é um arquivo comum");
}

// ".valorama-<host>-<pid>-XXXXXX.tmp": short, whatever the output's name, so that it always fits;
// the host, so that a run never takes for stale the file of a run on another machine writing
// into the same shared folder.
QByteArray temporaryName()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray random;
    for (int i = 0; i < 6; ++i)
        random += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return ".valorama-" + OutputFile::hostTag().toLatin1() + '-' + QByteArray::number(::getpid()) + '-' + random
        + ".tmp";
}

// The sticky folders everyone may write to (/tmp): there, as the system itself does for those
// it protects, a link or a file of another user is not taken for one's own output, or a link
// planted there could point a run of root's at any file, and a file planted there would receive
// root's report.
bool sharedStickyFolder(const struct stat &folder)
{
    return (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
}

bool ownedByAnother(const struct stat &entry, const struct stat &folder)
{
    return entry.st_uid != ::geteuid() && entry.st_uid != folder.st_uid;
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

void writeAll(int fd, const char *data, size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failWith(OutputFile::reasonOf(errno));
        }
        data += n;
        size -= size_t(n);
        offset += n;
    }
}

} // namespace

QString OutputFile::reasonOf(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("o disco está cheio");
    case EDQUOT:
        return QStringLiteral("a cota de disco do usuário acabou");
    case EACCES:
    case EPERM:
        return QStringLiteral("sem permissão");
    case EROFS:
        return QStringLiteral("o sistema de arquivos é somente para leitura");
    case ENOENT:
        return QStringLiteral("a pasta não existe");
    case ENOTDIR:
        return QStringLiteral("um dos nomes do caminho não é uma pasta");
    case ENAMETOOLONG:
        return QStringLiteral("o nome é longo demais");
    case ELOOP:
        return QStringLiteral("há links simbólicos demais no caminho (ou um ciclo deles)");
    case EISDIR:
        return QStringLiteral("é uma pasta");
    case EIO:
        return QStringLiteral("erro de leitura ou gravação no disco");
    case EFBIG:
        return QStringLiteral("o arquivo ficou grande demais");
    case ETXTBSY:
    case EBUSY:
        return QStringLiteral("o arquivo está em uso");
    case ENOMEM:
        return QStringLiteral("falta memória");
    default:
        return QStringLiteral("erro %1 do sistema").arg(error);
    }
}

QString OutputFile::hostTag()
{
    static const QString tag = [] {
        char name[256] = {};
        QString letters;
        if (::gethostname(name, sizeof name - 1) == 0)
            for (const char c : QByteArray(name))
                if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
                    letters += QLatin1Char(c);
        return letters.isEmpty() ? QStringLiteral("local") : letters.left(20);
    }();
    return tag;
}

const char *OutputFile::namedTemporary()
{
    return g_namedTemporarySet ? g_namedTemporary : nullptr;
}

mode_t OutputFile::userFileMask()
{
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return mask;
}

OutputFile::OutputFile(const QString &requested) : m_requested(requested)
{
    resolve();
    checkWritable();
}

OutputFile::~OutputFile()
{
    if (!m_namedTemporary.isEmpty() && m_folder >= 0)
        ::unlinkat(m_folder, m_namedTemporary.constData(), 0);
    forgetNamedTemporary();
    for (const int fd : { m_scratch, m_target, m_folder })
        if (fd >= 0)
            ::close(fd);
}

// Follows the links one by one: the final file's own folder is where its temporary goes, so that
// the last step is a rename within one file system.
void OutputFile::resolve()
{
    QByteArray path = QFile::encodeName(m_requested);
    if (!path.startsWith('/'))
        path = QFile::encodeName(QDir::currentPath()) + '/' + path;
    m_exists = false;
    for (int hops = 0;; ++hops) {
        struct stat st = {};
        if (::lstat(path.constData(), &st) != 0) {
            if (errno != ENOENT)
                failWith(reasonOf(errno));
            break;
        }
        struct stat folder = {};
        const bool shared = ::stat(folderOf(path).constData(), &folder) == 0 && sharedStickyFolder(folder);
        if (!S_ISLNK(st.st_mode)) {
            if (shared && S_ISREG(st.st_mode) && ownedByAnother(st, folder))
                failWith(QStringLiteral("o arquivo %1 é de outro usuário numa pasta compartilhada (como /tmp); "
                                        "grave o relatório em outra pasta")
                             .arg(quoted(QFile::decodeName(path))));
            m_exists = true;
            m_old = st;
            break;
        }
        if (shared && ownedByAnother(st, folder))
            failWith(QStringLiteral("o link simbólico %1 é de outro usuário numa pasta compartilhada (como /tmp) e "
                                    "não é seguido")
                         .arg(quoted(QFile::decodeName(path))));
        if (hops == MaxLinkHops)
            failWith(reasonOf(ELOOP));
        QByteArray target(4096, Qt::Uninitialized);
        const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (n < 0 || n >= target.size())
            failWith(reasonOf(n < 0 ? errno : ENAMETOOLONG));
        target.truncate(n);
        if (!target.startsWith('/'))
            target = path.left(path.lastIndexOf('/') + 1) + target;
        path = target;
    }
    const qsizetype slash = path.lastIndexOf('/');
    m_finalName = path.mid(slash + 1);
    m_folderPath = QFile::decodeName(slash == 0 ? QByteArray("/") : path.left(slash));
    m_final = QFile::decodeName(path);
}

void OutputFile::checkWritable()
{
    const QByteArray folder = QFile::encodeName(m_folderPath);
    struct stat st = {};
    if (::stat(folder.constData(), &st) != 0)
        failWith(errno == ENOENT ? QStringLiteral("a pasta %1 não existe").arg(quoted(m_folderPath)) : reasonOf(errno));
    if (!S_ISDIR(st.st_mode))
        failWith(QStringLiteral("%1 não é uma pasta").arg(quoted(m_folderPath)));
    const long nameMax = ::pathconf(folder.constData(), _PC_NAME_MAX);
    if (m_finalName.isEmpty() || (nameMax > 0 && m_finalName.size() > nameMax))
        failWith(m_finalName.isEmpty() ? reasonOf(EISDIR) : reasonOf(ENAMETOOLONG));
    if (m_exists) {
        if (S_ISDIR(m_old.st_mode))
            failWith(reasonOf(EISDIR));
        if (!S_ISREG(m_old.st_mode))
            failWith(kindOfSpecialFile(m_old.st_mode));
        if (::access(QFile::encodeName(m_final).constData(), W_OK) != 0)
            failWith(errno == EACCES || errno == EPERM ? QStringLiteral("sem permissão para gravar o arquivo")
                                                       : reasonOf(errno));
    }
    m_folderReadOnly = ::access(folder.constData(), W_OK | X_OK) != 0;
    // A file one may write in a folder one may not: written in place once whole, as before.
    if (m_folderReadOnly && !m_exists)
        failWith(errno == EACCES || errno == EPERM
                     ? QStringLiteral("sem permissão para criar arquivos na pasta %1").arg(quoted(m_folderPath))
                     : reasonOf(errno));
}

QString OutputFile::prepare()
{
    resolve(); // again: the run may have taken a while
    checkWritable();
    removeStaleTemporaries();
    m_scratch = ::memfd_create("valorama-relatorio", MFD_CLOEXEC);
    if (m_scratch < 0)
        failWith(reasonOf(errno));
    m_folder = ::open(QFile::encodeName(m_folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0 && errno == EACCES) {
        // A folder one may write to but not list: worked through as a path, without its flush.
        m_folder = ::open(QFile::encodeName(m_folderPath).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        m_folderSyncable = false;
    }
    if (m_folder < 0)
        failWith(reasonOf(errno));
    // Its other names must show the new content too: there is no renaming over them all. Nor is
    // there in a folder one may not write to.
    if (m_exists && (m_old.st_nlink > 1 || m_folderReadOnly))
        openInPlace();
    else
        openBeside();
    return QStringLiteral("/proc/self/fd/%1").arg(m_scratch);
}

void OutputFile::openBeside()
{
    // 0666 as any new file: the user's mask or the folder's default ACL makes its mode.
    m_target = ::openat(m_folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_target >= 0)
        return;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        failWith(errno == EACCES || errno == EPERM
                     ? QStringLiteral("sem permissão para criar arquivos na pasta %1").arg(quoted(m_folderPath))
                     : reasonOf(errno));
    // No nameless files here: a name that the next run recognises.
    do {
        const QByteArray name = temporaryName();
        rememberNamedTemporary(QFile::encodeName(m_folderPath) + '/' + name);
        m_target = ::openat(m_folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_target >= 0)
            m_namedTemporary = name;
    } while (m_target < 0 && errno == EEXIST);
    if (m_target < 0) {
        const int error = errno;
        forgetNamedTemporary();
        failWith(reasonOf(error));
    }
}

void OutputFile::openInPlace()
{
    // Not blocking, not through a link: what is opened is checked to be the file found.
    m_target = ::openat(m_folder, m_finalName.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (m_target < 0)
        failWith(reasonOf(errno));
    struct stat st = {};
    if (::fstat(m_target, &st) != 0)
        failWith(reasonOf(errno));
    if (!S_ISREG(st.st_mode))
        failWith(kindOfSpecialFile(st.st_mode));
    m_inPlace = true;
}

void OutputFile::removeStaleTemporaries() const
{
    static const QRegularExpression ours(QStringLiteral("^\\.valorama-([A-Za-z0-9]+)-(\\d+)-[A-Za-z0-9]{6}\\.tmp$"));
    DIR *dir = ::opendir(QFile::encodeName(m_folderPath).constData());
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        const QRegularExpressionMatch match = ours.match(QString::fromLatin1(entry->d_name));
        if (!match.hasMatch())
            continue;
        if (match.captured(1) != hostTag()) // another machine's run, whose processes are not seen here
            continue;
        const pid_t pid = pid_t(match.captured(2).toLongLong());
        // Only one of this user's, whose run is gone.
        struct stat st = {};
        if (pid == ::getpid() || ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

void OutputFile::copyScratchTo(int fd) const
{
    const off_t size = ::lseek(m_scratch, 0, SEEK_END);
    if (size < 0)
        failWith(reasonOf(errno));
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (off_t offset = 0; offset < size;) {
        const ssize_t n = ::pread(m_scratch, buffer.data(), size_t(buffer.size()), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            failWith(reasonOf(n < 0 ? errno : EIO));
        writeAll(fd, buffer.constData(), size_t(n), offset);
        offset += n;
    }
}

void OutputFile::writeInPlace()
{
    // The room is taken before a byte changes, so that a full disk leaves the old report whole.
    const off_t size = ::lseek(m_scratch, 0, SEEK_END);
    if (size < 0)
        failWith(reasonOf(errno));
    if (size > 0) {
        const int error = ::posix_fallocate(m_target, 0, size);
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL)
            failWith(reasonOf(error));
    }
    copyScratchTo(m_target);
    if (::ftruncate(m_target, size) != 0 || ::fsync(m_target) != 0)
        failWith(reasonOf(errno));
}

// False when the old file's owner cannot be given to the new one (not root): it is then
// written in place, which keeps them all.
bool OutputFile::keepOwnerAndMode()
{
    struct stat now = {};
    if (::fstatat(m_folder, m_finalName.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(now.st_mode))
        return true; // a new file: the mode it was created with

    if ((now.st_uid != ::geteuid() || now.st_gid != ::getegid()) && ::fchown(m_target, now.st_uid, now.st_gid) != 0) {
        if (errno != EPERM)
            failWith(reasonOf(errno));
        return false;
    }
    // After the owner: a change of owner clears the set-user and set-group bits.
    if (::fchmod(m_target, now.st_mode & 07777) != 0)
        failWith(reasonOf(errno));
    return true;
}

void OutputFile::commit()
{
    if (m_inPlace) {
        writeInPlace();
        return;
    }
    copyScratchTo(m_target);
    if (!keepOwnerAndMode()) {
        if (!m_namedTemporary.isEmpty())
            ::unlinkat(m_folder, m_namedTemporary.constData(), 0);
        forgetNamedTemporary();
        ::close(m_target);
        m_target = -1;
        openInPlace();
        writeInPlace();
        return;
    }
    if (::fsync(m_target) != 0)
        failWith(reasonOf(errno));
    giveFinalName();
    if (m_folderSyncable && ::fsync(m_folder) != 0)
        failWith(QStringLiteral("o arquivo foi substituído, mas a pasta não foi gravada no disco: ") + reasonOf(errno));
}

void OutputFile::giveFinalName()
{
    if (m_namedTemporary.isEmpty()) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_target);
        if (::linkat(AT_FDCWD, self.constData(), m_folder, m_finalName.constData(), AT_SYMLINK_FOLLOW) == 0)
            return;
        if (errno != EEXIST)
            failWith(reasonOf(errno));
        // A name cannot be linked over an existing file: a temporary one, renamed over it at once.
        int linked = -1;
        do {
            const QByteArray name = temporaryName();
            rememberNamedTemporary(QFile::encodeName(m_folderPath) + '/' + name);
            linked = ::linkat(AT_FDCWD, self.constData(), m_folder, name.constData(), AT_SYMLINK_FOLLOW);
            if (linked == 0)
                m_namedTemporary = name;
        } while (linked != 0 && errno == EEXIST);
        if (linked != 0) {
            const int error = errno;
            forgetNamedTemporary();
            failWith(reasonOf(error));
        }
    }
    if (::renameat(m_folder, m_namedTemporary.constData(), m_folder, m_finalName.constData()) != 0) {
        const int error = errno;
        ::unlinkat(m_folder, m_namedTemporary.constData(), 0);
        forgetNamedTemporary();
        failWith(reasonOf(error));
    }
    forgetNamedTemporary();
}

void OutputFile::forgetNamedTemporary()
{
    g_namedTemporarySet = false;
    m_namedTemporary.clear();
}

} // namespace valorama
