/*
 * Records a vehicle's trips as a departure that a later return closes, on top of
 * VehicleRecordWindow's edit panel. validate checks the form in a fixed order and sets m_retorno
 * from whether a return date was typed; prepareSave then finds the trips before and after by
 * departure date and time, runs placementChecks for that position, computes the accumulated
 * reading and fills the bindings. prepareSave and prepareDelete also decide whether the vehicle's
 * current reading changes and to what, and alongside writes that to the vehicle row. Refusals and
 * questions name the field they concern.
 */
#include "movements/viagens/TF_Cad_Movto_Veic.h"

#include "registry/framework/RegistryEditPanel.h"

#include "platform/db/Parameters.h"
#include "platform/format/Format.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/NumericEdit.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace zedera::movements {

using registry::RegistryRow;
using odometro::Posicao;

namespace {

// ",#0" gives thousands grouping with no decimals, as shown in the odometer messages.
QString fmtKm(qint64 value)
{
    return formatNumber(QStringLiteral(",#0"), value);
}

QString fmtData(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString fmtHora(const QTime &t)
{
    return t.toString(QStringLiteral("hh:mm:ss"));
}

} // namespace

// Reacts only to a button turning on, so switching between the two buttons sets the odometer
// fields once; in mode 'N' they are left as they are.
TF_Cad_Movto_Veic::TF_Cad_Movto_Veic(const registry::RegistryEnvironment &environment, QWidget *parent)
    : VehicleRecordWindow(describe(), environment, parent)
{
    for (QRadioButton *b : field("rg_contr_km")->findChildren<QRadioButton *>())
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on && modo() != u'N')
                enableOdometer(controlarKm());
        });
}

// The field helpers below cast to the widget type each name is expected to hold, without checking
// it.
QWidget *TF_Cad_Movto_Veic::field(const char *name) const
{
    return panel().field(QString::fromLatin1(name));
}

qint64 TF_Cad_Movto_Veic::km(const char *name) const
{
    return static_cast<IntegerEdit *>(field(name))->value();
}

QDate TF_Cad_Movto_Veic::date(const char *name) const
{
    return static_cast<DateEdit *>(field(name))->date();
}

QTime TF_Cad_Movto_Veic::time(const char *name) const
{
    return static_cast<TimeEdit *>(field(name))->time();
}

// A blank date field means no return, kept apart from a typed but invalid date, which validate
// refuses.
bool TF_Cad_Movto_Veic::blank(const char *name) const
{
    return static_cast<DateEdit *>(field(name))->isBlank();
}

// Item 0 of rg_contr_km means km is controlled; item 1 means it is not.
bool TF_Cad_Movto_Veic::controlarKm() const
{
    return panel().itemIndex(QStringLiteral("rg_contr_km")) == 0;
}

// Sets the radio and the odometer fields together, so callers need no separate enableOdometer.
void TF_Cad_Movto_Veic::setControlarKm(bool sim)
{
    panel().setItemIndex(QStringLiteral("rg_contr_km"), sim ? 0 : 1);
    enableOdometer(sim);
}

void TF_Cad_Movto_Veic::enableOdometer(bool enable)
{
    field("t_km_saida")->setEnabled(enable);
    field("t_km_retorno")->setEnabled(enable);
}

// m_retorno is the state validate, placementChecks and prepareSave read; the panel's tag holds 1
// for a return and 0 for a departure.
void TF_Cad_Movto_Veic::setRetorno(bool retorno)
{
    m_retorno = retorno;
    auto *panelTipo = static_cast<QLineEdit *>(field("pn_tp_movto"));
    panelTipo->setText(retorno ? QStringLiteral("RETORNO") : QStringLiteral("SAÍDA"));
    panelTipo->setProperty("tag", retorno ? 1 : 0);
}

// An empty string accepts the vehicle; vehicles whose ve_pertence is "03" are refused.
QString TF_Cad_Movto_Veic::vehicleRefusal(const RegistryRow &vehicle)
{
    if (vehicle.text(QStringLiteral("ve_pertence")) == u"03")
        return QStringLiteral("ATENÇÃO: Este número refere-se a um equipamento e não veículo.");
    return {};
}

