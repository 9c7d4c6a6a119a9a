// The renderers over a result made here, against the files a pharmacy's office is to get: the
// text listing and the CSV byte for byte, the PDF by its words, the XLSX by its cells, the HTML
// by what a browser shows.
#include "OutputReading.h"

#include "render/ListingDocument.h"
#include "render/ReportFiles.h"
#include "reports/payments/PaymentResult.h"
#include "reports/payments/PaymentTotals.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace valorama;
using namespace valorama::test;
using namespace Qt::StringLiterals;

namespace {

Decimal money(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text), 2);
}

// March with a comparison: four methods, the empty one among them, and one of February only.
PaymentResult marchResult()
{
    const PaymentRun march { u"Pedido"_s, QDate(2026, 3, 1), QDate(2026, 3, 31), u"12345678000190"_s };
    QList<PaymentMethodRow> rows;
    for (const auto &[method, value] : QList<std::pair<QString, const char *>> {
             { u"CARTÃO DE CRÉDITO PARCELADO EM DOZE VEZES SEM JUROS"_s, "12345.67" },
             { u"PIX"_s, "1150.00" },
             { u"02.993"_s, "-10.50" }, // a code, and a refund
             { QString(), "0.40" } })
        rows.append({ method, Value { money(value) }, Value { money(value).roundHalfEven() },
                      PaymentTotals::periodText(march.start, march.end), PaymentTotals::titleText(march.orderType),
                      march.store });
    const PaymentComparison february { { QDate(2026, 2, 1), QDate(2026, 2, 28) },
                                       { { u"PIX"_s, money("1000.00") }, { u"BOLETO"_s, money("99.90") } } };
    return PaymentResult::of(rows, march, february);
}

ReportHeading marchHeading(const PaymentResult &result)
{
    ReportHeading heading = result.heading(u"Valor Total por Forma de Pagamento"_s, QDate(2026, 4, 2));
    heading.storeName = u"Farmácia Teste"_s;
    return heading;
}

QByteArray contentOf(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestRenderers : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString write(OutputChoice::FileFormat format)
    {
        const PaymentResult result = marchResult();
        const ReportHeading heading = marchHeading(result);
        ListingLayout layout = ListingLayout::suiteDefaults();
        layout.numberFormats = layout.numberFormats.mid(0, 2);
        const QString file = m_dir.filePath(u"pagamentos."_s + OutputChoice::extension(format));
        ReportFiles::writeWhole(file, [&](const QString &scratch) {
            ListingDocument::write(result.table(), layout, heading, [&] { return ListingDocument::periodOf(heading); },
                                   format, scratch);
        });
        return file;
    }

    // Compares with the committed file; VALORAMA_WRITE_EXPECTED=1 writes it anew instead.
    void compareWithExpected(const QString &written, const QString &expectedName)
    {
        const QString expected = QStringLiteral(VALORAMA_SOURCE_DIR "/tests/render/expected/") + expectedName;
        if (qEnvironmentVariableIntValue("VALORAMA_WRITE_EXPECTED") == 1) {
            QFile::remove(expected);
            QVERIFY(QFile::copy(written, expected));
        }
        const QByteArray got = contentOf(written);
        QVERIFY2(!got.isEmpty(), qPrintable(written));
        QCOMPARE(QString::fromUtf8(got), QString::fromUtf8(contentOf(expected)));
    }

private slots:
    void textListing() { compareWithExpected(write(OutputChoice::FileFormat::Text), u"pagamentos.txt"_s); }

    void csv() { compareWithExpected(write(OutputChoice::FileFormat::Csv), u"pagamentos.csv"_s); }

    void pdfWordByWord()
    {
        const QStringList pdf = OutputReading::pdfLines(write(OutputChoice::FileFormat::Pdf));
        // The same lines as the text listing, page by page.
        QCOMPARE(pdf, OutputReading::withoutTrailingSpaces(
                          OutputReading::textLines(QStringLiteral(VALORAMA_SOURCE_DIR "/tests/render/expected/pagamentos.txt"))));
    }

    void xlsxCells()
    {
        const QStringList rows = OutputReading::xlsxRows(write(OutputChoice::FileFormat::Xlsx));
        // Numbers as numbers, the code and the empty method as texts, the comparison's own rows.
        QVERIFY2(rows.contains(u"\"PIX\"|1150|8.5|1000|15"_s), qPrintable(rows.join(u'\n')));
        QVERIFY2(rows.contains(u"\"02.993\"|-10.5|-0.1|0|\"novo\""_s), qPrintable(rows.join(u'\n')));
        QVERIFY2(rows.contains(u"|0.4|0|0|\"novo\""_s), qPrintable(rows.join(u'\n')));
        QVERIFY2(rows.startsWith(u"\"Valor Total por Forma de Pagamento\""_s), qPrintable(rows.join(u'\n')));
        QVERIFY2(rows.contains(u"\"Total\"|13485.57|100|1099.9|1126.1"_s), qPrintable(rows.join(u'\n')));
    }

    void htmlTable()
    {
        const QStringList lines = OutputReading::htmlLines(write(OutputChoice::FileFormat::Html));
        QVERIFY2(lines.contains(u"Forma de Pagamento|Valor R$|Part. %|Comparação R$|Variação %"_s),
                 qPrintable(lines.join(u'\n')));
        QVERIFY2(lines.contains(u"Total|13485.57|100.0|1099.90|+1126.1"_s), qPrintable(lines.join(u'\n')));
    }

    // A writer that fails leaves no file, and the failure names the file asked for.
    void failedWriteLeavesNothing()
    {
        const QString file = m_dir.filePath(u"falha.txt"_s);
        try {
            ReportFiles::writeWhole(file, [](const QString &scratch) {
                throw std::runtime_error((u"Não foi possível gravar o arquivo "_s + scratch + u": disco cheio"_s).toStdString());
            });
            QFAIL("the failure was lost");
        } catch (const std::runtime_error &e) {
            QCOMPARE(QString::fromUtf8(e.what()), u"Não foi possível gravar o arquivo "_s + file + u": disco cheio"_s);
        }
        QVERIFY(!QFile::exists(file));
    }
};

QTEST_MAIN(TestRenderers)
#include "tst_renderers.moc"
