// The behaviour of the registry window: list, search, modes, saving, deleting and capture.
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

const QString kRefusal = QStringLiteral("ATENÇÃO: Registro não pode ser excluído.\r\r");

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

// Key values as the list holds them and as a window computed them (an integer column against a
// 64-bit number, a CHAR code against its text) are the same when their texts are.
bool sameValue(const QVariant &a, const QVariant &b)
{
    return a.isNull() == b.isNull() && a.toString().trimmed() == b.toString().trimmed();
}

bool sameKey(const Bindings &a, const Bindings &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a.at(i).first != b.at(i).first || !sameValue(a.at(i).second, b.at(i).second))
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

std::optional<Bindings> RegistryWindow::chaveEmEdicao() const
{
    if (m_editor->modo() == u'A' && m_foraDaLista)
        return m_foraDaLista;
    if (m_model->rowCount() == 0)
        return std::nullopt;
    return rowKey(currentRecord());
}

std::optional<qint64> RegistryWindow::codigoEmEdicao() const
{
    const std::optional<Bindings> key = chaveEmEdicao();
    if (!key)
        return std::nullopt;
    return key->value(0).second.toLongLong();
}

std::optional<qint64> RegistryWindow::codigoForaDaLista() const
{
    if (!m_foraDaLista)
        return std::nullopt;
    return m_foraDaLista->value(0).second.toLongLong();
}

Bindings RegistryWindow::rowKey(const RegistryRow &row) const
{
    Bindings key;
    for (const KeyPart &part : m_descriptor.key.parts)
        key << qMakePair(part.param, row.value(part.column));
    return key;
}

