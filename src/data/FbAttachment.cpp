/*
 * Wraps one Firebird attachment. The constructor attaches with a built parameter buffer, begin
 * starts read-committed transactions, and run prepares a statement (cached by its SQL text), binds
 * Value parameters by their own types, then either executes it or fetches every row into a
 * ResultTable. Every engine call goes through a Status whose wrapper throws FbException, and each
 * public method turns that into DatabaseError, DatabaseOpenError or ConnectTimeoutError. Text
 * crossing the engine is converted with the Cp1252 helpers. The destructor releases cached
 * statements before detaching, and an FbTransaction that was never ended rolls back when
 * destroyed.
 */
#include "data/FbAttachment.h"

#include "core/Cp1252.h"
#include "data/DatabaseError.h"

#include <QElapsedTimer>
#include <QScopeGuard>

#include <firebird/Interface.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

namespace valorama {

using namespace Firebird;

namespace {

// Releases a Firebird interface on every way out, unless handed on.
template<class T> struct Held
{
    // Null when empty or after take(). The destructor releases only a non-null pointer, so take()
    // either hands ownership on or records that a successful close already freed the interface.
    T *p = nullptr;
    Held() = default;
    explicit Held(T *ptr) : p(ptr) { }
    ~Held()
    {
        if (p)
            p->release();
    }
    // Copying is deleted so that exactly one Held releases a given interface.
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;
    T *operator->() const { return p; }
    T *take()
    {
        T *r = p;
        p = nullptr;
        return r;
    }
};

// Wraps a status object so that every failing call throws FbException.
class Status
{
public:
    // m_status is declared before m_wrapper, so it is initialised first; the wrapper needs it.
    // Each Status owns a fresh status object and disposes it, and operator& lets calls pass &st to
    // get the throwing wrapper.
    explicit Status(IMaster *master) : m_status(master->getStatus()), m_wrapper(m_status) { }
    ~Status() { m_status->dispose(); }
    ThrowStatusWrapper *operator&() { return &m_wrapper; }

private:
    IStatus *m_status;
    ThrowStatusWrapper m_wrapper;
};

// The message is the whole status vector formatted into a 4096-byte buffer.
[[noreturn]] void raise(IMaster *master, const FbException &e, const QString &sql, const QString &where)
{
    char buf[4096];
    master->getUtilInterface()->formatStatus(buf, sizeof buf, e.getStatus());
    const intptr_t *errors = e.getStatus()->getErrors();
    // The engine code is the second item only when the vector opens with an isc_arg_gds pair;
    // otherwise the code is 0.
    const long code = (errors && errors[0] == isc_arg_gds) ? long(errors[1]) : 0;
    throw DatabaseError(decodeCp1252(QByteArrayView(buf, qsizetype(std::strlen(buf)))), sql, where, code);
}

// The caller has already cleared the nullable bit. Integer types with a negative scale are
// fixed-point: NUMERIC(9,2) arrives as SQL_LONG with scale -2 and becomes Numeric. Booleans count
// as Integer, and any unlisted type falls back to Text.
ColumnInfo::Kind kindOf(unsigned type, int scale)
{
    switch (type) {
    case SQL_TEXT:
    case SQL_VARYING:
        return ColumnInfo::Kind::Text;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return scale < 0 ? ColumnInfo::Kind::Numeric : ColumnInfo::Kind::Integer;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return ColumnInfo::Kind::Float;
    case SQL_TYPE_DATE:
        return ColumnInfo::Kind::Date;
    case SQL_TYPE_TIME:
        return ColumnInfo::Kind::Time;
    case SQL_TIMESTAMP:
        return ColumnInfo::Kind::Timestamp;
    case SQL_BLOB:
        return ColumnInfo::Kind::Blob;
    case SQL_BOOLEAN:
        return ColumnInfo::Kind::Integer;
    default:
        return ColumnInfo::Kind::Text;
    }
}

// The engine keeps fractions in ten-thousandths of a second, so dividing by 10 gives milliseconds.
// For example, 12345 becomes 1234 ms, and the last digit is lost.
QTime decodeTime(IUtil *util, ISC_TIME t)
{
    unsigned h = 0, m = 0, s = 0, frac = 0;
    util->decodeTime(t, &h, &m, &s, &frac);
    return QTime(int(h), int(m), int(s), int(frac / 10));
}

QDate decodeDate(IUtil *util, ISC_DATE d)
{
    unsigned y = 0, m = 0, day = 0;
    util->decodeDate(d, &y, &m, &day);
    return QDate(int(y), int(m), int(day));
}

// The inverse of decodeTime: 250 ms is stored as 2500 ten-thousandths.
ISC_TIME encodeTime(IUtil *util, const QTime &t)
{
    return util->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()), unsigned(t.msec()) * 10);
}

