// BR Codes: the CRC against a second implementation, published codes of the
// central bank's manuals, the QR image read back by zbarimg, the receiver's
// name and city cut, the keys each kind accepts, and the korva-pix command.

#include "BRCode.h"
#include "ChavePix.h"
#include "PixErros.h"
#include "QrCodeImagem.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace korva::pix;

// CRC-16/CCITT-FALSE by a lookup table, written apart from the bit-by-bit
// one of the code under test.
QString crcPorTabela(const QByteArray &dados)
{
    static const std::array<quint16, 256> tabela = [] {
        std::array<quint16, 256> t{};
        for (int i = 0; i < 256; ++i) {
            quint16 v = quint16(i << 8);
            for (int b = 0; b < 8; ++b)
                v = (v & 0x8000) ? quint16((v << 1) ^ 0x1021) : quint16(v << 1);
            t[size_t(i)] = v;
        }
        return t;
    }();
    quint16 crc = 0xFFFF;
    for (const char c : dados)
        crc = quint16((crc << 8) ^ tabela[size_t(((crc >> 8) ^ quint8(c)) & 0xFF)]);
    return QString::asprintf("%04X", crc);
}

struct Publicado
{
    const char *codigo;
    const char *origem;
    const char *motivo = ""; // why the check refuses it, when it does
};

// Codes printed in the central bank's "Manual de Padrões para Iniciação do Pix".
const Publicado kPublicados[] = {
    // Static code of the manual's example (random key, Fulano de Tal, BRASILIA),
    // as quoted in https://github.com/alesaudate/pix-qrcode-generator (README).
    {"00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR"
     "5913Fulano de Tal6008BRASILIA62070503***63041D3D",
     "manual, static example"},
    // The manual's section 6.1 (static, telephone key, amount) and 6.2 (dynamic)
    // examples, field by field in
    // https://gist.github.com/matheusb-comp/1efa205b3c0ffd7af1e8ce63a10e02dc
    {"00020126360014BR.GOV.BCB.PIX0114+55119432143215204000053039865405"
     "66.665802BR5907EMPRESA6008BRASILIA62080503***6304170E",
     "manual 6.1",
     // As printed, field 62 announces 8 characters for the 7 of "0503***"; the
     // CRC is right over that text, so only the reading of the fields refuses it.
     "campo 30 passa do fim do código"},
    {"00020101021226770014BR.GOV.BCB.PIX2555pix.example.com/qr/93598be0-1bd0-4997-8318-"
     "81776a1d8a995204000053039865802BR5907EMPRESA6009SAO PAULO62070503***6304EEAB",
     "manual 6.2"},
};

TEST(BRCode, PublishedCodesHaveTheirCrcByBothImplementationsAndPassTheCheck)
{
    for (const Publicado &p : kPublicados) {
        const QString codigo = QString::fromLatin1(p.codigo);
        const QByteArray semCrc = codigo.left(codigo.size() - 4).toLatin1();
        EXPECT_EQ(CRC16BRCode(semCrc), codigo.right(4)) << p.origem;
        EXPECT_EQ(crcPorTabela(semCrc), codigo.right(4)) << p.origem;
        EXPECT_EQ(VerificarBRCode(codigo), QString::fromUtf8(p.motivo)) << p.origem;
    }
}

TEST(BRCode, StaticBuilderGivesTheManualsExampleLetterForLetter)
{
    DadosBRCode d;
    d.ChavePix = QStringLiteral("123e4567-e12b-12d1-a456-426655440000");
    d.NomeRecebedor = QStringLiteral("Fulano de Tal");
    d.CidadeRecebedor = QStringLiteral("BRASILIA");
    EXPECT_EQ(GerarBRCodeEstatico(d), QString::fromLatin1(kPublicados[0].codigo));
}

TEST(BRCode, CheckRefusesBrokenCodesWithTheirReason)
{
    const QString bom = QString::fromLatin1(kPublicados[0].codigo);
    struct Caso
    {
        QString codigo;
        const char *motivo;
    };
    QString crcErrado = bom;
    crcErrado[crcErrado.size() - 1] = u'E';
    QString nomeTrocado = bom;
    nomeTrocado.replace(QStringLiteral("Fulano"), QStringLiteral("Fulana"));
    // A length that runs past its value, with the CRC made right again.
    QString tamanhoErrado = bom.left(bom.size() - 4);
    tamanhoErrado.replace(QStringLiteral("5913Fulano"), QStringLiteral("5914Fulano"));
    tamanhoErrado += CRC16BRCode(tamanhoErrado.toLatin1());
    QString semTxid = QStringLiteral("00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-"
                                     "4266554400005204000053039865802BR5913Fulano de Tal6008"
                                     "BRASILIA6304");
    semTxid += CRC16BRCode(semTxid.toLatin1());
    const Caso casos[] = {
        {crcErrado, "CRC inválido"},
        {nomeTrocado, "CRC inválido"},
        {tamanhoErrado, "tamanho inválido na posição 107"},
        {semTxid, "falta o campo 62"},
        {bom.left(bom.size() - 8), "campo 63"},
        {QString(), "campo 63"},
    };
    for (const Caso &c : casos)
        EXPECT_TRUE(VerificarBRCode(c.codigo).contains(QString::fromUtf8(c.motivo)))
            << c.codigo.toStdString() << " -> " << VerificarBRCode(c.codigo).toStdString();
}

