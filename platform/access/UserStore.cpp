/*
 * Keeps the program's users and groups in memory and moves them to and from one file sealed with a
 * keyed BLAKE2b code. It also hashes and checks passwords in libsodium's Argon2id string format.
 * load reads the file into a fresh store, and parse checks the format line, the code, the JSON and
 * each entry before anything replaces the current lists, so a rejected file leaves the store as it
 * was. save goes through serialize and fileBytes, which lay out the same three parts parse
 * expects. Names are matched through normalize, and each function that calls libsodium first runs
 * ensureSodium, directly or through integrityCode.
 */
#include "platform/access/UserStore.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <sodium.h>

#include <algorithm>
#include <atomic>

namespace zedera {

namespace {

// The first line of every file: parse rejects bytes that do not start with it and a newline, and
// the JSON begins right after it.
const QByteArray formatLine = QByteArrayLiteral("ZEDERA-USUARIOS 1");
// Start of the last line, followed by the integrity code in hex.
const QByteArray codePrefix = QByteArrayLiteral("CODIGO ");

// Key of the integrity code. It is public (it ships in every copy of the program), so the code
// tells a damaged or hand-edited file from a sound one, nothing more.
const unsigned char integrityKey[crypto_generichash_KEYBYTES] = {
    0x5a, 0x65, 0x64, 0x65, 0x72, 0x61, 0x2d, 0x75, 0x73, 0x75, 0x61, 0x72, 0x69, 0x6f, 0x73, 0x2d,
    0x9c, 0x31, 0x07, 0xe2, 0x4d, 0xb8, 0x60, 0x1f, 0xa3, 0x55, 0x2e, 0xc9, 0x74, 0x0b, 0xd6, 0x88};

// Read by opsLimit and memLimit on every hash and rehash check; being atomic, setting it on one
// thread while another reads it is not a data race.
std::atomic<bool> fastHashing{false};

// Both limits follow the same switch, so a hash made under the test setting reports needsRehash
// once the switch is off, and the other way round.
unsigned long long opsLimit()
{
    return fastHashing ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
}

size_t memLimit()
{
    return fastHashing ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
}

void ensureSodium()
{
    // The static is initialised once, on the first call, thread-safely under C++ rules;
    // sodium_init returns 1 when already initialised, which still counts as ready, and only a
    // negative result stops the program.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        qFatal("libsodium could not be initialised");
}

QByteArray integrityCode(const QByteArray &content)
{
    ensureSodium();
    // The 32-byte BLAKE2b output becomes 64 hex characters, the exact length parse compares the
    // stored code against.
    unsigned char out[crypto_generichash_BYTES];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char *>(content.constData()),
                       static_cast<unsigned long long>(content.size()), integrityKey, sizeof integrityKey);
    return QByteArray(reinterpret_cast<const char *>(out), sizeof out).toHex();
}

bool sameName(const QString &a, const QString &b)
{
    // Example: " ana " and "ANA" both normalize to "ANA", so they name the same user or group.
    return UserStore::normalize(a) == UserStore::normalize(b);
}

QString damaged()
{
    return QStringLiteral("O arquivo de usuários está danificado ou foi alterado fora do sistema.");
}

} // namespace

QString UserStore::masterName()
{
    return QStringLiteral("MASTER");
}

QString UserStore::normalize(const QString &text)
{
    return text.trimmed().toUpper();
}