ISC_DATE encodeDate(IUtil *util, const QDate &d)
{
    return util->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
}

// Formats a status the same way raise does, but returns the text instead of throwing, so the
// open-failure errors can carry it.
QString formatted(IMaster *master, const IStatus *status)
{
    char buf[4096];
    master->getUtilInterface()->formatStatus(buf, sizeof buf, const_cast<IStatus *>(status));
    return decodeCp1252(QByteArrayView(buf, qsizetype(std::strlen(buf))));
}

// Why a database file could not be opened, from the whole status vector: the engine's code
// comes after the first one, the system's error number as an isc_arg_unix item.
std::optional<DatabaseOpenError::Reason> openFailure(const intptr_t *v)
{
    // Only an I/O error or a missing privilege as the first engine code counts as an open failure.
    // Anything else returns nullopt, and the constructor goes on to its timeout and generic cases.
    if (!v || v[0] != isc_arg_gds || (v[1] != isc_io_error && v[1] != isc_no_priv))
        return std::nullopt;
    DatabaseOpenError::Reason reason
        = v[1] == isc_no_priv ? DatabaseOpenError::Reason::NoPermission : DatabaseOpenError::Reason::Other;
    // Walks every item up to the end marker. An already-opened code anywhere returns at once.
    // Otherwise each matching system errno overrides the last: ENOENT gives Missing, and EACCES,
    // EPERM or EROFS give NoPermission.
    for (const intptr_t *p = v; *p != isc_arg_end;) {
        const intptr_t type = p[0];
        const intptr_t value = p[1];
        if (type == isc_arg_gds && value == isc_already_opened)
            return DatabaseOpenError::Reason::AlreadyOpened;
        if (type == isc_arg_unix && value == ENOENT)
            reason = DatabaseOpenError::Reason::Missing;
        if (type == isc_arg_unix && (value == EACCES || value == EPERM || value == EROFS))
            reason = DatabaseOpenError::Reason::NoPermission;
        // A cstring item carries a length and a pointer after its type, so it takes three slots;
        // every other item takes two.
        p += type == isc_arg_cstring ? 3 : 2;
    }
    return reason;
}

// Function-local statics shared by every attachment in the process. While empty, run and begin
// skip calling them.
FbAttachment::StatementObserver &statementObserver()
{
    static FbAttachment::StatementObserver observer;
    return observer;
}

FbAttachment::ReservationObserver &reservationObserver()
{
    static FbAttachment::ReservationObserver observer;
    return observer;
}

} // namespace

// Returns the observer it replaces, so a caller can put it back afterwards.
FbAttachment::StatementObserver FbAttachment::setStatementObserver(StatementObserver observer)
{
    return std::exchange(statementObserver(), std::move(observer));
}

FbAttachment::ReservationObserver FbAttachment::setReservationObserver(ReservationObserver observer)
{
    return std::exchange(reservationObserver(), std::move(observer));
}

// Unset gives 15 seconds. The text is trimmed and must be a whole number from 1 to 3600: " 30 "
// gives 30. Any other value, such as "0" or "abc", also gives 15 and, when problem is given, fills
// it with a message quoting the text.
int connectTimeoutSeconds(QString *problem)
{
    constexpr int defaultSeconds = 15;
    constexpr int mostSeconds = 3600;
    if (!qEnvironmentVariableIsSet("VALORAMA_TEMPO_CONEXAO"))
        return defaultSeconds;
    const QString text = qEnvironmentVariable("VALORAMA_TEMPO_CONEXAO");
    bool ok = false;
    const int seconds = text.trimmed().toInt(&ok);
    if (ok && seconds >= 1 && seconds <= mostSeconds)
        return seconds;
    if (problem)
        *problem = QStringLiteral("VALORAMA_TEMPO_CONEXAO inválido: \"%1\" (segundos, de 1 a %2)")
                       .arg(text)
                       .arg(mostSeconds);
    return defaultSeconds;
}

