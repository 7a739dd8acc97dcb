// The users file reader. The first byte chooses what the rest is: the whole file as found on
// disk, or the content of a file whose integrity code is right (what a program of the same key
// could have written), so the fuzzer gets past the code to the content's own checks. Promises
// checked: a file read is written back and read again to the same users, groups and rights; a
// group level read is never outside 0..5; the master user is always there.
#include "fuzz/FuzzSupport.h"
#include "platform/access/UserStore.h"

using namespace zedera;

namespace {

QString describe(const UserStore &s)
{
    QString out;
    for (const AccessUser &u : s.users())
        out += QStringLiteral("user %1 group %2 expires %3 admin %4 changes %5 hash %6\n")
                   .arg(u.nome, u.grupo, u.expira.toString(Qt::ISODate))
                   .arg(u.admin)
                   .arg(u.altSenha)
                   .arg(u.senhaHash);
    for (const AccessGroup &g : s.groups()) {
        out += QStringLiteral("group %1:").arg(g.nome);
        for (auto it = g.niveis.cbegin(); it != g.niveis.cend(); ++it)
            out += QStringLiteral(" %1=%2").arg(it.key()).arg(it.value());
        out += u'\n';
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input in(data, size);
    const bool sealed = in.byte() & 1;
    const QByteArray rest = in.rest();
    const QByteArray file = sealed ? UserStore::fileBytes(rest) : rest;

    UserStore store;
    QString error;
    if (!store.parse(file, &error)) {
        fuzz::check(!error.isEmpty(), "a refused users file without a message");
        fuzz::check(store.users().isEmpty() && store.groups().isEmpty(), "a refused users file left users behind");
        return 0;
    }
    const QString read = describe(store);
    fuzz::check(store.user(UserStore::masterName()) != nullptr, "a users file without the master user was taken", read);

    for (const AccessUser &u : store.users()) {
        const int level = store.level(u.nome, QStringLiteral("men_veiculos"));
        fuzz::check(level >= 0 && level <= UserStore::maxNivel, "a level outside 0..5", read);
        if (UserStore::normalize(u.nome) == UserStore::normalize(UserStore::masterName()))
            fuzz::check(level == UserStore::maxNivel, "the master user below level 5", read);
    }

    UserStore again;
    const QByteArray written = store.serialize();
    fuzz::check(again.parse(written, &error), "a users file read cannot be read once written back",
                error + u'\n' + read);
    fuzz::check(describe(again) == read, "writing a users file back changes it",
                QStringLiteral("read:\n") + read + QStringLiteral("after writing:\n") + describe(again));
    fuzz::check(again.serialize() == written, "a users file written twice gives different files", read);
    return 0;
}
