#pragma once

#include "data/DatabaseError.h"
#include "data/Value.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Firebird {
class IMaster;
class IAttachment;
class ITransaction;
class IStatement;
} // namespace Firebird

namespace valorama {

// What the server says of one column of a result.
struct ColumnInfo
{
    enum class Kind { Text, Integer, Numeric, Float, Date, Time, Timestamp, Blob };
    QString name; // the alias, as the select list names it
    QString relation; // table of the column, empty for expressions
    Kind kind = Kind::Text;
    int length = 0; // characters for text
    int places = 0; // decimals for Numeric
    bool fixedLength = false; // CHAR: padding is kept as the server sends it
};

using Row = QList<Value>;

struct ResultTable
{
    QList<ColumnInfo> columns;
    QList<Row> rows;
    qint64 affected = 0;
};

// Seconds an attachment waits for a server to answer: VALORAMA_TEMPO_CONEXAO, or 15. When the
// variable holds anything but a whole number of seconds from 1 to 3600, problem (when given)
// receives a line saying so and the default is used.
int connectTimeoutSeconds(QString *problem = nullptr);

struct AttachmentParams
{
    QString database; // connection string, e.g. 127.0.0.1/3057:C:\quintora\dados\quintora.bd
    QString user;
    QString password;
    QString role;
    QString charset; // empty: NONE
    int dialect = 3;
    int connectTimeout = connectTimeoutSeconds(); // seconds; 0: the client library's own
};

// The server, or the embedded engine, could not open the database file: missing, not readable
// and writable, or held by another engine. message() keeps Firebird's words.
class DatabaseOpenError : public DatabaseError
{
public:
    enum class Reason { Missing, NoPermission, AlreadyOpened, Other };
    DatabaseOpenError(const QString &message, const QString &database, long code, Reason reason)
        : DatabaseError(message, {}, QStringLiteral("conexão com %1").arg(database), code)
        , m_database(database)
        , m_reason(reason)
    {
    }
    Reason reason() const { return m_reason; }
    QString database() const { return m_database; }
    // One sentence in Portuguese naming the database and the reason.
    QString sentence() const;

private:
    QString m_database;
    Reason m_reason = Reason::Other;
};

// The server took no answer within the connection's timeout (a host that accepts the
// connection and says nothing). A lost connection to the callers that reconnect.
class ConnectTimeoutError : public DatabaseError
{
public:
    ConnectTimeoutError(const QString &message, const QString &database, long code, int seconds)
        : DatabaseError(message, {}, QStringLiteral("conexão com %1").arg(database), code), m_seconds(seconds)
    {
    }
    int seconds() const { return m_seconds; }

private:
    int m_seconds = 0;
};

struct TransactionOptions
{
    bool readOnly = false;
    QStringList protectedWrites; // tables reserved for protected write
};

class FbTransaction;

// An attachment to one database through Firebird's own API. Text travels as the
// workstation's single-byte code page. Every failure throws DatabaseError.
class FbAttachment
{
public:
    FbAttachment(Firebird::IMaster *master, const AttachmentParams &params);
    ~FbAttachment();
    FbAttachment(const FbAttachment &) = delete;
    FbAttachment &operator=(const FbAttachment &) = delete;

    std::unique_ptr<FbTransaction> begin(const TransactionOptions &options = {});
    // Runs one statement with bound parameters; a select fetches every row. Statements are
    // prepared once per text and kept while the attachment lives.
    ResultTable run(FbTransaction &tx, const QString &sql, const QList<Value> &params = {}, bool wantAffected = false);

    // The plan the server chose for a statement, as isql's SET PLAN prints it.
    QString plan(FbTransaction &tx, const QString &sql);
    // Recomputes the selectivity of every index of the database's own tables, as a restore does:
    // an index made on an empty table keeps a selectivity of 0 until someone asks.
    void recomputeIndexStatistics(FbTransaction &tx);

    Firebird::IMaster *master() const { return m_master; }

    // Sees the text of every statement before it runs (tests check what reaches the server).
    using StatementObserver = std::function<void(const QString &sql)>;
    static StatementObserver setStatementObserver(StatementObserver observer);
    // Told, on the thread that begins the transaction, when a transaction that reserves tables
    // finds them reserved by another workstation and starts waiting for it.
    using ReservationObserver = std::function<void(const QStringList &tables)>;
    static ReservationObserver setReservationObserver(ReservationObserver observer);

private:
    std::unique_ptr<FbTransaction> startTransaction(const TransactionOptions &options, bool wait);

    Firebird::IMaster *m_master = nullptr;
    Firebird::IAttachment *m_attachment = nullptr;
    static constexpr int MaxCachedStatements = 64;
    QHash<QString, Firebird::IStatement *> m_statements;
};

// Rolls back unless committed.
class FbTransaction
{
public:
    FbTransaction(Firebird::IMaster *master, Firebird::ITransaction *tx);
    ~FbTransaction();
    FbTransaction(const FbTransaction &) = delete;
    FbTransaction &operator=(const FbTransaction &) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_tx != nullptr; }
    Firebird::ITransaction *handle() const { return m_tx; }

private:
    Firebird::IMaster *m_master = nullptr;
    Firebird::ITransaction *m_tx = nullptr;
};

} // namespace valorama
