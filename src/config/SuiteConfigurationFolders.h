#pragma once

#include <QString>
#include <QStringList>

namespace valorama {

// The folder every user of the workstation shares: /etc/quintora.
QString systemConfigurationFolder();

// Where QUINTORA.INI is looked for, first match wins: the program's own folder (the suite's
// rule), then, where the program is installed for the system rather than beside the suite,
// $XDG_CONFIG_HOME/quintora (default ~/.config/quintora) and systemFolder. On Windows the
// program's folder alone.
QStringList suiteConfigurationFolders(const QString &programFolder, const QString &systemFolder);

// The program's search: the system folder is systemConfigurationFolder().
QStringList suiteConfigurationFolders(const QString &programFolder);

} // namespace valorama
