/*
 * Builds and runs the report-heading query for one exercise year. It selects pr_empresa twice
 * along with the other parameter columns, and turns the executed query into a bands::DataSet.
 */
#include "session/QryOrgao.h"

#include "platform/bands/QueryData.h"
#include "platform/db/Connection.h"

namespace zedera {

QString QryOrgao::sql()
{
    return QStringLiteral(
        "select vkl_parametros.pr_empresa, vkl_parametros.pr_empresa, vkl_parametros.pr_sigla, "
        "vkl_parametros.pr_cnpj, vkl_parametros.pr_end, vkl_parametros.pr_compl, vkl_parametros.pr_bairro, "
        "vkl_parametros.pr_cid, vkl_parametros.pr_uf, vkl_parametros.pr_cep, vkl_parametros.pr_fone, "
        "vkl_parametros.pr_fax, vkl_parametros.pr_email, vkl_parametros.pr_detran, vkl_parametros.pr_resp1, "
        "vkl_parametros.pr_resp2, vkl_parametros.pr_resp3, vkl_parametros.pr_contr_km from vkl_parametros "
        "where vkl_parametros.pr_ano = :pr_ano");
}

// :pr_ano is bound before exec, and readDataSet takes whatever rows come back: none for a year
// without parameters.
bands::DataSet QryOrgao::abrir(Connection &transacao, int prAno)
{
    Query q(transacao, sql());
    q.bind(QStringLiteral(":pr_ano"), prAno);
    q.exec();
    return bands::readDataSet(q);
}

} // namespace zedera
