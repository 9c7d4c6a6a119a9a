#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

namespace valorama {

// A file given a new content whole or not at all, for a report written without a window.
//
// The output name is followed through its chain of symbolic links to the final file, which must
// be a regular file or not exist yet. The writers write into a scratch file in memory; commit()
// copies it into a nameless file beside the final one (O_TMPFILE), gives it the old file's owner,
// group and mode (a new file gets the user's usual ones), flushes it to the disk and gives it the
// final name in one step, then flushes the folder. Killed at any moment, even by SIGKILL, a run
// leaves no file behind; where the file system has no nameless files, the temporary name is
// ".valorama-<host>-<pid>-XXXXXX.tmp" and the next run of the same machine in that folder removes
// one whose process is gone. A file with other hard links is written in place once whole (the
// room taken first, so a full disk leaves the old content), so that every name keeps showing the
// same content; so is a file one may write in a folder one may not. In a shared sticky folder
// (/tmp) a link or a file of another user is refused.
//
// Every failure throws OutputFile::Failure with the reason in Portuguese.
class OutputFile
{
public:
    struct Failure
    {
        QString reason; // "o disco está cheio", "sem permissão na pasta /srv", ...
    };

    // Resolves the name and checks, before any work is done, that the final file can be written.
    explicit OutputFile(const QString &requested);
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // Opens the file beside the final one and the scratch file; returns the scratch file's name
    // for the writers (a /proc/self/fd path).
    QString prepare();
    // Gives the final file the scratch file's content.
    void commit();

    QString finalPath() const { return m_final; }

    // The reason of a system error number, in Portuguese.
    static QString reasonOf(int error);
    // The temporary name a run writes under when the folder's file system has no nameless files,
    // or while a nameless file takes the place of an existing one; null when there is none. For a
    // termination signal to remove (async-signal-safe: a fixed buffer).
    static const char *namedTemporary();
    // The creation mask, read once: to be called before any thread exists (umask can only be
    // read by setting it).
    static mode_t userFileMask();
    // This machine's name in the temporary names, letters and digits only.
    static QString hostTag();

private:
    void resolve();
    void checkWritable();
    void removeStaleTemporaries() const;
    void openBeside();
    void openInPlace();
    void writeInPlace();
    void copyScratchTo(int fd) const;
    bool keepOwnerAndMode();
    void giveFinalName();
    void forgetNamedTemporary();

    QString m_requested;
    QString m_final; // after the links
    QString m_folderPath;
    QByteArray m_finalName; // the final file's name in its folder
    bool m_exists = false;
    struct stat m_old = {}; // the final file as found, when it exists
    int m_scratch = -1;
    int m_target = -1; // the nameless file, the named temporary, or the final file itself
    int m_folder = -1;
    bool m_inPlace = false;
    bool m_folderReadOnly = false; // for this user: an existing file is written in place
    bool m_folderSyncable = true;
    QByteArray m_namedTemporary; // in the folder, while it has that name
};

} // namespace valorama
