/*
 * Draws a pie through PiePicture::paintChart from the slices and title it is given, and keeps its
 * accessible name and description in step with them so that screen readers can read the slices.
 */
#include "app/payments/PieView.h"

#include <QPainter>

namespace valorama {

PieView::PieView(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Gráfico: Valores por Forma de Pagamento (R$)"));
}

void PieView::setSlices(const QList<PiePicture::Slice> &slices)
{
    m_slices = slices;
    QStringList said;
    // Slices are walked backwards, so the description lists them in the grid's order, largest
    // first.
    for (auto it = slices.crbegin(); it != slices.crend(); ++it) // largest first, as the grid
        said << it->label;
    // An empty slice list is described as "Nenhum valor".
    setAccessibleDescription(said.isEmpty() ? QStringLiteral("Nenhum valor") : said.join(QStringLiteral("; ")));
    update();
}

void PieView::setChartTitle(const QString &title)
{
    m_title = title;
    setAccessibleName(QStringLiteral("Gráfico: ")
                      + (title.isEmpty() ? QStringLiteral("Valores por Forma de Pagamento (R$)") : title));
    update();
}

void PieView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PiePicture::paintChart(painter, QRectF(rect()), m_slices, m_title);
}

} // namespace valorama