QString DatabaseOpenError::sentence() const
{
    QString reason;
    switch (m_reason) {
    case Reason::Missing:
        reason = QStringLiteral("o arquivo não existe");
        break;
    case Reason::NoPermission:
        reason = QStringLiteral("sem permissão de leitura e gravação no arquivo");
        break;
    case Reason::AlreadyOpened:
        reason = QStringLiteral("ele já está aberto por outro programa (um servidor Firebird)");
        break;
    case Reason::Other:
        reason = QStringLiteral("erro de leitura ou gravação no arquivo");
        break;
    }
    // ":C:\..." is an alias of the embedded engine; "host:C:\..." one of a server.
    const qsizetype colon = m_database.indexOf(QLatin1Char(':'));
    // Only a colon at position 0 counts as the embedded engine, and that colon is dropped from the
    // name shown. A colon further on, or none, keeps the whole name and the server wording.
    if (colon == 0)
        return QStringLiteral("O motor embutido do Firebird não pode abrir o banco de dados \"%1\": %2.")
            .arg(m_database.mid(1), reason);
    return QStringLiteral("O servidor de banco de dados não pode abrir o banco de dados \"%1\": %2.")
        .arg(m_database, reason);
}

// User and password are always sent. Role and character set are sent only when non-empty, and the
// timeout only when positive.
FbAttachment::FbAttachment(IMaster *master, const AttachmentParams &params) : m_master(master)
{
    Status st(master);
    QElapsedTimer waited;
    try {
        // The scope guard disposes the builder on every way out, including a throw from any insert
        // below.
        IXpbBuilder *dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        auto disposeDpb = qScopeGuard([dpb] { dpb->dispose(); });
        dpb->insertString(&st, isc_dpb_user_name, encodeCp1252(params.user).constData());
        dpb->insertString(&st, isc_dpb_password, encodeCp1252(params.password).constData());
        if (!params.role.isEmpty())
            dpb->insertString(&st, isc_dpb_sql_role_name, encodeCp1252(params.role).constData());
        // The character set name goes as Latin-1, not Cp1252.
        if (!params.charset.isEmpty())
            dpb->insertString(&st, isc_dpb_lc_ctype, params.charset.toLatin1().constData());
        dpb->insertInt(&st, isc_dpb_sql_dialect, params.dialect);
        // Without it a host that takes the connection and never answers holds it for minutes.
        if (params.connectTimeout > 0)
            dpb->insertInt(&st, isc_dpb_connect_timeout, params.connectTimeout);
        // The dispatcher is needed only for the attach and is released when the try block ends.
        // The attachment it returns is kept in m_attachment.
        Held<IProvider> provider(master->getDispatcher());
        // The clock starts just before the attach, so the elapsed time measures only the server's
        // answer. If an earlier step throws, the timer stays invalid and the failure cannot count
        // as a timeout.
        waited.start();
        m_attachment = provider->attachDatabase(&st, encodeCp1252(params.database).constData(),
                                                dpb->getBufferLength(&st), dpb->getBuffer(&st));
    } catch (const FbException &e) {
        const intptr_t *errors = e.getStatus()->getErrors();
        const long code = (errors && errors[0] == isc_arg_gds) ? long(errors[1]) : 0;
        // File-open failures are recognised first, so they are never mistaken for a timeout.
        if (const std::optional<DatabaseOpenError::Reason> reason = openFailure(errors))
            throw DatabaseOpenError(formatted(master, e.getStatus()), params.database, code, *reason);
        // The timeout comes back as a rejected connection: told apart by the time it took.
        const bool timedOut = params.connectTimeout > 0 && waited.isValid()
            && waited.elapsed() >= qint64(params.connectTimeout) * 1000 - 250;
        // The 250 ms margin lets the engine give up slightly early. With 15 seconds, a failure
        // after 14750 ms or more counts, but only if its code is one isConnectionLost accepts.
        // Otherwise the error is raised as a DatabaseError naming the connection.
        if (timedOut && DatabaseError(QString(), {}, {}, code).isConnectionLost())
            throw ConnectTimeoutError(formatted(master, e.getStatus()), params.database, code, params.connectTimeout);
        raise(master, e, {}, QStringLiteral("conexão com %1").arg(params.database));
    }
}

FbAttachment::~FbAttachment()
{
    // A constructor that threw leaves nothing to free.
    if (!m_attachment)
        return;
    // Cached statements belong to this attachment and are released before it detaches.
    for (IStatement *stmt : std::as_const(m_statements))
        stmt->release();
    Status st(m_master);
    try {
        m_attachment->detach(&st);
    } catch (const FbException &) {
        m_attachment->release(); // the server is gone: drop our side
    }
}

