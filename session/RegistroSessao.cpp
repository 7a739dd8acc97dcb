#include "session/RegistroSessao.h"

#include "platform/db/Connection.h"
#include "platform/db/KeyAllocation.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>

namespace zedera {

namespace {

std::function<QDateTime()> &relogio()
{
    static std::function<QDateTime()> s_relogio;
    return s_relogio;
}

QDateTime agora()
{
    const QDateTime t = relogio() ? relogio()() : QDateTime::currentDateTime();
    // Whole seconds: the log is read by people, and a stored time compares equal to what was read.
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

} // namespace

RegistroSessao::RegistroSessao(Connection &transacao) : m_transacao(transacao) {}

void RegistroSessao::definirRelogio(std::function<QDateTime()> r)
{
    relogio() = std::move(r);
}

bool RegistroSessao::ativosTemLocal(Connection &transacao)
{
    Query q(transacao, QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE "
                                      "RDB$RELATION_NAME = 'ATIVOS' and RDB$FIELD_NAME = 'LOCAL'"));
    q.exec();
    return q.next();
}

QString RegistroSessao::localDaEstacao()
{
    QString ip;
    for (const QHostAddress &a : QNetworkInterface::allAddresses()) {
        if (!a.isLoopback() && a.protocol() == QAbstractSocket::IPv4Protocol) {
            ip = a.toString();
            break;
        }
    }
    if (ip.isEmpty())
        ip = QHostAddress(QHostAddress::LocalHost).toString();
    return QHostInfo::localHostName() + QStringLiteral(" (") + ip + u')';
}

namespace {

// The name of the mark each program leaves on its attachment.
const QString kMarca = QStringLiteral("ZEDERA_USUARIO");

} // namespace

void RegistroSessao::marcarConexao(Connection &conexao, const QString &usuario)
{
    Query q(conexao, QStringLiteral("select rdb$set_context('USER_SESSION', :p_nome, :p_usuario) from rdb$database"));
    q.bind(QStringLiteral(":p_nome"), kMarca);
    if (usuario.isEmpty())
        q.bindNull(QStringLiteral(":p_usuario"));
    else
        q.bind(QStringLiteral(":p_usuario"), usuario);
    // The server works out the select list as the row is fetched.
    q.exec().next();
}

bool RegistroSessao::conectadoAgora(Connection &conexao, const QString &usuario)
{
    // Every workstation enters the database with the program's account, and the monitoring tables
    // show an account all of its own attachments, so every program's mark is seen here.
    Query q(conexao, QStringLiteral("select count(*) from mon$context_variables v "
                                    "join mon$attachments a on a.mon$attachment_id = v.mon$attachment_id "
                                    "where v.mon$transaction_id is null and v.mon$variable_name = :p_nome "
                                    "and v.mon$variable_value = :p_usuario"));
    q.bind(QStringLiteral(":p_nome"), kMarca);
    q.bind(QStringLiteral(":p_usuario"), usuario);
    return scalarInteger(q.exec()).value_or(0) > 0;
}

void RegistroSessao::remarcar()
{
    if (m_registrado && !m_mestre)
        marcarConexao(m_transacao, m_usuario);
}

RegistroSessao::Resultado RegistroSessao::registrar(const QString &logNome, bool usuarioMestre,
                                                    const QString &local)
{
    WriteTransaction tr(m_transacao);
    Query ativo(m_transacao, QStringLiteral("select usuario from ativos where usuario = :p_usuario"));
    ativo.bind(QStringLiteral(":p_usuario"), logNome).exec();
    if (ativo.next()) {
        if (conectadoAgora(m_transacao, logNome))
            return Resultado::JaAtivo;
        // Left by a program that is gone: remove it and log the exit it never wrote.
        Query sobra(m_transacao, QStringLiteral("delete from ativos where usuario = :p_usuario"));
        sobra.bind(QStringLiteral(":p_usuario"), logNome).exec();
        m_usuario = logNome;
        gravarAcesso(QStringLiteral("SAIDA"));
    }

    const QDateTime momento = agora();
    if (!usuarioMestre) {
        // The mark goes on before the line, so that from the moment the line is committed another
        // login of the same user finds this program alive.
        marcarConexao(m_transacao, logNome);
        const bool comLocal = ativosTemLocal(m_transacao);
        Query insere(m_transacao, comLocal
                                      ? QStringLiteral("insert into ativos values(:p_usuario,:p_hora, :p_ip)")
                                      : QStringLiteral("insert into ativos values(:p_usuario,:p_hora)"));
        insere.bind(QStringLiteral(":p_usuario"), logNome);
        insere.bind(QStringLiteral(":p_hora"), momento);
        if (comLocal)
            insere.bind(QStringLiteral(":p_ip"), local);
        try {
            insere.exec();
        } catch (const DbError &e) {
            // Another workstation registered the same user between our check and this insert.
            if (e.isDuplicateKey()) {
                marcarConexao(m_transacao, QString());
                return Resultado::JaAtivo;
            }
            marcarConexao(m_transacao, QString());
            throw;
        }
    }
    m_usuario = logNome;
    gravarAcesso(QStringLiteral("ENTRADA"));
    tr.commit();
    m_registrado = true;
    m_mestre = usuarioMestre;
    return Resultado::Registrado;
}

void RegistroSessao::encerrar()
{
    if (!m_registrado)
        return;
    WriteTransaction tr(m_transacao);
    if (!m_mestre) {
        Query apaga(m_transacao, QStringLiteral("delete from ativos where usuario = :p_usuario"));
        apaga.bind(QStringLiteral(":p_usuario"), m_usuario).exec();
    }
    gravarAcesso(QStringLiteral("SAIDA"));
    tr.commit();
    if (!m_mestre)
        marcarConexao(m_transacao, QString());
    m_registrado = false;
}

void RegistroSessao::gravarAcesso(const QString &evento)
{
    const QDateTime momento = agora();
    // The texts differ only by the event word, which is part of the statement, not typed input.
    const QString insert = QStringLiteral("insert into acessos values(:p_sequencia, :p_usuario, :p_data, "
                                          ":p_hora, '%1')")
                               .arg(evento);
    insertWithNextKey(m_transacao, QStringLiteral("select max(seq) + 1 as proximo from acessos"), {},
                      [&](qint64 seq) {
                          Query q(m_transacao, insert);
                          q.bind(QStringLiteral(":p_sequencia"), seq);
                          q.bind(QStringLiteral(":p_usuario"), m_usuario);
                          q.bind(QStringLiteral(":p_data"), momento.date());
                          q.bind(QStringLiteral(":p_hora"), momento.time());
                          q.exec();
                      });
}

} // namespace zedera