TEST(BRCode, ReceiverNameAndCityAreCutAndAccentsTakenOff)
{
    DadosBRCode d;
    d.URL = QStringLiteral("https://pix.example.com/qr/v2/9d36b84f");
    d.NomeRecebedor = QStringLiteral("  Distribuidora São João de Suprimentos Ltda ");
    d.CidadeRecebedor = QStringLiteral("São José dos Campos");
    d.CEPRecebedor = QStringLiteral("12.245-000");
    const QString codigo = GerarBRCodeDinamico(d);
    EXPECT_TRUE(codigo.contains(QStringLiteral("5925Distribuidora Sao Joao de6015Sao Jose dos Ca")))
        << codigo.toStdString();
    EXPECT_TRUE(codigo.contains(QStringLiteral("6108122450006207")));
    EXPECT_TRUE(codigo.contains(QStringLiteral("2530pix.example.com/qr/v2/9d36b84f")))
        << "the URL goes without its scheme: " << codigo.toStdString();
    EXPECT_EQ(VerificarBRCode(codigo), QString());
}

TEST(BRCode, MissingReceiverAndKeyGiveEveryReasonOneALine)
{
    struct Caso
    {
        DadosBRCode dados;
        bool estatico;
        QString mensagem;
    };
    DadosBRCode vazio;
    DadosBRCode chaveRuim;
    chaveRuim.NomeRecebedor = QStringLiteral("Fulano");
    chaveRuim.CidadeRecebedor = QStringLiteral("Recife");
    chaveRuim.ChavePix = QStringLiteral("12345678900");
    DadosBRCode semUrl = chaveRuim;
    const Caso casos[] = {
        {vazio, true,
         QStringLiteral("Nome do Recebedor não informado\nCidade do Recebedor não informada\n"
                        "Chave Pix não informada")},
        {chaveRuim, true, QStringLiteral("Chave Pix inválida")},
        {vazio, false,
         QStringLiteral("Nome do Recebedor não informado\nCidade do Recebedor não informada\n"
                        "URL do Location não informada")},
    };
    for (const Caso &c : casos) {
        try {
            c.estatico ? GerarBRCodeEstatico(c.dados) : GerarBRCodeDinamico(c.dados);
            ADD_FAILURE() << "accepted: " << c.mensagem.toStdString();
        } catch (const EACBrPixException &e) {
            EXPECT_EQ(e.mensagem(), c.mensagem);
        }
    }
}

TEST(ChavePix, EachKindAcceptedOrRefused)
{
    using enum TACBrPIXTipoChave;
    struct Caso
    {
        const char *chave;
        TACBrPIXTipoChave tipo;
    };
    const Caso casos[] = {
        {"52998224725", tchCPF},            // right check digits
        {"52998224715", tchNenhuma},        // first check digit wrong
        {"52998224726", tchNenhuma},        // second check digit wrong
        {"529.982.247-25", tchNenhuma},     // a key is digits only
        {"11111111111", tchNenhuma},        // all equal: passes the sums, not a CPF
        {"11222333000181", tchCNPJ},
        {"11222333000182", tchNenhuma},
        {"11222333000171", tchNenhuma},
        {"+5511987654321", tchCelular},
        {"+551198765432", tchNenhuma},      // 10 digits
        {"5511987654321", tchNenhuma},      // no plus
        {"+5411987654321", tchNenhuma},     // not Brazil
        {"compras@empresa.com.br", tchEmail},
        {"compras@empresa", tchNenhuma},
        {"compras empresa@x.com", tchNenhuma},
        {"123e4567-e12b-12d1-a456-426655440000", tchAleatoria},
        {"123e4567e12b-12d1-a456-426655440000-", tchNenhuma}, // hyphens out of place
        {"123e4567-e12b-12d1-a456-42665544000", tchNenhuma},  // 35 characters
        {"123e4567-e12b-12d1-a456-4266554400_0", tchNenhuma},
        {"", tchNenhuma},
    };
    for (const Caso &c : casos) {
        const QString chave = QString::fromLatin1(c.chave);
        EXPECT_EQ(DetectarTipoChave(chave), c.tipo) << c.chave;
        EXPECT_EQ(ValidarChave(chave).isEmpty(), c.tipo != tchNenhuma) << c.chave;
    }
    EXPECT_EQ(ValidarChave(QStringLiteral("abc")), QStringLiteral("Chave Inválida: abc"));
}

