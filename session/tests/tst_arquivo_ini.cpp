// The configuration file as other programs and editors leave it: written in the Windows code page,
// or with a byte-order mark. Each case is an input the configuration fuzzer found (its file is in
// fuzz/corpus/config_ini/): reading must see the keys that are there, and writing the dialog's
// keys must leave every other line as it was.
#include "session/Configuracao.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace zedera;

namespace {

QByteArray lerBytes(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool gravarBytes(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

class TstArquivoIni : public QObject {
    Q_OBJECT

private slots:
    void arquivoDeOutrosProgramas_data()
    {
        QTest::addColumn<QByteArray>("antes");
        QTest::addColumn<QString>("caminhoBd"); // what CAMINHO_BD reads before the write
        QTest::addColumn<QString>("novoIp");
        QTest::addColumn<QByteArray>("depois");
        // "c:\administração\" and a comment in the Windows code page (Latin-1 for these letters).
        QTest::newRow("windows code page")
            << QByteArray("; esta\xe7\xe3o 3\r\n[VKL]\r\nCAMINHO_BD=c:\\administra\xe7\xe3o\\\r\nIP=1\r\n")
            << u"c:\\administração\\"_qs << u"10.0.0.5"_qs
            << QByteArray("; esta\xe7\xe3o 3\n[VKL]\nCAMINHO_BD=c:\\administra\xe7\xe3o\\\nIP=10.0.0.5\n");
        QTest::newRow("windows code page, a value it cannot hold")
            << QByteArray("[VKL]\nCAMINHO_BD=c:\\administra\xe7\xe3o\\\nIP=1\n") << u"c:\\administração\\"_qs
            << u"servidor-€"_qs << QByteArray("[VKL]\nCAMINHO_BD=c:\\administração\\\nIP=servidor-€\n");
        QTest::newRow("byte-order mark")
            << QByteArray("\xEF\xBB\xBF[VKL]\r\nCAMINHO_BD=/srv/frota/\r\nIP=1\r\n") << u"/srv/frota/"_qs
            << u"10.0.0.5"_qs << QByteArray("\xEF\xBB\xBF[VKL]\nCAMINHO_BD=/srv/frota/\nIP=10.0.0.5\n");
        // Found writing the same values twice: the CR of "\r\r\n" stayed in its line and became a line
        // end of its own at the next write.
        QTest::newRow("two carriage returns") << QByteArray("[VKL]\r\nIP=1\r\r\nCAMINHO_BD=/a/\r\r\n") << u"/a/"_qs
                                              << u"2"_qs << QByteArray("[VKL]\nIP=2\nCAMINHO_BD=/a/\n");
        // Found by the configuration fuzz target: the one line that was no UTF-8 was replaced, and
        // the other Latin-1 letters would have been read as UTF-8 next time ("Ã§" as "ç").
        QTest::newRow("windows code page, its one foreign byte replaced")
            << QByteArray("; \xc3\xa7\n[VKL]\nCAMINHO_BD=/a/\nIP=\x90\n") << u"/a/"_qs << u"2"_qs
            << QByteArray("; Ã§\n[VKL]\nCAMINHO_BD=/a/\nIP=2\n");
        // Found by the configuration fuzz target: a Latin-1 file whose one foreign letter is its last
        // byte ends inside a UTF-8 character, and was taken for UTF-8.
        QTest::newRow("windows code page, foreign letter at the very end")
            << QByteArray("[VKL]\nCAMINHO_BD=/a/\nIP=ribeir\xe3") << u"/a/"_qs << u"2"_qs
            << QByteArray("[VKL]\nCAMINHO_BD=/a/\nIP=2\n");
        QTest::newRow("windows code page, foreign letter at the very end of another key")
            << QByteArray("[VKL]\nCAMINHO_BD=/a/\nX=ribeir\xe3") << u"/a/"_qs << u"2"_qs
            << QByteArray("[VKL]\nCAMINHO_BD=/a/\nX=ribeir\xe3\nIP=2\n");
        // A line that is not text in any code page keeps its bytes.
        QTest::newRow("bytes of no text") << QByteArray("\xff\xfe\0x\n[VKL]\nIP=1\n", 16) << QString() << u"2"_qs
                                          << QByteArray("\xff\xfe\0x\n[VKL]\nIP=2\n", 16);
    }

    void arquivoDeOutrosProgramas()
    {
        QFETCH(QByteArray, antes);
        QFETCH(QString, caminhoBd);
        QFETCH(QString, novoIp);
        QFETCH(QByteArray, depois);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("config_vkl.ini"));
        QVERIFY(gravarBytes(caminho, antes));
        ArquivoIni ini(caminho);
        QCOMPARE(ini.ler(QStringLiteral("VKL"), QStringLiteral("CAMINHO_BD")), caminhoBd);
        QVERIFY(ini.gravar(QStringLiteral("VKL"), {{QStringLiteral("IP"), novoIp}}));
        QCOMPARE(lerBytes(caminho), depois);
        QCOMPARE(ini.ler(QStringLiteral("VKL"), QStringLiteral("IP")), novoIp);
        QCOMPARE(ini.ler(QStringLiteral("VKL"), QStringLiteral("CAMINHO_BD")), caminhoBd);
    }
};

QTEST_GUILESS_MAIN(TstArquivoIni)
#include "tst_arquivo_ini.moc"
