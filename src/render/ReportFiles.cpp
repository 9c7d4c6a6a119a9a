/*
 * Writes report files under the name the user asked for. writeWhole obtains a scratch path from an
 * OutputFile, runs the caller's writer on it, and commits it to the final name only when the
 * writer succeeds. Every failure becomes a std::runtime_error that names the final file.
 * writeDocument is one such writer: it picks the PDF, plain-text or HTML output by format.
 */
#include "render/ReportFiles.h"

#include "render/OutputFile.h"
#include "render/ReportDocument.h"
#include "render/ReportRenderer.h"

#include <QFile>

#include <optional>
#include <stdexcept>

namespace valorama {

namespace {

[[noreturn]] void cannotWrite(const QString &fileName, const QString &why)
{
    throw std::runtime_error(
        QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(fileName, why).toStdString());
}

void writeText(const QString &fileName, const QString &text)
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        cannotWrite(fileName, f.errorString());
    // The text is always stored as UTF-8.
    const QByteArray bytes = text.toUtf8();
    // A full disk shows here, not as a file cut short that looks written.
    if (f.write(bytes) != bytes.size() || !f.flush())
        cannotWrite(fileName, f.errorString());
}

} // namespace

void ReportFiles::writeWhole(const QString &fileName, const std::function<void(const QString &scratch)> &write)
{
    // Held in an optional so its constructor can run inside the try below while the object
    // outlives it.
    std::optional<OutputFile> output;
    QString scratch;
    try {
        output.emplace(fileName);
        scratch = output->prepare();
    } catch (const OutputFile::Failure &failure) {
        cannotWrite(fileName, failure.reason);
    }
    try {
        write(scratch);
    } catch (const std::exception &e) {
        // The writers name the file they write: the user asked for another.
        QString text = QString::fromUtf8(e.what());
        // Error messages from a writer name the scratch file, which the user never asked for;
        // every occurrence of it is replaced with the final name.
        text.replace(scratch, fileName);
        throw std::runtime_error(text.toStdString());
    }
    try {
        // Reached only when write returned normally, so a partly written scratch file is never
        // given the final name.
        output->commit();
    } catch (const OutputFile::Failure &failure) {
        cannotWrite(fileName, failure.reason);
    }
}

void ReportFiles::writeDocument(const ReportDocument &doc, OutputChoice::FileFormat format, const QString &fileName,
                                const QString &title)
{
    QString error;
    switch (format) {
    case OutputChoice::FileFormat::Pdf:
        if (!ReportRenderer::writePdf(doc, fileName, title, &error))
            cannotWrite(fileName, error);
        break;
    case OutputChoice::FileFormat::Text:
        writeText(fileName, ReportRenderer::toPlainText(doc));
        break;
    case OutputChoice::FileFormat::Html:
        writeText(fileName, ReportRenderer::toHtml(doc, title));
        break;
    case OutputChoice::FileFormat::Csv:
    case OutputChoice::FileFormat::Xlsx:
        // Csv and Xlsx write nothing here.
        break; // the rows', not the pages'
    }
}

} // namespace valorama
