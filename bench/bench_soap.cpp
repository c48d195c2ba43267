// SOAP envelopes of a trip-monitoring call carrying points (nested contracts,
// arrays of contracts, date-times): written and read 10,000 times by our
// runtime, and the same envelopes by python3-zeep from the WSDL we write, in
// the same run. soap_vs_zeep is our time per envelope over zeep's.

#include "benchsupport.h"

#include "ApisulLog.h"
#include "soap/Envelope.h"
#include "soap/Wsdl.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace korva;
using namespace korva::services::ApisulLog;
using korva::bench::Stopwatch;

namespace {

// Our runtime writes and reads the envelope this many times, while zeep does zeepRounds. Each side
// is divided by its own count, so the comparison is per envelope even though the counts differ.
constexpr int rounds = 10000;
constexpr int zeepRounds = 500;
// fill numbers the points from 1 to this count, so the check after reading expects this many
// points, with the last one's IdPontoGeografico equal to it.
constexpr int points = 4;

// The same points as JSON for zeep.
const char *zeepArgs = R"({"token": 991, "idSMP": 5000000000, "listPontoSMP": {"SMPPontoModeloIntegracao": [%1]}})";
// %1 takes the same 1-based number that fill uses. Each empty {} stands for one entry that fill
// adds empty: two Cargas, three Coordenadas and one Documentos.
const char *zeepPoint = R"({"Apelido": "CD %1", "ApelidoRota": "Rota Sul", "CEP": "01000-000", "CNPJ": "00.000.000/0001-00",
  "Cargas": {"SMPPontoCargaModeloIntegracao": [{}, {}]}, "Cidade": "Sao Paulo", "CodigoIBGECidade": 3550308,
  "Coordenadas": {"Coordenada": [{}, {}, {}]}, "Documentos": {"SMPPontoDocumentoSMPModeloIntegracao": [{}]},
  "Endereco": "Rua das Flores, 100", "Estado": "SP", "IdPontoGeografico": %1, "IdSMPPonto": 77000000000,
  "IdTipoPontoSMP": 2, "Identificador": "P-%1", "JanelaFinal": "2026-12-17T18:00:00", "JanelaInicial": "2026-12-17T08:00:00",
  "NomeRota": "Rota Sul", "Pais": "Brasil", "PrevisaoChegada": "2026-12-17T12:00:00", "Raio": 150,
  "Telefone": "+55 11 5555-0000", "TempoPermanencia": 30})";

// Sets the same fields to the same values as the JSON in zeepPoint, so that both sides handle the
// same contents.
void fill(SMPPontoModeloIntegracao &p, int i)
{
    p.setApelido(QStringLiteral("CD %1").arg(i));
    p.setApelidoRota(QStringLiteral("Rota Sul"));
    p.setCEP(QStringLiteral("01000-000"));
    p.setCNPJ(QStringLiteral("00.000.000/0001-00"));
    p.addCargas();
    p.addCargas();
    p.setCidade(QStringLiteral("Sao Paulo"));
    p.setCodigoIBGECidade(3550308);
    for (int c = 0; c < 3; ++c)
        p.addCoordenadas();
    p.addDocumentos();
    p.setEndereco(QStringLiteral("Rua das Flores, 100"));
    p.setEstado(QStringLiteral("SP"));
    p.setIdPontoGeografico(i);
    p.setIdSMPPonto(77000000000LL);
    p.setIdTipoPontoSMP(2);
    p.setIdentificador(QStringLiteral("P-%1").arg(i));
    p.setJanelaFinal(soap::DateTime(QStringLiteral("2026-12-17T18:00:00")));
    p.setJanelaInicial(soap::DateTime(QStringLiteral("2026-12-17T08:00:00")));
    p.setNomeRota(QStringLiteral("Rota Sul"));
    p.setPais(QStringLiteral("Brasil"));
    p.setPrevisaoChegada(soap::DateTime(QStringLiteral("2026-12-17T12:00:00")));
    p.setRaio(150);
    p.setTelefone(QStringLiteral("+55 11 5555-0000"));
    p.setTempoPermanencia(30);
}

// Finds the line of zeep's output that starts with "name: " and parses the rest as a number, so
// "parse_s: 0.42" gives 0.42. If no line matches, it exits with 2, so callers always get a value.
double value(const QByteArray &out, const char *name)
{
    for (const QByteArray &line : out.split('\n'))
        if (line.startsWith(QByteArray(name) + ": "))
            return line.mid(qsizetype(std::strlen(name)) + 2).trimmed().toDouble();
    std::fprintf(stderr, "zeep gave no %s: %s\n", name, out.constData());
    std::exit(2);
}

} // namespace