std::unique_ptr<FbTransaction> FbAttachment::begin(const TransactionOptions &options)
{
    // Watched (tests), a reservation is first tried without waiting, so that a wait for
    // another workstation is told before it starts. The try is given back at once: the
    // transaction itself waits on every lock, as a workstation must.
    if (!options.protectedWrites.isEmpty() && reservationObserver()) {
        // The no-wait try returns a transaction that is destroyed at once, which rolls it back.
        // Only a lock conflict reaches the observer; any other error propagates from begin.
        try {
            startTransaction(options, false);
        } catch (const DatabaseError &e) {
            if (e.code() != isc_lock_conflict)
                throw;
            reservationObserver()(options.protectedWrites);
        }
    }
    return startTransaction(options, true);
}

// Always read committed with record versions, read-only or read-write as asked. Each table in
// protectedWrites is reserved for protected writing, which keeps other transactions from writing
// it until this one ends.
std::unique_ptr<FbTransaction> FbAttachment::startTransaction(const TransactionOptions &options, bool wait)
{
    Status st(m_master);
    try {
        IXpbBuilder *tpb = m_master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
        auto disposeTpb = qScopeGuard([tpb] { tpb->dispose(); });
        tpb->insertTag(&st, options.readOnly ? isc_tpb_read : isc_tpb_write);
        tpb->insertTag(&st, isc_tpb_read_committed);
        tpb->insertTag(&st, isc_tpb_rec_version);
        tpb->insertTag(&st, wait ? isc_tpb_wait : isc_tpb_nowait);
        for (const QString &table : options.protectedWrites) {
            // Table names go as Latin-1, not Cp1252.
            tpb->insertString(&st, isc_tpb_lock_write, table.toLatin1().constData());
            tpb->insertTag(&st, isc_tpb_protected);
        }
        ITransaction *tx = m_attachment->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        // FbTransaction owns the handle from here on.
        return std::make_unique<FbTransaction>(m_master, tx);
    } catch (const FbException &e) {
        if (wait) {
            // A waiting start that the server's end cuts short comes back as a lock conflict or a
            // rejected connection: an attachment that no longer answers says it was lost.
            Status pingStatus(m_master);
            try {
                // If the ping succeeds, the original error is raised unchanged. If it fails, the
                // ping's own message is thrown with code isc_conn_lost, so isConnectionLost
                // reports true for it.
                m_attachment->ping(&pingStatus);
            } catch (const FbException &lost) {
                char text[1024];
                m_master->getUtilInterface()->formatStatus(text, sizeof text, lost.getStatus());
                throw DatabaseError(decodeCp1252(QByteArrayView(text, qsizetype(std::strlen(text)))), {},
                                    QStringLiteral("início de transação"), isc_conn_lost);
            }
        }
        raise(m_master, e, {}, QStringLiteral("início de transação"));
    }
}

