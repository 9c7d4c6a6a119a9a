#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

QT_BEGIN_NAMESPACE
class QPrinter;
QT_END_NAMESPACE

namespace valorama {

// The printer a command prints on at once, without a dialog ("Imprimir gráfico"): the system's
// current one.
namespace DefaultPrinter {

// A high-resolution printer on the system's current printer; nullptr when none is installed.
std::unique_ptr<QPrinter> open();

// Tests give a printer of their own here (one that writes a PDF file, or none at all), so that
// no test reaches a real printer; an empty source gives the system's back. Returns the one before.
using Source = std::function<std::unique_ptr<QPrinter>()>;
Source setSource(Source source);

} // namespace DefaultPrinter

} // namespace valorama
