#pragma once

#include <QComboBox>
#include <QDate>

#include <functional>

namespace valorama {

class DBEdit;

// "Período rápido": a small drop-down beside two period boxes that fills them with one of the
// usual periods, as if typed; typing stays as it is. today() is the clock (tests fix it).
class PeriodPresetBox : public QComboBox
{
    Q_OBJECT

public:
    PeriodPresetBox(DBEdit *start, DBEdit *end, QWidget *parent = nullptr);
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    // Fills the boxes with the preset at that position of PeriodPresets::names().
    void choose(int preset);

protected:
    // A preset is chosen from the open list only: a key that would pick one in the closed box
    // (arrows, letters) opens the list instead, and the wheel passes over it.
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    DBEdit *m_start;
    DBEdit *m_end;
};

} // namespace valorama
