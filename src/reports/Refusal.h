#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace valorama {

// Why a computation computed nothing, with the text the user reads (the suite's own where it has
// one). The window shows the text in a message box; the command maps the kind to its exit status.
struct Refusal
{
    enum class Kind {
        EmptyPeriod, // a date of the period missing
        StoreNotRegistered,
        Busy, // a run of this program is under way: the window says nothing, it is already computing
        ServerLost,
        PeriodChanged, // another station changed the stored period meanwhile
        UnknownAttendant,
        PositionBeforePeriod, // the open amounts asked as they stood before the period began
        Failed, // a statement refused, a column unreadable
    };
    Kind kind = Kind::Failed;
    QString text;
    QString detail = {}; // the server's own words, told after the text where a person reads it
};

// A computation's outcome: its result, or the refusal.
template<class Result> class Outcome
{
public:
    Outcome(Result result) : m_value(std::move(result)) { }
    Outcome(Refusal refusal) : m_value(std::move(refusal)) { }

    bool ok() const { return std::holds_alternative<Result>(m_value); }
    explicit operator bool() const { return ok(); }
    const Result &result() const { return std::get<Result>(m_value); }
    Result &result() { return std::get<Result>(m_value); }
    const Result *operator->() const { return &result(); }
    const Refusal &refusal() const { return std::get<Refusal>(m_value); }

private:
    std::variant<Result, Refusal> m_value;
};

} // namespace valorama
