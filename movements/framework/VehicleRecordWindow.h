#pragma once

#include "registry/framework/RecordEditor.h"
#include "registry/framework/RegistryDescriptor.h"

#include <QDialog>
#include <QHash>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zedera {
class PickerEdit;
}

namespace zedera::registry {
class RegistryEditPanel;
}

namespace zedera::movements {

// Everything that tells one record window of a vehicle from another (trips, fuellings,
// maintenance entries).
//
// How a window plugs in:
//  - `record` is a registry descriptor holding only what the edit panel and the writes need:
//    `fields` (the edit panel, built by the registry framework's field kinds: look-ups with their
//    pickers, dates, times, numbers, radio groups), `transaction`, `key`, `writes` and
//    `fixedValues`. Its `codeField` stays empty: the record is named by its key. The key's parts
//    are the year column (`yearColumn`, given the session's exercise on an insert), the sequence
//    (the key's `allocated` part, allocated by `key.next` as max + 1 within the year and vehicle,
//    retried after a duplicate key) and the vehicle column (`vehicleColumn`, the loaded vehicle's
//    `ve_cod`). `writes.insert` lists no columns; every statement binds the key's parameters.
//  - `recordSelect` reads the records: the select and from clauses only ("select t.*, mo_nome
//    from t left join vkl_motoristas on mo_cod = t_motorista"), the window adds the conditions
//    and the order. Its columns fill the fields by their `column`.
//  - `order` is the order the records are browsed in, made total by the key's year and sequence
//    at its end; the window reads one record at a time (first, previous, next, last), never the
//    vehicle's whole history. `placementColumns` leading ones of it place a new record among the
//    others (`neighbours`).
//  - The rules no field kind expresses are the virtual functions below: refusing a vehicle,
//    showing a record's extras, starting an insert or alteration, validation in its order, the
//    checks against the neighbours with the values derived from them, and the writes carried
//    along with a save (`alongside`).
struct VehicleRecordDescriptor {
    QString className = {};
    QString caption = {};
    registry::RegistryDescriptor record = {};
    // The vehicle, bound with the typed fleet number as `:p_nro`; one row with `ve_cod`. Outer
    // joins: a registered vehicle whose fuel, type, driver, sector or project row has gone is
    // still the vehicle the clerk typed, not "not registered"; it loads with those names blank.
    QString vehicleQuery = QStringLiteral(
        "select vkl_veiculos.*, tc_descr, tv_descr, tv_contr, mo_nome, mo_apelido, st_nome, pra_descr "
        "from vkl_veiculos left join vkl_tipo_combust on tc_cod = ve_tipo_combust "
        "left join vkl_tipo_veic on tv_cod = ve_tipo_veic left join vkl_motoristas on mo_cod = "
        "ve_motorista_padrao "
        "left join setores on st_exerc = ve_ano_setor and st_cod = ve_setor "
        "left join proj_almoxarifado on pra_proj = ve_proj and pra_sproj = ve_sproj "
        "where ve_nro = :p_nro");
    QString recordSelect = {};
    QString vehicleColumn = {};
    QString yearColumn = {};
    QString sequenceColumn = {};
    QStringList order = {};
    // A condition every read of the vehicle's records adds (" and mtv_ano = :p_exercicio": only
    // the exercise's entries); `:p_exercicio` is bound with the session's exercise.
    QString recordScope = {};
    int placementColumns = 1;
    // The accumulated odometer the navigation panel shows with the sequence.
    QString accumulatedColumn = {};
    QString accumulatedCaption = QStringLiteral(" Km - Acumulada ..:");
    // The help line under the buttons.
    QString helpLine = QStringLiteral("F3 -> Inserir   ---   F4 -> Alterar   ---   F5 -> Novo veículo");