int main()
{
    const soap::InterfaceInfo &iface = ISMP::info();
    const soap::OperationInfo &op = *iface.operation(u"InserePontoSMP");

    // call keeps only a pointer to this array, so the array must stay alive through every write.
    soap::ObjectArray<SMPPontoModeloIntegracao> pontos;
    for (int i = 0; i < points; ++i)
        fill(*pontos.appendNew(), i + 1);
    ISMP_InserePontoSMP_In call;
    call.m_token = 991;
    call.m_idSMP = 5000000000LL;
    call.m_listPontoSMP = &pontos;

    QByteArray envelope;
    Stopwatch writing;
    // Each round overwrites the envelope. Only the last one is kept, and it is both read back
    // below and handed to zeep.
    for (int i = 0; i < rounds; ++i)
        envelope = soap::writeEnvelope(iface, op, soap::MessagePart::Request, call);
    // Dividing milliseconds by 1000 gives seconds, the same unit as zeep's serialize_s and
    // parse_s.
    const double writeS = writing.ms() / 1000;

    soap::ObjectArray<SMPPontoModeloIntegracao> read;
    ISMP_InserePontoSMP_In parsed;
    parsed.m_listPontoSMP = &read;
    Stopwatch reading;
    for (int i = 0; i < rounds; ++i)
        soap::readEnvelope(iface, op, soap::MessagePart::Request, envelope, parsed);
    const double readS = reading.ms() / 1000;
    // Checks that the point count matches, that the last point carries its number from fill, and
    // that the first point kept its three coordinates.
    if (read.size() != points || read.at(points - 1)->IdPontoGeografico() != points
        || read.at(0)->Coordenadas().size() != 3) {
        std::fprintf(stderr, "the envelope read back is not the one written\n");
        return 2;
    }

    QTemporaryDir dir;
    QFile wsdl(dir.filePath(QStringLiteral("ismp.wsdl"))), message(dir.filePath(QStringLiteral("message.xml")));
    if (!wsdl.open(QIODevice::WriteOnly) || !message.open(QIODevice::WriteOnly))
        return 2;
    // Only InserePontoSMP is named, and zeep builds its client from this WSDL.
    wsdl.write(soap::writeWsdl(iface, QStringLiteral("http://127.0.0.1:9/"), {QStringLiteral("InserePontoSMP")}));
    message.write(envelope);
    wsdl.close();
    message.close();
    QStringList items;
    for (int i = 0; i < points; ++i)
        items << QString::fromUtf8(zeepPoint).arg(i + 1);
    QProcess zeep;
    // zeep's stderr goes straight to ours, while its stdout stays captured for value.
    zeep.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    zeep.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral(KORVA_ZEEP_PEER_SCRIPT), QStringLiteral("bench"), wsdl.fileName(),
                QStringLiteral("InserePontoSMP"), QString::fromUtf8(zeepArgs).arg(items.join(u',')),
                QString::number(zeepRounds), message.fileName()});
    // Waits at most 600000 ms, ten minutes. A timeout or a nonzero exit code ends the run with 2.
    if (!zeep.waitForFinished(600000) || zeep.exitCode() != 0) {
        std::fprintf(stderr, "zeep's run failed\n");
        return 2;
    }
    const QByteArray out = zeep.readAllStandardOutput();
    // Seconds per envelope. For example, serialize_s 1.0 plus parse_s 1.5, over 500 rounds, gives
    // 0.005 s.
    const double zeepPerEnvelope = (value(out, "serialize_s") + value(out, "parse_s")) / zeepRounds;
    const double oursPerEnvelope = (writeS + readS) / rounds;

    std::printf("soap_envelope_bytes: %lld\n", (long long)envelope.size());
    std::printf("soap_serialize_per_s: %.0f\n", rounds / writeS);
    std::printf("soap_parse_per_s: %.0f\n", rounds / readS);
    std::printf("soap_zeep_serialize_per_s: %.0f\n", zeepRounds / value(out, "serialize_s"));
    std::printf("soap_zeep_parse_per_s: %.0f\n", zeepRounds / value(out, "parse_s"));
    // Below 1 means our runtime takes less time per envelope than zeep.
    std::printf("soap_vs_zeep: %.4f\n", oursPerEnvelope / zeepPerEnvelope);
    return 0;
}