// Vehicles whose tv_contr is "H" count hours, and the accumulated-reading title follows that.
void TF_Cad_Movto_Veic::vehicleShown(const RegistryRow &vehicle)
{
    const bool horas = vehicle.text(QStringLiteral("tv_contr")) == u"H";
    static_cast<QLabel *>(control(QStringLiteral("lb_km_acum_tit")))
        ->setText(horas ? QStringLiteral("Hrs Acumulada..:") : QStringLiteral("Km Acumulada..:"));
    // Matching both texts lets a label switched for one vehicle switch back for the next.
    const QString unidade = horas ? QStringLiteral("Hodômetro") : QStringLiteral("Km");
    // The odometer fields' labels follow the vehicle's kind of counter.
    for (QLabel *label : panel().findChildren<QLabel *>())
        if (label->text() == u"Km" || label->text() == u"Hodômetro")
            label->setText(unidade);
    // Only in mode 'N' does showing a vehicle reset the km-control radio from the vehicle;
    // otherwise the radio is left unchanged.
    if (modo() == u'N')
        setControlarKm(vehicle.text(QStringLiteral("ve_contr_km")) == u"S");
}

void TF_Cad_Movto_Veic::recordShown(const RegistryRow &row)
{
    setRetorno(row.text(QStringLiteral("mv_tp_movto")) == u"R");
}

// Both names are cleared before the look-up, so an unknown code leaves them empty and returns
// false; a non-numeric code becomes 0 through toLongLong.
bool TF_Cad_Movto_Veic::showDriver(const QString &code)
{
    auto *nome = static_cast<QLineEdit *>(field("t_nome_mot"));
    auto *apelido = static_cast<QLineEdit *>(field("t_apelido_mot"));
    nome->clear();
    apelido->clear();
    Query q(connection(), QStringLiteral("select mo_nome, mo_apelido, mo_situa from vkl_motoristas where mo_cod = :p_cod"));
    q.bind(QStringLiteral(":p_cod"), code.toLongLong());
    q.exec();
    if (!q.next())
        return false;
    nome->setText(q.text(QStringLiteral("mo_nome")));
    apelido->setText(q.text(QStringLiteral("mo_apelido")));
    return true;
}

void TF_Cad_Movto_Veic::startInsert()
{
    // The vehicle's latest trip decides whether F3 starts a new trip or finishes an open one.
    const RegistryRow last = lastRecord();
    if (last.text(QStringLiteral("mv_tp_movto")) == u"S") {
        // The vehicle is still out: F3 records the return of that departure, not a new trip.
        alterRecord(last);
        setRetorno(true);
        // The odometer follows the km control stored with that departure, not the radio.
        enableOdometer(last.text(QStringLiteral("mv_km_contr")) == u"S");
        field("t_dt_retorno")->setFocus();
        return;
    }
    VehicleRecordWindow::startInsert();
    showRecord(last);
    panel().clear();
    setModo(u'I');
    setRetorno(false);
    const RegistryRow &v = vehicle();
    // Defaults for a new departure come from the clock and the vehicle row: today, now,
    // ve_km_atual as departure reading, and the default driver and sector.
    static_cast<DateEdit *>(field("t_dt_saida"))->setDate(QDate::currentDate());
    static_cast<TimeEdit *>(field("t_hr_saida"))->setTime(QTime::currentTime());
    static_cast<IntegerEdit *>(field("t_km_saida"))->setValue(v.integer(QStringLiteral("ve_km_atual")));
    const QString motorista = v.text(QStringLiteral("ve_motorista_padrao"));
    static_cast<QLineEdit *>(field("t_motorista"))->setText(motorista);
    showDriver(motorista);
    panel().setFieldValue(QStringLiteral("t_setor"), v.text(QStringLiteral("ve_setor")));
    static_cast<QLineEdit *>(field("t_nome_setor"))->setText(v.text(QStringLiteral("st_nome")));
    setControlarKm(v.text(QStringLiteral("ve_contr_km")) == u"S");
    // Focus goes to the group first and then to its checked button; value() yields null when that
    // button is missing, and the group keeps focus.
    field("rg_contr_km")->setFocus();
    if (auto *checked = field("rg_contr_km")->findChildren<QRadioButton *>().value(controlarKm() ? 0 : 1))
        checked->setFocus();
}