    QString absentVehicleMessage = QStringLiteral("Número do veículo não está cadastrado.");
    QString busyMessage = QStringLiteral("O sistema está em modo de inserção ou alteração, cancele primeiro.");
    QString noVehicleMessage = QStringLiteral("Não foi carregado nenhum veículo, informe primeiro o número do veículo.");
    QString noRecordMessage = QStringLiteral("Não existe movimento carregado para manutenção.");
    QString firstMessage = QStringLiteral("Primeiro registro.");
    QString lastMessage = QStringLiteral("Último registro.");
    QString confirmInsert = {};
    QString confirmAlter = {};
    QString confirmDelete = {};
};

// The part every window of a vehicle's records shares: its names, the main transaction, and the
// key `<prefix>_ano`, `<prefix>_seq`, `<prefix>_veic` of `table` with the sequence numbered within
// the year and vehicle, and the delete by that key. The window adds its fields, its other writes,
// its reads and its order.
VehicleRecordDescriptor vehicleRecords(const QString &className, const QString &caption, const QString &table,
                                       const QString &prefix);

// The record window of one vehicle: the user loads a vehicle by its fleet number (typed, or F2 and
// the button to the vehicle registry), browses its records one at a time with the navigation
// buttons and inserts (F3), alters (F4) and deletes them; F5 clears the window for another vehicle.
// Modes: N browsing (vehicle panel and navigation on), I inserting (Gravar, Cancelar), A altering
// (Alterar, Excluir, Cancelar); Fechar only in N. Every save is one write transaction through the
// registry framework's record editor; a database error ends in the error box with nothing written,
// the mode and the typing kept.
//
// Controls: t_nro_veic, t_modelo, t_pertence, t_km_virada, t_km_atual (vehicle panel pn_veiculo);
// b_primeiro, b_anterior, b_proximo, b_ultimo, lb_seq, lb_km_acum_tit, lb_km_acum (navigation pn_navegacao); the
// edit panel pn_dados_cad; b_gravar, b_alterar, b_excluir, b_cancelar, b_fechar; lb_ajuda.
class VehicleRecordWindow : public QDialog {
    Q_OBJECT
public:
    VehicleRecordWindow(VehicleRecordDescriptor descriptor, const registry::RegistryEnvironment &environment,
                        QWidget *parent = nullptr);
    ~VehicleRecordWindow() override;

    const VehicleRecordDescriptor &descriptor() const { return m_descriptor; }
    const registry::RegistryEnvironment &environment() const { return m_env; }
    Connection &connection() const;
    QChar modo() const { return m_editor->modo(); }

    bool vehicleLoaded() const { return !m_vehicle.isEmpty(); }
    const registry::RegistryRow &vehicle() const { return m_vehicle; }
    qint64 veCod() const { return m_vehicle.integer(QStringLiteral("ve_cod")); }
    // The record shown; empty when the vehicle has none (or none is loaded).
    const registry::RegistryRow &current() const { return m_current; }
    // The key of a record as the statements bind it.
    Bindings keyOf(const registry::RegistryRow &row) const;
    // The key of the record being altered (remembered as the alteration started).
    const std::optional<Bindings> &chaveEmEdicao() const { return m_alterKey; }

    // The vehicle's first and last records (empty without any).
    registry::RegistryRow firstRecord() const;
    registry::RegistryRow lastRecord() const;
    // The records a record at `placement` (values of the leading `placementColumns` order
    // columns) falls between: the last one at or before it and the first one after it, leaving out
    // the record `except` (the one being altered). Two queries on the vehicle's index.
    struct Neighbours {
        registry::RegistryRow previous;
        registry::RegistryRow next;
    };
    Neighbours neighbours(const QVariantList &placement, const std::optional<Bindings> &except) const;
    // The record after or before `row` in the browsing order (empty at the end).
    registry::RegistryRow adjacent(const registry::RegistryRow &row, bool after) const;

    // Loads a vehicle by its fleet number and shows its last record; false when refused (message
    // shown, focus on the fleet number).
    bool loadVehicle(const QString &nro);

protected:
    registry::RegistryEditPanel &panel() const { return *m_panel; }
    // Rules of the window. A refusal's text for a vehicle that takes no records here (empty: it does).
    virtual QString vehicleRefusal(const registry::RegistryRow &vehicle)
    {
        Q_UNUSED(vehicle);
        return {};
    }
    // After the vehicle's panel was filled.
    virtual void vehicleShown(const registry::RegistryRow &vehicle) { Q_UNUSED(vehicle); }
    // After a record's fields were filled (or cleared, `row` empty).
    virtual void recordShown(const registry::RegistryRow &row) { Q_UNUSED(row); }
    // F3 with a vehicle loaded: by default clears the fields and enters mode I.
    virtual void startInsert();
    // F4 on a shown record: by default enters mode A on it.
    virtual void startAlter();
    // Validation in order (each failure shows its message, focuses its field, returns false).
    virtual bool validate();
    // The checks against the neighbours and the values derived from them, amending `values` (the
    // panel's bindings); false stops the save. Runs after validate(), before the confirmation.
    virtual bool prepareSave(Bindings &values)
    {
        Q_UNUSED(values);
        return true;
    }
    // Last changes to an insert's values once its key is allocated (again after a duplicate key).
    virtual void completeInsert(const Bindings &key, Bindings &values)
    {
        Q_UNUSED(key);
        Q_UNUSED(values);
    }
    // What a delete must know before it runs (after the confirmation); false stops it.
    virtual bool prepareDelete() { return true; }
    // Writes carried along with a save or delete (`operation` I, A or E), in its transaction.
    virtual void alongside(Connection &connection, QChar operation, const Bindings &key)
    {
        Q_UNUSED(connection);
        Q_UNUSED(operation);
        Q_UNUSED(key);
    }
    // Called whenever the mode changes, after the framework enabled the panels.
    virtual void modeChanged(QChar modo) { Q_UNUSED(modo); }
    // A key of the window's own, before the framework's keys (a window with a second page, or
    // keys of its own); true when it handled the key.
    virtual bool windowKey(QWidget *target, QKeyEvent *event)
    {
        Q_UNUSED(target);
        Q_UNUSED(event);
        return false;
    }

