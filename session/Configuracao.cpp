#include "session/Configuracao.h"

#include "session/Sessao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

namespace zedera {

SeletorConfiguracao lerSeletor(const QStringList &argumentos)
{
    SeletorConfiguracao s;
    if (argumentos.size() != 1)
        return s;
    bool ok = false;
    const int valor = argumentos.first().toInt(&ok);
    if (!ok) {
        s.erro = QStringLiteral("'%1' não é um número de configuração válido (use 0, 1 ou 2).")
                     .arg(argumentos.first());
        return s;
    }
    s.config = valor;
    return s;
}

QString nomeArquivoConfiguracao(int config)
{
    switch (config) {
    case 0: return QStringLiteral("config_vkl.ini");
    case 1: return QStringLiteral("config_vkl1.ini");
    case 2: return QStringLiteral("config_vkl2.ini");
    default: return {};
    }
}

// --- ArquivoIni -------------------------------------------------------------------------------

namespace {

// A configuration file as found: its lines as text and as bytes, and how it was written, so that a
// write changes the lines it owns and keeps every other byte. Files carried over from Windows come
// in the ANSI code page rather than UTF-8 ("c:\administração\"), and a Windows editor may put a
// byte-order mark before the first section. Line ends are written as '\n' whatever they were.
struct ConteudoIni {
    QStringList linhas;
    QList<QByteArray> brutas; // each line's bytes, without its line end
    bool latin1 = false;      // not UTF-8: read and written as Latin-1
    bool bom = false;
};

const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

ConteudoIni lerConteudo(const QString &caminho)
{
    ConteudoIni c;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return c;
    QByteArray bytes = f.readAll();
    if (bytes.startsWith(kBom)) {
        c.bom = true;
        bytes.remove(0, kBom.size());
    }
    // Stateless: a file that ends inside a character ("...ribeir\xe3" in Latin-1) is no UTF-8; a
    // decoder that waits for the rest of it would call the file sound.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString todo = utf8.decode(bytes); // decoded whole only to learn whether it is UTF-8
    Q_UNUSED(todo)
    c.latin1 = utf8.hasError();
    for (QByteArray linha : bytes.split('\n')) {
        // Every CR before the line feed is line end ("\r\r\n" from a file copied twice through a
        // Windows share): one left in the line would turn into a line end of its own next time.
        while (linha.endsWith('\r'))
            linha.chop(1);
        c.linhas << (c.latin1 ? QString::fromLatin1(linha) : QString::fromUtf8(linha));
        c.brutas << linha;
    }
    return c;
}

bool ehSecao(const QString &linha, QString *nome)
{
    const QString t = linha.trimmed();
    if (!t.startsWith(u'[') || !t.endsWith(u']'))
        return false;
    *nome = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// The key of a "key=value" line, or nothing for comments and other lines.
std::optional<QPair<QString, QString>> chaveValor(const QString &linha)
{
    const QString t = linha.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#'))
        return std::nullopt;
    const qsizetype igual = t.indexOf(u'=');
    if (igual <= 0)
        return std::nullopt;
    return QPair<QString, QString>(t.left(igual).trimmed(), t.mid(igual + 1).trimmed());
}

} // namespace

ArquivoIni::ArquivoIni(const QString &caminho) : m_caminho(caminho) {}

bool ArquivoIni::existe() const
{
    return QFileInfo(m_caminho).isFile();
}

std::optional<QString> ArquivoIni::procurar(const QString &secao, const QString &chave) const
{
    QString atual;
    for (const QString &linha : lerConteudo(m_caminho).linhas) {
        QString nome;
        if (ehSecao(linha, &nome)) {
            atual = nome;
            continue;
        }
        if (atual.compare(secao, Qt::CaseInsensitive) != 0)
            continue;
        if (const auto kv = chaveValor(linha); kv && kv->first.compare(chave, Qt::CaseInsensitive) == 0)
            return kv->second;
    }
    return std::nullopt;
}

QString ArquivoIni::ler(const QString &secao, const QString &chave) const
{
    return procurar(secao, chave).value_or(QString());
}

bool ArquivoIni::contem(const QString &secao, const QString &chave) const
{
    return procurar(secao, chave).has_value();
}

bool ArquivoIni::gravar(const QString &secao, const QList<QPair<QString, QString>> &valores)
{
    ConteudoIni c = existe() ? lerConteudo(m_caminho) : ConteudoIni();
    QStringList &linhas = c.linhas;
    // The bytes each line is written with; empty for a line written here, which is encoded below.
    QList<std::optional<QByteArray>> brutas;
    for (const QByteArray &b : std::as_const(c.brutas))
        brutas << b;
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty()) {
        linhas.removeLast();
        brutas.removeLast();
    }

    QList<bool> gravado(valores.size(), false);
    QString atual;
    qsizetype fimDaSecao = -1; // index after the section's last key line
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QString nome;
        if (ehSecao(linhas[i], &nome)) {
            atual = nome;
            if (atual.compare(secao, Qt::CaseInsensitive) == 0)
                fimDaSecao = i + 1;
            continue;
        }
        if (atual.compare(secao, Qt::CaseInsensitive) != 0)
            continue;
        const auto kv = chaveValor(linhas[i]);
        if (!kv)
            continue;
        fimDaSecao = i + 1;
        for (qsizetype v = 0; v < valores.size(); ++v) {
            if (kv->first.compare(valores[v].first, Qt::CaseInsensitive) == 0) {
                const QString nova = kv->first + u'=' + valores[v].second;
                if (nova != linhas[i]) {
                    linhas[i] = nova;
                    brutas[i].reset();
                }
                gravado[v] = true;
            }
        }
    }
    QStringList novas;
    for (qsizetype v = 0; v < valores.size(); ++v)
        if (!gravado[v])
            novas << valores[v].first + u'=' + valores[v].second;
    if (fimDaSecao < 0) {
        if (!linhas.isEmpty()) {
            linhas << QString();
            brutas << std::nullopt;
        }
        novas.prepend(u'[' + secao + u']');
        fimDaSecao = linhas.size();
    }
    for (qsizetype k = 0; k < novas.size(); ++k) {
        linhas.insert(fimDaSecao + k, novas[k]);
        brutas.insert(fimDaSecao + k, std::nullopt);
    }

