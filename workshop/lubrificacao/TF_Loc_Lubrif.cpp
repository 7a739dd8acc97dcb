/*
 * Lists one exercise's lubrication records with filters by field and, beside them, the items of
 * the selected record, and hands back the picked record's year, number and complement. describe
 * builds the record list. The constructor adds the item list from LubrifItens's descriptor, tied
 * to the selected record through its key columns.
 */
#include "workshop/lubrificacao/TF_Loc_Lubrif.h"

#include "workshop/lubrificacao/LubrifItens.h"

#include <QTableView>

namespace zedera::workshop {

using namespace zedera::registry;

LookupDescriptor TF_Loc_Lubrif::describe(int exercicio)
{
    LookupDescriptor d;
    d.className = QStringLiteral("TF_Loc_Lubrif");
    d.caption = QStringLiteral("G.K - Localizar Lubrificação");
    d.title = QStringLiteral("L i s t a   d e   L u b r i f i c a ç õ e s");
    d.help = QStringLiteral("F2 - Pesquisar   ---   F5 - Carregar exercício   ---   Enter - Captura a lubrificação");
    // The statement ends in "order by " for the framework to append the order, here always the key
    // set below.
    d.base = QStringLiteral(
        "select vkl_cad_lub.*, ve_nro, ve_modelo, mo_nome, mo_apelido from vkl_cad_lub, vkl_veiculos, vkl_motoristas "
        "where cl_ano = :p_ano and cl_veic = ve_cod and cl_motorista = mo_cod order by ");
    // :p_ano is bound to the exercise passed in, so records of other years never show.
    d.bindings = {{QStringLiteral(":p_ano"), exercicio}};
    const auto campo = [](const char *c, const char *descr, int tam, char tipo, const char *mascara, const char *ajuda) {
        return FilterField{QString::fromUtf8(c), QString::fromUtf8(descr), tam, QChar::fromLatin1(tipo),
                           QString::fromUtf8(mascara), QString::fromUtf8(ajuda)};
    };
    // The type letter sets an integer, character or date filter; only the date carries an input
    // mask.
    d.fields = {
        campo("cl_nro", "Número", 6, 'I', "", "Digite o número"),
        campo("cl_veic", "Cód. veículo", 6, 'I', "", "Digite o código do veículo"),
        campo("ve_nro", "Número veículo", 6, 'C', "", "Digite o número do veículo"),
        campo("ve_modelo", "Modelo veículo", 40, 'C', "", "Digite o modelo do veículo"),
        campo("cl_motorista", "Cód. motorista", 6, 'I', "", "Digite o código do motorista"),
        campo("mo_nome", "Nome motorista", 40, 'C', "", "Digite o nome do motorista"),
        campo("mo_apelido", "Apelido motorista", 15, 'C', "", "Digite o apelido do motorista"),
        campo("cl_data", "Data da lubrif.", 10, 'D', "99/99/9999", "Digite a data da lubrificação"),
    };
    // The records keep one order, by their key, whatever field is searched.
    d.initialOrder = QStringLiteral("cl_ano, cl_nro, cl_compl");
    d.fixedOrder = true;
    const auto col = [](const char *title, const char *field, int width) {
        return GridColumn{QString::fromUtf8(title), QString::fromUtf8(field), width, {}, false};
    };
    d.columns = {col("Ano", "cl_ano", 45),          col("Número", "cl_nro", 60),
                 col("Compl.", "cl_compl", 45),      col("Data", "cl_data", 80),
                 col("Veículo", "cl_veic", 60),      col("Número", "ve_nro", 60),
                 col("Modelo veículo", "ve_modelo", 140), col("Kilometragem", "cl_km", 80),
                 col("Motorista", "cl_motorista", 60), col("Nome motorista", "mo_nome", 160),
                 col("Apelido motorista", "mo_apelido", 100)};
    // Returned in this order, which anoCapturado, nroCapturado and complCapturado read as
    // positions 0, 1 and 2.
    d.returns = {QStringLiteral("cl_ano"), QStringLiteral("cl_nro"), QStringLiteral("cl_compl")};
    return d;
}

// The item list reuses the items page's columns and statement, binding each key parameter from the
// named column of the selected record; icl_obs is the column given as memo.
TF_Loc_Lubrif::TF_Loc_Lubrif(Connection &connection, int exercicio, QWidget *parent)
    : ExerciseLookup(describe(exercicio),
                     {.listName = QStringLiteral("Lista_ILub"),
                      .columns = LubrifItens::descritor().columns,
                      .statement = LubrifItens::descritor().list,
                      .params = {{QStringLiteral(":p_ano"), QStringLiteral("cl_ano")},
                                 {QStringLiteral(":p_nro"), QStringLiteral("cl_nro")},
                                 {QStringLiteral(":p_compl"), QStringLiteral("cl_compl")}},
                      .memoColumn = QStringLiteral("icl_obs")},
                     connection, exercicio, parent)
{
    // Gives the record grid a name apart from the item list's Lista_ILub.
    grid()->setObjectName(QStringLiteral("Lista_Lub"));
}

} // namespace zedera::workshop