Bindings RegistryWindow::typedKey() const
{
    Bindings key;
    for (const KeyPart &part : m_descriptor.key.parts) {
        const QString text = part.field.isEmpty() ? QString() : m_panel->value(part.field).trimmed();
        QVariant value;
        if (!text.isEmpty() && part.resolve.isEmpty()) {
            value = text.toLongLong();
        } else if (!text.isEmpty()) {
            Query q(connection(), part.resolve);
            bindParameters(q, {{statementParameters(part.resolve).value(0), text}});
            q.exec();
            if (q.next())
                value = q.value(0);
        }
        key << qMakePair(part.param, value);
    }
    return key;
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

bool RegistryWindow::locateCode(qint64 code)
{
    return locateKey(keyOf(code));
}

bool RegistryWindow::locateKey(const Bindings &key)
{
    const QList<KeyPart> &parts = m_descriptor.key.parts;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        bool all = true;
        for (int i = 0; i < parts.size() && i < key.size() && all; ++i)
            all = sameValue(m_model->value(r, parts.at(i).column), key.at(i).second);
        if (all) {
            setCurrentRow(r);
            return true;
        }
    }
    return false;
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

bool RegistryWindow::validar_dados()
{
    return RecordEditor::validate({[this] { return validarAntes(); }, [this] { return uniqueValues(); },
                                   [this] { return m_panel->checkFields(); }, [this] { return validarDadosExtra(); }});
}

bool RegistryWindow::uniqueValues()
{
    for (const UniqueTextRule &rule : m_descriptor.uniqueRules) {
        QWidget *field = m_panel->field(rule.field);
        const QString value = m_panel->value(rule.field);
        if (value.isEmpty()) {
            dialogs().information(rule.emptyMessage, titulo());
            field->setFocus();
            return false;
        }
        if (modo() == u'A' && value == m_panel->shownValue(rule.field))
            continue;
        Query q(connection(), rule.duplicateSql);
        bindParameters(q, {{rule.param, value}});
        q.exec();
        if (q.next()) {
            dialogs().information(rule.duplicateMessage + q.value(0).toString(), titulo());
            field->setFocus();
            return false;
        }
    }
    return true;
}

void RegistryWindow::searchFieldChanged()
{
    const int index = m_campoPesq->currentIndex();
    if (index < 0 || index >= m_descriptor.searchItems.size())
        return;
    const SearchItem &item = m_descriptor.searchItems.at(index);
    m_vrPesq->clear();
    m_vrPesq->setInputMask({});
    clearDigitsOnly(m_vrPesq);
    if (item.digitsOnly)
        makeDigitsOnly(m_vrPesq, item.maxLength);
    else if (!item.mask.isEmpty())
        m_vrPesq->setInputMask(item.mask);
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
    } catch (const DbError &) {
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

void RegistryWindow::codeTyped()
{
    m_chave.clear();
    if (!m_descriptor.codeTyped) {
        existingTyped();
        return;
    }
    const Bindings typed = typedKey();
    for (const auto &part : typed)
        if (part.second.isNull())
            return; // a part still to be typed (or allocated)
    const KeyDescription &key = m_descriptor.key;
    QWidget *allocatedField = nullptr;
    qint64 allocatedValue = 0;
    for (int i = 0; i < key.parts.size(); ++i)
        if (key.parts.at(i).param == key.allocated) {
            allocatedField = key.parts.at(i).field == m_descriptor.codeField ? m_panel->codeEdit()
                                                                             : m_panel->field(key.parts.at(i).field);
            allocatedValue = typed.at(i).second.toLongLong();
        }
    auto discard = [&] {
        if (auto *edit = qobject_cast<QLineEdit *>(allocatedField))
            edit->clear();
    };
    if (!key.exists.isEmpty()) {
        Query exists(connection(), key.exists);
        bindParameters(exists, typed);
        exists.exec();
        if (exists.next()) {
            alterExisting(typed);
            // A row the list never shows (code 0): never alter another row in its place.
            if (modo() != u'A')
                discard();
            return;
        }
    }
    // A key typed whole is kept as typed.
    if (key.allocated.isEmpty() || key.highest.isEmpty()) {
        m_chave = typed;
        return;
    }
    // A free number at or below the highest in use stays; one above it is replaced by the next
    // free one when the record is saved.
    Query highest(connection(), key.highest);
    bindParameters(highest, typed);
    const auto ultimo = scalarInteger(highest);
    if (!ultimo || *ultimo < allocatedValue)
        discard();
    else
        m_chave = typed;
}

void RegistryWindow::existingTyped()
{
    const ExistingOnInsert &existing = m_descriptor.existingOnInsert;
    const QString typed = m_panel->value(existing.field);
    if (existing.statement.isEmpty() || typed.isEmpty())
        return;
    Query q(connection(), existing.statement);
    bindParameters(q, {{existing.param, typed}});
    q.exec();
    if (q.next())
        alterExisting(keyOf(q.integer(m_descriptor.codeColumn)));
}

void RegistryWindow::alterExisting(const Bindings &key)
{
    abrir_lista();
    bool found = locateKey(key);
    if (!found && m_descriptor.statements.record.isEmpty() && m_modoLista != u'N') {
        // The code is outside the letter or filter in force: show the whole list so that the row
        // being altered is the row on screen.
        m_modoLista = u'N';
        m_letra = QStringLiteral("*");
        m_tabs->setCurrentIndex(0);
        abrir_lista();
        found = locateKey(key);
    }
    if (found) {
        habilitar_botoes(u'A');
        if (m_descriptor.codeTyped)
            if (QWidget *f = m_panel->field(m_descriptor.alterFocus))
                f->setFocus();
        return;
    }
    // A record the open list does not hold: shown on its own, and the alteration applies to it,
    // never to the list's current row.
    showOutOfList(key, u'A');
}

bool RegistryWindow::showOutOfList(const Bindings &key, QChar modo)
{
    if (m_descriptor.statements.record.isEmpty())
        return false;
    Query q(connection(), m_descriptor.statements.record);
    bindParameters(q, key);
    q.exec();
    if (!q.next())
        return false;
    const QSqlRecord record = q.raw().record();
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < record.count(); ++i) {
        columns << record.fieldName(i);
        values << q.value(i);
    }
    habilitar_botoes(modo);
    m_panel->show(RegistryRow(columns, values));
    setForaDaLista(key);
    return true;
}

void RegistryWindow::showSaved(const Bindings &key)
{
    abrir_lista();
    const bool listed = locateKey(key);
    habilitar_botoes(u'N');
    // A record saved outside what the list shows (a letter, a filter, a row it joins missing)
    // stays on screen with the notice, so the clerk sees what was written.
    if (!listed)
        showOutOfList(key, u'N');
}

void RegistryWindow::gravar()
{
    if (modo() != u'I')
        return;
    // The code (or the value that finds an existing record) may have been typed without leaving
    // the field.
    const QWidget *typedField = m_descriptor.codeTyped ? m_panel->codeEdit()
                                                       : m_panel->field(m_descriptor.existingOnInsert.field);
    if (typedField && typedField->hasFocus())
        codeTyped();
    if (modo() != u'I' || !validar_dados())
        return;
    if (!dialogs().question(QStringLiteral("Confirma a inclusão do novo registro."), true, titulo()))
        return;
    Bindings stored;
    try {
        stored = m_editor->insert(typedKey(), m_panel->bindings(), [this](const Bindings &key, Bindings &values) {
            completarInclusao(key.value(0).second.toLongLong(), values);
        });
    } catch (const DbError &e) {
        // The insert's transaction was rolled back: nothing of the record is stored.
        if (!e.isDuplicateKey() || m_descriptor.duplicateKeyMessage.isEmpty())
            throw;
        dialogs().information(m_descriptor.duplicateKeyMessage, titulo());
        m_panel->codeEdit()->setFocus();
        return;
    }
    m_chave = stored;
    showSaved(stored);
}

void RegistryWindow::alterar()
{
    if (modo() != u'A' || !codigoEmEdicao())
        return;
    if (!validar_dados())
        return;
    if (!dialogs().question(QStringLiteral("Confirma a alteração do registro atual."), true, titulo()))
        return;
    const std::optional<Bindings> target = chaveEmEdicao();
    if (!target)
        return;
    m_chave = *target;
    m_editor->update(m_chave, m_panel->bindings());
    showSaved(m_chave);
}

void RegistryWindow::excluir(bool fromSearchPage)
{
    if (m_model->rowCount() == 0 && (fromSearchPage || !codigoEmEdicao())) {
        if (fromSearchPage)
            dialogs().information(QStringLiteral("Não existe registro para exclusão."), titulo());
        return;
    }
    if (!exclusaoPermitida(fromSearchPage))
        return;
    const int row = currentRow();
    const Bindings rowKeyNow = rowKey(m_model->row(row));
    // The edit page deletes the record it shows, which may be one the list does not hold.
    const Bindings key = fromSearchPage ? rowKeyNow : chaveEmEdicao().value_or(rowKeyNow);
    if (const DeleteGuard *guard = m_editor->refusal(m_descriptor.guards, key)) {
        const QString text =
            fromSearchPage && !guard->searchPageMessage.isEmpty() ? guard->searchPageMessage : guard->message;
        dialogs().information(kRefusal + text, titulo());
        return;
    }
    if (!dialogs().question(QStringLiteral("Confirma a exclusão do registro selecionado."), true, titulo()))
        return;
    // The list lands on the row before the deleted one (on the new first row when the first
    // was deleted).
    const Bindings remembered = sameKey(key, rowKeyNow) ? rowKey(m_model->row(std::max(0, row - 1))) : rowKeyNow;
    m_editor->remove(key);
    abrir_lista();
    if (m_model->rowCount() > 0)
        locateKey(remembered);
    else
        limpar_campos();
    if (!fromSearchPage)
        habilitar_botoes(u'N');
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
