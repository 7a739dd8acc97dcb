/*
 * A fuelling entry window over one vehicle's records. It fills a new fuelling from the vehicle,
 * looks up the driver and fuel as the focus moves, places the fuelling among the vehicle's others
 * by date, and checks odometer, accumulated odometer and consumption before the insert. State
 * passes between the steps in order: startInsert seeds m_neighbours from the last record;
 * validate, then prepareSave, read the placement to compute the km bindings and arm
 * m_updateKmAtual with m_kmAtual; alongside then writes the vehicle's current odometer.
 * prepareDelete arms the same pair when the last fuelling is deleted. m_saving keeps the focus
 * lookups quiet while validate and prepareSave run.
 */
#include "movements/abastecimento/TF_Cad_Movto_Abast.h"

#include "movements/odometro/Odometro.h"

#include "registry/framework/Guard.h"
#include "registry/framework/RegistryEditPanel.h"

#include "platform/db/Parameters.h"
#include "platform/dialogs/DialogService.h"
#include "platform/format/Format.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/NumericEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>

namespace zedera::movements {

using registry::RegistryRow;

namespace {

// Compared with environment().contrKm. Only when they match are the current-odometer controls
// shown, and only then do saves and deletes update ve_km_atual.
const QString kKmAtual = QStringLiteral("02"); // pr_contr_km: the fuellings keep ve_km_atual

QString km0(qint64 value)
{
    return formatNumber(QStringLiteral(",#0"), value);
}

void setBinding(Bindings &values, const QString &param, const QVariant &value)
{
    // An existing binding of the parameter has its value replaced; otherwise one is appended.
    // Either way prepareSave's km values end up bound once.
    for (auto &b : values)
        if (b.first == param) {
            b.second = value;
            return;
        }
    values.append({param, value});
}

// A registered code's row of a check statement; an empty row when it is not registered.
bool registered(Connection &c, const QString &sql, const QString &code, QVariantList *columns = nullptr)
{
    Query q(c, sql);
    // The code is bound as a number, so a code that is not numeric is bound as 0 by toLongLong.
    q.bind(QStringLiteral(":p_cod"), code.toLongLong());
    q.exec();
    if (!q.next())
        return false;
    // Only the first row is read. Its columns are appended in select order, and callers index them
    // by position.
    if (columns)
        for (int i = 0; i < q.record().count(); ++i)
            *columns << q.value(i);
    return true;
}

} // namespace

TF_Cad_Movto_Abast::TF_Cad_Movto_Abast(const registry::RegistryEnvironment &environment, QWidget *parent)
    : VehicleRecordWindow(describe(), environment, parent)
{
    buildListPage();
    // Any radio button switched on runs enableEntry again, so turning kilometre control off
    // disables t_km at once.
    for (QRadioButton *b : field("rg_contr_km")->findChildren<QRadioButton *>())
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                enableEntry();
        });
    for (const char *name : {"t_data", "t_forn", "t_valor"})
        field(name)->installEventFilter(this);
    // Every field of the panel: leaving the date is noticed as the focus lands on the next one.
    for (QWidget *w : panel().findChildren<QWidget *>())
        w->installEventFilter(this);
}

QWidget *TF_Cad_Movto_Abast::field(const char *name) const
{
    return panel().field(QString::fromLatin1(name));
}

bool TF_Cad_Movto_Abast::controlarKm() const
{
    // Index 0 is the item that turns kilometre control on; setControlarKm writes the same
    // convention.
    return panel().itemIndex(QStringLiteral("rg_contr_km")) == 0;
}

void TF_Cad_Movto_Abast::setControlarKm(bool sim)
{
    panel().setItemIndex(QStringLiteral("rg_contr_km"), sim ? 0 : 1);
    // Called directly so t_km's enabled state follows a choice made from code, as in startInsert
    // and validate.
    enableEntry();
}

qint64 TF_Cad_Movto_Abast::km() const
{
    return panel().integer(QStringLiteral("t_km"));
}

