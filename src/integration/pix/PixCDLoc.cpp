/*
 * Holds the PIX component's receiver settings, its link with a PSP connector, QR code generation
 * and logging. TACBrPixRecebedor's setters normalize or reject each value before storing it.
 * TPixCDLoc and TPixCDPSP point at each other, and SetPSP and the destructor keep the PSP's back
 * pointer m_componente in step. The QR generators copy the receiver into DadosBRCode and pass
 * BRCode errors on to DispararExcecao. RegistrarLog filters lines by level, masks secrets, and
 * offers each line to QuandoGravarLog before appending it to ArqLOG.
 */
#include "PixCDLoc.h"

#include "BRCode.h"
#include "PixCDPSP.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

namespace korva::pix {

namespace {

// The 27 federation units that SetUF accepts.
const QStringList kUFs = {
    QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"),
    QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
    QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MT"), QStringLiteral("MS"),
    QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PR"),
    QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
    QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"),
    QStringLiteral("SP"), QStringLiteral("SE"), QStringLiteral("TO")};

// Appends one line; the file is made readable by its owner only.
void gravarLinha(const QString &arquivo, const QByteArray &linha)
{
    const QByteArray caminho = arquivo.toLocal8Bit();
    // With O_APPEND, every write goes to the end of the file. Mode 0600 applies only when the file
    // is created, so an existing file keeps its permissions; if the open fails, the line is
    // silently dropped.
    const int fd = ::open(caminho.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    qsizetype escrito = 0;
    // write may accept fewer bytes than asked, so the loop continues from where it stopped and
    // gives up on an error or on zero.
    while (escrito < linha.size()) {
        const ssize_t n = ::write(fd, linha.constData() + escrito, size_t(linha.size() - escrito));
        if (n <= 0)
            break;
        escrito += n;
    }
    ::close(fd);
}

} // namespace

void TACBrPixRecebedor::SetNome(const QString &valor)
{
    // Cut after the trim to 25 characters, the same limit that BR Code field 59 has.
    m_nome = valor.trimmed().left(25);
}

void TACBrPixRecebedor::SetCidade(const QString &valor)
{
    m_cidade = valor.trimmed().left(15);
}

void TACBrPixRecebedor::SetUF(const QString &valor)
{
    const QString uf = valor.trimmed().toUpper();
    // An empty value is stored and clears the UF. Otherwise the upper-cased value must be in kUFs,
    // and the error shows the text as it was given.
    if (!uf.isEmpty() && !kUFs.contains(uf))
        throw EACBrPixException(QStringLiteral("UF inválida: %1").arg(valor));
    m_uf = uf;
}

void TACBrPixRecebedor::SetCEP(const QString &valor)
{
    QString digitos;
    // Keeps only ASCII digits, so "01310-100" is stored as "01310100".
    for (const QChar c : valor)
        if (c >= u'0' && c <= u'9')
            digitos += c;
    m_cep = digitos;
}

void TACBrPixRecebedor::SetCodCategoriaComerciante(int valor)
{
    // 0 means unset. Otherwise 100 to 9999 is accepted, so 5411 passes and 99 is rejected.
    if (valor != 0 && (valor < 100 || valor > 9999))
        throw EACBrPixException(QStringLiteral("MCC fora da Faixa, 0100-9999"));
    m_mcc = valor;
}

TPixCDLoc::TPixCDLoc() = default;

TPixCDLoc::~TPixCDLoc()
{
    // Clears the PSP's back pointer, so the PSP does not keep pointing at a destroyed component.
    if (m_psp)
        m_psp->m_componente = nullptr;
}

void TPixCDLoc::SetPSP(TPixCDPSP *psp)
{
    // Passing the current PSP again returns early, instead of clearing its back pointer and
    // setting it anew.
    if (psp == m_psp)
        return;
    if (m_psp)
        m_psp->m_componente = nullptr;
    m_psp = psp;
    // The new PSP is told about this component through its SetACBrPixCD; a null psp only detaches.
    if (psp)
        psp->SetACBrPixCD(this);
}

DadosBRCode TPixCDLoc::dadosRecebedor() const
{
    DadosBRCode d;
    d.NomeRecebedor = Recebedor.Nome();
    d.CidadeRecebedor = Recebedor.Cidade();
    d.CEPRecebedor = Recebedor.CEP();
    d.CodCategoriaComerciante = Recebedor.CodCategoriaComerciante();
    return d;
}

QString TPixCDLoc::GerarQRCodeDinamico(const QString &location, const QString &txId, double valor)
{
    // Logged at level 2, and RegistrarLog masks any secrets in it.
    RegistrarLog(QStringLiteral("GerarQRCodeDinamico( %1, %2, %3 )")
                     .arg(location, txId, QString::number(valor, 'f', 2)),
                 2);
    DadosBRCode d = dadosRecebedor();
    d.URL = location;
    d.TxId = txId;
    d.Valor = valor;
    try {
        return GerarBRCodeDinamico(d);
    } catch (const EACBrPixException &e) {
        DispararExcecao(e);
    }
}

QString TPixCDLoc::GerarQRCodeEstatico(double valor, const QString &infoAdicional,
                                       const QString &txId)
{
    DadosBRCode d = dadosRecebedor();
    // With no PSP the key is empty, so the generation fails with "Chave Pix não informada".
    d.ChavePix = m_psp ? m_psp->ChavePIX() : QString();
    d.InfoAdicional = infoAdicional;
    d.TxId = txId;
    d.Valor = valor;
    try {
        return GerarBRCodeEstatico(d);
    } catch (const EACBrPixException &e) {
        DispararExcecao(e);
    }
}

QString TPixCDLoc::OcultarSegredos(QString texto) const
{
    // Secrets shorter than four characters are left alone, so short values do not blank out common
    // text.
    if (m_psp)
        for (const QString &segredo : m_psp->Segredos())
            if (segredo.size() >= 4)
                texto.replace(segredo, QStringLiteral("***"));
    // What looks like a secret even before the connector knows its value (the
    // token in the authentication's own answer).
    static const QRegularExpression padroes[] = {
        QRegularExpression(QStringLiteral(R"((Authorization:\s*Bearer\s+)[^\s"]+)"),
                           QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral(R"((x-sandbox-token:\s*)[^\s"]+)"),
                           QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(
            QStringLiteral(R"re(("(?:access_token|refresh_token|id_token|client_secret)"\s*:\s*")[^"]*)re")),
        QRegularExpression(QStringLiteral(R"(((?:client_secret|access_token|refresh_token)=)[^&\s]*)")),
    };
    // "\\1***" keeps the captured prefix: "Authorization: Bearer abc" becomes "Authorization:
    // Bearer ***".
    for (const QRegularExpression &p : padroes)
        texto.replace(p, QStringLiteral("\\1***"));
    static const QRegularExpression chave(
        QStringLiteral(R"(-----BEGIN [A-Z ]*PRIVATE KEY-----[\s\S]*?-----END [A-Z ]*PRIVATE KEY-----)"));
    // The lazy match replaces each key block on its own, keeping any text that lies between two
    // keys.
    texto.replace(chave, QStringLiteral("[chave privada omitida]"));
    return texto;
}

void TPixCDLoc::RegistrarLog(const QString &linha, int nivel)
{
    // Lines whose level is above NivelLog are dropped before any masking work is done.
    if (NivelLog < nivel)
        return;
    const QString texto = OcultarSegredos(linha);
    bool tratado = false;
    if (QuandoGravarLog)
        QuandoGravarLog(texto, tratado);
    // The handler sets tratado to true to keep the line out of ArqLOG; with no file set, nothing
    // is written either.
    if (tratado || ArqLOG.isEmpty())
        return;
    // The timestamp has milliseconds, for example "05/03/24 14:07:09:042", and each line ends with
    // CRLF.
    const QString data = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz"));
    gravarLinha(ArqLOG, (data + QStringLiteral(" - ") + texto + QStringLiteral("\r\n")).toUtf8());
}

} // namespace korva::pix
