#pragma once

#include <QLinearGradient>

namespace valorama {

// The sky-blue fade behind the report's charts (the pie and the evolution's bars), light at the
// top: the pie's white slice and every other colour read the same on both.
QLinearGradient resultChartBackground();

} // namespace valorama