ResultTable FbAttachment::run(FbTransaction &tx, const QString &sql, const QList<Value> &params, bool wantAffected)
{
    Status st(m_master);
    IUtil *util = m_master->getUtilInterface();
    ResultTable result;
    // The observer sees every SQL text before it is prepared or looked up.
    if (statementObserver())
        statementObserver()(sql);
    try {
        // The cache is keyed by the exact SQL text, so text differing only in spacing prepares
        // again. Statements are prepared in dialect 3.
        IStatement *stmt = m_statements.value(sql);
        if (!stmt) {
            const QByteArray text = encodeCp1252(sql);
            stmt = m_attachment->prepare(&st, tx.handle(), 0, text.constData(), 3,
                                         IStatement::PREPARE_PREFETCH_METADATA);
            // On reaching MaxCachedStatements, every cached statement is released and the cache
            // emptied before the new one is added; nothing is evicted one by one.
            if (m_statements.size() >= MaxCachedStatements) {
                for (IStatement *old : std::as_const(m_statements))
                    old->release();
                m_statements.clear();
            }
            m_statements.insert(sql, stmt);
        }
        Held<IMessageMetadata> serverIn(stmt->getInputMetadata(&st));
        // The count must match exactly, and a mismatch throws before anything is bound. This
        // DatabaseError is not an FbException, so it passes the catch below unchanged.
        const unsigned inCount = serverIn->getCount(&st);
        if (inCount != unsigned(params.size()))
            throw DatabaseError(
                QStringLiteral("O comando espera %1 parâmetros e recebeu %2.").arg(inCount).arg(params.size()), sql,
                QStringLiteral("preparação"));

        // Describe the parameters by the values we bind; the server converts them.
        std::vector<QByteArray> textParams(inCount);
        Held<IMetadataBuilder> builder(serverIn->getBuilder(&st));
        for (unsigned i = 0; i < inCount; ++i) {
            // The low bit of an SQL type is the nullable flag and is cleared before comparing.
            const unsigned serverType = serverIn->getType(&st, i) & ~1u;
            const bool serverText = serverType == SQL_TEXT || serverType == SQL_VARYING;
            const Value &v = params[int(i)];
            auto setNumeric = [&](unsigned type, unsigned length, int scale) {
                builder->setType(&st, i, type);
                builder->setLength(&st, i, length);
                builder->setScale(&st, i, scale);
                builder->setSubType(&st, i, 0);
            };
            if (const auto *s = std::get_if<QString>(&v)) {
                textParams[i] = encodeCp1252(*s);
                builder->setType(&st, i, SQL_VARYING);
                // The declared length is the encoded byte count, with a minimum of 1, so an empty
                // string still gets a valid length.
                builder->setLength(&st, i, unsigned(qMax<qsizetype>(1, textParams[i].size())));
                builder->setScale(&st, i, 0);
                // When the server column is not text, subtype and character set are reset to 0.
                if (!serverText) {
                    builder->setSubType(&st, i, 0);
                    builder->setCharSet(&st, i, 0);
                }
            } else if (std::holds_alternative<qint64>(v)) {
                setNumeric(SQL_INT64, 8, 0);
            } else if (const auto *d = std::get_if<Decimal>(&v)) {
                // A Decimal is bound as its raw units with scale -places: units 12345 with 2
                // places means 123.45.
                setNumeric(SQL_INT64, 8, -d->places);
            } else if (std::holds_alternative<double>(v)) {
                setNumeric(SQL_DOUBLE, 8, 0);
            } else if (std::holds_alternative<QDate>(v)) {
                setNumeric(SQL_TYPE_DATE, 4, 0);
            } else if (std::holds_alternative<QTime>(v)) {
                setNumeric(SQL_TYPE_TIME, 4, 0);
            } else if (std::holds_alternative<QDateTime>(v)) {
                setNumeric(SQL_TIMESTAMP, 8, 0);
            }
        }
        // Offsets come from the metadata built from the values, not from the server's. The buffer
        // starts zeroed.
        Held<IMessageMetadata> in(builder->getMetadata(&st));
        std::vector<unsigned char> inBuf(in->getMessageLength(&st), 0);
        for (unsigned i = 0; i < inCount; ++i) {
            unsigned char *data = inBuf.data() + in->getOffset(&st, i);
            // The indicator is -1 for NULL and 0 for a present value.
            auto *nullFlag = reinterpret_cast<short *>(inBuf.data() + in->getNullOffset(&st, i));
            const Value &v = params[int(i)];
            *nullFlag = isNull(v) ? -1 : 0;
            if (std::holds_alternative<QString>(v)) {
                const QByteArray &b = textParams[i];
                // VARYING data is a 2-byte length followed by the bytes, matching the length
                // declared above.
                const auto len = static_cast<unsigned short>(b.size());
                std::memcpy(data, &len, 2);
                std::memcpy(data + 2, b.constData(), size_t(b.size()));
            } else if (const auto *n = std::get_if<qint64>(&v)) {
                std::memcpy(data, n, 8);
            } else if (const auto *d = std::get_if<Decimal>(&v)) {
                std::memcpy(data, &d->units, 8);
            } else if (const auto *f = std::get_if<double>(&v)) {
                std::memcpy(data, f, 8);
            } else if (const auto *date = std::get_if<QDate>(&v)) {
                const ISC_DATE x = encodeDate(util, *date);
                std::memcpy(data, &x, 4);
            } else if (const auto *time = std::get_if<QTime>(&v)) {
                const ISC_TIME x = encodeTime(util, *time);
                std::memcpy(data, &x, 4);
            } else if (const auto *ts = std::get_if<QDateTime>(&v)) {
                const ISC_TIMESTAMP x { encodeDate(util, ts->date()), encodeTime(util, ts->time()) };
                std::memcpy(data, &x, 8);
            }
        }

        Held<IMessageMetadata> out(stmt->getOutputMetadata(&st));
        const unsigned outCount = out->getCount(&st);
        const unsigned type = stmt->getType(&st);
        const bool isSelect = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
        // Anything that is not a select runs once. An output buffer is passed only when the
        // statement declares output columns, and the affected count is read only on request.
        if (!isSelect) {
            std::vector<unsigned char> outBuf(outCount ? out->getMessageLength(&st) : 0);
            stmt->execute(&st, tx.handle(), in.p, inBuf.data(), outCount ? out.p : nullptr,
                          outCount ? outBuf.data() : nullptr);
            if (wantAffected)
                result.affected = qint64(stmt->getAffectedRecords(&st));
            return result;
        }

        for (unsigned i = 0; i < outCount; ++i) {
            ColumnInfo c;
            c.name = decodeCp1252(out->getAlias(&st, i));
            c.relation = decodeCp1252(out->getRelation(&st, i));
            const unsigned t = out->getType(&st, i) & ~1u;
            const int scale = out->getScale(&st, i);
            c.kind = kindOf(t, scale);
            // places is the size of a negative scale, so scale -2 gives 2; only CHAR columns are
            // marked fixedLength.
            c.places = scale < 0 ? -scale : 0;
            c.length = int(out->getLength(&st, i));
            c.fixedLength = t == SQL_TEXT;
            result.columns.append(c);
        }
        std::vector<unsigned char> outBuf(out->getMessageLength(&st));
        // Every fetch overwrites the same buffer, so each value is copied into the Row before the
        // next fetch.
        Held<IResultSet> rs(stmt->openCursor(&st, tx.handle(), in.p, inBuf.data(), out.p, 0));
        while (rs->fetchNext(&st, outBuf.data()) == IStatus::RESULT_OK) {
            Row row;
            row.reserve(int(outCount));
            for (unsigned i = 0; i < outCount; ++i) {
                const unsigned char *data = outBuf.data() + out->getOffset(&st, i);
                // A non-zero indicator yields an empty Value for that column.
                if (*reinterpret_cast<const short *>(outBuf.data() + out->getNullOffset(&st, i))) {
                    row.append(Value {});
                    continue;
                }
                const unsigned t = out->getType(&st, i) & ~1u;
                const int scale = out->getScale(&st, i);
                // With a negative scale the raw integer becomes a Decimal: SQL_LONG 12345 at scale
                // -2 becomes Decimal {12345, 2}.
                auto integer = [&](qint64 v) { row.append(scale < 0 ? Value { Decimal { v, -scale } } : Value { v }); };
                switch (t) {
                // CHAR values are read at their full declared length, so trailing pad spaces
                // remain in the text.
                case SQL_TEXT:
                    row.append(decodeCp1252(
                        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(out->getLength(&st, i)))));
                    break;
                case SQL_VARYING: {
                    unsigned short len;
                    std::memcpy(&len, data, 2);
                    row.append(decodeCp1252(QByteArrayView(reinterpret_cast<const char *>(data + 2), len)));
                    break;
                }
                case SQL_SHORT: {
                    qint16 v;
                    std::memcpy(&v, data, 2);
                    integer(v);
                    break;
                }
                case SQL_LONG: {
                    qint32 v;
                    std::memcpy(&v, data, 4);
                    integer(v);
                    break;
                }
                case SQL_INT64: {
                    qint64 v;
                    std::memcpy(&v, data, 8);
                    integer(v);
                    break;
                }
                // Any non-zero byte reads as 1, zero as 0.
                case SQL_BOOLEAN:
                    row.append(Value { qint64(*data ? 1 : 0) });
                    break;
                case SQL_FLOAT: {
                    float v;
                    std::memcpy(&v, data, 4);
                    row.append(Value { double(v) });
                    break;
                }
                case SQL_DOUBLE:
                case SQL_D_FLOAT: {
                    double v;
                    std::memcpy(&v, data, 8);
                    row.append(Value { v });
                    break;
                }
                case SQL_TYPE_DATE: {
                    ISC_DATE v;
                    std::memcpy(&v, data, 4);
                    row.append(Value { decodeDate(util, v) });
                    break;
                }
                case SQL_TYPE_TIME: {
                    ISC_TIME v;
                    std::memcpy(&v, data, 4);
                    row.append(Value { decodeTime(util, v) });
                    break;
                }
                case SQL_TIMESTAMP: {
                    ISC_TIMESTAMP v;
                    std::memcpy(&v, data, 8);
                    row.append(
                        Value { QDateTime(decodeDate(util, v.timestamp_date), decodeTime(util, v.timestamp_time)) });
                    break;
                }
                // The whole blob is read into memory and decoded as text.
                case SQL_BLOB: {
                    ISC_QUAD id;
                    std::memcpy(&id, data, sizeof id);
                    Held<IBlob> blob(m_attachment->openBlob(&st, tx.handle(), &id, 0, nullptr));
                    QByteArray bytes;
                    char seg[8192];
                    unsigned got = 0;
                    // A RESULT_SEGMENT answer means the segment did not fit and more of it
                    // follows. Any other result besides OK ends the loop.
                    for (;;) {
                        const int r = blob->getSegment(&st, sizeof seg, seg, &got);
                        if (r != IStatus::RESULT_OK && r != IStatus::RESULT_SEGMENT)
                            break;
                        bytes.append(seg, qsizetype(got));
                    }
                    // A successful close frees the blob, so take() keeps Held from releasing it a
                    // second time.
                    blob->close(&st);
                    blob.take();
                    row.append(decodeCp1252(bytes));
                    break;
                }
                // Types not listed above yield an empty Value.
                default:
                    row.append(Value {});
                }
            }
            result.rows.append(std::move(row));
        }
        // As with the blob, a successful close frees the cursor, so Held lets it go.
        rs->close(&st);
        rs.take();
    } catch (const FbException &e) {
        // Any engine error in preparing, binding, executing or fetching becomes a DatabaseError
        // that carries the SQL.
        raise(m_master, e, sql, QStringLiteral("execução"));
    }
    return result;
}

