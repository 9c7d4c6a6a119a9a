#include "config/SuiteConfigurationFolders.h"

#include <QDir>

namespace valorama {

QStringList suiteConfigurationFolders(const QString &programFolder)
{
    QStringList folders { programFolder };
#ifndef Q_OS_WIN
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config)) // XDG ignores a relative one
        config = QDir::homePath() + QStringLiteral("/.config");
    folders << config + QStringLiteral("/quintora") << QStringLiteral("/etc/quintora");
#endif
    return folders;
}

} // namespace valorama