Decimal TF_Cad_Movto_Abast::decimal(const char *name) const
{
    // The cast assumes a DecimalEdit; only t_qtde and t_valor are read through it.
    return static_cast<DecimalEdit *>(field(name))->value();
}

QString TF_Cad_Movto_Abast::code(const char *name) const
{
    return panel().value(QString::fromLatin1(name)).trimmed();
}

// An alteration cannot change what the accumulated odometer was computed from: the kilometre
// control, the date, the odometer and the litres stay as inserted.
void TF_Cad_Movto_Abast::enableEntry()
{
    // Any mode but an alteration counts as inserting here.
    const bool inserting = modo() != u'A';
    field("rg_contr_km")->setEnabled(inserting);
    field("t_data")->setEnabled(inserting);
    field("t_qtde")->setEnabled(inserting);
    field("t_km")->setEnabled(inserting && controlarKm());
}

void TF_Cad_Movto_Abast::modeChanged(QChar)
{
    enableEntry();
    // m_notebook is tested before use; each mode change returns to the first page.
    if (m_notebook && m_notebook->currentWidget() != m_notebook->widget(0))
        m_notebook->setCurrentIndex(0);
}

void TF_Cad_Movto_Abast::vehicleShown(const RegistryRow &)
{
    // The current odometer is the fuellings' to keep only when the exercise says so.
    const bool shown = environment().contrKm == kKmAtual;
    for (const char *name : {"t_km_atual", "lb_km_atual"})
        if (QWidget *w = control(QString::fromLatin1(name)))
            w->setVisible(shown);
}

void TF_Cad_Movto_Abast::startInsert()
{
    VehicleRecordWindow::startInsert();
    const RegistryRow &v = vehicle();
    const RegistryRow last = lastRecord();
    // The label shows the last fuelling's accumulated odometer, or is blank for a vehicle's first
    // fuelling.
    if (auto *acum = qobject_cast<QLabel *>(control(QStringLiteral("lb_km_acum"))))
        acum->setText(last.isEmpty() ? QString() : km0(last.integer(QStringLiteral("ma_km_acum"))));
    // Kilometre control starts from the vehicle's ve_contr_km: "S" turns it on, any other value
    // turns it off.
    setControlarKm(v.text(QStringLiteral("ve_contr_km")) == u"S");
    static_cast<DateEdit *>(field("t_data"))->setDate(QDate::currentDate());
    panel().setFieldValue(QStringLiteral("t_motorista"), v.value(QStringLiteral("ve_motorista_padrao")));
    panel().setFieldValue(QStringLiteral("t_nome_mot"), v.value(QStringLiteral("mo_nome")));
    panel().setFieldValue(QStringLiteral("t_apelido_mot"), v.value(QStringLiteral("mo_apelido")));
    panel().setFieldValue(QStringLiteral("t_combust"), v.value(QStringLiteral("ve_tipo_combust")));
    panel().setFieldValue(QStringLiteral("t_descr_combust"), v.value(QStringLiteral("tc_descr")));
    // User company 1 is proposed and looked up so its description fills in; t_origem starts on its
    // second item.
    panel().setFieldValue(QStringLiteral("t_usuario"), 1);
    panel().lookUp(QStringLiteral("t_usuario"));
    panel().setItemIndex(QStringLiteral("t_origem"), 1);
    // An insert has no stored fuel to compare against.
    m_storedFuel.clear();
    m_dateLeft = false;
    // Until the date says otherwise, the new fuelling follows the last one.
    m_neighbours = {};
    m_placedDate = {};
    // With no last record the place stays Unica and every reading 0. Example: a last record with
    // ma_km 12000 and ma_km_acum 45000 gives DepoisDoUltimo, previousKm 12000 and previousAcum
    // 45000.
    if (!last.isEmpty()) {
        m_neighbours.place = odometro::Posicao::DepoisDoUltimo;
        m_neighbours.previousKm = last.integer(QStringLiteral("ma_km"));
        m_neighbours.previousAcum = last.integer(QStringLiteral("ma_km_acum"));
    }
    // Focus goes to whichever kilometre-control button is checked.
    for (QRadioButton *b : field("rg_contr_km")->findChildren<QRadioButton *>())
        if (b->isChecked())
            b->setFocus();
}

