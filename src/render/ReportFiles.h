#pragma once

#include "render/OutputChoice.h"

#include <QString>

#include <functional>

namespace valorama {

class ReportDocument;

// Where every report file is written, from the window as from the command: whole or not at
// all (render/OutputFile), under the name asked for.
namespace ReportFiles {

// Lets write fill a scratch file, then gives the final name that content in one step. Throws
// std::runtime_error "Não foi possível gravar o arquivo <name>: <reason>" on any failure, the
// writers' own included (told of the name asked for, not of the scratch file).
void writeWhole(const QString &fileName, const std::function<void(const QString &scratch)> &write);

// A recorded document's pages as PDF, plain text or HTML, into a file the caller opened (a
// scratch file). title: the document's title. Throws as above, naming fileName.
void writeDocument(const ReportDocument &doc, OutputChoice::FileFormat format, const QString &fileName,
                   const QString &title);

} // namespace ReportFiles

} // namespace valorama
