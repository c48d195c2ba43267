/*
 * Builds and checks PIX BR Codes, which are runs of fields each made of a two-digit id, a
 * two-digit length and a value. GerarBRCodeEstatico and GerarBRCodeDinamico first collect every
 * reason the data is incomplete and throw them together through recusar. They then build the
 * merchant account field 26 (the kGUI identifier plus either a key or a location URL) and pass it
 * to montar. montar lays out the top-level fields in a fixed order and appends the CRC over
 * everything up to and including "6304". VerificarBRCode goes the other way: it checks the
 * characters and the CRC, then parses the top level and fields 26 and 62 with lerCampos and looks
 * fields up with achar.
 */
#include "BRCode.h"

#include "ChavePix.h"
#include "PixErros.h"

#include <QStringList>

namespace korva::pix {

namespace {

const QString kGUI = QStringLiteral("br.gov.bcb.pix");

// One field: two-digit id, two-digit length, value.
QString campo(const char *id, const QString &valor)
{
    // The length is written with two digits, so 99 is the most it can state; a longer value would
    // shift every field after it.
    if (valor.size() > 99)
        throw EACBrPixException(
            QStringLiteral("Campo %1 do BR Code com mais de 99 caracteres").arg(QLatin1String(id)));
    // Example: campo("58", "BR") gives "5802BR"; a 12-character value gets the length "12".
    return QLatin1String(id) + QStringLiteral("%1").arg(valor.size(), 2, 10, QLatin1Char('0'))
           + valor;
}

// QChar::isDigit also accepts digits from other scripts, so the extra test below 128 keeps only
// ASCII 0 to 9.
QString soDigitos(const QString &s)
{
    QString r;
    for (const QChar c : s)
        if (c.isDigit() && c.unicode() < 128)
            r += c;
    return r;
}

QString valorTexto(double valor)
{
    // QString::number ignores the locale, so the result always has a dot and two decimals; for
    // example 10.5 becomes "10.50".
    return QString::number(valor, 'f', 2);
}

// Fields are appended in ascending id order, with 00 first and 63 last. VerificarBRCode requires
// both of these positions.
QString montar(const QString &contaRecebedor, bool dinamico, const DadosBRCode &d)
{
    QString r = campo("00", QStringLiteral("01"));
    // Only the dynamic code carries field 01 with the value "12"; the static code leaves it out.
    if (dinamico)
        r += campo("01", QStringLiteral("12"));
    r += campo("26", contaRecebedor);
    // The category is padded to four digits, so the default 0 becomes "0000" and 100 becomes
    // "0100".
    r += campo("52", QStringLiteral("%1").arg(d.CodCategoriaComerciante, 4, 10, QLatin1Char('0')));
    r += campo("53", QStringLiteral("986"));
    if (d.Valor > 0)
        r += campo("54", valorTexto(d.Valor));
    r += campo("58", QStringLiteral("BR"));
    r += campo("59", TextoBRCode(d.NomeRecebedor, 25));
    r += campo("60", TextoBRCode(d.CidadeRecebedor, 15));
    const QString cep = soDigitos(d.CEPRecebedor);
    if (!cep.isEmpty())
        r += campo("61", cep);
    const QString txid = TextoBRCode(d.TxId);
    // Subfield 05 is nested inside field 62. An empty transaction id becomes "***", so the result
    // is "0503***" wrapped as "62070503***".
    r += campo("62", campo("05", txid.isEmpty() ? QStringLiteral("***") : txid));
    // "6304" is the CRC field's own id and length. It is part of the CRC input, and the four hex
    // digits computed over it follow it.
    r += QStringLiteral("6304");
    return r + CRC16BRCode(r.toLatin1());
}

QStringList faltasRecebedor(const DadosBRCode &d)
{
    QStringList erros;
    // The test runs on the TextoBRCode result, so a name made only of characters that the filter
    // drops counts as missing, exactly as montar would write it.
    if (TextoBRCode(d.NomeRecebedor).isEmpty())
        erros << QStringLiteral("Nome do Recebedor não informado");
    if (TextoBRCode(d.CidadeRecebedor).isEmpty())
        erros << QStringLiteral("Cidade do Recebedor não informada");
    return erros;
}

// All reasons go into one exception, one per line, so the caller sees every problem at once.
void recusar(const QStringList &erros)
{
    if (!erros.isEmpty())
        throw EACBrPixException(erros.join(u'\n'));
}

struct Campo
{
    QString id;
    QString valor;
};

// The fields of one level, or a reason in erro.
QList<Campo> lerCampos(const QString &texto, QString &erro)
{
    // erro is only written on failure, and each failure returns an empty list. Callers must
    // therefore start with an empty erro.
    QList<Campo> campos;
    qsizetype i = 0;
    while (i < texto.size()) {
        // Each field needs four characters for its id and length, so a trailing one to three
        // characters is an error.
        if (i + 4 > texto.size()) {
            erro = QStringLiteral("campo incompleto na posição %1").arg(i);
            return {};
        }
        const QString id = texto.mid(i, 2);
        bool ok = false;
        const int tamanho = texto.mid(i + 2, 2).toInt(&ok);
        // toInt alone would accept text like " 5" or "+5", so the id and the length must also be
        // exactly two ASCII digits each.
        if (soDigitos(id).size() != 2 || !ok || soDigitos(texto.mid(i + 2, 2)).size() != 2) {
            erro = QStringLiteral("identificador ou tamanho inválido na posição %1").arg(i);
            return {};
        }
        // Example: at i = 0, "0502AB" has length 2, and 0 + 4 + 2 = 6 fits its six characters;
        // "0503AB" fails here.
        if (i + 4 + tamanho > texto.size()) {
            erro = QStringLiteral("campo %1 passa do fim do código").arg(id);
            return {};
        }
        campos.append({id, texto.mid(i + 4, tamanho)});
        i += 4 + tamanho;
    }
    return campos;
}

// Returns the first field with the id, as a pointer into the list. It is valid only while that
// list lives.
const Campo *achar(const QList<Campo> &campos, const QString &id)
{
    for (const Campo &c : campos)
        if (c.id == id)
            return &c;
    return nullptr;
}

} // namespace

// Each byte is XORed into the high byte, then shifted out bit by bit, with the polynomial applied
// whenever a 1 leaves bit 15. Empty input leaves the start value and gives "FFFF".
QString CRC16BRCode(const QByteArray &dados)
{
    quint16 crc = 0xFFFF;
    for (const char ch : dados) {
        crc ^= quint16(quint8(ch)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    // Padded to four upper-case hex digits, so 0x0A1B gives "0A1B".
    return QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
}

QString TextoBRCode(const QString &texto, qsizetype tamanhoMaximo)
{
    // Form D splits an accented letter into its base letter and a combining mark. The mark falls
    // outside 0x20 to 0x7E and is dropped, so "São" becomes "Sao".
    const QString decomposto = texto.trimmed().normalized(QString::NormalizationForm_D);
    QString r;
    for (const QChar c : decomposto)
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            r += c;
    r = r.trimmed();
    // The second trim removes a space left by the cut: "Loja Centro X" cut to 12 gives "Loja
    // Centro ", which is stored as "Loja Centro".
    if (tamanhoMaximo > 0)
        r = r.left(tamanhoMaximo).trimmed();
    return r;
}

QString GerarBRCodeEstatico(const DadosBRCode &d)
{
    QStringList erros = faltasRecebedor(d);
    // An empty key is reported as missing rather than invalid. The same trimmed key is validated
    // here and written below.
    if (d.ChavePix.trimmed().isEmpty())
        erros << QStringLiteral("Chave Pix não informada");
    else if (!ValidarChave(d.ChavePix.trimmed()).isEmpty())
        erros << QStringLiteral("Chave Pix inválida");
    recusar(erros);
    // Subfields of the account: 00 holds the identifier, 01 the key, and 02 the optional extra
    // information.
    QString conta = campo("00", kGUI) + campo("01", d.ChavePix.trimmed());
    const QString info = TextoBRCode(d.InfoAdicional);
    if (!info.isEmpty())
        conta += campo("02", info);
    return montar(conta, false, d);
}

QString GerarBRCodeDinamico(const DadosBRCode &d)
{
    QStringList erros = faltasRecebedor(d);
    QString url = d.URL.trimmed();
    for (const QString &esquema : {QStringLiteral("https://"), QStringLiteral("http://")})
        if (url.startsWith(esquema, Qt::CaseInsensitive))
            url = url.mid(esquema.size());
    if (url.isEmpty())
        erros << QStringLiteral("URL do Location não informada");
    recusar(erros);
    // The dynamic account carries the URL in subfield 25 instead of a key in 01.
    return montar(campo("00", kGUI) + campo("25", url), true, d);
}

QString VerificarBRCode(const QString &codigo)
{
    // Checking for printable ASCII first makes toLatin1 below produce exactly the bytes that were
    // checked.
    for (const QChar c : codigo)
        if (c.unicode() < 0x20 || c.unicode() >= 0x7f)
            return QStringLiteral("caractere fora do ASCII imprimível");
    // The code must end in "6304" followed by the four CRC digits, so anything shorter than eight
    // characters is refused.
    if (codigo.size() < 8 || !codigo.mid(codigo.size() - 8, 4).startsWith(QStringLiteral("6304")))
        return QStringLiteral("o código não termina com o campo 63 (CRC) de 4 caracteres");
    const QString esperado = CRC16BRCode(codigo.left(codigo.size() - 4).toLatin1());
    const QString informado = codigo.right(4);
    // The given CRC is upper-cased before the comparison, so lower-case hex digits are accepted.
    if (informado.toUpper() != esperado)
        return QStringLiteral("CRC inválido: informado %1, calculado %2").arg(informado, esperado);
    QString erro;
    // Fields are parsed only once the CRC is right, so parse errors are reported only for codes
    // that pass it.
    const QList<Campo> campos = lerCampos(codigo, erro);
    if (!erro.isEmpty())
        return erro;
    if (campos.isEmpty() || campos.first().id != QStringLiteral("00")
        || campos.first().valor != QStringLiteral("01"))
        return QStringLiteral("o código não começa com o campo 00 valendo 01");
    // This only tests that each field is present; the values of 53, 59, 60 and 62 are checked
    // further down.
    for (const char *id : {"26", "52", "53", "58", "59", "60", "62"})
        if (!achar(campos, QLatin1String(id)))
            return QStringLiteral("falta o campo %1").arg(QLatin1String(id));
    const QList<Campo> conta = lerCampos(achar(campos, QStringLiteral("26"))->valor, erro);
    if (!erro.isEmpty())
        return QStringLiteral("campo 26: ") + erro;
    const Campo *gui = achar(conta, QStringLiteral("00"));
    // The identifier is compared without regard to case.
    if (!gui || gui->valor.compare(kGUI, Qt::CaseInsensitive) != 0)
        return QStringLiteral("campo 26 sem o identificador br.gov.bcb.pix");
    if (!achar(conta, QStringLiteral("01")) && !achar(conta, QStringLiteral("25")))
        return QStringLiteral("campo 26 sem chave (01) nem URL (25)");
    if (achar(campos, QStringLiteral("53"))->valor != QStringLiteral("986"))
        return QStringLiteral("moeda (campo 53) diferente de 986");
    if (achar(campos, QStringLiteral("59"))->valor.size() > 25)
        return QStringLiteral("nome do recebedor (campo 59) com mais de 25 caracteres");
    if (achar(campos, QStringLiteral("60"))->valor.size() > 15)
        return QStringLiteral("cidade do recebedor (campo 60) com mais de 15 caracteres");
    const QList<Campo> adicionais = lerCampos(achar(campos, QStringLiteral("62"))->valor, erro);
    if (!erro.isEmpty())
        return QStringLiteral("campo 62: ") + erro;
    if (!achar(adicionais, QStringLiteral("05")))
        return QStringLiteral("campo 62 sem o identificador da transação (05)");
    // The tail check already found "6304", but only here is it confirmed that field boundaries
    // actually end on field 63.
    if (campos.last().id != QStringLiteral("63"))
        return QStringLiteral("o campo 63 (CRC) não é o último");
    return {};
}

} // namespace korva::pix