void TF_Cad_Movto_Abast::startAlter()
{
    VehicleRecordWindow::startAlter();
    // Remembered so describeFuel proposes a new value on an alteration only when the fuel code
    // differs from the stored one or the value is 0.
    m_storedFuel = current().text(QStringLiteral("ma_combust"));
    field("t_combust")->setFocus();
}

// ---- looked up as the focus moves on ----

bool TF_Cad_Movto_Abast::showDriver()
{
    const QString cod = code("t_motorista");
    // An empty code is left for validate to refuse. eventFilter ignores the result; only the name
    // fields filled here matter there.
    if (cod.isEmpty())
        return true;
    QVariantList row;
    if (!registered(
            connection(),
            QStringLiteral("select mo_nome, mo_apelido, mo_situa from vkl_motoristas where mo_cod = :p_cod"),
            cod, &row))
        return refuse(QStringLiteral("Código do motorista não está cadastrado."), field("t_motorista"));
    // mo_situa "01" is the only state accepted as active; any other state is refused here.
    if (row.value(2).toString().trimmed() != u"01")
        return refuse(QStringLiteral("Motorista não está ativo, verifique."), field("t_motorista"));
    panel().setFieldValue(QStringLiteral("t_nome_mot"), row.value(0));
    panel().setFieldValue(QStringLiteral("t_apelido_mot"), row.value(1));
    return true;
}

void TF_Cad_Movto_Abast::describeFuel()
{
    const QString cod = code("t_combust");
    if (cod.isEmpty())
        return;
    QVariantList row;
    if (!registered(connection(),
                    QStringLiteral("select tc_descr, tc_valor from vkl_tipo_combust where tc_cod = :p_cod"),
                    cod, &row)) {
        refuse(QStringLiteral("Código do combustível não está cadastrado."), field("t_combust"));
        return;
    }
    panel().setFieldValue(QStringLiteral("t_descr_combust"), row.value(0));
    const auto proposed = proposedValue(modo(), decimal("t_qtde"), Decimal::fromVariant(row.value(1)),
                                        decimal("t_valor"), cod != m_storedFuel);
    if (proposed)
        static_cast<DecimalEdit *>(field("t_valor"))->setValue(*proposed);
}

bool TF_Cad_Movto_Abast::eventFilter(QObject *watched, QEvent *event)
{
    // In the list grid, F2 and F3 hand the highlighted row to takePrevious, with F3 passing true.
    // Return, Enter, F4 and F5 are swallowed. Other grid keys go to QDialog's filter and skip
    // VehicleRecordWindow's.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F2 || key == Qt::Key_F3) {
            registry::guardAction([&] { takePrevious(key == Qt::Key_F3); });
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F4 || key == Qt::Key_F5)
            return true;
        return QDialog::eventFilter(watched, event);
    }
    // The focus a refusal puts on a field during a save is no move of the user's: it looks nothing up.
    const bool editing = (modo() == u'I' || modo() == u'A') && !m_saving;
    // Only an insert marks the date as left. Its placement waits until focus enters another field
    // of the panel.
    if (editing && event->type() == QEvent::FocusOut && watched == field("t_data") && modo() == u'I')
        m_dateLeft = true;
    // Focus entering a panel field other than t_data is where the pending date placement and the
    // driver or fuel lookup run.
    if (editing && event->type() == QEvent::FocusIn && registry::movedOn(static_cast<QFocusEvent *>(event)) &&
        watched != field("t_data") && panel().isAncestorOf(static_cast<QWidget *>(watched))) {
        bool stop = false;
        registry::guardAction([&] {
            // std::exchange clears the flag first, so each leave of the date is placed once. A
            // failed placement eats the focus event and skips the lookups.
            if (std::exchange(m_dateLeft, false) && modo() == u'I' && !placeByDate()) {
                stop = true;
                return;
            }
            // The driver lookup is tied to focus entering t_forn, and the fuel lookup to t_valor.
            if (watched == field("t_forn"))
                showDriver();
            else if (watched == field("t_valor"))
                describeFuel();
        });
        if (stop)
            return true;
    }
    return VehicleRecordWindow::eventFilter(watched, event);
}

