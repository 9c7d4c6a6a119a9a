#include "platform/PeriodBoxes.h"

#include "data/ClientDataSet.h"
#include "platform/DBEdit.h"

namespace valorama {

PeriodBoxes::PeriodBoxes(ClientDataSet &period, DBEdit *start, DBEdit *end)
    : m_period(period), m_start(start), m_end(end)
{
}

PeriodBoxes::Texts PeriodBoxes::typed() const
{
    return { m_start->text(), m_end->text() };
}

void PeriodBoxes::ensureEditing()
{
    if (m_period.active())
        return;
    const Texts texts = typed();
    m_period.open(); // shows the stored row in the boxes
    m_period.edit();
    m_start->setTypedText(texts.start);
    m_end->setTypedText(texts.end);
}

void PeriodBoxes::restore(const Texts &texts) noexcept
{
    // A failed write may have left the row changed here but not on the server: read it anew.
    m_period.close();
    try {
        m_period.open();
        m_period.edit();
    } catch (...) {
        // The server is still away: the boxes keep the texts until the next run.
    }
    m_start->setTypedText(texts.start);
    m_end->setTypedText(texts.end);
}

} // namespace valorama
