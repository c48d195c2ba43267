// korva-pix: prints a static or dynamic BR Code (and can write its QR image
// as PNG), or checks one.
//
//   korva-pix static --key KEY --name NAME --city CITY [--amount V] [--txid ID]
//                    [--info TEXT] [--png FILE]
//   korva-pix dynamic --url URL --name NAME --city CITY [--cep CEP] [--txid ID]
//                     [--amount V] [--png FILE]
//   korva-pix check CODE

#include "BRCode.h"
#include "PixErros.h"
#include "QrCodeImagem.h"

#include <QCoreApplication>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <cstdio>

using namespace korva::pix;

namespace {

// Prints the usage text to stderr and returns 2, the exit code used for bad arguments.
int uso()
{
    std::fputs("usage:\n"
               "  korva-pix static --key KEY --name NAME --city CITY [--amount V] [--txid ID]"
               " [--info TEXT] [--png FILE]\n"
               "  korva-pix dynamic --url URL --name NAME --city CITY [--cep CEP] [--txid ID]"
               " [--amount V] [--png FILE]\n"
               "  korva-pix check CODE\n",
               stderr);
    return 2;
}

void erro(const QString &texto)
{
    std::fprintf(stderr, "korva-pix: %s\n", texto.toLocal8Bit().constData());
}

// --name value pairs; false on an unknown option or a missing value.
bool lerOpcoes(const QStringList &args, const QSet<QString> &aceitas, QMap<QString, QString> &r)
{
    // Arguments are read in pairs, so a value starting with "--" is still taken as a value. A
    // repeated option keeps its last value.
    for (qsizetype i = 0; i < args.size(); i += 2) {
        const QString nome = args.at(i);
        if (!nome.startsWith(QStringLiteral("--")) || !aceitas.contains(nome.mid(2))) {
            erro(QStringLiteral("unknown option %1").arg(nome));
            return false;
        }
        if (i + 1 >= args.size()) {
            erro(QStringLiteral("%1 needs a value").arg(nome));
            return false;
        }
        // The stored key has the leading dashes removed: --city is stored as city.
        r.insert(nome.mid(2), args.at(i + 1));
    }
    return true;
}

int gerar(bool estatico, const QStringList &args)
{
    // Static codes accept a key and free text, while dynamic ones accept a URL and a CEP. Any
    // other option is refused before a code is built.
    const QSet<QString> aceitas = estatico
        ? QSet<QString>{QStringLiteral("key"), QStringLiteral("name"), QStringLiteral("city"),
                        QStringLiteral("amount"), QStringLiteral("txid"), QStringLiteral("info"),
                        QStringLiteral("png")}
        : QSet<QString>{QStringLiteral("url"), QStringLiteral("name"), QStringLiteral("city"),
                        QStringLiteral("cep"), QStringLiteral("txid"), QStringLiteral("amount"),
                        QStringLiteral("png")};
    QMap<QString, QString> o;
    if (!lerOpcoes(args, aceitas, o))
        return uso();
    DadosBRCode d;
    // Options that were not given are left as empty strings.
    d.NomeRecebedor = o.value(QStringLiteral("name"));
    d.CidadeRecebedor = o.value(QStringLiteral("city"));
    d.CEPRecebedor = o.value(QStringLiteral("cep"));
    d.TxId = o.value(QStringLiteral("txid"));
    d.ChavePix = o.value(QStringLiteral("key"));
    d.InfoAdicional = o.value(QStringLiteral("info"));
    d.URL = o.value(QStringLiteral("url"));
    if (o.contains(QStringLiteral("amount"))) {
        bool ok = false;
        // A comma is accepted as the decimal separator, so "12,50" reads as 12.5. Zero, negative
        // numbers and non-numeric text are refused with exit code 1.
        d.Valor = o.value(QStringLiteral("amount")).replace(u',', u'.').toDouble(&ok);
        if (!ok || d.Valor <= 0) {
            erro(QStringLiteral("--amount must be a number greater than 0"));
            return 1;
        }
    }
    try {
        // The PNG is written before the code is printed, so when the file cannot be written
        // nothing goes to stdout.
        const QString codigo = estatico ? GerarBRCodeEstatico(d) : GerarBRCodeDinamico(d);
        if (o.contains(QStringLiteral("png"))
            && !GravarQrCodePNG(codigo, o.value(QStringLiteral("png")))) {
            erro(QStringLiteral("cannot write %1").arg(o.value(QStringLiteral("png"))));
            return 1;
        }
        std::printf("%s\n", codigo.toLatin1().constData());
        return 0;
    } catch (const EACBrPixException &e) {
        erro(e.mensagem());
        return 1;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return uso();
    const QString comando = args.first();
    if (comando == QStringLiteral("static") || comando == QStringLiteral("dynamic"))
        return gerar(comando == QStringLiteral("static"), args.mid(1));
    // check takes exactly one argument. An empty answer from VerificarBRCode means the code passed
    // and prints "ok"; any other text is the reason it failed.
    if (comando == QStringLiteral("check") && args.size() == 2) {
        const QString motivo = VerificarBRCode(args.at(1));
        if (motivo.isEmpty()) {
            std::printf("ok\n");
            return 0;
        }
        erro(motivo);
        return 1;
    }
    return uso();
}