    // A Latin-1 file stays Latin-1 while what is written fits it and the whole still reads as
    // Latin-1; otherwise it becomes UTF-8, every line keeping its text. (Replacing the one line
    // whose bytes were no UTF-8 would leave the others to be read as UTF-8 next time: "ç" stored
    // as two Latin-1 letters would come back as one.)
    const auto montar = [&](bool emLatin1) {
        QByteArray conteudo = c.bom ? kBom : QByteArray();
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            if (brutas[i] && emLatin1 == c.latin1)
                conteudo += *brutas[i];
            else
                conteudo += emLatin1 ? linhas[i].toLatin1() : linhas[i].toUtf8();
            conteudo += '\n';
        }
        return conteudo;
    };
    bool latin1 = c.latin1;
    for (qsizetype i = 0; latin1 && i < linhas.size(); ++i)
        if (!brutas[i] && QString::fromLatin1(linhas[i].toLatin1()) != linhas[i])
            latin1 = false;
    QByteArray conteudo = montar(latin1);
    if (latin1) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString lido = utf8.decode(QByteArrayView(conteudo).sliced(c.bom ? kBom.size() : 0));
        if (!utf8.hasError() && lido != QString::fromLatin1(QByteArrayView(conteudo).sliced(c.bom ? kBom.size() : 0)))
            conteudo = montar(false);
    }

    QSaveFile f(m_caminho);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(conteudo);
    return f.commit();
}

// --- PastasPrograma ---------------------------------------------------------------------------

namespace {

bool pastaGravavel(const QString &pasta)
{
    const QFileInfo info(pasta);
    return info.isDir() && info.isWritable();
}

} // namespace

PastasPrograma::PastasPrograma(const QString &pastaPrograma, const QString &pastaUsuario)
    : m_pastaPrograma(pastaPrograma), m_pastaUsuario(pastaUsuario)
{
}

PastasPrograma PastasPrograma::padrao()
{
    const QString programa = QCoreApplication::applicationDirPath();
    return PastasPrograma(pastaDoSistema(programa) ? QString() : programa,
                          QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

bool PastasPrograma::pastaDoSistema(const QString &pasta)
{
    // An installed program is shared by every user of the machine: each keeps the configuration
    // and the users file in a folder of their own, even when (as root) the system's could be written.
    const QString limpa = QDir::cleanPath(pasta);
    return limpa == u"/bin" || limpa == u"/sbin" || limpa.startsWith(QStringLiteral("/usr/"));
}

QString PastasPrograma::localizar(const QString &nomeArquivo) const
{
    for (const QString &pasta : {m_pastaPrograma, m_pastaUsuario}) {
        if (pasta.isEmpty())
            continue;
        const QString caminho = QDir(pasta).filePath(nomeArquivo);
        if (QFileInfo(caminho).isFile())
            return caminho;
    }
    return {};
}

QString PastasPrograma::destino(const QString &nomeArquivo) const
{
    const QString existente = localizar(nomeArquivo);
    if (!existente.isEmpty() && QFileInfo(existente).isWritable())
        return existente;
    if (pastaGravavel(m_pastaPrograma))
        return QDir(m_pastaPrograma).filePath(nomeArquivo);
    QDir().mkpath(m_pastaUsuario);
    return QDir(m_pastaUsuario).filePath(nomeArquivo);
}

// --- Section VKL ------------------------------------------------------------------------------

namespace {
const QString kSecao = QStringLiteral("VKL");
}

bool lerConfiguracao(const PastasPrograma &pastas, Sessao &sessao)
{
    const QString nome = nomeArquivoConfiguracao(sessao.config);
    if (nome.isEmpty())
        return false;
    const QString caminho = pastas.localizar(nome);
    if (caminho.isEmpty())
        return false;
    const ArquivoIni ini(caminho);
    sessao.caminho_bd = ini.ler(kSecao, QStringLiteral("CAMINHO_BD"));
    sessao.ip = ini.ler(kSecao, QStringLiteral("IP"));
    sessao.caminho_bk = ini.ler(kSecao, QStringLiteral("CAMINHO_BK"));
    sessao.caminho_map = ini.ler(kSecao, QStringLiteral("CAMINHO_MAP"));
    sessao.usuario_bd = ini.ler(kSecao, QStringLiteral("USUARIO_BD"));
    sessao.senha_bd = ini.ler(kSecao, QStringLiteral("SENHA_BD"));
    return true;
}

bool gravarConfiguracao(const PastasPrograma &pastas, const Sessao &sessao)
{
    const QString nome = nomeArquivoConfiguracao(sessao.config);
    if (nome.isEmpty())
        return true; // this run's values only
    ArquivoIni ini(pastas.destino(nome));
    return ini.gravar(kSecao, {{QStringLiteral("CAMINHO_BD"), sessao.caminho_bd},
                               {QStringLiteral("IP"), sessao.ip},
                               {QStringLiteral("CAMINHO_BK"), sessao.caminho_bk},
                               {QStringLiteral("CAMINHO_MAP"), sessao.caminho_map}});
}

} // namespace zedera