void TF_Cad_Movto_Veic::startAlter()
{
    VehicleRecordWindow::startAlter();
    // Editing follows the km control stored in the trip, as a return started from F3 does.
    enableOdometer(current().text(QStringLiteral("mv_km_contr")) == u"S");
    field("t_dt_saida")->setFocus();
}

bool TF_Cad_Movto_Veic::eventFilter(QObject *watched, QEvent *event)
{
    // F2 in a time field puts the time of now.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2
        && (watched == field("t_hr_saida") || watched == field("t_hr_retorno"))) {
        // Consuming the key keeps the base filter from also handling F2 here.
        static_cast<TimeEdit *>(watched)->setTime(QTime::currentTime());
        return true;
    }
    // Entering the line checks the driver typed before it: registered and active.
    if (event->type() == QEvent::FocusIn && watched == field("t_linha") && modo() != u'N'
        && registry::movedOn(static_cast<QFocusEvent *>(event))) {
        // The check runs only outside mode 'N' and when registry::movedOn accepts the focus event;
        // an empty driver is left to validate.
        const QString code = panel().value(QStringLiteral("t_motorista"));
        bool refused = false;
        if (!code.isEmpty()) {
            Query q(connection(), QStringLiteral("select mo_situa from vkl_motoristas where mo_cod = :p_cod"));
            q.bind(QStringLiteral(":p_cod"), code.toLongLong());
            try {
                q.exec();
                if (!q.next()) {
                    // refuse's result is negated, so a refusal that returns false marks the event
                    // as refused and the focus move is swallowed below.
                    refused = !refuse(QStringLiteral("Código do motorista não está cadastrado."), field("t_motorista"));
                } else if (q.text(QStringLiteral("mo_situa")) != u"01") {
                    refused = !refuse(QStringLiteral("Motorista não está ativo, verifique."), field("t_motorista"));
                } else {
                    // A registered, active driver fills name and nickname before the user reaches
                    // the line.
                    showDriver(code);
                }
            } catch (const DbError &) {
                // The panel's own look-up reports it.
            }
        }
        if (refused)
            return true;
    }
    return VehicleRecordWindow::eventFilter(watched, event);
}

