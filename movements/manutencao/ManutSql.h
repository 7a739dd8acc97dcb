#pragma once

#include <QString>

namespace zedera::movements::sql {

// The vehicle's entries of the exercise, completed with the order column.
inline const QString kEntradas = QStringLiteral(
    "select vkl_manut_veic.*, ve_nro, ve_modelo, ve_pertence, mo_nome, mo_apelido, cm_descr, fo_nome from "
    "vkl_manut_veic, vkl_veiculos, vkl_motoristas, vkl_causa_manut, fornecedores where mtv_ano = :p_ano and "
    "mtv_veic = :p_veic and mtv_veic = ve_cod and mtv_motorista = mo_cod and mtv_causa = cm_cod and "
    "mtv_forn = fo_cod order by ");

// One entry, by its key, with the same columns.
inline const QString kEntrada = QStringLiteral(
    "select vkl_manut_veic.*, ve_nro, ve_modelo, ve_pertence, mo_nome, mo_apelido, cm_descr, fo_nome from "
    "vkl_manut_veic, vkl_veiculos, vkl_motoristas, vkl_causa_manut, fornecedores where mtv_ano = :p_ano and "
    "mtv_seq = :p_seq and mtv_veic = :p_veic and mtv_veic = ve_cod and mtv_motorista = mo_cod and "
    "mtv_causa = cm_cod and mtv_forn = fo_cod");

// The items of an entry, in item order.
inline const QString kItens = QStringLiteral(
    "select vkl_itens_manut_veic.*, mt_descricao from vkl_itens_manut_veic, material where imtv_ano = :p_ano "
    "and imtv_seq = :p_seq and imtv_veic = :p_veic and imtv_material = mt_codigo order by imtv_item");

} // namespace zedera::movements::sql
