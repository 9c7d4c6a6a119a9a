/*
 * Rebuilds a pie series from a dataset whenever the dataset resets or a row changes. Each row
 * becomes a slice sized by the value field and marked with the label field. Slices are coloured
 * from the shared palette, and the colours are kept by label for colourOf.
 */
#include "platform/PieChartBinding.h"

#include "data/ClientDataSet.h"
#include "data/ValueText.h"
#include "render/PiePicture.h"

#include <QColor>
#include <QPieSeries>
#include <QPieSlice>

#include <algorithm>

namespace valorama {

PieChartBinding::PieChartBinding(ClientDataSet *dataSet, QPieSeries *series, const QString &labelField,
                                 const QString &valueField, QObject *parent)
    : QObject(parent), m_ds(dataSet), m_series(series), m_labelField(labelField), m_valueField(valueField)
{
    connect(dataSet, &ClientDataSet::dataReset, this, &PieChartBinding::rebuild);
    connect(dataSet, &ClientDataSet::rowChanged, this, &PieChartBinding::rebuild);
    rebuild();
}

const QList<QColor> &PieChartBinding::palette()
{
    // The window's pie and the picture drawn without it colour the same slices alike.
    return PiePicture::palette();
}

void PieChartBinding::rebuild()
{
    m_series->clear();
    m_colours.clear();
    if (!m_ds->active())
        return;
    const int label = m_ds->fieldIndex(m_labelField);
    const int value = m_ds->fieldIndex(m_valueField);
    if (label < 0 || value < 0)
        return;
    struct Slice
    {
        QString label;
        double value;
    };
    QList<Slice> slices;
    for (int row = 0; row < m_ds->recordCount(); ++row) {
        const Value v = m_ds->value(row, value);
        const QString text = valueToText(v);
        // Values go through their text: an empty or unparsable text gives 0.
        slices.append({ valueToText(m_ds->value(row, label)), text.isEmpty() ? 0.0 : text.toDouble() });
    }
    // The sort is stable, so rows of equal value keep their dataset order.
    std::stable_sort(slices.begin(), slices.end(), [](const Slice &a, const Slice &b) { return a.value < b.value; });
    const QList<QColor> &colours = palette();
    int i = 0;
    for (const Slice &s : std::as_const(slices)) {
        // The mark shows the value's whole part: 12.7 reads as 12.
        auto *slice = m_series->append(s.label + QLatin1Char(' ') + QString::number(qint64(s.value)), s.value);
        slice->setLabelVisible(false); // the marks are PieLabels', laid out so that none overlaps
        // Colours repeat in turn: with n palette colours, slice n+1 takes the first. With repeated
        // labels, the last slice's colour stays in m_colours.
        const QColor colour = colours[i++ % colours.size()];
        slice->setBrush(colour);
        m_colours.insert(s.label, colour);
        slice->setBorderColor(Qt::black);
    }
}

} // namespace valorama
