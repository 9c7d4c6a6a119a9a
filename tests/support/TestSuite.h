#pragma once

#include "data/FbAttachment.h"
#include "data/InterfaceDatabase.h"
#include "data/MainDatabase.h"
#include "data/SuiteLocations.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace valorama::test {

// A fresh copy of the fixture's template databases, served by the fixture's Firebird server.
// The fixture is started by scripts/fixture.sh; without it the constructor fails the test.
class TestSuite
{
public:
    TestSuite();
    ~TestSuite();

    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    // What QUINTORA.INI would hold as "IP DO SERVIDOR CENTRAL".
    QString serverAddress() const;
    SuiteLocations locations() const;
    QString mainPath() const;
    QString interfacePath() const;
    QString folder() const { return m_dir.path(); }

    // Helpers that write and read the copies through their own attachments.
    qint64 exec(const QString &sql, const QList<Value> &params = {}, bool interface = false);
    ResultTable query(const QString &sql, const QList<Value> &params = {}, bool interface = false);
    // The rows of a select, each as its values' texts joined by "|".
    QStringList textRows(const QString &sql, const QList<Value> &params = {}, bool interface = false);
    QString plan(const QString &sql);
    // As a restore leaves a suite: the selectivity of every index of the main database computed.
    void recomputeIndexStatistics();
    // Fills the copies with valorama-demogen and the given options; false (with error()) on failure.
    bool generate(const QStringList &options);
    void closeAttachments();

    // A Firebird root in folder/root for the embedded engine whose aliases ":C:\quintora\..." name
    // folder/main.fdb and folder/interface.fdb (as scripts/demo.sh makes it). False on failure.
    static bool makeEmbeddedRoot(const QString &folder);
    static QString fixtureDir();
    static int fixturePort();

private:
    FbAttachment &attachment(bool interface);

    QTemporaryDir m_dir;
    bool m_ok = false;
    QString m_error;
    std::unique_ptr<FbAttachment> m_main;
    std::unique_ptr<FbAttachment> m_interface;
};

// The main and interface database modules of one workstation over the suite's copies.
struct SuiteModules
{
    explicit SuiteModules(TestSuite &suite);
    MainDatabase mainDb;
    InterfaceDatabase interfaceDb;
};

// Fails the calling test when the fixture copy could not be made.
#define VALORAMA_REQUIRE_SUITE(suite)                                                                                  \
    do {                                                                                                               \
        if (!(suite).ok())                                                                                             \
            QFAIL(qPrintable((suite).error()));                                                                        \
    } while (0)

} // namespace valorama::test
