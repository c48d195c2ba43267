// Our envelopes against python3-zeep's: zeep reads the WSDL our registry
// writes for an operation and serialises the same call (or answer) from the
// same values; the two must be the same XML once canonicalised (names by
// namespace URI, no prefixes, attribute order and whitespace aside).

#include "soap_peers.h"

#include "ApisulLog.h"
#include "InvoiceCareServices1.h"
#include "U_AverbacaoSeguroATM.h"
#include "U_RoterizacaoVisilogWS.h"
#include "WSCTe.h"
#include "WSCargas.h"
#include "WSIntegracaoRavex.h"
#include "WSIntegracaoSafeTrace.h"
#include "WSMDFe.h"
#include "WSNFe.h"
#include "WS_CEP.h"
#include "WS_MDE.h"
#include "WS_PamCard.h"
#include "soap/Envelope.h"
#include "soap/Errors.h"
#include "soap/Wsdl.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace korva;
using namespace korva::services;

// Keeps what a call would send instead of sending it.
class Recorder : public soap::Transport
{
public:
    // Holds the body handed to the last post. The loop builds a fresh Recorder for each case, so
    // envelopes from two cases never mix.
    QByteArray body;
    // Stores the envelope and answers 599 with no headers and no body, so nothing touches the
    // network. call() swallows any soap::Error the generated client raises over this answer.
    soap::HttpAnswer post(const QString &, const QList<QByteArray> &, const QByteArray &b) override
    {
        body = b;
        return {599, {}, {}};
    }
    soap::HttpAnswer get(const QString &) override { return {599, {}, {}}; }
};

// One comparison. The zeep side gets the WSDL written from iface, the operation name and zeepArgs.
// The ours function produces our envelope for the same values. name also keys the result the zeep
// run returns, so every case needs its own name.
struct Case
{
    const char *name;
    // Bound to the InterfaceInfo returned by each interface's info(). The WSDL is always written
    // from it, and so is the envelope for answers.
    const soap::InterfaceInfo &iface;
    const char *operation;
    // Must parse as a JSON object after json() expands $P. Keys are the operation's parameter
    // names, or for answers the result element. Complex types are nested objects, and arrays are
    // an object holding the item element's name with a list, as in {"int": [1, 2147483647]}.
    const char *zeepArgs; // JSON
    // Our envelope: a call through the generated interface, or an answer.
    std::function<QByteArray(Recorder &)> ours;
    // Chooses what the batch entry sends as part: "response" when true, "request" otherwise.
    bool response = false;
};

// Builds ours for a request. It constructs the generated client Iface over the Recorder, lets f
// make exactly one call, and returns what that call handed to post. If the call never reached
// post, body stays empty and the loop's ASSERT_FALSE(ours.isEmpty()) reports the case by name.
template<class Iface, class F>
std::function<QByteArray(Recorder &)> call(F f)
{
    return [f](Recorder &r) {
        // The endpoint is only handed to the client; Recorder ignores the URL it is given.
        Iface client(r, QStringLiteral("http://127.0.0.1:9/"));
        try {
            f(client);
        } catch (const soap::Error &) {
            // the recorder answers nothing; the request is what counts
        }
        return r.body;
    };
}

// Builds ours for a response. No client or transport takes part, and the Recorder argument is
// ignored. fill populates the operation's output structure, and writeEnvelope serialises it as the
// Response part of op.
template<class Out>
std::function<QByteArray(Recorder &)> answer(const soap::InterfaceInfo &iface, const char *op,
                                             std::function<void(Out &)> fill)
{
    // iface is captured by reference, so the InterfaceInfo must outlive the returned function;
    // fill and op are copied in.
    return [&iface, op, fill](Recorder &) {
        Out out;
        fill(out);
        // operation() is dereferenced unchecked, so op has to name an operation that iface
        // declares.
        return soap::writeEnvelope(iface, *iface.operation(QString::fromUtf8(op)), soap::MessagePart::Response, out);
    };
}