// zbarimg, a reader we did not write, reads the PNG back to the same text.
QString lerComZbar(const QString &png)
{
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    if (!p.waitForFinished(30000))
        return QStringLiteral("<zbarimg did not finish>");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

TEST(QrCode, ZbarReadsBackEveryKindOfCode)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty());
    DadosBRCode estatico;
    estatico.ChavePix = QStringLiteral("compras@empresa.com.br");
    estatico.NomeRecebedor = QStringLiteral("Empresa Exemplo Comercio de Materiais");
    estatico.CidadeRecebedor = QStringLiteral("Florianopolis");
    estatico.Valor = 1234.5;
    estatico.TxId = QStringLiteral("PEDIDO4711");
    estatico.InfoAdicional = QStringLiteral("Ordem de compra 4711");
    DadosBRCode dinamico;
    dinamico.URL = QStringLiteral("pix.example.com/qr/v2/cobv/2353c790eefb11eaadc10242ac120002");
    dinamico.NomeRecebedor = QStringLiteral("Empresa Exemplo");
    dinamico.CidadeRecebedor = QStringLiteral("Curitiba");
    dinamico.CEPRecebedor = QStringLiteral("80010000");
    const QStringList codigos = {GerarBRCodeEstatico(estatico), GerarBRCodeDinamico(dinamico),
                                 QString::fromLatin1(kPublicados[2].codigo)};
    int n = 0;
    for (const QString &codigo : codigos) {
        const QString png = pasta.filePath(QStringLiteral("qr%1.png").arg(n++));
        ASSERT_TRUE(GravarQrCodePNG(codigo, png));
        EXPECT_EQ(lerComZbar(png), codigo);
        EXPECT_EQ(VerificarBRCode(codigo), QString());
        const QByteArray semCrc = codigo.left(codigo.size() - 4).toLatin1();
        EXPECT_EQ(crcPorTabela(semCrc), codigo.right(4));
    }
    EXPECT_TRUE(codigos[0].contains(QStringLiteral("54071234.50")));
}

struct Saida
{
    int codigo = -1;
    QString out;
    QString err;
};

Saida korvaPix(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(KORVA_PIX_PATH), args);
    Saida s;
    if (!p.waitForFinished(30000))
        return s;
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    s.err = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return s;
}

TEST(KorvaPix, StaticWithoutTxidGivesStarsAndItsPngReadsBack)
{
    QTemporaryDir pasta;
    const QString png = pasta.filePath(QStringLiteral("pix.png"));
    const Saida s = korvaPix({QStringLiteral("static"), QStringLiteral("--key"),
                              QStringLiteral("123e4567-e12b-12d1-a456-426655440000"),
                              QStringLiteral("--name"), QStringLiteral("Fulano de Tal"),
                              QStringLiteral("--city"), QStringLiteral("BRASILIA"),
                              QStringLiteral("--png"), png});
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(s.out, QString::fromLatin1(kPublicados[0].codigo));
    EXPECT_EQ(lerComZbar(png), s.out);
}

TEST(KorvaPix, DynamicAndCheck)
{
    const Saida d = korvaPix({QStringLiteral("dynamic"), QStringLiteral("--url"),
                              QStringLiteral("pix.example.com/qr/93598be0-1bd0-4997-8318-81776a1d8a99"),
                              QStringLiteral("--name"), QStringLiteral("EMPRESA"),
                              QStringLiteral("--city"), QStringLiteral("SAO PAULO")});
    ASSERT_EQ(d.codigo, 0) << d.err.toStdString();
    // The manual's 6.2 example, but for the identifier written in small letters.
    QString manual = QString::fromLatin1(kPublicados[2].codigo);
    manual = manual.left(manual.size() - 4).replace(QStringLiteral("BR.GOV.BCB.PIX"),
                                                    QStringLiteral("br.gov.bcb.pix"));
    EXPECT_EQ(d.out, manual + CRC16BRCode(manual.toLatin1()));

    EXPECT_EQ(korvaPix({QStringLiteral("check"), d.out}).codigo, 0);
    QString estragado = d.out;
    estragado.replace(QStringLiteral("SAO PAULO"), QStringLiteral("SAO PAULA"));
    const Saida c = korvaPix({QStringLiteral("check"), estragado});
    EXPECT_EQ(c.codigo, 1);
    EXPECT_TRUE(c.err.contains(QStringLiteral("CRC inválido"))) << c.err.toStdString();

    const Saida semNome = korvaPix({QStringLiteral("static"), QStringLiteral("--key"),
                                    QStringLiteral("52998224725"), QStringLiteral("--city"),
                                    QStringLiteral("Recife")});
    EXPECT_EQ(semNome.codigo, 1);
    EXPECT_TRUE(semNome.err.contains(QStringLiteral("Nome do Recebedor não informado")));
}

} // namespace
