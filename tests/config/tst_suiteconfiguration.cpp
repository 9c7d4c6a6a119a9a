/*
 * Reads QUINTORA.INI through SuiteConfiguration and checks how a line's 48-character label is
 * matched and its value taken. The label match is case-sensitive, and the value starts at column
 * 50. It is trimmed of spaces and then cut to the label's width, and the last matching line wins.
 * readBytes writes the given bytes into a temporary folder and reads that folder, so each row of
 * values_data is a whole file. ReadResult tells a missing file from an unreadable one.
 */
#include "config/SuiteConfiguration.h"
#include "config/SuiteConfigurationLabels.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace valorama;

namespace {

const QByteArray Server = CentralServerAddressLabel;
const QByteArray Log = "LOG DE ATIVIDADES..............................:";
const QByteArray Wide30 = "MODELO DA REQUISICAO...........................:";
const QByteArray Backup = "CAMINHO DO BACKUP MANUAL DO BD DO SISTEMA......:";

// Column 49 holds the separator, so the value always starts at column 50.
QByteArray line(const QByteArray &label, const QByteArray &value, char separator = ' ')
{
    return label + separator + value;
}

} // namespace

class TestSuiteConfiguration : public QObject
{
    Q_OBJECT

private:
    SuiteConfiguration readBytes(const QByteArray &bytes)
    {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("QUINTORA.INI")));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.close();
        SuiteConfiguration c;
        const auto result = c.read(dir.path());
        // A failed read only warns and still returns the empty configuration, so a failure shows
        // up as a mismatched value.
        if (result != SuiteConfiguration::ReadResult::Read)
            qWarning("read failed");
        return c;
    }

private slots:
    void labelTableIsComplete()
    {
        QCOMPARE(suiteSettingLabels().size(), size_t(134));
        for (const auto &l : suiteSettingLabels()) {
            // Every label is 48 characters with its colon last, which is the width line() relies
            // on.
            QCOMPARE(qstrlen(l.label), 48u);
            QCOMPARE(l.label[47], ':');
        }
    }

    void values_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("label");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("plain") << line(Server, "192.168.0.10\r\n") << Server << QByteArray("192.168.0.10");
        QTest::newRow("later line wins") << line(Server, "a\r\n") + line(Server, "b\r\n") << Server << QByteArray("b");
        QTest::newRow("lone LF") << line(Server, "x\n") + line(Log, "SIM\n") << Log << QByteArray("SIM");
        // Labels match case-sensitively, so the lower-cased label finds nothing. A label one dot
        // short ends its colon at column 47 and is not matched either.
        QTest::newRow("lower-case label skipped") << line(Server.toLower(), "x\r\n") << Server << QByteArray();
        QTest::newRow("one dot less skipped")
            << line("IP DO SERVIDOR CENTRAL........................:", "x") << Server << QByteArray();
        // A label with nothing after it still counts: its empty value replaces "old".
        QTest::newRow("exactly 48 characters") << line(Server, "old\r\n") + Server + "\r\n" << Server << QByteArray("");
        QTest::newRow("column 49 never read") << line(Server, "value", 'Z') << Server << QByteArray("value");
        // Only spaces are trimmed.
        QTest::newRow("spaces trimmed, tabs kept") << line(Server, "   \thost\t  ") << Server << QByteArray("\thost\t");
        // The cut width depends on the label: 3 for Log, 30 for Wide30, 60 for Server.
        QTest::newRow("width 3") << line(Log, "ABCDEF") << Log << QByteArray("ABC");
        QTest::newRow("width 30") << line(Wide30, QByteArray(45, 'x')) << Wide30 << QByteArray(30, 'x');
        // Trimmed first, then cut: the value kept may end with a space.
        QTest::newRow("cut after trimming, width 3") << line(Log, "  AB CD  ") << Log << QByteArray("AB ");
        QTest::newRow("cut after trimming, width 30")
            << line(Wide30, " " + QByteArray(29, 'x') + " NO ROTULO") << Wide30 << QByteArray(29, 'x') + ' ';
        QTest::newRow("width 60") << line(Server, QByteArray(60, 'y') + "zzz") << Server << QByteArray(60, 'y');
        // The 59 b's fill columns 50 to 108 and the space falls in column 109. " tail" lies beyond
        // that column, and the space is trimmed, so 59 b's remain.
        QTest::newRow("beyond column 109 ignored")
            << line(Backup, QByteArray(59, 'b') + " tail") << Backup << QByteArray(59, 'b');
        QTest::newRow("no final newline") << line(Server, "last") << Server << QByteArray("last");
        QTest::newRow("empty file") << QByteArray() << Server << QByteArray();
        QTest::newRow("NUL bytes in value") << line(Server, QByteArray("a\0b", 3)) << Server << QByteArray("a\0b", 3);
        // Undecodable bytes and stray CRs on earlier lines do not stop the scan.
        QTest::newRow("binary noise") << QByteArray("\xff\xfe\x00\x01\r\r\n\x80\n", 9) + line(Server, "ok") << Server
                                      << QByteArray("ok");
    }

    void values()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, label);
        QFETCH(QByteArray, expected);
        QCOMPARE(readBytes(file).value(label), expected);
    }

    void longLinesDoNotHurt()
    {
        // A 100000-byte line before the label must neither stop the scan nor run into the next
        // line.
        const QByteArray huge = QByteArray(100000, 'q') + "\r\n" + line(Server, "h");
        QCOMPARE(readBytes(huge).value(Server), QByteArray("h"));
    }

    void accentedAddressDecodesFromTheCodePage()
    {
        // The byte 0xE3 on its own is not valid UTF-8. Reading it as ã shows the address is
        // decoded from a single-byte code page.
        QCOMPARE(readBytes(line(Server, "s\xe3o")).centralServerAddress(), QStringLiteral("são"));
    }

    void missingFile()
    {
        QTemporaryDir dir;
        SuiteConfiguration c;
        QCOMPARE(c.read(dir.path()), SuiteConfiguration::ReadResult::Missing);
    }

    void directoryIsUnreadable()
    {
        QTemporaryDir dir;
        // A directory named QUINTORA.INI exists but cannot be read as a file. The result is
        // Unreadable rather than Missing, with an error naming the file and an empty address.
        QDir(dir.path()).mkdir(QStringLiteral("QUINTORA.INI"));
        SuiteConfiguration c;
        QCOMPARE(c.read(dir.path()), SuiteConfiguration::ReadResult::Unreadable);
        QVERIFY(c.errorString().contains(QStringLiteral("QUINTORA.INI")));
        QVERIFY(c.centralServerAddress().isEmpty());
    }

    void unreadableFile()
    {
        if (geteuid() == 0)
            QSKIP("root reads files regardless of permissions");
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("QUINTORA.INI")));
        f.open(QIODevice::WriteOnly);
        f.write(line(Server, "x"));
        f.close();
        // Clearing every permission makes the existing file unreadable. Root is skipped above
        // because it would still read the file.
        f.setPermissions({});
        SuiteConfiguration c;
        QCOMPARE(c.read(dir.path()), SuiteConfiguration::ReadResult::Unreadable);
    }
};

QTEST_GUILESS_MAIN(TestSuiteConfiguration)
#include "tst_suiteconfiguration.moc"
