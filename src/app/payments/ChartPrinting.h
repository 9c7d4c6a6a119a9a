#pragma once

#include "render/PiePicture.h"

#include <QSizeF>
#include <QStringList>

QT_BEGIN_NAMESPACE
class QPrinter;
QT_END_NAMESPACE

namespace valorama {

// The payment charts on paper: the picture (its lines above the pie) within a margin of one
// landscape page.
namespace ChartPrinting {

// Throws when the printer does not take it.
void print(QPrinter &printer, const QStringList &lines, const QList<PiePicture::Slice> &slices,
           const QSizeF &chartSize, const QString &chartTitle = {});
// The same on the machine's default printer; throws when none is installed.
void printOnDefaultPrinter(const QStringList &lines, const QList<PiePicture::Slice> &slices,
                           const QSizeF &chartSize, const QString &chartTitle = {});

} // namespace ChartPrinting

} // namespace valorama