    // Framework steps for the rules.
    void setModo(QChar modo);
    // Mode A on `row`, its key remembered.
    void alterRecord(const registry::RegistryRow &row);
    void showRecord(const registry::RegistryRow &row);
    // The record of `key` read again (empty when it is gone).
    registry::RegistryRow readRecord(const Bindings &key) const;
    // The notebook pg_princ, for a window that adds pages of its own beside pg_cad.
    QTabWidget *notebook() const { return m_notebook; }
    // Shows a refusal with the window's caption, focuses `focus`; returns false.
    bool refuse(const QString &message, QWidget *focus) const;
    // Asks a Yes/No question with the window's caption; on No focuses `focus`.
    bool ask(const QString &question, bool defaultYes, QWidget *focus) const;
    QWidget *control(const QString &name) const;
    QLineEdit *vehicleNumberEdit() const;
    QPushButton *previousButton() const { return m_anterior; }
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void buildVehiclePanel(QWidget *parent);
    void buildNavigation(QWidget *parent);
    void buildButtons(QWidget *parent);
    void installKeyPreview(QWidget *root);
    bool handleKey(QWidget *target, QKeyEvent *event);
    void guarded(const std::function<void()> &action);
    void showVehicle();
    void clearVehicle();
    registry::RegistryRow readVehicle(const QString &nro) const;
    // The loaded vehicle's code and the exercise, as the reads of its records bind them.
    Bindings vehicleBindings() const;
    registry::RegistryRow readOne(const QString &sql, const Bindings &bindings) const;
    // The first record after (or before) the values of the order's first `count` columns, or at
    // them when `inclusive`, with `extra` conditions.
    registry::RegistryRow nearest(int count, bool after, bool inclusive, const Bindings &bindings,
                                  const QString &extra) const;
    QString orderBy(bool descending) const;

    void f3();
    void f4();
    void f5();
    void gravar();
    void excluir();
    void cancelar();
    void navigate(int step);
    void vehicleLeft();
    void pickVehicle();
    // After a save: the vehicle read again and the saved record (the last one after a delete),
    // read in the save's transaction and shown once it committed.
    struct ReadBack {
        registry::RegistryRow vehicle;
        registry::RegistryRow record;
    };
    ReadBack readBack(const std::optional<Bindings> &key) const;
    void showBack(const ReadBack &back);

    VehicleRecordDescriptor m_descriptor;
    registry::RegistryEnvironment m_env;
    std::unique_ptr<registry::RecordEditor> m_editor;
    registry::RegistryEditPanel *m_panel = nullptr;
    registry::RegistryRow m_vehicle;
    registry::RegistryRow m_current;
    std::optional<Bindings> m_alterKey;
    QString m_loadedNumber;

    QTabWidget *m_notebook = nullptr;
    PickerEdit *m_nro = nullptr;
    QLineEdit *m_modelo = nullptr;
    QLineEdit *m_pertence = nullptr;
    QLineEdit *m_kmVirada = nullptr;
    QLineEdit *m_kmAtual = nullptr;
    QWidget *m_vehiclePanel = nullptr;
    QWidget *m_navigation = nullptr;
    QPushButton *m_primeiro = nullptr;
    QPushButton *m_anterior = nullptr;
    QPushButton *m_proximo = nullptr;
    QPushButton *m_ultimo = nullptr;
    QLabel *m_seq = nullptr;
    QLabel *m_kmAcum = nullptr;
    QPushButton *m_gravar = nullptr;
    QPushButton *m_alterar = nullptr;
    QPushButton *m_excluir = nullptr;
    QPushButton *m_cancelar = nullptr;
    QPushButton *m_fechar = nullptr;
};

} // namespace zedera::movements