bool TF_Cad_Movto_Veic::validate()
{
    // validate stops at the first failing check; the order is vehicle, departure date, time and
    // km, return fields, driver, line, destination, description and sector.
    if (!vehicleLoaded())
        return refuse(QStringLiteral("ATENÇÃO: Nenhum veículo está carregado no sistema, informe o número do veículo."),
                      vehicleNumberEdit());
    const RegistryRow &v = vehicle();
    // No reading, departure or return, may exceed ve_km_virada.
    const qint64 virada = v.integer(QStringLiteral("ve_km_virada"));
    const bool sim = controlarKm();
    if (!date("t_dt_saida").isValid())
        return refuse(QStringLiteral("A data de saída está incorreta, deve ser informada corretamente."), field("t_dt_saida"));
    if (!time("t_hr_saida").isValid())
        return refuse(QStringLiteral("A hora de saída está incorreta, deve ser informada corretamente."), field("t_hr_saida"));
    const qint64 saida = km("t_km_saida");
    // Km readings are checked only when the radio says km is controlled.
    if (sim && saida == 0)
        return refuse(QStringLiteral("A kilometragem de saída deve ser informada."), field("t_km_saida"));
    if (sim && saida > virada)
        return refuse(QStringLiteral("A kilometragem de saída está maior que a de virada do hodômetro do veículo."),
                      field("t_km_saida"));
    if (!blank("t_dt_retorno")) {
        const QDate retorno = date("t_dt_retorno");
        if (!retorno.isValid())
            return refuse(QStringLiteral("A data de retorno está incorreta, deve ser informada corretamente."),
                          field("t_dt_retorno"));
        if (retorno < date("t_dt_saida"))
            return refuse(QStringLiteral("A data de retorno está menor que a de saída."), field("t_dt_retorno"));
        if (!time("t_hr_retorno").isValid())
            return refuse(QStringLiteral("A hora de retorno está incorreta, deve ser informada corretamente."),
                          field("t_hr_retorno"));
        // On the same day, returning at 08:00 after leaving at 08:00 is refused; a later day
        // accepts any time.
        if (retorno == date("t_dt_saida") && time("t_hr_retorno") <= time("t_hr_saida"))
            return refuse(QStringLiteral("A hora de retorno está menor ou igual a de saída."), field("t_hr_retorno"));
        if (sim) {
            const qint64 kmRetorno = km("t_km_retorno");
            QWidget *f = field("t_km_retorno");
            if (kmRetorno == 0)
                return refuse(QStringLiteral("A kilometragem de retorno deve ser informada."), f);
            if (kmRetorno == saida)
                return refuse(QStringLiteral("A kilometragem de retorno esta igual a se saída."), f);
            if (kmRetorno > virada)
                return refuse(QStringLiteral("A kilometragem de retorno está maior que a de virada do hodômetro do veículo."), f);
            // A return below the departure passes only if the user confirms, No being the default,
            // as the question asks whether the odometer rolled over.
            if (kmRetorno < saida
                && !ask(QStringLiteral("A kilometragem de retorno está menor que a de saída. O hodômetro do veículo virou....?"),
                        false, f))
                return false;
            // The distance comes from odometro::kmRodados with the rollover and is compared with
            // ve_km_min and ve_km_max; outside that range the user must confirm, No by default.
            const qint64 rodados = odometro::kmRodados(saida, kmRetorno, virada);
            const qint64 minimo = v.integer(QStringLiteral("ve_km_min"));
            const qint64 maximo = v.integer(QStringLiteral("ve_km_max"));
            switch (odometro::faixaRodagem(rodados, minimo, maximo)) {
            case odometro::Faixa::AbaixoDoMinimo:
                if (!ask(QStringLiteral("Atenção o veículo rodou menos do que a kilometragem mínima ( %1 ). Deseja continuar...?")
                             .arg(minimo),
                         false, f))
                    return false;
                break;
            case odometro::Faixa::AcimaDoMaximo:
                if (!ask(QStringLiteral("Atenção o veículo rodou mais do que a kilometragem máxima ( %1 ). Deseja continuar...?")
                             .arg(maximo),
                         false, f))
                    return false;
                break;
            case odometro::Faixa::Dentro:
                break;
            }
        }
        // m_retorno is fixed here from the form, so placementChecks and prepareSave see whether
        // this save is a return.
        setRetorno(true);
    } else {
        setRetorno(false);
    }

    // Driver: given, registered, active.
    const QString motorista = panel().value(QStringLiteral("t_motorista"));
    if (motorista.isEmpty())
        return refuse(QStringLiteral("O código do motorista deve ser informado."), field("t_motorista"));
    {
        Query q(connection(), QStringLiteral("select mo_situa from vkl_motoristas where mo_cod = :p_cod"));
        q.bind(QStringLiteral(":p_cod"), motorista.toLongLong());
        q.exec();
        if (!q.next())
            return refuse(QStringLiteral("O código do motorista não está cadastrado."), field("t_motorista"));
        if (q.text(QStringLiteral("mo_situa")) != u"01")
            return refuse(QStringLiteral("O motorista não está ativo, verifique."), field("t_motorista"));
    }
    // A trip without line or destination stores 0, which has its row in both tables.
    const auto exists = [this](const char *sql, const char *name) {
        auto *edit = static_cast<QLineEdit *>(field(name));
        // An empty field is written as "0" into the form itself before the look-up, so the user
        // sees the zero code afterwards.
        if (edit->text().trimmed().isEmpty())
            edit->setText(QStringLiteral("0"));
        Query q(connection(), QString::fromUtf8(sql));
        q.bind(QStringLiteral(":p_cod"), edit->text().trimmed().toLongLong());
        q.exec();
        return q.next();
    };
    if (!exists("select li_cod from vkl_linhas where li_cod = :p_cod", "t_linha"))
        return refuse(QStringLiteral("O código da linha não está cadastrado."), field("t_linha"));
    if (!exists("select de_cod from vkl_destinos where de_cod = :p_cod", "t_destino"))
        return refuse(QStringLiteral("O código do destino não está cadastrado."), field("t_destino"));
    if (panel().value(QStringLiteral("t_descr_dest")).trimmed().isEmpty())
        return refuse(QStringLiteral("A descrição do destino deve ser informada."), field("t_descr_dest"));
    const QString setor = static_cast<QLineEdit *>(field("t_setor"))->text();
    // The vehicle's sector is put back into the field before the refusal, so the user returns to a
    // filled-in value.
    if (isBlankEntry(setor)) {
        panel().setFieldValue(QStringLiteral("t_setor"), v.text(QStringLiteral("ve_setor")));
        return refuse(QStringLiteral("O código do setor deve ser informado."), field("t_setor"));
    }
    // Sectors are looked up for the environment's exercise, so a code present only in another year
    // is refused.
    Query q(connection(), QStringLiteral("select st_cod from setores where st_exerc = :p_ano and st_cod = :p_cod"));
    q.bind(QStringLiteral(":p_ano"), environment().exercicio);
    q.bind(QStringLiteral(":p_cod"), setor);
    q.exec();
    if (!q.next())
        return refuse(QStringLiteral("O código do setor não está cadastrado."), field("t_setor"));
    return true;
}

