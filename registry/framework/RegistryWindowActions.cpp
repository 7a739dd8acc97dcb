// The behaviour of the registry window: list, search, filter, modes, navigation and capture.
#include "registry/framework/RegistryWindow.h"

#include "registry/framework/RegistryEditPanel.h"
#include "registry/filter/FilterPage.h"
#include "registry/framework/Guard.h"
#include "registry/framework/RegistryListModel.h"

#include "platform/db/DbError.h"
#include "platform/db/KeyAllocation.h"
#include "platform/db/Parameters.h"
#include "platform/dialogs/DialogService.h"
#include "platform/format/Format.h"
#include "platform/widgets/FieldRules.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>

namespace zedera::registry {

namespace {

bool matches(const SearchItem &item, const QVariant &stored, const QString &typed)
{
    if (stored.typeId() == QMetaType::QDate)
        return stored.toDate().isValid() && stored.toDate() == parseDate(typed);
    const QString text = stored.isNull() ? QString() : stored.toString().trimmed();
    if (item.compareDigits)
        return digitsOf(text) == digitsOf(typed) && !digitsOf(typed).isEmpty();
    if (item.match == SearchItem::Match::StartsWith)
        return text.startsWith(typed, Qt::CaseInsensitive);
    const auto a = Decimal::parse(text);
    const auto b = Decimal::parse(QString(typed).replace(u',', u'.'));
    if (a && b)
        return *a == *b;
    return text.compare(typed, Qt::CaseInsensitive) == 0;
}

// A search over several columns ("ve_letra_placa, ve_nro_placa") takes its value through a mask
// whose literal separates the pieces ("ABC-0123"): each piece, trimmed, must equal its column.
bool matchesRow(const SearchItem &item, const RegistryListModel &model, int row, const QString &typed)
{
    const QStringList columns = item.locateColumns();
    if (columns.size() < 2)
        return matches(item, model.value(row, columns.value(0)), typed);
    static const QRegularExpression separator(QStringLiteral("[^\\w ]"));
    const QStringList pieces = typed.split(separator);
    if (pieces.size() != columns.size())
        return false;
    SearchItem exact = item;
    exact.match = SearchItem::Match::Equal;
    exact.compareDigits = false;
    for (int i = 0; i < columns.size(); ++i)
        if (!matches(exact, model.value(row, columns.at(i).trimmed()), pieces.at(i).trimmed()))
            return false;
    return true;
}

} // namespace

int RegistryWindow::currentRow() const
{
    if (m_model->rowCount() == 0)
        return -1;
    const QModelIndex i = m_grid->currentIndex();
    return i.isValid() ? i.row() : 0;
}

RegistryRow RegistryWindow::currentRecord() const
{
    return m_model->row(currentRow());
}

void RegistryWindow::guarded(const std::function<void()> &action)
{
    guardAction(action);
}

Connection &RegistryWindow::connection() const
{
    return m_env.connection(m_descriptor.transaction);
}

Bindings RegistryWindow::keyOf(qint64 code) const
{
    return {{m_descriptor.key.parts.value(0).param, code}};
}

void RegistryWindow::habilitar_botoes(QChar modo)
{
    m_editor->setModo(modo);
    const bool insert = modo == u'I';
    const bool alter = modo == u'A';
    const bool navigate = modo == u'N';
    auto set = [this](const char *name, bool on) {
        if (auto *w = m_pgCad->findChild<QWidget *>(QLatin1String(name)))
            w->setEnabled(on);
    };
    set("b_gravar_cad", insert);
    set("b_alterar_cad", alter);
    set("b_excluir_cad", alter);
    set("b_cancelar_cad", insert || alter);
    set("b_voltar_cad", navigate);
    for (const char *n : {"b_primeiro_cad", "b_anterior_cad", "b_proximo_cad", "b_ultimo_cad"})
        set(n, navigate);
    m_panel->setEnabled(!navigate);
    m_panel->codeEdit()->setEnabled(insert || navigate);
    // The other typed parts of a key (the vehicle a number belongs to) are fixed while a record is
    // altered, like its code: an alteration writes the record it started on, whatever they show.
    for (const KeyPart &part : m_descriptor.key.parts)
        if (!part.field.isEmpty() && part.field != m_descriptor.codeField)
            if (QWidget *w = m_panel->field(part.field))
                w->setEnabled(insert || navigate);
    if (!alter)
        setForaDaLista(std::nullopt);
    m_modoLabel->setText(insert ? QStringLiteral("Incluindo um novo registro.")
                         : alter ? QStringLiteral("Alterando o registro.")
                                 : QString());
}

void RegistryWindow::setForaDaLista(std::optional<Bindings> key)
{
    m_foraDaLista = key;
    if (key)
        m_foraDaListaLabel->setText(m_descriptor.outOfListNotice.arg(key->value(0).second.toString()));
    m_foraDaListaLabel->setVisible(key.has_value());
}

void RegistryWindow::setFilterLabels(bool active)
{
    m_filtrar->setText(active ? QStringLiteral("&Filtrar - Ativado") : QStringLiteral("&Filtrar - Desativado"));
    const QString label = active ? QStringLiteral("FILTRO ATIVADO") : QStringLiteral("FILTRO DESATIVADO");
    m_situaFiltro->setText(label);
    m_condFiltroCad->setText(label);
}

void RegistryWindow::openList(const QString &sql, const Bindings &bindings)
{
    Query q(connection(), sql);
    bindParameters(q, bindings);
    q.exec();
    m_model->load(q);
    setCurrentRow(m_model->rowCount() > 0 ? 0 : -1);
}

void RegistryWindow::abrir_lista()
{
    const RegistryStatements &s = m_descriptor.statements;
    const QString order = QStringLiteral(" order by ") + m_campoOrdem;
    if (m_modoLista == u'L') {
        // Over a two-column order the letter tests the first column. The server would type the
        // value as the column, and a CHAR(1) column (a responsibility, a yes/no flag) cannot hold
        // the letter and its "%": the value says its own type.
        const QString lettered = m_campoOrdem.section(u',', 0, 0).trimmed();
        openList(s.letter + lettered + QStringLiteral(" like cast(:p_letra as varchar(2))") + order,
                 {{QStringLiteral(":p_letra"), m_letra + u'%'}});
        setFilterLabels(true);
    } else if (m_modoLista == u'S') {
        openList(s.filterBase + m_filterConditions + order, m_filterValues);
        setFilterLabels(true);
    } else {
        openList(s.list + m_campoOrdem, {});
        setFilterLabels(false);
    }
}

void RegistryWindow::setCurrentRow(int row)
{
    if (row < 0 || row >= m_model->rowCount()) {
        m_grid->setCurrentIndex({});
        return;
    }
    const QModelIndex before = m_grid->currentIndex();
    const int column = before.isValid() ? before.column() : 0;
    m_grid->setCurrentIndex(m_model->index(row, column));
    m_grid->scrollTo(m_model->index(row, column));
    // A new row reaches the fields through the grid's row change, once; setting the same row
    // again emits nothing, and the fields must still show it. Showing it twice would read the
    // record twice and, when that fails, show the same error twice for one action.
    if (before.isValid() && before.row() == row)
        mostrar_registro();
}

void RegistryWindow::mostrar_registro()
{
    if (m_model->rowCount() == 0)
        return;
    setForaDaLista(std::nullopt);
    m_panel->show(currentRecord());
}

void RegistryWindow::limpar_campos()
{
    m_panel->clear();
}

void RegistryWindow::searchFieldChanged()
{
    const int index = m_campoPesq->currentIndex();
    if (index < 0 || index >= m_descriptor.searchItems.size())
        return;
    const SearchItem &item = m_descriptor.searchItems.at(index);
    m_vrPesq->clear();
    m_vrPesq->setInputMask({});
    clearPhone(m_vrPesq);
    clearDigitsOnly(m_vrPesq);
    if (item.digitsOnly)
        makeDigitsOnly(m_vrPesq, item.maxLength);
    else if (item.phone)
        makePhone(m_vrPesq);
    else if (!item.mask.isEmpty())
        m_vrPesq->setInputMask(item.mask);
    if (!item.phone)
        m_vrPesq->setMaxLength(item.mask.isEmpty() ? item.maxLength : item.mask.size());
    m_campoOrdem = item.orderBy;
    abrir_lista();
}

void RegistryWindow::localizar()
{
    if (m_model->rowCount() == 0) {
        dialogs().information(QStringLiteral("Não existe registros para pesquisa."), titulo());
        return;
    }
    const int index = m_campoPesq->currentIndex();
    if (index < 0 || index >= m_descriptor.searchItems.size())
        return;
    const SearchItem &item = m_descriptor.searchItems.at(index);
    const QString typed = item.mask.isEmpty() ? m_vrPesq->text().trimmed() : m_vrPesq->text();
    for (int r = 0; r < m_model->rowCount(); ++r) {
        if (matchesRow(item, *m_model, r, typed)) {
            setCurrentRow(r);
            m_grid->setFocus();
            m_vrPesq->clear();
            return;
        }
    }
    dialogs().information(QStringLiteral("Nenhum registro encontrado nesta condição."), titulo());
    m_vrPesq->setFocus();
}

void RegistryWindow::letterChosen(int index)
{
    if (index < 0)
        return;
    m_letra = m_tabs->tabText(index);
    m_modoLista = m_letra == u"*" ? u'N' : u'L';
    abrir_lista();
}

void RegistryWindow::titleClicked(int section)
{
    if (section < 0 || section >= m_descriptor.columns.size())
        return;
    m_campoOrdem = m_descriptor.columns.at(section).field;
    abrir_lista();
}

void RegistryWindow::filterButton()
{
    if (m_model->rowCount() == 0) {
        dialogs().information(QStringLiteral("Não existe registros para filtro."), titulo());
        return;
    }
    if (m_modoLista == u'N') {
        m_pages->setCurrentWidget(m_pgFiltro);
        if (m_filterContent)
            m_filterContent->startFilter();
        return;
    }
    m_letra = QStringLiteral("*");
    m_tabs->setCurrentIndex(0);
    m_modoLista = u'N';
    abrir_lista();
}

RegistryWindow::FilterOutcome RegistryWindow::applyFilter(const QString &conditions, const Bindings &values)
{
    const QString sql = m_descriptor.statements.filterBase + conditions;
    bool any = false;
    try {
        Query q(connection(), sql);
        bindParameters(q, values);
        q.exec();
        any = q.next();
    } catch (const DbError &e) {
        // A server gone away says nothing about the filter the clerk built: told as a bad filter,
        // it would be thrown away for nothing.
        if (e.isConnectionLost()) {
            dialogs().error(e.message());
            return FilterOutcome::Failed;
        }
        dialogs().information(QStringLiteral("Filtro incorreto faça novamente."), titulo());
        m_model->clear();
        return FilterOutcome::Malformed;
    }
    if (!any) {
        dialogs().information(QStringLiteral("Nenhum registro encontrado nesta condição."), titulo());
        guarded([this] { abrir_lista(); });
        return FilterOutcome::NoRows;
    }
    m_filterConditions = conditions;
    m_filterValues = values;
    m_modoLista = u'S';
    guarded([this] { abrir_lista(); });
    showSearchPage();
    return FilterOutcome::Applied;
}

void RegistryWindow::showSearchPage()
{
    m_pages->setCurrentWidget(m_pgPesq);
    m_grid->setFocus();
}

void RegistryWindow::startInsert()
{
    habilitar_botoes(u'I');
    limpar_campos();
    m_chave.clear();
    m_panel->codeEdit()->setFocus();
}

void RegistryWindow::startAlter(QWidget *from)
{
    if (m_model->rowCount() == 0) {
        dialogs().information(from == m_grid ? QStringLiteral("Não existe registros para alteração.")
                                             : QStringLiteral("Não existe registro para alteração."),
                              titulo());
        return;
    }
    // The fields show the row that Alterar will write, even when an insert was under way. They
    // are filled before the page and the mode change: a row that cannot be read leaves the window
    // as it was, never in mode A over fields that hold something else.
    mostrar_registro();
    m_pages->setCurrentWidget(m_pgCad);
    habilitar_botoes(u'A');
    if (QWidget *f = m_panel->field(m_descriptor.alterFocus))
        f->setFocus();
}

void RegistryWindow::cancelar()
{
    habilitar_botoes(u'N');
    if (m_model->rowCount() > 0) {
        mostrar_registro();
        if (auto *b = m_pgCad->findChild<QWidget *>(QStringLiteral("b_proximo_cad")))
            b->setFocus();
    }
}

void RegistryWindow::navigate(int step)
{
    const int rows = m_model->rowCount();
    if (rows == 0)
        return;
    const int row = currentRow();
    if (step == -2)
        setCurrentRow(0);
    else if (step == 2)
        setCurrentRow(rows - 1);
    else if (step == -1 && row == 0)
        dialogs().information(QStringLiteral("Primeiro registro"), titulo());
    else if (step == 1 && row == rows - 1)
        dialogs().information(QStringLiteral("Último registro"), titulo());
    else
        setCurrentRow(row + step);
}

void RegistryWindow::captureRow()
{
    const RegistryRow row = currentRecord();
    if (m_descriptor.captureRefusal) {
        const QString refusal = m_descriptor.captureRefusal(row);
        if (!refusal.isEmpty()) {
            dialogs().information(refusal, titulo());
            m_grid->setFocus();
            return;
        }
    }
    m_codigoCapturado = row.text(m_descriptor.codeColumn);
    accept();
}

} // namespace zedera::registry
