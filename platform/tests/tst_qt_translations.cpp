// Qt's own dialogs speak the program's language: the file dialog the text preview saves through
// and the print dialog, with their standard buttons.
#include "platform/dialogs/QtTranslations.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QtTest>

using namespace zedera;

namespace {

// The texts of the buttons of every button box of a dialog.
QStringList buttonTexts(const QWidget &dialog)
{
    QStringList texts;
    for (const QDialogButtonBox *box : dialog.findChildren<QDialogButtonBox *>())
        for (const QAbstractButton *b : box->buttons())
            texts << b->text().remove(u'&');
    return texts;
}

QStringList labelTexts(const QWidget &dialog)
{
    QStringList texts;
    for (const QLabel *l : dialog.findChildren<QLabel *>())
        texts << l->text().remove(u'&');
    return texts;
}

} // namespace

class TestQtTranslations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void standardDialogsSpeakPortuguese();
};

void TestQtTranslations::initTestCase()
{
    // The files come with Qt's translations package; without them this test cannot say anything.
    QString problem;
    QVERIFY2(installQtTranslations(&problem), qPrintable(problem));
}

void TestQtTranslations::standardDialogsSpeakPortuguese()
{
    QFileDialog save(nullptr, QStringLiteral("Salvar como PDF"));
    save.setOption(QFileDialog::DontUseNativeDialog);
    save.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList saveButtons = buttonTexts(save);
    QVERIFY2(saveButtons.contains(QStringLiteral("Salvar")) && saveButtons.contains(QStringLiteral("Cancelar")),
             qPrintable(saveButtons.join(u'|')));
    QVERIFY2(labelTexts(save).contains(QStringLiteral("Arquivos do tipo:")), qPrintable(labelTexts(save).join(u'|')));

    QPrinter printer;
    QPrintDialog print(&printer);
    const QStringList printButtons = buttonTexts(print);
    QVERIFY2(printButtons.contains(QStringLiteral("Imprimir")) && printButtons.contains(QStringLiteral("Cancelar")),
             qPrintable(printButtons.join(u'|')));
}

QTEST_MAIN(TestQtTranslations)
#include "tst_qt_translations.moc"