// Neighbour rows that are empty leave their dates and times invalid; Unica counts as latest, and
// for an insert prepareSave already turns Unica into DepoisDoUltimo. The two lambdas return true
// when they refused, so their callers stop on true.
bool TF_Cad_Movto_Veic::placementChecks(Posicao pos, const VehicleRecordWindow::Neighbours &n)
{
    const bool insercao = modo() == u'I';
    const bool sim = controlarKm();
    const QDate dtSaida = date("t_dt_saida");
    const QTime hrSaida = time("t_hr_saida");
    const qint64 kmSaida = km("t_km_saida");
    const QDate dtRetorno = date("t_dt_retorno");
    const QTime hrRetorno = time("t_hr_retorno");
    const qint64 kmRetorno = km("t_km_retorno");
    const QDate retAnterior = n.previous.value(QStringLiteral("mv_dt_retorno")).toDate();
    const QTime hraAnterior = n.previous.value(QStringLiteral("mv_hr_retorno")).toTime();
    const qint64 kmRetAnterior = n.previous.integer(QStringLiteral("mv_km_retorno"));
    const QDate saiProximo = n.next.value(QStringLiteral("mv_dt_saida")).toDate();
    const QTime hrsProximo = n.next.value(QStringLiteral("mv_hr_saida")).toTime();
    const qint64 kmSaiProximo = n.next.integer(QStringLiteral("mv_km_saida"));
    const bool antes = pos == Posicao::AntesDoPrimeiro;
    const bool entre = pos == Posicao::Entre;
    const bool depois = pos == Posicao::DepoisDoUltimo || pos == Posicao::Unica;

    const auto retornoDepoisDoProximo = [&] {
        // A return later than the next trip's departure is refused; on the same day only a later
        // hour is, so returning at 10:00 when the next trip leaves at 10:00 passes.
        if (dtRetorno.isValid() && saiProximo.isValid() && dtRetorno > saiProximo)
            return !refuse(QStringLiteral("A data de retorno não pode ser maior que a de saída ( %1 ) do movimento posterior.")
                               .arg(fmtData(saiProximo)),
                           field("t_dt_retorno"));
        if (dtRetorno.isValid() && dtRetorno == saiProximo && hrRetorno > hrsProximo)
            return !refuse(QStringLiteral("A hora de retorno não pode ser maior que a de saída ( %1 ) do movimento posterior.")
                               .arg(fmtHora(hrsProximo)),
                           field("t_hr_retorno"));
        return false;
    };
    const auto saidaAntesDoAnterior = [&] {
        // Likewise the departure may not precede the previous return; the hours are compared only
        // when the previous return has a valid time.
        if (retAnterior.isValid() && dtSaida < retAnterior)
            return !refuse(QStringLiteral("A data de saída não pode ser menor que a de retorno ( %1 ) do movimento anterior.")
                               .arg(fmtData(retAnterior)),
                           field("t_dt_saida"));
        if (retAnterior.isValid() && dtSaida == retAnterior && hraAnterior.isValid() && hrSaida < hraAnterior)
            return !refuse(QStringLiteral("A hora de saída não pode ser menor que a de retorno ( %1 ) do movimento anterior.")
                               .arg(fmtHora(hraAnterior)),
                           field("t_hr_saida"));
        return false;
    };

    // On insert, each position confirmation defaults to No while the odometer questions default to
    // Yes.
    if (insercao) {
        if (antes && !ask(QStringLiteral("ATENÇÃO: Conforme data e hora de saída informados o movimento que está sendo "
                                         "inserido é anterior ao primeiro movimento do veículo. Confirma esta situação...?"),
                          false, field("t_dt_saida")))
            return false;
        if ((antes || entre) && !dtRetorno.isValid())
            return refuse(QStringLiteral("A data de retorno deve ser informada corretamente, quando for movimento anterior ao último."),
                          field("t_dt_retorno"));
        if (entre && !ask(QStringLiteral("ATENÇÃO: Conforme data e hora de saída informados o movimento que está sendo "
                                         "inserido é entre o primeiro e o último movimento do veículo. Confirma esta situação...?"),
                          false, field("t_dt_saida")))
            return false;
        if ((entre || depois) && saidaAntesDoAnterior())
            return false;
        // Example: inserting after a trip that returned at 1,000 with a departure of 900 asks
        // whether the odometer rolled over, Yes preselected.
        if ((entre || depois) && sim && kmSaida < kmRetAnterior
            && !ask(QStringLiteral("A kilometragem de saída está menor que a de retorno ( %1 ) do movimento anterior. "
                                   "O hodômetro do veículo virou...?")
                        .arg(fmtKm(kmRetAnterior)),
                    true, field("t_km_saida")))
            return false;
        if (antes && sim && kmSaida > kmSaiProximo
            && !ask(QStringLiteral("A kilometragem de saída está maior que a de saída ( %1 ) do movimento posterior. "
                                   "O hodômetro do veículo virou no movimento posterior...?")
                        .arg(fmtKm(kmSaiProximo)),
                    true, field("t_km_saida")))
            return false;
        if (entre && sim && kmSaida > kmSaiProximo
            && !ask(QStringLiteral("A kilometragem de saída está maior que a de saida ( %1 ) do movimento posterior. "
                                   "O hodômetro do veículo virou no movimento posterior...?")
                        .arg(fmtKm(kmSaiProximo)),
                    true, field("t_km_saida")))
            return false;
        // Return checks on insert apply only when validate found this save to be a return.
        if ((antes || entre) && m_retorno && retornoDepoisDoProximo())
            return false;
        if (antes && m_retorno && sim && kmRetorno > kmSaiProximo
            && !ask(QStringLiteral("A kilometragem de retorno está maior que a de saída ( %1 ) do movimento posterior. "
                                   "O hodômetro do veículo virou no movimento posterior...?")
                        .arg(fmtKm(kmSaiProximo)),
                    true, field("t_km_retorno")))
            return false;
        if (entre && m_retorno && sim && kmRetorno > kmSaiProximo
            && !ask(QStringLiteral("A kilometragem de retorno está maior que a de saída do ( %1 ) movimento posterior. "
                                   "O hodômetro do veículo virou no movimento posterior...?")
                        .arg(fmtKm(kmSaiProximo)),
                    true, field("t_km_retorno")))
            return false;
        return true;
    }

    // When editing, a trip placed first may not leave after the next one and must carry a return
    // date; the odometer questions here default to No and do not depend on the km-control radio.
    if (antes) {
        if (dtSaida > saiProximo)
            return refuse(QStringLiteral("A data de saída não pode ser maior que a de saída ( %1 ) do movimento posterior.")
                              .arg(fmtData(saiProximo)),
                          field("t_dt_saida"));
        if (dtSaida == saiProximo && hrSaida > hrsProximo)
            return refuse(QStringLiteral("A hora de saída não pode ser maior que a de saída ( %1 ) do movimento posterior.")
                              .arg(fmtHora(hrsProximo)),
                          field("t_hr_saida"));
        if (kmSaida > kmSaiProximo
            && !ask(QStringLiteral("ATENÇÃO: A kilometragem de saída esta maior que a de saída ( %1 ) do movimento posterior. "
                                   "O hodômetro do veículo virou no movimento posterior...?")
                        .arg(fmtKm(kmSaiProximo)),
                    false, field("t_km_saida")))
            return false;
        if (!dtRetorno.isValid())
            return refuse(QStringLiteral("Data de retorno deve ser informada neste lançamento, pois é anterior ao primeiro."),
                          field("t_dt_retorno"));
    }
    if (entre && !dtRetorno.isValid())
        return refuse(QStringLiteral("Data de retorno deve ser informada neste lançamento, pois é anterior ao último."),
                      field("t_dt_retorno"));
    if (antes || entre) {
        if (retornoDepoisDoProximo())
            return false;
        if (kmRetorno > kmSaiProximo
            && !ask(QStringLiteral("ATENÇÃO: A kilometragem de retorno esta maior que a de saída ( %1 ) do movimento posterior. "
                                   "O hodômetro do veículo virou no movimento posterior...?")
                        .arg(fmtKm(kmSaiProximo)),
                    false, field("t_km_retorno")))
            return false;
    }
    if (entre || depois) {
        if (saidaAntesDoAnterior())
            return false;
        if (kmSaida < kmRetAnterior
            && !ask(QStringLiteral("ATENÇÃO: A kilometragem de saída esta menor que a de retorno ( %1 ) do movimento anterior. "
                                   "O hodômetro do veículo virou...?")
                        .arg(fmtKm(kmRetAnterior)),
                    false, field("t_km_saida")))
            return false;
    }
    return true;
}