// ---- saving ----

bool TF_Cad_Movto_Abast::validate()
{
    // m_saving stays true until validate returns, so the focus each refusal moves triggers no
    // lookup in eventFilter.
    const QScopedValueRollback saving(m_saving, true);
    const bool inserting = modo() == u'I';
    const RegistryRow &v = vehicle();
    Connection &c = connection();
    // What an alteration cannot change was checked when it was inserted; a limit of the vehicle
    // changed since (its tank, its rollover) must not block correcting the supplier or document.
    if (inserting) {
        auto *dateEdit = static_cast<DateEdit *>(field("t_data"));
        if (!dateEdit->date().isValid())
            return refuse(QStringLiteral("A data deve ser informada corretamente."), dateEdit);
        if (controlarKm()) {
            // A zero reading under kilometre control is treated as a broken odometer. On
            // confirmation the control is switched off, and prepareSave then stores the previous
            // reading.
            if (km() == 0) {
                if (!ask(QStringLiteral(
                             "A kilometragem não foi informada. O hodômetro do veículo esta quebrado...?"),
                         false, field("t_km")))
                    return false;
                setControlarKm(false);
            } else if (km() > v.integer(QStringLiteral("ve_km_virada"))) {
                return refuse(
                    QStringLiteral(
                        "A kilometragem não pode ser maior que a de virada do hodômetro do veículo."),
                    field("t_km"));
            }
        }
        if (exceedsTank(decimal("t_qtde"), v.integer(QStringLiteral("ve_capac_tanque"))))
            return refuse(
                QStringLiteral("A quantidade de litros está maior que a capacidade do tanque do veículo."),
                field("t_qtde"));
    }
    const QString combust = code("t_combust");
    if (combust.isEmpty())
        return refuse(QStringLiteral("O código do combustível deve ser informado."), field("t_combust"));
    QVariantList fuel;
    if (!registered(c, QStringLiteral("select tc_cod, tc_valor from vkl_tipo_combust where tc_cod = :p_cod"),
                    combust, &fuel))
        return refuse(QStringLiteral("O código do combustível não está cadastrado."), field("t_combust"));
    // Litres are required only on an insert, because an alteration cannot change them.
    if (inserting && decimal("t_qtde").isZero())
        return refuse(QStringLiteral("A quantidade abastecida do combustível deve ser informada."),
                      field("t_qtde"));
    // A zero value is replaced, without asking, by litres times the fuel's current price rounded
    // to 2 places.
    if (decimal("t_valor").isZero())
        static_cast<DecimalEdit *>(field("t_valor"))
            ->setValue((decimal("t_qtde") * Decimal::fromVariant(fuel.value(1))).rounded(2));
    const QString motorista = code("t_motorista");
    if (motorista.isEmpty())
        return refuse(QStringLiteral("O código do motorista deve ser informado."), field("t_motorista"));
    QVariantList driver;
    if (!registered(c, QStringLiteral("select mo_cod, mo_situa from vkl_motoristas where mo_cod = :p_cod"),
                    motorista, &driver))
        return refuse(QStringLiteral("O código do motorista não está cadastrado."), field("t_motorista"));
    // Told, not refused: a driver put on leave may still have fuelled the vehicle before.
    if (driver.value(1).toString().trimmed() != u"01")
        refuse(QStringLiteral("Motorista não está ativo, verifique."), field("t_motorista"));
    const QString forn = code("t_forn");
    if (forn.isEmpty())
        return refuse(QStringLiteral("O código do fornecedor deve ser informado."), field("t_forn"));
    if (!registered(c, QStringLiteral("select fo_cod from fornecedores where fo_cod = :p_cod"), forn))
        return refuse(QStringLiteral("O código do fornecedor não está cadastrado."), field("t_forn"));
    const QString usuario = code("t_usuario");
    if (usuario.isEmpty())
        return refuse(QStringLiteral("O código da empresa usuária deve ser informado."), field("t_usuario"));
    if (!registered(c, QStringLiteral("select eu_cod from vkl_empr_usu where eu_cod = :p_cod"), usuario))
        return refuse(QStringLiteral("O código da empresa usuária não está cadastrado."), field("t_usuario"));
    // A date typed and saved without leaving its field is placed now; an earlier date opens the
    // list for the pick, and the save waits for it.
    m_dateLeft = false;
    // An alteration is never placed again. For an insert, false keeps the save waiting on the
    // pick.
    return !inserting || placeByDate();
}

