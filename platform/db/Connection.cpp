#include "platform/db/Connection.h"
#include "platform/db/FirebirdStatus.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>

#include <ibase.h>

#include <cstdlib>
#include <memory>

namespace zedera {

namespace {

bool isNameChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

struct PositionalStatement {
    QString sql;
    QHash<QString, QList<int>> positions;
    int count = 0;
};

// Replaces every ":name" outside quotes and comments with '?' and notes where each name sits, in
// the order the server numbers the parameters. A name may appear more than once; a '?' already in
// the text keeps its place in the numbering. Comments become a space.
PositionalStatement toPositional(const QString &sql)
{
    PositionalStatement out;
    // In an EXECUTE BLOCK a colon marks the block's own variables; Qt leaves such a block as it is,
    // and so does this.
    if (sql.trimmed().startsWith(QStringLiteral("execute block"), Qt::CaseInsensitive)) {
        out.sql = sql;
        return out;
    }
    out.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            // A doubled quote inside closes and reopens, which copies it unchanged.
            const qsizetype end = sql.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end + 1;
            out.sql += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            // Comments are left out of the prepared text: Qt looks for names in it once more and
            // would count one in a comment as a parameter the server does not have.
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? n : end;
            out.sql += u' ';
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            out.sql += u' ';
        } else if (c == u':' && i + 1 < n && isNameChar(sql.at(i + 1)) && (i == 0 || sql.at(i - 1) != u':')) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(sql.at(end)))
                ++end;
            out.positions[sql.mid(i, end - i)].append(out.count++);
            out.sql += u'?';
            i = end;
        } else {
            if (c == u'?')
                ++out.count;
            out.sql += c;
            ++i;
        }
    }
    return out;
}

// Decimal places of each parameter of a prepared statement, as the server infers them from the
// column (or expression) the parameter meets: 2 for NUMERIC(18,2), 4 for NUMERIC(18,4), 0 for an
// integer. Parameters of any other type (text, double, date) get -1.
QList<int> describeParameterPlaces(const QSqlQuery &query, int expected, const QString &statement)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (handle.metaType() != QMetaType::fromType<isc_stmt_handle>() || !handle.constData())
        throw DbError(QStringLiteral("O driver do Firebird não entregou o comando preparado."), 0, statement);
    isc_stmt_handle stmt = *static_cast<const isc_stmt_handle *>(handle.constData());

    struct FreeSqlda {
        void operator()(XSQLDA *da) const { std::free(da); }
    };
    auto describe = [&](short size) {
        std::unique_ptr<XSQLDA, FreeSqlda> da(static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(size))));
        if (!da)
            throw std::bad_alloc();
        da->version = SQLDA_VERSION1;
        da->sqln = size;
        ISC_STATUS_ARRAY status = {};
        isc_dsql_describe_bind(status, &stmt, SQL_DIALECT_V6, da.get());
        if (status[0] == 1 && status[1] != 0)
            throw DbError(firebirdMessage(status), int(isc_sqlcode(status)), statement);
        return da;
    };
    auto da = describe(short(qMax(expected, 1)));
    if (da->sqld > da->sqln)
        da = describe(da->sqld);

    QList<int> places;
    places.reserve(da->sqld);
    for (int i = 0; i < da->sqld; ++i) {
        const XSQLVAR &var = da->sqlvar[i];
        switch (var.sqltype & ~1) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            places.append(-var.sqlscale);
            break;
        default:
            places.append(-1);
            break;
        }
    }
    return places;
}

} // namespace

DbError::DbError(const QString &message, int sqlCode, const QString &statement, Kind kind, const QString &detail)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(sqlCode),
      m_statement(statement), m_kind(kind), m_detail(detail)
{
}

DbError DbError::fromSqlError(const QSqlError &error, const QString &statement)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    if (text.isEmpty())
        text = error.driverText();
    if (text.isEmpty())
        text = QStringLiteral("O banco de dados recusou o comando sem dizer o motivo.");
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return DbError(text, ok ? code : 0, statement);
}

namespace {

// What the clerk reads when the server goes away. The client library's own text ("Error reading
// data from the connection") says nothing to a clerk about what became of the work or what to do.
const QString kLostMessage =
    QStringLiteral("A conexão com o servidor do banco de dados foi perdida e a operação não foi concluída; "
                   "nada dela foi gravado. Quando o servidor voltar a responder, faça a operação de novo.");
// Lost while the server was confirming a save: the server may have written it before going away.
const QString kLostAtCommitMessage =
    QStringLiteral("A conexão com o servidor do banco de dados foi perdida enquanto a gravação era confirmada. "
                   "Quando o servidor voltar a responder, confira se o registro foi gravado antes de gravá-lo "
                   "de novo.");
const QString kUnreachableMessage =
    QStringLiteral("O servidor do banco de dados não responde. Verifique se ele está ligado e se a rede desta "
                   "estação está funcionando, e tente de novo.");

// Codes only a server that answered gives: no need to ask whether it is still there.
bool answeredByServer(int sqlCode)
{
    return sqlCode == -803 || sqlCode == -913;
}

} // namespace

