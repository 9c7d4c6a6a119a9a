/*
 * Builds the ordered list of folders searched for the configuration file. The program's folder
 * always comes first; outside Windows, the user's XDG config folder and then the system folder
 * follow.
 */
#include "config/SuiteConfigurationFolders.h"

#include <QDir>

namespace valorama {

QString systemConfigurationFolder()
{
    return QStringLiteral("/etc/quintora");
}

QStringList suiteConfigurationFolders(const QString &programFolder, const QString &systemFolder)
{
    QStringList folders { programFolder };
#ifndef Q_OS_WIN
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset, empty or relative XDG_CONFIG_HOME falls back to .config under the home folder.
    if (config.isEmpty() || QDir::isRelativePath(config)) // XDG ignores a relative one
        config = QDir::homePath() + QStringLiteral("/.config");
    folders << config + QStringLiteral("/quintora") << systemFolder;
#else
    Q_UNUSED(systemFolder)
#endif
    return folders;
}

QStringList suiteConfigurationFolders(const QString &programFolder)
{
    return suiteConfigurationFolders(programFolder, systemConfigurationFolder());
}

} // namespace valorama
