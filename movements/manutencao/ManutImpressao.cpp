/*
 * Prints the report of one maintenance entry on a 66-line, 160-column text printer with preview.
 * imprimir reads the entry by its key and returns false when the entry is missing. Otherwise it
 * opens the printer and, only if the setup dialog is confirmed, prints the entry's block and then
 * its list of items. A PageFrame tracks the current line and repeats the title header on each
 * page, and items trigger a page break when the frame is past its end.
 */
#include "movements/manutencao/ManutImpressao.h"

#include "movements/manutencao/ManutSql.h"

#include "registry/framework/RegistryListModel.h"

#include "platform/db/Parameters.h"
#include "platform/format/Format.h"
#include "platform/text/TextLines.h"
#include "platform/textprint/PageFrame.h"
#include "platform/textprint/TextPrinter.h"

namespace zedera::movements {

using namespace zedera::registry;

namespace {

const QString kDash = QStringLiteral(" - ");
const QString kHoras = QStringLiteral("###,##0.00;0.00");
const QString kValor = QStringLiteral("###,###,##0.00;0.00");
const QString kCabecItens = QStringLiteral(
    "Item   Material                                                                  Quantidade            Valor   "
    "Solic. Materiais");

// The lines of the work described (mtv_especif): a word joins the line while the line, a blank after each word, and
// the word stay below 142 characters; every line but the last is filled to 142.
constexpr int kEspecifLinhas = 4;
constexpr int kEspecifLargura = 141;
constexpr int kEspecifJustifica = 142;

} // namespace

ManutImpressao::ManutImpressao(TextPrinter &printer, const RegistryEnvironment &environment)
    : m_printer(printer), m_env(environment)
{
    m_printer.setTamanhoQteLinhas(66);
    m_printer.setTamanhoQteColunas(160);
    m_printer.setFonteTamanhoPadrao(TextPitch::S20cpp);
    m_printer.setPreviewEnabled(true);
}

// A code other than P, C or R gives an empty text, which value() in entrada then leaves unprinted.
QString ManutImpressao::situacao(const QString &codigo)
{
    if (codigo == u"P")
        return QStringLiteral("P - Parado");
    if (codigo == u"C")
        return QStringLiteral("C - Funcionamento crítico");
    if (codigo == u"R")
        return QStringLiteral("R - Reformar");
    return {};
}

QString ManutImpressao::tipo(const QString &codigo)
{
    if (codigo == u"M")
        return QStringLiteral("M - Mecânico");
    if (codigo == u"E")
        return QStringLiteral("E - Elétrico");
    if (codigo == u"F")
        return QStringLiteral("F - Funilária/Pintura");
    return {};
}

// Returns false both when no entry matches the key and when the printer setup is declined. Once
// Abrir has run, Fechar runs in either case.
bool ManutImpressao::imprimir(Connection &connection, const Bindings &chave)
{
    RegistryListModel registro({});
    {
        Query q(connection, sql::kEntrada);
        bindParameters(q, chave);
        q.exec();
        registro.load(q);
    }
    if (registro.rowCount() == 0)
        return false;

    PageFooter footer;
    footer.exercicio = m_env.exercicio;
    footer.now = m_now;
    PageFrame frame(m_printer, footer, [this](TextPrinter &p, int) {
        printTitles(p, 81,
                    {{2, m_env.empresa + QStringLiteral(" DE ") + m_env.cidade, true},
                     {4, QStringLiteral("ADMINISTRAÇÃO DE ZEDERA"), false},
                     {6, QStringLiteral("Relatório da manutenção"), false}});
        p.Imp(8, 1, QString(160, u'='));
        return 9;
    });
    m_printer.Abrir();
    const bool confirmed = m_printer.Setup();
    if (confirmed) {
        entrada(frame, registro.row(0));
        itens(frame, connection, chave);
    }
    m_printer.Fechar();
    return confirmed;
}

// Every position is an offset from the frame's current line r. The fixed blocks sit at r, r+2,
// r+4, r+6 and r+8, and the frame then moves to r+10. value() skips empty text, but joined fields
// such as year - sequence always print at least the " - " separators.
void ManutImpressao::entrada(PageFrame &frame, const RegistryRow &row)
{
    TextPrinter &p = m_printer;
    const int r = frame.linha();
    auto label = [&](int offset, int column, const QString &text) { p.ImpF(r + offset, column, text, textstyle::Bold); };
    auto value = [&](int offset, int column, const QString &text) {
        if (!text.isEmpty())
            p.Imp(r + offset, column, text);
    };
    auto t = [&](const char *column) { return row.text(QString::fromLatin1(column)); };
    auto momento = [&](const char *data, const char *hora) {
        return formatDate(row.value(QString::fromLatin1(data)).toDate()) + QStringLiteral(" as ")
               + formatTime(row.value(QString::fromLatin1(hora)).toTime()) + QStringLiteral(" hs");
    };

    label(0, 1, QStringLiteral("Ano/Seq.:"));
    value(0, 10, t("mtv_ano") + kDash + t("mtv_seq"));
    label(0, 23, QStringLiteral("Veículo.:"));
    value(0, 33, t("ve_nro") + kDash + t("ve_modelo"));
    label(0, 84, QStringLiteral("Motorista.:"));
    value(0, 97, t("mtv_motorista") + kDash + t("mo_nome") + kDash + t("mo_apelido"));

    label(2, 1, QStringLiteral("Entrada.:"));
    value(2, 11, momento("mtv_dt_entr", "mtv_hr_entr"));
    label(2, 38, QStringLiteral("Saída.:"));
    value(2, 46, momento("mtv_dt_saida", "mtv_hr_saida"));
    label(2, 75, QStringLiteral("Total horas.:"));
    p.ImpVal(r + 2, 89, kHoras, Decimal::fromVariant(row.value(QStringLiteral("mtv_hrs_manut"))));
    label(2, 101, QStringLiteral("Km.:"));
    value(2, 106, t("mtv_km"));
    label(2, 119, QStringLiteral("Situação.:"));
    value(2, 130, situacao(t("mtv_situa")));

    label(4, 1, QStringLiteral("Tipo.:"));
    value(4, 8, tipo(t("mtv_tipo")));
    label(4, 31, QStringLiteral("Causa.:"));
    value(4, 39, t("mtv_causa") + kDash + t("cm_descr"));
    label(4, 90, QStringLiteral("Emitente.:"));
    value(4, 101, t("mtv_emitente"));
    label(4, 143, QStringLiteral("Serv. Terc.:"));
    // Only "S" prints SIM; any other value, including empty, prints NÃO.
    value(4, 156, t("mtv_serv_terc") == u"S" ? QStringLiteral("SIM") : QStringLiteral("NÃO"));

    label(6, 1, QStringLiteral("Fornecedor.:"));
    value(6, 14, t("mtv_forn") + kDash + t("fo_nome"));
    label(6, 65, QStringLiteral("Documento.:"));
    value(6, 77, t("mtv_doc"));
    label(6, 94, QStringLiteral("Valor.:"));
    p.ImpVal(r + 6, 102, kValor, Decimal::fromVariant(row.value(QStringLiteral("mtv_vr_total"))));

    label(8, 1, QStringLiteral("Obs.:"));
    value(8, 7, t("mtv_obs"));

    frame.setLinha(r + 10);
    // The specification is cut to at most 4 lines of the widths given by the constants above. An
    // empty text gives no lines, and then no label is printed.
    const QStringList especif = textLines(t("mtv_especif"), kEspecifLinhas, kEspecifLargura, kEspecifJustifica);
    if (!especif.isEmpty()) {
        p.ImpF(frame.linha(), 1, QStringLiteral("Especificação.:"), textstyle::Bold);
        for (int i = 0; i < especif.size(); ++i)
            p.Imp(frame.linha() + i, 18, especif.at(i));
        frame.setLinha(frame.linha() + int(especif.size()) - 1 + 2);
    }
}

void ManutImpressao::itens(PageFrame &frame, Connection &connection, const Bindings &chave)
{
    TextPrinter &p = m_printer;
    RegistryListModel itens({});
    Query q(connection, sql::kItens);
    bindParameters(q, chave);
    q.exec();
    itens.load(q);

    p.ImpF(frame.linha(), 1, kCabecItens, textstyle::Bold);
    p.Imp(frame.linha() + 1, 1, QString(127, u'-'));
    // The items start two lines below the dash rule, leaving one line blank.
    frame.setLinha(frame.linha() + 3);
    for (int i = 0; i < itens.rowCount(); ++i) {
        const RegistryRow item = itens.row(i);
        auto t = [&](const char *column) { return item.text(QString::fromLatin1(column)); };
        // The break check runs before each item, so an item line is never written past the page's
        // end. After a break, the item prints on the new page below the header.
        frame.breakIfPast();
        const int linha = frame.linha();
        p.ImpD(linha, 5, t("imtv_item"), textstyle::Bold);
        p.Imp(linha, 8, t("imtv_material") + kDash + t("mt_descricao"));
        p.ImpVal(linha, 78, kValor, Decimal::fromVariant(item.value(QStringLiteral("imtv_quant"))));
        p.ImpVal(linha, 95, kValor, Decimal::fromVariant(item.value(QStringLiteral("imtv_valor"))));
        // The material request as number/year - item. The separators print even when these columns
        // are empty.
        p.Imp(linha, 112, t("imtv_se_nro") + QStringLiteral("/") + t("imtv_se_ano") + kDash + t("imtv_se_item"));
        frame.setLinha(linha + 1);
    }
}

} // namespace zedera::movements