Connection::Connection(const QString &name, const ConnectionSettings &settings)
    : m_name(name), m_settings(settings)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
    db.setDatabaseName(m_settings.databaseName);
    db.setUserName(m_settings.user);
    db.setPassword(m_settings.password);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
}

Connection::~Connection()
{
    close();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

void Connection::open()
{
    forgetShapes();
    QSqlDatabase db = database();
    if (db.isOpen())
        return;
    if (!db.isValid())
        throw DbError(QStringLiteral("O driver do Firebird (QIBASE) não está disponível."));
    if (!db.open())
        throw openFailure(db.lastError());
    m_lost = false;
}

void Connection::close()
{
    forgetShapes();
    QSqlDatabase db = database();
    if (!db.isValid() || !db.isOpen()) {
        m_lost = false;
        return;
    }
    if (m_inTransaction)
        rollback();
    db.close();
    m_lost = false;
}

DbError Connection::openFailure(const QSqlError &error) const
{
    DbError refused = DbError::fromSqlError(error);
    // The driver keeps only the SQL code, which a stopped server shares with a wrong password;
    // the client library's own codes tell them apart.
    const QString why = unreachableDatabase(m_settings);
    if (why.isEmpty())
        return refused;
    return DbError(kUnreachableMessage, refused.sqlCode(), {}, DbError::Kind::ConnectionLost, refused.message());
}

DbError Connection::failure(const QSqlError &error, const QString &statement, bool atCommit)
{
    DbError refused = DbError::fromSqlError(error, statement);
    if (answeredByServer(refused.sqlCode()))
        return refused;
    const QString why = lostAttachment(database());
    if (why.isEmpty())
        return refused;
    markLost();
    return DbError(atCommit ? kLostAtCommitMessage : kLostMessage, refused.sqlCode(), statement,
                   DbError::Kind::ConnectionLost, refused.message());
}

void Connection::markLost()
{
    m_lost = true;
    m_inTransaction = false;
    forgetShapes();
    // The server dropped the transaction with the connection; the driver still holds its handle
    // and would refuse to begin another on the new attachment.
    QSqlDatabase db = database();
    db.rollback();
}

void Connection::reattachIfLost()
{
    if (!m_lost)
        return;
    QSqlDatabase db = database();
    // Lets go of the dead attachment; the client library frees it even though the server cannot
    // hear the detach.
    db.close();
    forgetShapes();
    if (!db.open())
        throw openFailure(db.lastError());
    m_lost = false;
    if (m_afterReattach)
        m_afterReattach();
}

bool Connection::isOpen() const
{
    return database().isOpen();
}

void Connection::begin()
{
    if (m_inTransaction)
        throw DbError(QStringLiteral("Transação %1 já está ativa.").arg(m_name));
    reattachIfLost();
    QSqlDatabase db = database();
    if (!db.transaction()) {
        DbError error = failure(db.lastError());
        if (!error.isConnectionLost())
            throw error;
        // Nothing has been done in it yet: found lost only now (the server came back since),
        // the connection attaches again and begins once more.
        reattachIfLost();
        if (!db.transaction())
            throw failure(db.lastError());
    }
    m_inTransaction = true;
}

void Connection::commit()
{
    QSqlDatabase db = database();
    if (!m_inTransaction)
        return;
    if (!db.commit()) {
        // The driver forgets the transaction whether or not the commit went through.
        m_inTransaction = false;
        throw failure(db.lastError(), {}, true);
    }
    m_inTransaction = false;
}

void Connection::rollback()
{
    QSqlDatabase db = database();
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    if (m_lost)
        return;
    if (!db.rollback()) {
        DbError error = failure(db.lastError());
        if (!error.isConnectionLost())
            throw error;
    }
}

void Connection::execute(const QString &sql)
{
    forgetShapes();
    reattachIfLost();
    QSqlQuery q(database());
    if (!q.exec(sql))
        throw failure(q.lastError(), sql);
}

const QSqlRecord *Connection::knownShape(const QString &sql) const
{
    const auto found = m_shapes.constFind(sql);
    return found == m_shapes.cend() ? nullptr : &*found;
}

void Connection::rememberShape(const QString &sql, const QSqlRecord &shape)
{
    m_shapes.insert(sql, shape);
}

namespace {

// A statement that may change what a select returns: tables, views and procedures created,
// altered or dropped.
bool changesSchema(const QString &sql)
{
    const QString head = sql.trimmed().section(u' ', 0, 0).toUpper();
    return head == u"CREATE" || head == u"ALTER" || head == u"DROP" || head == u"RECREATE";
}

} // namespace

Query::Query(Connection &connection, const QString &sql)
    : m_connection(&connection), m_sql(sql)
{
    connection.reattachIfLost();
    // The driver refuses a statement on a closed connection without a word: the clerk must read
    // why instead of an empty error box.
    if (!connection.isOpen())
        throw DbError(QStringLiteral("A conexão com o banco de dados está fechada."), 0, sql);
    PositionalStatement positional = toPositional(sql);
    // The driver's query belongs to the attachment it was made on, so it is made after any
    // attaching again.
    const auto prepare = [&] {
        m_query = QSqlQuery(connection.database());
        m_query.setNumericalPrecisionPolicy(QSql::HighPrecision);
        m_query.setForwardOnly(true);
        return m_query.prepare(positional.sql);
    };
    const bool inTransaction = connection.inTransaction();
    if (!prepare()) {
        DbError error = connection.failure(m_query.lastError(), sql);
        // Outside a transaction nothing is lost by preparing again on a new attachment: a
        // connection found lost only now (the server came back since) simply carries on. Inside
        // one, the transaction is gone and the save must say so.
        if (!error.isConnectionLost() || inTransaction)
            throw error;
        connection.reattachIfLost();
        if (!prepare())
            throw connection.failure(m_query.lastError(), sql);
    }
    m_positions = std::move(positional.positions);
    m_parameterCount = positional.count;
    // A parameter left unbound is NULL, as it was when Qt numbered the names.
    for (int i = 0; i < m_parameterCount; ++i)
        m_query.bindValue(i, QVariant());
}

QList<int> Query::positionsOf(const QString &name) const
{
    // A name not in the statement binds nothing, as with Qt's own binding by name.
    return m_positions.value(name.startsWith(u':') ? name : u':' + name);
}

void Query::bindAt(const QString &name, const QVariant &value)
{
    for (int position : positionsOf(name))
        m_query.bindValue(position, value);
}

int Query::placesAt(int position)
{
    if (m_places.isEmpty() && m_parameterCount > 0) {
        try {
            m_places = describeParameterPlaces(m_query, m_parameterCount, m_sql);
        } catch (const DbError &e) {
            // Asked of the server in the middle of a save: gone by then, it is a lost connection
            // like any other, not the client library's text.
            if (lostAttachment(m_connection->database()).isEmpty())
                throw;
            m_connection->markLost();
            throw DbError(kLostMessage, e.sqlCode(), m_sql, DbError::Kind::ConnectionLost, e.message());
        }
    }
    return position < m_places.size() ? m_places.at(position) : -1;
}

Query &Query::bind(const QString &name, const QVariant &value)
{
    if (value.metaType().id() == qMetaTypeId<Decimal>())
        return bind(name, value.value<Decimal>());
    if (value.metaType().id() == QMetaType::QDate)
        return bind(name, value.toDate());
    if (value.metaType().id() == QMetaType::QTime)
        return bind(name, value.toTime());
    bindAt(name, value);
    return *this;
}

Query &Query::bind(const QString &name, const QString &value)
{
    bindAt(name, value);
    return *this;
}

Query &Query::bind(const QString &name, int value)
{
    bindAt(name, value);
    return *this;
}

Query &Query::bind(const QString &name, qint64 value)
{
    bindAt(name, value);
    return *this;
}

Query &Query::bind(const QString &name, Decimal value)
{
    // The driver turns a bound text into the column's scaled integer through a double,
    // floor(0.5 + text * 10^places): that rounds 1.005 to 1.00 and -0.005 to 0.00 when the text is
    // longer than the column. Given text with exactly the column's places, rounded here half away
    // from zero as a clerk rounds (and as the server itself rounds text), the double is within a
    // hair of the whole scaled number and lands on it, as long as that number stays below 2^51.
    // Parameters that are not scaled integers (text, double) get all four places.
    for (int position : positionsOf(name)) {
        const int places = placesAt(position);
        if (places < 0) {
            m_query.bindValue(position, value.toString());
            continue;
        }
        // The whole number the driver has to reach: the value in units of the column's last place.
        const int kept = qMin(places, Decimal::kScale);
        const Decimal stored = value.rounded(kept);
        constexpr qint64 kExactLimit = qint64(1) << 51;
        qint64 scaled = stored.isNegative() ? -stored.units() : stored.units();
        for (int p = kept; p < Decimal::kScale; ++p)
            scaled /= 10;
        for (int p = kept; p < places && scaled < kExactLimit; ++p)
            scaled *= 10;
        if (scaled >= kExactLimit)
            throw DbError(QStringLiteral("O valor %1 é grande demais para ser gravado com exatidão.")
                              .arg(stored.toString(kept)),
                          0, m_sql);
        m_query.bindValue(position, stored.toString(kept));
    }
    return *this;
}

Query &Query::bind(const QString &name, const QDate &value)
{
    bindAt(name, value.isValid() ? QVariant(value) : QVariant(QMetaType::fromType<QDate>()));
    return *this;
}

Query &Query::bind(const QString &name, const QTime &value)
{
    bindAt(name, value.isValid() ? QVariant(value) : QVariant(QMetaType::fromType<QTime>()));
    return *this;
}

Query &Query::bind(const QString &name, const QDateTime &value)
{
    bindAt(name, value.isValid() ? QVariant(value) : QVariant(QMetaType::fromType<QDateTime>()));
    return *this;
}

Query &Query::bindNull(const QString &name)
{
    bindAt(name, QVariant(QMetaType::fromType<QString>()));
    return *this;
}

Query &Query::exec()
{
    if (!m_query.exec())
        throw m_connection->failure(m_query.lastError(), m_sql);
    constexpr int kSqlText = 452; // Firebird's CHAR(n)
    if (!m_query.isSelect()) {
        m_record = m_query.record();
        if (changesSchema(m_sql))
            m_connection->forgetShapes();
    } else if (const QSqlRecord *known = m_connection->knownShape(m_sql)) {
        m_record = *known;
    } else {
        m_record = m_query.record();
        m_connection->rememberShape(m_sql, m_record);
    }
    const QSqlRecord &rec = m_record;
    m_fixedWidth.resize(rec.count());
    for (int i = 0; i < rec.count(); ++i)
        m_fixedWidth[i] = (rec.field(i).typeID() & ~1) == kSqlText; // odd: nullable
    return *this;
}

QVariant Query::value(int index) const
{
    QVariant v = m_query.value(index);
    if (index >= 0 && index < m_fixedWidth.size() && m_fixedWidth[index] && !v.isNull()) {
        QString text = v.toString();
        qsizetype end = text.size();
        while (end > 0 && text.at(end - 1) == u' ')
            --end;
        text.truncate(end);
        return text;
    }
    return v;
}

bool Query::next()
{
    if (m_query.next())
        return true;
    // The driver ends the rows the same way whether they are over or the fetch failed; only its
    // error tells a report cut short by a lost server from a complete one.
    if (m_query.lastError().isValid())
        throw m_connection->failure(m_query.lastError(), m_sql);
    return false;
}

QVariant Query::value(const QString &column) const
{
    const QSqlRecord &rec = m_record;
    int index = rec.indexOf(column);
    if (index < 0)
        index = rec.indexOf(column.toUpper());
    if (index < 0)
        throw DbError(QStringLiteral("Coluna %1 não existe no resultado.").arg(column), 0, m_sql);
    return value(index);
}

QString Query::text(const QString &column) const
{
    return value(column).toString();
}

qint64 Query::integer(const QString &column) const
{
    return value(column).toLongLong();
}

Decimal Query::decimal(const QString &column) const
{
    return Decimal::fromVariant(value(column));
}

QDate Query::date(const QString &column) const
{
    const QVariant v = value(column);
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

QTime Query::time(const QString &column) const
{
    const QVariant v = value(column);
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().time();
    return v.toTime();
}

std::optional<qint64> scalarInteger(Query &query)
{
    query.exec();
    if (!query.next() || query.value(0).isNull())
        return std::nullopt;
    return query.value(0).toLongLong();
}

WriteTransaction::WriteTransaction(Connection &connection) : m_connection(connection)
{
    m_connection.begin();
}

WriteTransaction::~WriteTransaction()
{
    if (!m_done) {
        try {
            m_connection.rollback();
        } catch (const DbError &) {
            // Nothing more can be done while unwinding; the server drops the transaction
            // when the connection closes.
        }
    }
}

void WriteTransaction::commit()
{
    m_connection.commit();
    m_done = true;
}

} // namespace zedera
