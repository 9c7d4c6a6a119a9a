#pragma once

#include <QString>

namespace valorama {

class ClientDataSet;
class DBEdit;

// The two date boxes of a period row. A run that fails (the server gone, a statement refused)
// must not cost the user what was typed: the texts are taken before the run and put back after
// a failure, and the next run writes them to the row again.
class PeriodBoxes
{
public:
    PeriodBoxes(ClientDataSet &period, DBEdit *start, DBEdit *end);

    struct Texts
    {
        QString start;
        QString end;
    };
    Texts typed() const;

    // Puts the period row into editing when a failed run left its dataset closed; the boxes keep
    // what they show. Throws the data layer's error when the server cannot be reached.
    void ensureEditing();

    // After a failure: the row back in editing when the server lets it, and the boxes showing
    // the texts as typed, to be written at the next commit. Never throws.
    void restore(const Texts &texts) noexcept;

private:
    ClientDataSet &m_period;
    DBEdit *m_start;
    DBEdit *m_end;
};

} // namespace valorama
