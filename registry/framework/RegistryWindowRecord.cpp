// The record side of the registry window: its key, the checks before a save, and saving,
// altering and deleting through the record editor.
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
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>

namespace zedera::registry {

namespace {

const QString kRefusal = QStringLiteral("ATENÇÃO: Registro não pode ser excluído.\r\r");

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
    // The clerk started an insert: the mode label says plainly that the save now alters the
    // record whose code (or fleet number) was typed.
    const QString typedField = m_descriptor.codeTyped ? m_descriptor.codeField : m_descriptor.existingOnInsert.field;
    const FieldSpec *typedSpec = m_descriptor.field(typedField);
    const QString notice = QStringLiteral("%1 %2 já cadastrado: alterando este registro.")
                               .arg(typedSpec ? typedSpec->label : m_descriptor.codeLabel, m_panel->value(typedField));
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
    } else {
        // A record the open list does not hold: shown on its own, and the alteration applies to
        // it, never to the list's current row.
        showOutOfList(key, u'A');
    }
    if (modo() == u'A')
        m_modoLabel->setText(notice);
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
    habilitar_botoes(modo);
    m_panel->show(RegistryRow::current(q));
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

} // namespace zedera::registry
