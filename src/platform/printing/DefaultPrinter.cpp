/*
 * Returns the printer used for direct printing. A source installed through setSource is used
 * first; without one, the system's default printer is used at high resolution, or nullptr when
 * there is none.
 */
#include "platform/printing/DefaultPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace valorama {

namespace {

DefaultPrinter::Source &source()
{
    static DefaultPrinter::Source s;
    return s;
}

} // namespace

std::unique_ptr<QPrinter> DefaultPrinter::open()
{
    if (source())
        return source()();
    const QPrinterInfo current = QPrinterInfo::defaultPrinter();
    if (current.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(current, QPrinter::HighResolution);
}

DefaultPrinter::Source DefaultPrinter::setSource(Source s)
{
    return std::exchange(source(), std::move(s));
}

} // namespace valorama