QString UserStore::hashPassword(const QString &plain)
{
    ensureSodium();
    // The password is normalized before hashing, so a hash made from "abcd" also verifies " ABCD
    // "; verifyPassword normalizes the same way.
    const QByteArray bytes = normalize(plain).toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The output is a NUL-terminated ASCII string that carries its own salt and limits, so
    // verification needs nothing else; a non-zero result means the memory limit could not be met.
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()), opsLimit(),
                          memLimit()) != 0)
        qFatal("Out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool UserStore::verifyPassword(const QString &hash, const QString &plain)
{
    ensureSodium();
    const QByteArray h = hash.toLatin1();
    // The stored text must fit crypto_pwhash_STRBYTES including its terminating NUL; an empty or
    // longer value counts as a wrong password.
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray bytes = normalize(plain).toUtf8();
    return crypto_pwhash_str_verify(h.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

bool UserStore::needsRehash(const QString &hash)
{
    ensureSodium();
    const QByteArray h = hash.toLatin1();
    // libsodium returns 1 when the hash's limits differ from the current ones and -1 when the text
    // is not a valid hash; both are non-zero, so an unreadable hash also asks for a rehash.
    return crypto_pwhash_str_needs_rehash(h.constData(), opsLimit(), memLimit()) != 0;
}

void UserStore::setFastHashingForTests(bool fast)
{
    fastHashing = fast;
}

QString UserStore::passwordProblem(const QString &plain)
{
    // Lengths are checked after normalize, so surrounding spaces do not count: "  ab  " is two
    // characters and too short.
    const QString p = normalize(plain);
    if (p.size() < minSenha)
        return QStringLiteral("A senha deve ter pelo menos %1 caracteres.").arg(minSenha);
    if (p.size() > maxSenha)
        return QStringLiteral("A senha deve ter no máximo %1 caracteres.").arg(maxSenha);
    return {};
}

QString UserStore::userNameProblem(const QString &name)
{
    const QString n = normalize(name);
    if (n.isEmpty())
        return QStringLiteral("O nome do usuário deve ser informado.");
    if (n.size() > maxNome)
        return QStringLiteral("O nome do usuário deve ter no máximo %1 caracteres.").arg(maxNome);
    // Compared after normalize, so "master " is refused as well.
    if (n == masterName())
        return QStringLiteral("O nome %1 é reservado ao usuário master.").arg(masterName());
    return {};
}

UserStore UserStore::withMaster(const QString &masterPassword)
{
    UserStore store;
    AccessUser master;
    master.nome = masterName();
    // The master keeps an empty group and a null expiry, so it never expires; level grants it
    // maxNivel by its name, not through a group.
    master.senhaHash = hashPassword(masterPassword);
    master.admin = true;
    master.altSenha = true;
    store.m_users.append(master);
    return store;
}

UserStore::LoadResult UserStore::load(const QString &path, QString *error)
{
    QFile file(path);
    // A missing file leaves both *this and error untouched, so the caller can tell it apart from
    // an unreadable one.
    if (!file.exists())
        return LoadResult::Missing;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Não foi possível ler o arquivo de usuários %1: %2")
                         .arg(QFileInfo(path).absoluteFilePath(), file.errorString());
        return LoadResult::Damaged;
    }
    // Parsed into a separate store and copied over only on success, so a damaged file leaves the
    // current users and groups as they were.
    UserStore fresh;
    if (!fresh.parse(file.readAll(), error))
        return LoadResult::Damaged;
    *this = fresh;
    return LoadResult::Ok;
}

bool UserStore::save(const QString &path, QString *error) const
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit; a failed open,
    // write or commit all end here with the old file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(serialize()) < 0 || !file.commit()) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo de usuários %1: %2")
                         .arg(QFileInfo(path).absoluteFilePath(), file.errorString());
        return false;
    }
    return true;
}

