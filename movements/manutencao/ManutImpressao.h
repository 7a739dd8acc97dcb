#pragma once

#include "registry/framework/RegistryDescriptor.h"

#include <QDateTime>

namespace zedera {
class PageFrame;
class TextPrinter;
} // namespace zedera

namespace zedera::movements {

// The printed maintenance entry (Impr_Manut): the entry's fields in five rows, the work described
// wrapped in up to four lines and the table of its items, on a 160-column page at 20 characters
// per inch with the reports' heading and footer.
class ManutImpressao {
public:
    ManutImpressao(TextPrinter &printer, const registry::RegistryEnvironment &environment);

    // Prints the entry of `chave` (:p_ano, :p_seq, :p_veic) with its items, read on `connection`.
    // Opens the report, asks the set-up, and closes it also after a cancelled set-up (which
    // prints nothing); false then, or when the entry is gone.
    bool imprimir(Connection &connection, const Bindings &chave);
    // The moment printed in the footer; the time of printing unless set.
    void setNow(const QDateTime &now) { m_now = now; }

    // Texts of the stored codes as the printed entry shows them.
    static QString situacao(const QString &codigo);
    static QString tipo(const QString &codigo);

private:
    void entrada(PageFrame &frame, const registry::RegistryRow &row);
    void itens(PageFrame &frame, Connection &connection, const Bindings &chave);

    TextPrinter &m_printer;
    registry::RegistryEnvironment m_env;
    QDateTime m_now;
};

} // namespace zedera::movements
