#pragma once

#include "data/SuiteLocations.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace valorama {

struct ReportRequest;

// A report produced without a window, for scheduled runs: the window's computations and
// renderers over the suite that QUINTORA.INI names, with the same login, station, store check and
// transactions, and no widget at all; the file is the one the output dialog writes, given to the
// output whole or not at all (render/OutputFile), keeping the old file's owner, group and mode.
class HeadlessReport
{
public:
    enum Status {
        Done = 0,
        Failed = 1, // anything else: a statement refused, a printing error
        WrongArguments = 2,
        Refused = 3, // user, password, right or station
        ServerUnreachable = 4,
        StoreNotRegistered = 5,
        OutputNotWritable = 6,
        ConfigurationMissing = 7,
    };

    // configFolders: where QUINTORA.INI is looked for, in order. error receives one line per
    // failure, in Portuguese, without the password. atTerminal: a person reads the lines (the
    // suite's "Tente novamente" is for them alone).
    // locations: where the suite keeps its databases on the server (the suite's own by default).
    HeadlessReport(const QStringList &configFolders, std::function<void(const QString &)> error,
                   bool atTerminal = false, const SuiteLocations &locations = SuiteLocations {});

    Status run(const ReportRequest &request, const QString &password);

    // Called first thing in main(), before any thread: reads what must be read alone.
    static void prepare();
    // The temporary name a run's file has at that moment, if any, for a termination signal to
    // remove (async-safe).
    static const char *temporaryOutput();

private:
    QString configurationWithoutServerLine() const;

    QStringList m_configFolders;
    std::function<void(const QString &)> m_error;
    bool m_atTerminal = false;
    SuiteLocations m_locations;
};

} // namespace valorama