QByteArray UserStore::serialize() const
{
    QJsonArray users;
    for (const AccessUser &u : m_users) {
        // A null expiry is written as an empty string, which parse reads back as a null date.
        users.append(QJsonObject{
            {QStringLiteral("nome"), u.nome},
            {QStringLiteral("grupo"), u.grupo},
            {QStringLiteral("senha"), u.senhaHash},
            {QStringLiteral("expira"), u.expira.isValid() ? u.expira.toString(Qt::ISODate) : QString()},
            {QStringLiteral("admin"), u.admin},
            {QStringLiteral("altSenha"), u.altSenha},
        });
    }
    QJsonArray groups;
    for (const AccessGroup &g : m_groups) {
        QJsonObject levels;
        for (auto it = g.niveis.cbegin(); it != g.niveis.cend(); ++it)
            levels.insert(it.key(), it.value());
        groups.append(QJsonObject{{QStringLiteral("nome"), g.nome}, {QStringLiteral("niveis"), levels}});
    }
    const QJsonObject root{{QStringLiteral("usuarios"), users}, {QStringLiteral("grupos"), groups}};

    // fileBytes adds the format line and the code around the JSON, so save and parse agree on one
    // layout.
    return fileBytes(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

QByteArray UserStore::fileBytes(const QByteArray &json)
{
    // Example: json "{}" gives "ZEDERA-USUARIOS 1\n{}\n", then "CODIGO ", 64 hex characters and a
    // newline. The code covers the format line too, and the added newline makes the content end
    // where parse expects it to.
    QByteArray content = formatLine + '\n' + json;
    if (!content.endsWith('\n'))
        content += '\n';
    return content + codePrefix + integrityCode(content) + '\n';
}

bool UserStore::parse(const QByteArray &bytes, QString *error)
{
    auto fail = [error](const QString &detail = {}) {
        if (error)
            *error = detail.isEmpty() ? damaged() : damaged() + QLatin1Char(' ') + detail;
        return false;
    };

    if (!bytes.startsWith(formatLine + '\n') || !bytes.endsWith('\n'))
        return fail();
    // The search starts before the final newline to find where the last line begins. Example:
    // bytes holding only the format line and its newline find no earlier newline, so lastLine is 0
    // and the file is rejected.
    const qsizetype lastLine = bytes.lastIndexOf('\n', bytes.size() - 2) + 1;
    if (lastLine <= 0)
        return fail();
    const QByteArray content = bytes.left(lastLine);
    // The code line without its trailing newline.
    const QByteArray codeLine = bytes.mid(lastLine).chopped(1);
    if (!codeLine.startsWith(codePrefix))
        return fail();
    const QByteArray expected = integrityCode(content);
    const QByteArray given = codeLine.mid(codePrefix.size());
    // The length check comes first because sodium_memcmp compares a fixed count of bytes, in
    // constant time.
    if (given.size() != expected.size() ||
        sodium_memcmp(given.constData(), expected.constData(), static_cast<size_t>(given.size())) != 0)
        return fail();

    QJsonParseError jsonError{};
    // The JSON starts after the format line and its newline; the code line is not part of content.
    const QJsonDocument doc = QJsonDocument::fromJson(content.mid(formatLine.size() + 1), &jsonError);
    if (jsonError.error != QJsonParseError::NoError || !doc.isObject())
        return fail();
    const QJsonObject root = doc.object();

    QList<AccessUser> users;
    // A missing "usuarios" key gives an empty array, and a non-object entry gives an empty object;
    // either fails later, for want of the master or of a name.
    for (const QJsonValue &v : root.value(QStringLiteral("usuarios")).toArray()) {
        const QJsonObject o = v.toObject();
        AccessUser u;
        u.nome = o.value(QStringLiteral("nome")).toString();
        u.grupo = o.value(QStringLiteral("grupo")).toString();
        u.senhaHash = o.value(QStringLiteral("senha")).toString();
        const QString expira = o.value(QStringLiteral("expira")).toString();
        u.expira = expira.isEmpty() ? QDate() : QDate::fromString(expira, Qt::ISODate);
        u.admin = o.value(QStringLiteral("admin")).toBool();
        u.altSenha = o.value(QStringLiteral("altSenha")).toBool();
        // An expiry that is present but not an ISO date is rejected rather than read as never
        // expiring.
        if (u.nome.isEmpty() || u.senhaHash.isEmpty() || (!expira.isEmpty() && !u.expira.isValid()))
            return fail();
        users.append(u);
    }
    QList<AccessGroup> groups;
    for (const QJsonValue &v : root.value(QStringLiteral("grupos")).toArray()) {
        const QJsonObject o = v.toObject();
        AccessGroup g;
        g.nome = o.value(QStringLiteral("nome")).toString();
        if (g.nome.isEmpty())
            return fail();
        const QJsonObject levels = o.value(QStringLiteral("niveis")).toObject();
        for (auto it = levels.begin(); it != levels.end(); ++it) {
            // toInt(-1) turns a non-integer or non-number into -1, so it fails the range check
            // like a negative level; only 0 to maxNivel pass.
            const int level = it.value().toInt(-1);
            if (level < 0 || level > maxNivel)
                return fail();
            g.niveis.insert(it.key(), level);
        }
        groups.append(g);
    }
    // Exact match on masterName, not sameName; a file without this user is refused as a whole.
    const bool hasMaster =
        std::any_of(users.cbegin(), users.cend(), [](const AccessUser &u) { return u.nome == masterName(); });
    if (!hasMaster)
        return fail();

    // Both lists are replaced only after every entry passed, so a failing parse never leaves the
    // store half-filled.
    m_users = users;
    m_groups = groups;
    return true;
}

const AccessUser *UserStore::user(const QString &nome) const
{
    // The returned pointer points into m_users and stays valid only until the list changes through
    // putUser, removeUser, load or parse.
    for (const AccessUser &u : m_users)
        if (sameName(u.nome, nome))
            return &u;
    return nullptr;
}

void UserStore::putUser(const AccessUser &user)
{
    AccessUser u = user;
    // Stored under its normalized name; existing entries are matched by exact equality, not by
    // sameName.
    u.nome = normalize(u.nome);
    for (AccessUser &existing : m_users) {
        if (existing.nome == u.nome) {
            existing = u;
            return;
        }
    }
    m_users.append(u);
}

bool UserStore::removeUser(const QString &nome)
{
    // The master is refused before any search; otherwise every user whose name matches is removed,
    // and the result says whether any was.
    if (sameName(nome, masterName()))
        return false;
    return m_users.removeIf([&](const AccessUser &u) { return sameName(u.nome, nome); }) > 0;
}

const AccessGroup *UserStore::group(const QString &nome) const
{
    for (const AccessGroup &g : m_groups)
        if (sameName(g.nome, nome))
            return &g;
    return nullptr;
}

void UserStore::putGroup(const AccessGroup &group)
{
    AccessGroup g = group;
    g.nome = normalize(g.nome);
    // Levels outside 0 to maxNivel are clamped rather than refused: 7 becomes 5 and -2 becomes 0.
    for (auto it = g.niveis.begin(); it != g.niveis.end(); ++it)
        it.value() = std::clamp(it.value(), 0, int(maxNivel));
    for (AccessGroup &existing : m_groups) {
        if (existing.nome == g.nome) {
            existing = g;
            return;
        }
    }
    m_groups.append(g);
}

bool UserStore::removeGroup(const QString &nome)
{
    // A group still named by any user cannot be removed; the caller gets false, the same answer as
    // for an unknown name.
    if (groupInUse(nome))
        return false;
    return m_groups.removeIf([&](const AccessGroup &g) { return sameName(g.nome, nome); }) > 0;
}

bool UserStore::groupInUse(const QString &nome) const
{
    return std::any_of(m_users.cbegin(), m_users.cend(),
                       [&](const AccessUser &u) { return sameName(u.grupo, nome); });
}

int UserStore::level(const QString &userName, const QString &item) const
{
    const AccessUser *u = user(userName);
    if (!u)
        return 0;
    // The master gets maxNivel on every item, whatever its group says.
    if (u->nome == masterName())
        return maxNivel;
    const AccessGroup *g = group(u->grupo);
    // An unknown user, a missing group and an item the group does not name all give 0.
    return g ? g->niveis.value(item, 0) : 0;
}

} // namespace zedera