bool TF_Cad_Movto_Abast::prepareSave(Bindings &values)
{
    const QScopedValueRollback saving(m_saving, true);
    // Cleared first, so an alteration, or an insert refused below, never carries a stale odometer
    // update into alongside.
    m_updateKmAtual = false;
    if (modo() != u'I')
        return true;
    const RegistryRow &v = vehicle();
    const qint64 virada = v.integer(QStringLiteral("ve_km_virada"));
    const FuellingNeighbours &n = m_neighbours;
    // A previous fuelling exists after the last or between two; a next one before the first or
    // between two; Unica has neither.
    const bool hasPrevious =
        n.place == odometro::Posicao::DepoisDoUltimo || n.place == odometro::Posicao::Entre;
    const bool hasNext = n.place == odometro::Posicao::AntesDoPrimeiro || n.place == odometro::Posicao::Entre;
    const bool sim = controlarKm();
    QWidget *kmField = field("t_km");
    // Without kilometre control the previous reading is stored as this one's, and the accumulated
    // odometer repeats the previous value.
    const qint64 leitura = sim ? km() : n.previousKm;
    bool virou = false;
    if (sim) {
        const QString aboveNext =
            QStringLiteral("ATENÇÃO: A kilometragem informada esta maior que a do movimento posterior "
                           "( %1 ). O hodômetro do veículo virou no movimento posterior...?");
        // Placed before the first, a reading above the next one's may mean the odometer rolled
        // over at the next fuelling; the user confirms or the save stops.
        if (n.place == odometro::Posicao::AntesDoPrimeiro && leitura > n.nextKm &&
            !ask(aboveNext.arg(km0(n.nextKm)), false, kmField))
            return false;
        // A reading below the previous one is accepted only as a rollover. virou then goes on to
        // kmAbastecimento.
        if (hasPrevious && leitura < n.previousKm) {
            if (!ask(QStringLiteral(
                         "ATENÇÃO: A kilometragem informada esta menor que a do movimento anterior ( %1 ). "
                         "O hodômetro do veículo virou...?")
                         .arg(km0(n.previousKm)),
                     false, kmField))
                return false;
            virou = true;
        }
        // The same question for a fuelling placed between two others, asked after the rollover
        // question.
        if (n.place == odometro::Posicao::Entre && leitura > n.nextKm &&
            !ask(aboveNext.arg(km0(n.nextKm)), false, kmField))
            return false;
        // A consumption needs the reading of a fuelling before this one: the first of a vehicle
        // (or one placed before the first) has none to count kilometres from.
        if (hasPrevious) {
            // The kilometres run since the previous reading are set against the litres. A result
            // outside the vehicle's ve_cons_min and ve_cons_max asks before continuing.
            const auto consumo = odometro::consumo(
                odometro::kmAbastecimento(n.previousKm, leitura, virada, virou), decimal("t_qtde"));
            const Decimal minimo = Decimal::fromVariant(v.value(QStringLiteral("ve_cons_min")));
            const Decimal maximo = Decimal::fromVariant(v.value(QStringLiteral("ve_cons_max")));
            const QString mask = QStringLiteral(",#0.00");
            switch (odometro::faixaConsumo(consumo, minimo, maximo)) {
            case odometro::Faixa::AbaixoDoMinimo:
                if (!ask(QStringLiteral(
                             "ATENÇÃO: O consumo ( %1 ) do veículo foi menor que o mínimo ( %2 ) cadastrado, "
                             "verifique os lançamentos. Deseja prosseguir...?")
                             .arg(formatNumber(mask, *consumo), formatNumber(mask, minimo)),
                         false, kmField))
                    return false;
                break;
            case odometro::Faixa::AcimaDoMaximo:
                if (!ask(QStringLiteral(
                             "ATENÇÃO: O consumo ( %1 ) do veículo foi maior que o máximo ( %2 ) cadastrado, "
                             "verifique os lançamentos. Deseja prosseguir...?")
                             .arg(formatNumber(mask, *consumo), formatNumber(mask, maximo)),
                         false, kmField))
                    return false;
                break;
            case odometro::Faixa::Dentro:
                break;
            }
        }
    }
    // With control, acumulado derives the accumulated odometer from the previous pair, the reading
    // and the rollover point.
    const qint64 acum =
        sim ? odometro::acumulado(n.previousAcum, n.previousKm, leitura, virada) : n.previousAcum;
    // Neighbours that do not exist are passed as nullopt, so a fuelling with none has no order to
    // break. Crossing either neighbour is refused, not asked.
    const auto ordem =
        odometro::ordemAcumulado(acum, hasPrevious ? std::optional(n.previousAcum) : std::nullopt,
                                 hasNext ? std::optional(n.nextAcum) : std::nullopt);
    if (ordem.acimaDoProximo)
        return refuse(
            QStringLiteral("A kilometragem acumulada ( %1 ) esta maior que a do movimento posterior ( %2 ). "
                           "Verifique as informações.")
                .arg(km0(acum), km0(n.nextAcum)),
            kmField);
    if (ordem.abaixoDoAnterior)
        return refuse(
            QStringLiteral("A kilometragem acumulada ( %1 ) esta menor que a do movimento anterior ( %2 ). "
                           "Verifique as informações.")
                .arg(km0(acum), km0(n.previousAcum)),
            kmField);
    // These replace or add the km parameters in the insert's bindings.
    setBinding(values, QStringLiteral(":p_km"), leitura);
    setBinding(values, QStringLiteral(":p_km_acum"), acum);
    setBinding(values, QStringLiteral(":p_km_contr"), sim ? QStringLiteral("S") : QStringLiteral("N"));
    // Only the vehicle's latest fuelling tells its current odometer.
    m_updateKmAtual = environment().contrKm == kKmAtual && !hasNext;
    // Set even when unused; alongside reads it only when m_updateKmAtual is true.
    m_kmAtual = leitura;
    return true;
}