bool TF_Cad_Movto_Veic::prepareSave(Bindings &values)
{
    const bool insercao = modo() == u'I';
    // Neighbours are found by departure date and time; when editing, the edited record's key is
    // passed so the trip is not taken as its own neighbour.
    const auto n = neighbours({date("t_dt_saida"), time("t_hr_saida")}, insercao ? std::nullopt : chaveEmEdicao());
    // The position depends only on whether a previous and a next trip exist.
    Posicao pos = odometro::posicao(!n.previous.isEmpty(), !n.next.isEmpty());
    // A vehicle's first trip is simply its latest.
    if (pos == Posicao::Unica && insercao)
        pos = Posicao::DepoisDoUltimo;
    // Placement is checked before any reading is computed, so a refusal there leaves the bindings
    // untouched.
    if (!placementChecks(pos, n))
        return false;

    const bool sim = controlarKm();
    const qint64 kmSaida = km("t_km_saida");
    // Without km control the stored return reading equals the departure reading.
    qint64 kmRetorno = km("t_km_retorno");
    if (!sim)
        kmRetorno = kmSaida;
    else if (!m_retorno)
        kmRetorno = 0; // a departure has no return reading yet
    // The previous trip's accumulated and return readings feed the running total; with no previous
    // trip they come from an empty row.
    const qint64 p = n.previous.integer(QStringLiteral("mv_km_acum"));
    const qint64 acum = odometro::acumuladoViagem({.controlarKm = sim,
                                                   .retornou = m_retorno,
                                                   .kmSaida = kmSaida,
                                                   .kmRetorno = kmRetorno,
                                                   .acumAnterior = p,
                                                   .retornoAnterior = n.previous.integer(QStringLiteral("mv_km_retorno")),
                                                   .virada = vehicle().integer(QStringLiteral("ve_km_virada"))});
    // The accumulated reading is checked against neighbours only for controlled trips that have
    // returned.
    if (sim && m_retorno) {
        // Only neighbours that exist take part, hence the optionals; proximo is dereferenced only
        // in positions that have a next trip.
        const std::optional<qint64> anterior = n.previous.isEmpty() ? std::nullopt : std::optional<qint64>(p);
        const std::optional<qint64> proximo =
            n.next.isEmpty() ? std::nullopt : std::optional<qint64>(n.next.integer(QStringLiteral("mv_km_acum")));
        const auto ordem = odometro::ordemAcumulado(acum, anterior, proximo);
        QWidget *f = field("t_km_retorno");
        // On insert the reading is checked above the next trip only where one exists and below the
        // previous only where one exists; editing checks below the previous in any position and
        // above the next only between two trips.
        if (insercao) {
            if ((pos == Posicao::Entre || pos == Posicao::AntesDoPrimeiro) && ordem.acimaDoProximo
                && !ask(QStringLiteral("ATENÇÃO: Kilometragem acumulada ( %1 ) esta maior do que o próximo movimento ( %2 ). "
                                       "Verifique primeiro, pois causara problemas nos relatórios. Deseja continuar assim mesmo...?")
                            .arg(fmtKm(acum), fmtKm(*proximo)),
                        false, f))
                return false;
            if ((pos == Posicao::Entre || pos == Posicao::DepoisDoUltimo) && ordem.abaixoDoAnterior
                && !ask(QStringLiteral("ATENÇÃO: Kilometragem acumulada ( %1 ) esta menor do que o movimento anterior ( %2 ). "
                                       "Verifique primeiro, pois causara problemas nos relatórios. Deseja continuar assim mesmo...?")
                            .arg(fmtKm(acum), fmtKm(p)),
                        false, f))
                return false;
        } else {
            if (ordem.abaixoDoAnterior
                && !ask(QStringLiteral("ATENÇÃO: A kilometragem acumulada ( %1 ) está menor que a do movimento anterior ( %2 ). "
                                       "Isto compromete as informações dos relatórios. Deseja continuar assim mesmo...?")
                            .arg(fmtKm(acum), fmtKm(p)),
                        false, f))
                return false;
            if (pos == Posicao::Entre && ordem.acimaDoProximo
                && !ask(QStringLiteral("ATENÇÃO: A kilometragem acumulada ( %1 ) está maior que a do movimento posterior ( %2 ). "
                                       "Isto compromete as informações dos relatórios. Deseja continuar assim mesmo...?")
                            .arg(fmtKm(acum), fmtKm(*proximo)),
                        false, f))
                return false;
        }
    }

    // Replaces a binding of the same name if the list has one, else appends, so these values
    // override any already in the list.
    const auto set = [&values](const QString &param, const QVariant &value) {
        for (auto &b : values)
            if (b.first == param) {
                b.second = value;
                return;
            }
        values << qMakePair(param, value);
    };
    set(QStringLiteral(":p_km_retorno"), kmRetorno);
    set(QStringLiteral(":p_km_acum"), acum);
    set(QStringLiteral(":p_tp_movto"), m_retorno ? QStringLiteral("R") : QStringLiteral("S"));
    // A departure binds empty date- and time-typed values for its return fields.
    if (!m_retorno) {
        set(QStringLiteral(":p_dt_retorno"), QVariant(QMetaType::fromType<QDate>()));
        set(QStringLiteral(":p_hr_retorno"), QVariant(QMetaType::fromType<QTime>()));
    }
    // The vehicle's current reading moves only when the environment's contrKm is "01" and the trip
    // is the latest or only one.
    m_updateKmAtual = environment().contrKm == u"01" && (pos == Posicao::DepoisDoUltimo || pos == Posicao::Unica);
    // The return reading if there is one, else the departure: a departure saved at 5,200 with
    // return 0 gives 5,200.
    m_kmAtual = kmRetorno >= 1 ? kmRetorno : kmSaida;
    return true;
}

