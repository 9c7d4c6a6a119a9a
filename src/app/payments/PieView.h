#pragma once

#include "render/PiePicture.h"

#include <QWidget>

namespace valorama {

// A pie drawn as the chart's picture draws it (the same code the printer and the PNG use): for
// results the window does not edit. Screen readers read its slices from its description.
class PieView : public QWidget
{
    Q_OBJECT

public:
    explicit PieView(QWidget *parent = nullptr);

    void setSlices(const QList<PiePicture::Slice> &slices);
    // The title above the pie: the payment methods' when empty.
    void setChartTitle(const QString &title);
    const QString &chartTitle() const { return m_title; }
    const QList<PiePicture::Slice> &slices() const { return m_slices; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<PiePicture::Slice> m_slices;
    QString m_title;
};

} // namespace valorama