// Sets the same values as protocolosJson, which each $P in zeepArgs expands to, so the two must
// change together. The text mixes XML special characters with a non-ASCII letter, so escaping and
// UTF-8 are compared as well. The zero in protocoloIntegracaoPedido checks that a zero is written
// like any other number. Returns p so it can be used inline as an argument.
WSCargas::Protocolos &fillProtocolos(WSCargas::Protocolos &p)
{
    p.setprotocoloIntegracaoCarga(120);
    p.setprotocoloIntegracaoPedido(0);
    p.setRastreamentoPedido(QStringLiteral("R-9 <teste> & ç"));
    // An empty Destinatario stands for {} on the zeep side: the element is there with no children.
    p.setDestinatario(std::make_unique<WSCargas::Pessoa>());
    return p;
}
// The JSON twin of fillProtocolos, spliced into zeepArgs wherever $P appears.
const char *protocolosJson = R"({"protocoloIntegracaoCarga": 120, "protocoloIntegracaoPedido": 0,
    "RastreamentoPedido": "R-9 <teste> & ç", "Destinatario": {}})";

// Replaces every $P in text with protocolos. A null protocolos, or text without $P, comes back
// unchanged. For example {"protocolo": $P} becomes {"protocolo": {"protocoloIntegracaoCarga": 120,
// ...}}.
QString json(const char *text, const char *protocolos = nullptr)
{
    QString s = QString::fromUtf8(text);
    if (protocolos)
        s.replace(QStringLiteral("$P"), QString::fromUtf8(protocolos));
    return s;
}

