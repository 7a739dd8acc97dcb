#pragma once

#include "reports/framework/ReportSheet.h"

#include "registry/framework/RegistryEditPanel.h"

#include "platform/textprint/PageFrame.h"
#include "platform/textprint/TextPrinter.h"

#include <QDateTime>
#include <QDialog>

class QLabel;
class QPushButton;

namespace zedera::reports {

// What tells one report window from another: its names, its selection fields (the framework's
// field kinds: dates with their calendar, codes with their picker, pick lists) and its page.
struct ReportDescriptor {
    QString className = {};     // objectName of the window ("TF_Relat_Manut")
    QString caption = {};
    QString panelCaption = {};  // a caption over the selection, when the window shows one
    QList<registry::FieldSpec> fields = {};
    int panelColumns = 1;
    // Items chosen when the window opens, by field ({"t_resumo", 1}); the first otherwise.
    QList<QPair<QString, int>> initialItems = {};
    int columns = 160;
    TextPitch pitch = TextPitch::S20cpp;
    int zoom = 100;
    QString sheetTitle = {};
};

// Selection fields several reports share: the two dates of a period; a vehicle typed by its fleet
// number or picked from the vehicle registry, refused with `unregistered` when no vehicle has it;
// a code typed or picked, refused with `unregistered` when `check` (bound with :p_cod) finds no row.
QList<registry::FieldSpec> periodFields(const QString &start, const QString &end);
registry::FieldSpec vehicleField(const QString &name, const QString &label, const QString &unregistered);
registry::FieldSpec codeField(const QString &name, const QString &label, const QString &unregistered,
                              const QString &check, registry::Picker picker);

// A report window: its selection fields, the progress label `lb_andamento`, "&Imprimir"
// (`b_imprimir`) and "&Fechar" (`b_fechar_pesq`); Enter moves to the next control. Printing runs
// the report's checks in order, then with "Processando Relatório" and the hourglass shown reads
// the report's rows, and only when there are some opens the printer `Impr`, asks its set-up and
// lays the pages out in the common frame (the report's heading, the footer, the line counter);
// the report closes also after a cancelled set-up. The preview offers the report's rows as a
// spreadsheet. A report derives from it and gives its checks, its reading, its heading and its
// pages.
class ReportWindow : public QDialog {
    Q_OBJECT
public:
    ReportWindow(ReportDescriptor descriptor, const registry::RegistryEnvironment &environment,
                 QWidget *parent = nullptr);
    ~ReportWindow() override;

    const ReportDescriptor &descriptor() const { return m_descriptor; }
    const registry::RegistryEnvironment &environment() const { return m_env; }
    registry::RegistryEditPanel &selection() const { return *m_selection; }
    TextPrinter &printer() const { return *m_printer; }
    // The rows of the last report laid out, as the spreadsheet gets them.
    const ReportSheet &sheet() const { return m_sheet; }
    // The moment the footers print; the time of printing unless set.
    void setNow(const QDateTime &now) { m_now = now; }

    // b_imprimir: true when the pages were laid out (the set-up confirmed).
    bool imprimir();

protected:
    // The checks of the selection, in order; false after the failing one showed its message.
    virtual bool verificar() = 0;
    // Reads the report's rows; false after telling the user there is nothing to print.
    virtual bool ler() = 0;
    // Prints page `pagina`'s heading and returns the row of its first detail line.
    virtual int cabecalho(TextPrinter &printer, int pagina) = 0;
    // Lays every page out from the frame's first detail row, adding the spreadsheet's rows.
    virtual void compor(PageFrame &frame, ReportSheet &sheet) = 0;

    // The dates of a period, each refused when blank or impossible: "A data inicial deve ser
    // informada corretamente." and "A data final deve ser informada corretamente.".
    bool checkPeriod(const QString &start, const QString &end) const;
    // Shows `message` under the window's caption and focuses the field; returns false.
    bool refuse(const QString &message, const QString &field) const;
    // Rows 2 and 3 of every heading, bold and centred: the organisation and its city, and the
    // system's name; then `further` titles centred on the same column.
    void printTitles(TextPrinter &printer, const QList<TitleLine> &further) const;
    // The centre of the page's headings.
    int centre() const { return m_descriptor.columns / 2 + 1; }
    Connection &transacao() const { return *m_env.transacao; }
    // A date field's value (invalid when blank or impossible), and a field's text.
    QDate date(const QString &field) const;
    QString text(const QString &field) const;
    // The code a code field names, through its check statement (a fleet number's vehicle); 0 when
    // the field is empty or names nothing.
    qint64 code(const QString &field) const;

private:
    ReportDescriptor m_descriptor;
    registry::RegistryEnvironment m_env;
    registry::RegistryEditPanel *m_selection = nullptr;
    TextPrinter *m_printer = nullptr;
    QLabel *m_andamento = nullptr;
    ReportSheet m_sheet;
    QDateTime m_now;
};

} // namespace zedera::reports