// Prepares its own statement outside the cache, and Held releases it on return.
QString FbAttachment::plan(FbTransaction &tx, const QString &sql)
{
    Status st(m_master);
    try {
        const QByteArray text = encodeCp1252(sql);
        Held<IStatement> stmt(m_attachment->prepare(&st, tx.handle(), 0, text.constData(), 3, 0));
        // Asks for the short plan rather than the detailed one. A null answer gives an empty
        // string.
        const char *p = stmt->getPlan(&st, false);
        return p ? decodeCp1252(QByteArrayView(p, qsizetype(std::strlen(p)))).trimmed() : QString();
    } catch (const FbException &e) {
        raise(m_master, e, sql, QStringLiteral("plano"));
    }
}

// Covers every user index, meaning those with a system flag of 0 or null. Each SET STATISTICS runs
// through run in the same transaction, so these statements also enter the cache.
void FbAttachment::recomputeIndexStatistics(FbTransaction &tx)
{
    const ResultTable indexes = run(
        tx, QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    for (const Row &r : indexes.rows)
        run(tx, QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(std::get<QString>(r[0])));
}

// Takes ownership of tx.
FbTransaction::FbTransaction(IMaster *master, ITransaction *tx) : m_master(master), m_tx(tx) { }

// A transaction neither committed nor rolled back is rolled back here. If that fails, the
// interface is only released, and no error leaves the destructor.
FbTransaction::~FbTransaction()
{
    if (!m_tx)
        return;
    Status st(m_master);
    try {
        m_tx->rollback(&st);
    } catch (const FbException &) {
        m_tx->release();
    }
    m_tx = nullptr;
}

// m_tx is cleared only after a successful commit. On failure the transaction stays held, so the
// destructor will still try to roll it back.
void FbTransaction::commit()
{
    Status st(m_master);
    try {
        m_tx->commit(&st);
        m_tx = nullptr;
    } catch (const FbException &e) {
        raise(m_master, e, {}, QStringLiteral("confirmação da transação"));
    }
}

// Does nothing when already ended. m_tx is cleared before the rollback, so a failure, which
// releases the interface and then throws, leaves nothing for the destructor to touch.
void FbTransaction::rollback()
{
    if (!m_tx)
        return;
    Status st(m_master);
    ITransaction *tx = m_tx;
    m_tx = nullptr;
    try {
        tx->rollback(&st);
    } catch (const FbException &e) {
        tx->release();
        raise(m_master, e, {}, QStringLiteral("desfazimento da transação"));
    }
}

} // namespace valorama
