// The two small registries whose edit panels do more than show and write their fields.
#include "registry/cadastros/SimpleRegistries.h"

#include "registry/lookup/Lookups.h"

#include "platform/dialogs/DialogService.h"
#include "platform/widgets/NamedButton.h"
#include "platform/widgets/NumericEdit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zedera::registry {

CombustPanel::CombustPanel(const RegistryDescriptor &descriptor, const RegistryEnvironment &environment)
    : RegistryEditPanel(descriptor, environment)
{
    // The button is added among the panel's controls, and clicking it opens the warehouse material
    // lookup.
    QPushButton *pick = namedButton(this, QStringLiteral("b_loc_mat_cad"), QStringLiteral("Localizar material"));
    addControl(pick);
    connect(pick, &QPushButton::clicked, this, [this] { pickMaterial(); });
}

void CombustPanel::pickMaterial()
{
    // The lookup uses the same connection as the panel's own queries, the one chosen by the
    // descriptor's transaction.
    TF_Loc_Mat_Almox lookup(environment().connection(descriptor().transaction), this);
    dialogs().exec(lookup);
    // An empty captured code means the lookup closed without a pick, so the code field is left
    // untouched.
    if (lookup.codigoCapturado().isEmpty())
        return;
    auto *code = static_cast<QLineEdit *>(field(QStringLiteral("t_cod_mat_cad")));
    code->setText(lookup.codigoCapturado());
    // The picked material's name shows at once; its price is proposed as the clerk reaches it.
    showMaterial(lookup.codigoCapturado(), false);
    code->setFocus();
}

void CombustPanel::showMaterial(const QString &code, bool proposePrice)
{
    auto *descr = static_cast<QLineEdit *>(field(QStringLiteral("t_descr_mat_cad")));
    auto *price = static_cast<DecimalEdit *>(field(QStringLiteral("t_vr_compra_cad")));
    // The unit value of the material's latest warehouse entry.
    Query q(environment().connection(descriptor().transaction),
            QStringLiteral("select mo_vrunit, mt_descricao from movimento_materiais, material where mo_material = :p_cod "
                           "and mo_mov = 'E' and mo_material = mt_codigo order by mo_data"));
    // The code is bound as an integer, and toLongLong yields 0 for text that is not a number.
    q.bind(QStringLiteral(":p_cod"), code.toLongLong()).exec();
    QString description;
    Decimal last;
    bool any = false;
    // Rows arrive in ascending date order, so after the loop description and last hold the latest
    // entry. For entries on days 1 and 5 priced 3.10 and 3.40, last ends as 3.40.
    while (q.next()) {
        any = true;
        description = q.text(QStringLiteral("mt_descricao"));
        last = q.decimal(QStringLiteral("mo_vrunit"));
    }
    // A material with no entry movement returns no rows because of the join, so its description is
    // cleared just as an unknown code's would be.
    descr->setText(any ? description : QString());
    if (proposePrice)
        price->setValue(any ? last : Decimal());
}

void CombustPanel::fieldEntered(QWidget *entered)
{
    // Only reaching the price field proposes a price. Empty codes and "0" skip the query
    // altogether.
    if (entered != field(QStringLiteral("t_vr_compra_cad")))
        return;
    const QString code = value(QStringLiteral("t_cod_mat_cad"));
    if (!code.isEmpty() && code != u"0")
        showMaterial(code, true);
}

void CombustPanel::show(const RegistryRow &row)
{
    // The base fills the fields from the row first, and the description is then looked up from the
    // stored material code.
    RegistryEditPanel::show(row);
    // The material's description is not stored with the fuel; the stored price stays as it is.
    const QString code = row.text(QStringLiteral("tc_material"));
    if (!code.isEmpty() && code != u"0")
        showMaterial(code, false);
}

TabelaPanel::TabelaPanel(const RegistryDescriptor &descriptor, const RegistryEnvironment &environment)
    : RegistryEditPanel(descriptor, environment)
{
    // Each radio button inside the t_contr group re-evaluates the kilometre field when toggled.
    // Switching the choice toggles two buttons, so controlChanged runs twice, with the same
    // outcome.
    for (auto *b : field(QStringLiteral("t_contr"))->findChildren<QRadioButton *>())
        connect(b, &QRadioButton::toggled, this, [this] { controlChanged(); });
}

void TabelaPanel::controlChanged()
{
    auto *km = static_cast<QLineEdit *>(field(QStringLiteral("t_km")));
    // Only the value S counts as controlled. Any other value, including no selection, disables and
    // empties the kilometre field.
    const bool controlled = value(QStringLiteral("t_contr")) == u"S";
    km->setEnabled(controlled);
    // Emptying the field keeps a kilometre interval from being written for an item that is not
    // under control.
    if (!controlled)
        km->clear();
}

void TabelaPanel::show(const RegistryRow &row)
{
    RegistryEditPanel::show(row);
    // Runs after the base has shown the row, so the enabled state matches the loaded choice.
    controlChanged();
}

void TabelaPanel::clear()
{
    RegistryEditPanel::clear();
    controlChanged();
}

// describe() is called twice, once for the window and once for its panel, so each receives its own
// descriptor.
TF_Cad_Combust::TF_Cad_Combust(const RegistryEnvironment &environment, Opener opener, QWidget *parent)
    : RegistryWindow(describe(), environment, opener, new CombustPanel(describe(), environment), parent)
{
}

TF_Cad_Tabela::TF_Cad_Tabela(const RegistryEnvironment &environment, Opener opener, QWidget *parent)
    : RegistryWindow(describe(), environment, opener, new TabelaPanel(describe(), environment), parent)
{
}

} // namespace zedera::registry