TEST(SoapAgainstZeep, EnvelopesAgreeWithZeepsFromOurWsdl)
{
    using namespace WSCargas;
    // Requests and answers across several generated interfaces, in document and RPC styles. Each
    // case's values aim at a serialisation rule: empty strings, negatives, the largest 32-bit int,
    // values above 32 bits, decimals given as text, date-times with and without a zone, raw bytes,
    // empty and repeated complex elements.
    const Case cases[] = {
        {"ICargas.AverbarCarga", ICargas::info(), "AverbarCarga",
         R"({"protocoloIntegracaoCarga": 5, "codigoBooking": 0, "numeroBooking": "B&1", "codigoOrdemServico": -3,
             "numeroOrgemServico": "", "forma": "Provisoria", "novoValorMercadoria": "0.05"})",
         call<ICargas>([](ICargas &c) {
             // The empty QString is compared with the "" of numeroOrgemServico, and -3 with a
             // negative int. The Decimal is built from text, as zeep gets it, so no binary
             // rounding enters. The enum must serialise to the same name, Provisoria.
             c.AverbarCarga(5, 0, QStringLiteral("B&1"), -3, QString(), FormaAverbacaoCTE::Provisoria,
                            soap::Decimal(QStringLiteral("0.05")));
         })},
        {"ICargas.AgruparCargas", ICargas::info(), "AgruparCargas", R"({"ProtocoloCargas": {"int": [1, 2147483647]}})",
         call<ICargas>([](ICargas &c) { c.AgruparCargas({1, 2147483647}); })},
        {"ICargas.AtualizarCarga", ICargas::info(), "AtualizarCarga", "{\"cargaIntegracao\": {}, \"protocolo\": $P}",
         call<ICargas>([](ICargas &c) {
             // A default-constructed CargaIntegracao is compared with the {} given for
             // cargaIntegracao.
             CargaIntegracao carga;
             Protocolos p;
             c.AtualizarCarga(carga, fillProtocolos(p));
         })},
        {"ICargas.BuscarCargasPendentesIntegracao", ICargas::info(), "BuscarCargasPendentesIntegracao",
         R"({"inicio": 0, "limite": 50, "codigoIntegracaoTipoOperacao": "OP", "codigoIntegracaoFilial": "F1"})",
         call<ICargas>([](ICargas &c) {
             // Zero and a limit of 50 are sent together with two short strings, all as plain
             // parameters.
             c.BuscarCargasPendentesIntegracao(0, 50, QStringLiteral("OP"), QStringLiteral("F1"));
         })},
        {"ICargas.InformarSeparacaoMercadoria", ICargas::info(), "InformarSeparacaoMercadoria",
         R"({"protocolo": 3, "percentualSeparacao": 100, "separacaoMercadoriaConfirmada": true})",
         call<ICargas>([](ICargas &c) { c.InformarSeparacaoMercadoria(3, 100, true); })},
        {"ICargas.BuscarCargasPendentesIntegracao answer", ICargas::info(), "BuscarCargasPendentesIntegracao",
         R"({"BuscarCargasPendentesIntegracaoResult": {"CodigoMensagem": 200, "Mensagem": "ok", "Status": true,
             "Objeto": {"Itens": {"Protocolos": [{"protocoloIntegracaoCarga": 1}, {"RastreamentoPedido": "x",
             "Remetente": {}}]}, "NumeroTotalDeRegistro": 2}}})",
         answer<ICargas_BuscarCargasPendentesIntegracao_Out>(ICargas::info(), "BuscarCargasPendentesIntegracao",
             [](ICargas_BuscarCargasPendentesIntegracao_Out &out) {
                 // Every setter below has a matching key in zeepArgs, and fields not set here are
                 // left out of zeepArgs too.
                 auto r = std::make_unique<RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU>();
                 r->setCodigoMensagem(200);
                 r->setMensagem(QStringLiteral("ok"));
                 r->setStatus(true);
                 // setObjeto returns the page it now owns, so items are added in place after
                 // ownership moves into r.
                 auto *page = r->setObjeto(std::make_unique<PaginacaoOfProtocolosVQbIXuKl>());
                 // addItens appends an empty Protocolos and returns it. The first item carries
                 // only protocoloIntegracaoCarga, and the second only RastreamentoPedido and an
                 // empty Remetente, matching the two list entries.
                 page->addItens()->setprotocoloIntegracaoCarga(1);
                 auto *second = page->addItens();
                 second->setRastreamentoPedido(QStringLiteral("x"));
                 second->setRemetente(std::make_unique<Pessoa>());
                 page->setNumeroTotalDeRegistro(2);
                 // m_result takes ownership and is written as
                 // BuscarCargasPendentesIntegracaoResult.
                 out.m_result = std::move(r);
             }), true},
        {"INFe.IntegrarNotasFiscais", WSNFe::INFe::info(), "IntegrarNotasFiscais",
         "{\"protocolo\": $P, \"TokensXMLNotasFiscais\": {\"TokenNF\": [{\"Token\": \"t1\", \"TipoNotaFiscalIntegrada\": "
         "\"RemessaPallet\", \"AverbacaoNF\": {}}, {}]}}",
         call<WSNFe::INFe>([](WSNFe::INFe &c) {
             // WSNFe has its own Protocolos type, so fillProtocolos cannot take it. The same
             // values are repeated here so the shared $P text still matches.
             WSNFe::Protocolos p;
             p.setprotocoloIntegracaoCarga(120);
             p.setprotocoloIntegracaoPedido(0);
             p.setRastreamentoPedido(QStringLiteral("R-9 <teste> & ç"));
             p.setDestinatario(std::make_unique<WSNFe::Pessoa>());
             soap::ObjectArray<WSNFe::TokenNF> tokens;
             // appendNew adds a default TokenNF and returns it for filling.
             auto *t = tokens.appendNew();
             t->setToken(QStringLiteral("t1"));
             t->setTipoNotaFiscalIntegrada(WSNFe::TipoNotaFiscalIntegrada::RemessaPallet);
             t->setAverbacaoNF(std::make_unique<WSNFe::Averbacao>());
             // A second token is left untouched to match the trailing {} in the TokenNF list.
             tokens.appendNew();
             c.IntegrarNotasFiscais(p, tokens);
         })},
        {"INFe.EnvioNFeColeta", WSNFe::INFe::info(), "EnvioNFeColeta",
         R"({"numeroOS": "OS1", "numeroContainer": "C", "taraContainer": "2200.125",
             "listaLacres": {"string": ["L1", "L2"]}, "listaChaves": {"string": []}})",
         call<WSNFe::INFe>([](WSNFe::INFe &c) {
             // The empty braces for listaChaves are an empty string list, compared with {"string":
             // []}. The two lacres keep their order.
             c.EnvioNFeColeta(QStringLiteral("OS1"), QStringLiteral("C"), soap::Decimal(QStringLiteral("2200.125")),
                              {QStringLiteral("L1"), QStringLiteral("L2")}, {});
         })},
        {"INFe.EnviarImagemCanhoto", WSNFe::INFe::info(), "EnviarImagemCanhoto",
         R"({"latitude": "-23.5", "longitude": "-46.6", "usuario": 1, "canhoto": 2, "tokenImagem": "tk",
             "dataEntregaNotaCliente": "2026-12-17T08:30:00", "chaveNFe": "3526", "numeroNota": 10, "serieNota": 1,
             "cnpjCpfEmissor": "00.000.000/0001-00"})",
         call<WSNFe::INFe>([](WSNFe::INFe &c) {
             // Coordinates travel as strings, not numbers. The DateTime has no zone, as in
             // zeepArgs.
             c.EnviarImagemCanhoto(QStringLiteral("-23.5"), QStringLiteral("-46.6"), 1, 2, QStringLiteral("tk"),
                                   soap::DateTime(QStringLiteral("2026-12-17T08:30:00")), QStringLiteral("3526"), 10, 1,
                                   QStringLiteral("00.000.000/0001-00"));
         })},
        {"INFe.EnviarStreamImagemCanhoto", WSNFe::INFe::info(), "EnviarStreamImagemCanhoto",
         R"({"imagem": {"$bytes": "PNG\u0001 bytes"}})",
         call<WSNFe::INFe>([](WSNFe::INFe &c) { c.EnviarStreamImagemCanhoto(QByteArray("PNG\x01 bytes")); })},
        {"ICTe.BuscarCTes", WSCTe::ICTe::info(), "BuscarCTes",
         "{\"protocolo\": {}, \"tipoDocumentoRetorno\": \"XML\", \"inicio\": 0, \"limite\": 10}",
         call<WSCTe::ICTe>([](WSCTe::ICTe &c) {
             // A default Protocolos is compared with {}, and the enum with its name XML.
             c.BuscarCTes(WSCTe::Protocolos(), WSCTe::TipoDocumentoRetorno::XML, 0, 10);
         })},
        {"ICTe.QuitarTituloCTe", WSCTe::ICTe::info(), "QuitarTituloCTe",
         R"({"codigoTitulo": 8, "dataPagamento": "17/12/2026", "observacao": "", "valorAcrescimo": "0",
             "valorDesconto": "-1.99"})",
         call<WSCTe::ICTe>([](WSCTe::ICTe &c) {
             // dataPagamento is a string parameter in this interface, so the value passes as plain
             // text. "0" and "-1.99" check a zero and a negative decimal.
             c.QuitarTituloCTe(8, QStringLiteral("17/12/2026"), QString(), soap::Decimal(QStringLiteral("0")),
                               soap::Decimal(QStringLiteral("-1.99")));
         })},
        {"IMDFe.AtualizarSituacaoMDFeAquaviario", WSMDFe::IMDFe::info(), "AtualizarSituacaoMDFeAquaviario",
         R"({"chaveMDFe": "k", "statusMDFe": "EventoInclusaoMotoristaEnviado", "protocolo": "p",
             "dataEvento": "2026-01-31T23:59:59Z", "mensagemRetornoSefaz": "m", "motivo": "x"})",
         call<WSMDFe::IMDFe>([](WSMDFe::IMDFe &c) {
             // This date-time carries a trailing Z, unlike the others, so the UTC form is compared
             // as written.
             c.AtualizarSituacaoMDFeAquaviario(QStringLiteral("k"), WSMDFe::StatusMDFe::EventoInclusaoMotoristaEnviado,
                                               QStringLiteral("p"), soap::DateTime(QStringLiteral("2026-01-31T23:59:59Z")),
                                               QStringLiteral("m"), QStringLiteral("x"));
         })},
        {"ISMP.InserePontoSMP", ApisulLog::ISMP::info(), "InserePontoSMP",
         R"({"token": 991, "idSMP": 5000000000, "listPontoSMP": {"SMPPontoModeloIntegracao": [
             {"Apelido": "CD", "CEP": "01000-000", "Cargas": {"SMPPontoCargaModeloIntegracao": [{}]},
              "CodigoIBGECidade": 3550308, "Coordenadas": {"Coordenada": [{}, {}]},
              "IdSMPPonto": 77, "IdTipoPontoSMP": 2, "JanelaFinal": "2026-12-17T18:00:00", "JanelaInicial": "2026-12-17T08:00:00",
              "PrevisaoChegada": "2026-12-17T12:00:00", "Raio": 150, "TempoPermanencia": 30},
             {}]}})",
         call<ApisulLog::ISMP>([](ApisulLog::ISMP &c) {
             // Two points: the first is filled in full, and the second stays empty to match the
             // trailing {} of the list.
             soap::ObjectArray<ApisulLog::SMPPontoModeloIntegracao> pontos;
             auto *p = pontos.appendNew();
             p->setApelido(QStringLiteral("CD"));
             p->setCEP(QStringLiteral("01000-000"));
             // addCargas and addCoordenadas append empty children, one carga and two coordenadas,
             // matching [{}] and [{}, {}] in zeepArgs.
             p->addCargas();
             p->setCodigoIBGECidade(3550308);
             p->addCoordenadas();
             p->addCoordenadas();
             p->setIdSMPPonto(77);
             p->setIdTipoPontoSMP(2);
             p->setJanelaFinal(soap::DateTime(QStringLiteral("2026-12-17T18:00:00")));
             p->setJanelaInicial(soap::DateTime(QStringLiteral("2026-12-17T08:00:00")));
             p->setPrevisaoChegada(soap::DateTime(QStringLiteral("2026-12-17T12:00:00")));
             p->setRaio(150);
             p->setTempoPermanencia(30);
             pontos.appendNew();
             // 5000000000 does not fit in 32 bits, so the LL literal keeps the full value for
             // idSMP.
             c.InserePontoSMP(991, pontos, 5000000000LL);
         })},
        {"ISMP.CancelaSMP", ApisulLog::ISMP::info(), "CancelaSMP",
         R"({"token": 1, "cancelaSMPModeloIntegracao": {"AnoSMP": 2026, "NumeroSMP": 44}})",
         call<ApisulLog::ISMP>([](ApisulLog::ISMP &c) {
             // A small complex argument with two ints, compared with the nested
             // cancelaSMPModeloIntegracao object.
             ApisulLog::CancelaSMPModeloIntegracao cancela;
             cancela.setAnoSMP(2026);
             cancela.setNumeroSMP(44);
             c.CancelaSMP(1, cancela);
         })},
        {"ISMP.InsereSMP answer", ApisulLog::ISMP::info(), "InsereSMP",
         R"({"InsereSMPResult": {"MensagensErro": {"RetornoMensagem": [{"Codigo": 3, "Mensagem": "aviso"}]},
             "TransacaoOk": true, "AnoSMP": 2026, "IdSMP": 8000000000,
             "NumeroSMP": 12}})",
         answer<ApisulLog::ISMP_InsereSMP_Out>(ApisulLog::ISMP::info(), "InsereSMP", [](ApisulLog::ISMP_InsereSMP_Out &out) {
             // addMensagensErro appends one RetornoMensagem, which is written inside the
             // MensagensErro wrapper as a one-item list.
             auto r = std::make_unique<ApisulLog::RetornoInsereSMP>();
             auto *m = r->addMensagensErro();
             m->setCodigo(3);
             m->setMensagem(QStringLiteral("aviso"));
             r->setTransacaoOk(true);
             r->setAnoSMP(2026);
             // IdSMP above 32 bits is given as long long, matching 8000000000 in zeepArgs.
             r->setIdSMP(8000000000LL);
             r->setNumeroSMP(12);
             out.m_result = std::move(r);
         }), true},
        {"SiviraFullWebServiceSoap.sgrRetornaReservasCliente", WSIntegracaoRavex::SiviraFullWebServiceSoap::info(),
         "sgrRetornaReservasCliente",
         R"({"Login": "l", "Senha": "s", "CNPJUnidade": "c", "IdUnidade": 4, "dtInicial": "2026-12-01T00:00:00",
             "dtFinal": "2026-12-31T23:59:59"})",
         call<WSIntegracaoRavex::SiviraFullWebServiceSoap>([](WSIntegracaoRavex::SiviraFullWebServiceSoap &c) {
             c.sgrRetornaReservasCliente(QStringLiteral("l"), QStringLiteral("s"), QStringLiteral("c"), 4,
                                         soap::DateTime(QStringLiteral("2026-12-01T00:00:00")),
                                         soap::DateTime(QStringLiteral("2026-12-31T23:59:59")));
         })},
        {"SiviraFullWebServiceSoap.Autenticar answer", WSIntegracaoRavex::SiviraFullWebServiceSoap::info(), "Autenticar",
         R"({"AutenticarResult": {"Id": 0, "Identificador": "i"}})",
         answer<WSIntegracaoRavex::SiviraFullWebServiceSoap_Autenticar_Out>(
             WSIntegracaoRavex::SiviraFullWebServiceSoap::info(), "Autenticar",
             [](WSIntegracaoRavex::SiviraFullWebServiceSoap_Autenticar_Out &out) {
                 // zeepArgs gives Id as 0 but Id is never set here, so the case agrees only if the
                 // unset Id is written as 0.
                 auto r = std::make_unique<WSIntegracaoRavex::Retorno>();
                 r->setIdentificador(QStringLiteral("i"));
                 out.m_result = std::move(r);
             }), true},
        {"LeitorCarnesWS.xml", WSIntegracaoSafeTrace::LeitorCarnesWS::info(), "xml",
         R"({"xml": "<carne/>", "codigoEmpresa": "9", "senha": "p"})",
         call<WSIntegracaoSafeTrace::LeitorCarnesWS>([](WSIntegracaoSafeTrace::LeitorCarnesWS &c) {
             // The xml argument is markup carried as a string, so it is compared as escaped text,
             // not as child elements.
             c.xml(QStringLiteral("<carne/>"), QStringLiteral("9"), QStringLiteral("p"));
         })},
        {"WSTransacional.execute", WS_PamCard::WSTransacional::info(), "execute",
         R"({"arg0": {"context": "FindCard", "fields": {"fields": [{"key": "viagem.id", "value": "1"}, {"key": "x"}]}}})",
         call<WS_PamCard::WSTransacional>([](WS_PamCard::WSTransacional &c) {
             // requestTO holds a repeated fields list. The second entry sets only key, matching
             // {"key": "x"}.
             WS_PamCard::requestTO r;
             r.setcontext(QStringLiteral("FindCard"));
             auto *f = r.addfields();
             f->setkey(QStringLiteral("viagem.id"));
             f->setvalue(QStringLiteral("1"));
             r.addfields()->setkey(QStringLiteral("x"));
             c.execute(r);
         })},
        {"InvoiceCareServicesSoap.ObterListagemNFe", InvoiceCareServices1::InvoiceCareServicesSoap::info(),
         "ObterListagemNFe", R"({"userName": "u", "Password": "p", "tipoNfe": 1, "PeriodoMesAno": "12/2026"})",
         call<InvoiceCareServices1::InvoiceCareServicesSoap>([](InvoiceCareServices1::InvoiceCareServicesSoap &c) {
             c.ObterListagemNFe(QStringLiteral("u"), QStringLiteral("p"), 1, QStringLiteral("12/2026"));
         })},
        {"ATMWebSvrPortType.averbaCTe (RPC)", U_AverbacaoSeguroATM::ATMWebSvrPortType::info(), "averbaCTe",
         R"({"usuario": "u", "senha": "s", "codatm": "ATM", "xmlCTe": "<CTe versao=\"4.00\"/>"})",
         call<U_AverbacaoSeguroATM::ATMWebSvrPortType>([](U_AverbacaoSeguroATM::ATMWebSvrPortType &c) {
             // The interface's style decides without_encoding for this case in the batch below.
             // The quotes and angle brackets inside xmlCTe must survive as text.
             c.averbaCTe(QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("ATM"),
                         QStringLiteral("<CTe versao=\"4.00\"/>"));
         })},
        {"ISDMCep.ConsultaEndereco (RPC)", WS_CEP::ISDMCep::info(), "ConsultaEndereco",
         R"({"pHashAut": "h", "endereco": "Rua A", "bairro": "", "nome_munic": "Campinas", "uf": "SP", "limit": 20,
             "pInfo": ""})",
         call<WS_CEP::ISDMCep>([](WS_CEP::ISDMCep &c) {
             // The two empty QString arguments stand for the "" given for bairro and pInfo; limit
             // is an int.
             c.ConsultaEndereco(QStringLiteral("h"), QStringLiteral("Rua A"), QString(), QStringLiteral("Campinas"),
                                QStringLiteral("SP"), 20, QString());
         })},
        {"ISDM.ConsultaNotasDestinadas (RPC)", WS_MDE::ISDM::info(), "ConsultaNotasDestinadas",
         R"({"grupo": "g", "cnpj": "1", "datainicial": "01/12/2026", "datafinal": "31/12/2026", "limit": 5,
             "customwhere": ""})",
         call<WS_MDE::ISDM>([](WS_MDE::ISDM &c) {
             c.ConsultaNotasDestinadas(QStringLiteral("g"), QStringLiteral("1"), QStringLiteral("01/12/2026"),
                                       QStringLiteral("31/12/2026"), 5, QString());
         })},
        {"VisiLog_Rotas_PRO_WSSoap.getRotas", U_RoterizacaoVisilogWS::VisiLog_Rotas_PRO_WSSoap::info(), "getRotas",
         R"({"SeacAut": "a", "Lote": "L", "status": "1", "codRota": "", "date": "2026-12-17"})",
         call<U_RoterizacaoVisilogWS::VisiLog_Rotas_PRO_WSSoap>([](U_RoterizacaoVisilogWS::VisiLog_Rotas_PRO_WSSoap &c) {
             // date is a plain string parameter here, not a DateTime; codRota is empty.
             c.getRotas(QStringLiteral("a"), QStringLiteral("L"), QStringLiteral("1"), QString(),
                        QStringLiteral("2026-12-17"));
         })},
    };

    // All files live in one temporary directory that QTemporaryDir removes when dir goes out of
    // scope.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QJsonArray batch;
    int n = 0;
    for (const Case &c : cases) {
        Recorder recorder;
        // Requests pass through the Recorder, while answers ignore it.
        const QByteArray ours = c.ours(recorder);
        ASSERT_FALSE(ours.isEmpty()) << c.name;
        // n numbers each case's envelope and WSDL, so file names never collide.
        const QString oursPath = dir.filePath(QStringLiteral("ours%1.xml").arg(n));
        const QString wsdlPath = dir.filePath(QStringLiteral("service%1.wsdl").arg(n));
        ++n;
        QFile f(oursPath), w(wsdlPath);
        // Both files must open. A failed ASSERT here ends the whole test, not only this case.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && w.open(QIODevice::WriteOnly));
        f.write(ours);
        // The WSDL exposes just this one operation at the endpoint the client was given; zeep
        // builds its envelope from this file.
        w.write(soap::writeWsdl(c.iface, QStringLiteral("http://127.0.0.1:9/"), {QString::fromUtf8(c.operation)}));
        // $P is expanded for every case and leaves text without it unchanged.
        const QString args = json(c.zeepArgs, protocolosJson);
        const QJsonDocument parsed = QJsonDocument::fromJson(args.toUtf8());
        // Unparsable zeepArgs stops the test and shows the expanded text.
        ASSERT_TRUE(parsed.isObject()) << c.name << ": " << args.toStdString();
        // One entry per case, with paths inside dir, read by the zeep run below.
        batch.append(QJsonObject{{QStringLiteral("name"), QString::fromUtf8(c.name)},
                                 {QStringLiteral("wsdl"), wsdlPath},
                                 {QStringLiteral("operation"), QString::fromUtf8(c.operation)},
                                 {QStringLiteral("part"), c.response ? QStringLiteral("response") : QStringLiteral("request")},
                                 {QStringLiteral("args"), parsed.object()},
                                 {QStringLiteral("ours"), oursPath},
                                 {QStringLiteral("without_encoding"), c.iface.style == soap::Style::RpcEncoded}});
    }
    // The batch goes out as one file, so zeep handles every case in a single run.
    QFile list(dir.filePath(QStringLiteral("cases.json")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // close() flushes the file before the external run reads it.
    list.write(QJsonDocument(batch).toJson());
    list.close();

    // A single zeep process for the whole batch; 120000 is the limit handed to runZeep.
    const QString out = test::runZeep({QStringLiteral("batch"), list.fileName()}, 120000);
    // A failure of the run as a whole prints text starting with FAILED, shown in full.
    ASSERT_FALSE(out.startsWith(QStringLiteral("FAILED"))) << out.toStdString();
    // Otherwise the output is a JSON object keyed by case name.
    const QJsonObject results = QJsonDocument::fromJson(out.toUtf8()).object();
    // A missing result, or two cases sharing a name, changes this count.
    ASSERT_EQ(results.size(), int(std::size(cases))) << out.toStdString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Results are found by case name, which is why names must be unique.
        const QJsonObject r = results.value(QString::fromUtf8(c.name)).toObject();
        // A per-case error from the zeep side stops that case and shows its message.
        ASSERT_FALSE(r.contains(QStringLiteral("error"))) << r.value(QStringLiteral("error")).toString().toStdString();
        // Both strings are the canonical XML reported for each side, so exact text equality is the
        // test.
        EXPECT_EQ(r.value(QStringLiteral("ours")).toString().toStdString(),
                  r.value(QStringLiteral("zeep")).toString().toStdString());
    }
}

} // namespace