bool TF_Cad_Movto_Veic::prepareDelete()
{
    // Only the latest trip decides the current odometer: then it falls back on the trip before.
    const bool ultimo = adjacent(current(), true).isEmpty();
    // adjacent with true looks for the following trip; finding none means the current one is the
    // latest.
    m_updateKmAtual = ultimo && environment().contrKm == u"01";
    const RegistryRow anterior = adjacent(current(), false);
    const qint64 retorno = anterior.integer(QStringLiteral("mv_km_retorno"));
    // The reading falls back to the previous trip's return, or to its departure when that return
    // is 0; with no previous trip it becomes 0.
    m_kmAtual = anterior.isEmpty() ? 0 : (retorno >= 1 ? retorno : anterior.integer(QStringLiteral("mv_km_saida")));
    return true;
}

// Applies the decision stored by the last prepareSave or prepareDelete through the connection it
// is given, so one of them must run first for the same record; operation and key play no part.
void TF_Cad_Movto_Veic::alongside(Connection &connection, QChar operation, const Bindings &key)
{
    Q_UNUSED(operation);
    Q_UNUSED(key);
    if (!m_updateKmAtual)
        return;
    Query q(connection, QStringLiteral("update vkl_veiculos set ve_km_atual = :p_km_atual where ve_cod = :p_cod"));
    q.bind(QStringLiteral(":p_km_atual"), m_kmAtual);
    // veCod() names the vehicle on show, and only its ve_km_atual changes.
    q.bind(QStringLiteral(":p_cod"), veCod());
    q.exec();
}

} // namespace zedera::movements
