// The titles the window system holds for every window of the program, read back from the X
// server (xprop) under Xvfb with the xcb platform: exactly the program's captions, with
// nothing added by the toolkit.
#include "AppFixture.h"

#include "app/TFormSNGPC.h"
#include "platform/Application.h"
#include "platform/Messages.h"
#include "platform/printing/OutputDialog.h"
#include "platform/printing/PrintJob.h"
#include "platform/printing/StatusWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QScopedValueRollback>
#include <QTest>
#include <QTimer>

using namespace valorama;
using namespace valorama::test;

namespace {

// _NET_WM_NAME of a window, as the X server holds it.
QString heldTitle(QWidget *w)
{
    QProcess xprop;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    xprop.setProcessEnvironment(env);
    xprop.start(QStringLiteral("xprop"),
                { QStringLiteral("-id"), QString::number(w->winId()), QStringLiteral("_NET_WM_NAME") });
    if (!xprop.waitForFinished(5000))
        return QStringLiteral("<xprop did not answer>");
    const QString out = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype first = out.indexOf(QLatin1Char('"'));
    const qsizetype last = out.lastIndexOf(QLatin1Char('"'));
    if (first < 0 || last <= first)
        return QStringLiteral("<%1>").arg(out);
    return out.mid(first + 1, last - first - 1).replace(QStringLiteral("\\\""), QStringLiteral("\""));
}

// Waits until the window system holds the expected title.
bool holds(QWidget *w, const QString &expected, QString *seen)
{
    const bool ok = QTest::qWaitFor([&] { return (*seen = heldTitle(w)) == expected; }, 5000);
    return ok;
}

} // namespace

class TestWindowTitles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    void mainWindowBeforeAndAfterLogin()
    {
        AppFixture app;
        VALORAMA_REQUIRE_SUITE(app.suite);
        QVERIFY(app.showAndActivate());
        QString seen;
        QVERIFY2(holds(app.form.get(), QStringLiteral(" QUINTORA - Relatórios Financeiros"), &seen), qPrintable(seen));
        QVERIFY(app.login(QStringLiteral("admin"), QStringLiteral("1234")));
        const QString caption
            = QStringLiteral(" MIRAL SISTEMAS - RELATÓRIOS     Usuário: \"ADMIN\"     Estação: 01     "
                             "Loja: 12.345.678/0001-90");
        QVERIFY2(holds(app.form.get(), caption, &seen), qPrintable(seen));
    }

    void dialogsOfThePrintingLayer()
    {
        QWidget parent;
        parent.show();
        QString seen;
        OutputDialog output(OutputChoice {}, true, &parent);
        output.show();
        QVERIFY(QTest::qWaitForWindowExposed(&output));
        QVERIFY2(holds(&output, QStringLiteral("Output Options"), &seen), qPrintable(seen));
        output.close();
        StatusWindow status(&parent);
        status.show();
        QVERIFY(QTest::qWaitForWindowExposed(&status));
        QVERIFY2(holds(&status, QStringLiteral("Report Status"), &seen), qPrintable(seen));
        status.close();

        // The preview, as the print job opens it.
        QString previewTitle;
        QTimer watch;
        bool busy = false;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (busy)
                return;
            const QScopedValueRollback<bool> guard(busy, true);
            if (auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget())) {
                if (QTest::qWaitForWindowExposed(preview) && holds(preview, QStringLiteral("Report Preview"), &seen))
                    previewTitle = seen;
                preview->reject();
            }
        });
        watch.start(100);
        PrintJob job;
        job.onPrint = [](ReportCanvas &) {};
        OutputChoice preview;
        preview.destination = OutputChoice::Destination::Preview;
        job.output(job.generate(), preview, &parent);
        QCOMPARE(previewTitle, QStringLiteral("Report Preview"));
    }

    void messageBoxes()
    {
        Messages::setSink({}); // the real boxes
        QString title;
        QString seen;
        QTimer::singleShot(200, this, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                if (QTest::qWaitForWindowExposed(box) && holds(box, QStringLiteral("VALORAMA"), &seen))
                    title = seen;
                box->accept();
            }
        });
        Messages::show(QStringLiteral("EM DESENVOLVIMENTO"));
        QCOMPARE(title, QStringLiteral("VALORAMA"));
    }
};

// The program's own application object: its name and title are part of what is checked.
int main(int argc, char **argv)
{
    Application app(argc, argv);
    TestWindowTitles test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_windowtitles.moc"