bool TF_Cad_Movto_Abast::prepareDelete()
{
    m_updateKmAtual = false;
    const RegistryRow last = lastRecord();
    // Only deleting the vehicle's last fuelling moves its current odometer; any other delete, or
    // one with no key in edit, leaves it alone.
    if (last.isEmpty() || !chaveEmEdicao() || keyOf(last) != *chaveEmEdicao())
        return true;
    const RegistryRow previous = adjacent(last, false);
    // The new current odometer is the reading of the fuelling before the last, or 0 when the last
    // was the only one.
    m_kmAtual = previous.isEmpty() ? 0 : previous.integer(QStringLiteral("ma_km"));
    m_updateKmAtual = environment().contrKm == kKmAtual;
    return true;
}

void TF_Cad_Movto_Abast::alongside(Connection &connection, QChar operation, const Bindings &)
{
    // An alteration never touches ve_km_atual. Inserts and deletes update it only when prepareSave
    // or prepareDelete armed m_updateKmAtual, using the connection passed in here.
    if (operation == u'A' || !m_updateKmAtual)
        return;
    Query q(connection,
            QStringLiteral("update vkl_veiculos set ve_km_atual = :p_km_atual where ve_cod = :p_cod"));
    q.bind(QStringLiteral(":p_km_atual"), m_kmAtual);
    q.bind(QStringLiteral(":p_cod"), veCod());
    q.exec();
}

} // namespace zedera::movements
