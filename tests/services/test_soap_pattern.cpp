// The generation pattern of the data contracts, as tables: what a fresh
// contract writes, when an optional member appears, namesakes, array item
// names, enumerations by name, exact decimals and date-times, and the
// ownership rules (this binary runs under AddressSanitizer).

#include "ApisulLog.h"
#include "WSCTe.h"
#include "WSCargas.h"
#include "WSIntegracaoRavex.h"
#include "WSMDFe.h"
#include "WS_CEP.h"
#include "WS_PamCard.h"
#include "soap/Envelope.h"
#include "soap/Errors.h"

#include <gtest/gtest.h>

#include <functional>

using namespace korva;
using namespace korva::services;

namespace {

// Serializes o as an element of the given name, by default "x", in the namespace of o's own type,
// and returns the text.
QString element(const soap::Remotable &o, const QString &name = QStringLiteral("x"))
{
    return QString::fromUtf8(soap::writeElement(o.typeInfo(), o, name, QString::fromUtf8(o.typeInfo().ns)));
}

QString inner(const soap::Remotable &o)
{
    // The members only, without the element around them.
    const QString all = element(o);
    // The first '>' ends the start tag; this relies on the namespace attribute holding no '>'. A
    // self-closing element has no members, so the result is empty. For example, "<x
    // xmlns=…><Id>0</Id></x>" yields "<Id>0</Id>". The end tag looked for is "</x>", so this works
    // only with the default element name.
    const qsizetype open = all.indexOf(u'>') + 1;
    if (all.endsWith(QStringLiteral("/>")))
        return {};
    return all.mid(open, all.lastIndexOf(QStringLiteral("</x>")) - open);
}

struct FreshCase
{
    const char *what;
    std::function<std::unique_ptr<soap::Remotable>()> make;
    // The expected members must match exactly, in the order they are written.
    const char *members; // what the members write; "" = an empty element
};

TEST(ContractPattern, FreshContractWritesOnlyItsRequiredMembers)
{
    const FreshCase cases[] = {
        {"cargo protocol", [] { return std::make_unique<WSCargas::Protocolos>(); }, ""},
        {"NF-e token", [] { return std::make_unique<WSCargas::TokenNF>(); }, ""},
        {"answer envelope", [] { return std::make_unique<WSCargas::RetornoOfboolean>(); }, ""},
        {"page", [] { return std::make_unique<WSCargas::PaginacaoOfint>(); }, ""},
        {"trip point", [] { return std::make_unique<ApisulLog::SMPPontoModeloIntegracao>(); }, ""},
        {"payment request", [] { return std::make_unique<WS_PamCard::requestTO>(); }, ""},
        {"tracking answer (Id required)", [] { return std::make_unique<WSIntegracaoRavex::Retorno>(); },
         "<Id>0</Id>"},
        {"vehicle status (CodigoStatus required)", [] { return std::make_unique<WSIntegracaoRavex::StatusVeiculo>(); },
         "<CodigoStatus>0</CodigoStatus>"},
        {"postal code (RPC: every member required)", [] { return std::make_unique<WS_CEP::CepStruct>(); },
         "<cod_munic></cod_munic><cep></cep><endereco></endereco><uf></uf><nome_munic></nome_munic><bairro></bairro>"},
    };
    for (const FreshCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh contract is expected to write only the members its description requires, each
        // with its default value: 0 for numbers and empty text.
        const auto o = c.make();
        EXPECT_EQ(inner(*o).toStdString(), std::string(c.members)) << element(*o).toStdString();
    }
}

struct AssignCase
{
    const char *what;
    std::function<void(ApisulLog::SMPPontoModeloIntegracao &)> assign;
    const char *written;
};

TEST(ContractPattern, OptionalMemberAppearsOnlyAfterAssignment)
{
    using P = ApisulLog::SMPPontoModeloIntegracao;
    const AssignCase cases[] = {
        {"text", [](P &p) { p.setApelido(QStringLiteral("Doca 3")); }, "<Apelido>Doca 3</Apelido>"},
        {"empty text is still assigned", [](P &p) { p.setCEP(QString()); }, "<CEP></CEP>"},
        {"zero is still assigned", [](P &p) { p.setCodigoIBGECidade(0); }, "<CodigoIBGECidade>0</CodigoIBGECidade>"},
        {"long", [](P &p) { p.setIdSMPPonto(9007199254740993LL); }, "<IdSMPPonto>9007199254740993</IdSMPPonto>"},
        {"byte", [](P &p) { p.setIdTipoPontoSMP(255); }, "<IdTipoPontoSMP>255</IdTipoPontoSMP>"},
        {"date-time", [](P &p) { p.setJanelaFinal(soap::DateTime(QStringLiteral("2026-12-17T08:30:00-03:00"))); },
         "<JanelaFinal>2026-12-17T08:30:00-03:00</JanelaFinal>"},
        {"empty array once touched", [](P &p) { p.addCargas(); },
         "<Cargas><SMPPontoCargaModeloIntegracao></SMPPontoCargaModeloIntegracao></Cargas>"},
        {"inherited-order: members in the description's order",
         [](P &p) { p.setTelefone(QStringLiteral("1")); p.setApelido(QStringLiteral("a")); },
         "<Apelido>a</Apelido><Telefone>1</Telefone>"},
    };
    for (const AssignCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh point, so a case's output shows only what its own
        // assignment added.
        P p;
        c.assign(p);
        QString written = inner(p);
        // The writer may emit the item as a self-closing or as an open/close pair. Normalizing
        // lets the expectation hold for either form.
        written.replace(QStringLiteral("<SMPPontoCargaModeloIntegracao/>"),
                        QStringLiteral("<SMPPontoCargaModeloIntegracao></SMPPontoCargaModeloIntegracao>"));
        EXPECT_EQ(written.toStdString(), std::string(c.written)) << element(p).toStdString();
    }
    // The Specified flag belongs to each member separately: setting Apelido leaves Telefone
    // unspecified.
    P p;
    EXPECT_FALSE(p.Apelido_Specified());
    p.setApelido(QStringLiteral("x"));
    EXPECT_TRUE(p.Apelido_Specified());
    EXPECT_FALSE(p.Telefone_Specified());
}

TEST(ContractPattern, NamesakesKeepTheirXmlName)
{
    const soap::TypeInfo &first = WSCargas::Protocolos::staticTypeInfo();
    const soap::TypeInfo &second = WSCargas::Protocolos2::staticTypeInfo();
    // The class name needs a suffix to stay distinct in C++, while the XML name and namespace keep
    // the two types apart on the wire.
    EXPECT_STREQ(first.className, "Protocolos");
    EXPECT_STREQ(second.className, "Protocolos2");
    EXPECT_STREQ(first.xmlName, "Protocolos");
    EXPECT_STREQ(second.xmlName, "Protocolos");
    EXPECT_STRNE(first.ns, second.ns);

    WSCargas::PaginacaoOfProtocolosoGuvdyq5 page;
    // Touching the array adds one item, and the item is written with the second type's namespace,
    // not the first's.
    page.addItens();
    EXPECT_TRUE(element(page).contains(QStringLiteral("<Protocolos xmlns=\"%1\"").arg(QString::fromUtf8(second.ns))))
        << element(page).toStdString();

    // Lookup by namespace and XML name tells the namesakes apart; lookup by unit and class name
    // reaches the suffixed one.
    soap::Registry registry;
    WSCargas::registerUnit(registry);
    EXPECT_EQ(registry.type(QString::fromUtf8(second.ns), QStringLiteral("Protocolos")), &second);
    EXPECT_EQ(registry.type(QString::fromUtf8(first.ns), QStringLiteral("Protocolos")), &first);
    EXPECT_EQ(registry.typeByClass(QStringLiteral("WSCargas"), QStringLiteral("Protocolos2")), &second);
}

struct ItemCase
{
    const char *what;
    std::function<QString()> written;
    const char *expected;
};

TEST(ContractPattern, ArraysUseTheirItemElementName)
{
    const ItemCase cases[] = {
        {"page of MDF-e", [] {
             WSMDFe::PaginacaoOfMDFeUBGeyIFJ p;
             p.addItens();
             return inner(p);
         }, "<Itens><MDFe/></Itens>"},
        {"page of int", [] {
             WSCargas::PaginacaoOfint p;
             return element(p);
         }, "<x xmlns=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService\"/>"},
        {"payment fields", [] {
             WS_PamCard::requestTO r;
             r.addfields()->setkey(QStringLiteral("k"));
             return inner(r);
         }, "<fields><fields><key>k</key></fields></fields>"},
        {"int argument", [] {
             WSCargas::ICargas_AgruparCargas_In in;
             const QList<qint32> items{4, 5};
             // Argument arrays are assigned straight to the m_ field. Their items are named after
             // the item type (int, string) and written in the arrays namespace.
             in.m_ProtocoloCargas = items;
             return inner(in);
         }, "<ProtocoloCargas xmlns=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"><int>4</int><int>5</int></ProtocoloCargas>"},
        {"text argument", [] {
             WSCTe::ICTe_VerificarSituacaoCTe_In in;
             in.m_chavesCTe = QStringList{QStringLiteral("a")};
             return inner(in);
         }, "<chavesCTe xmlns=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"><string>a</string></chavesCTe>"},
    };
    for (const ItemCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.written().toStdString(), std::string(c.expected));
    }
}

TEST(ContractPattern, EnumerationsGoByMemberName)
{
    WSCargas::ICargas_AverbarCarga_In in;
    // The field holds the enumeration as an int, yet it is written as the member's name.
    in.m_forma = int(WSCargas::FormaAverbacaoCTE::Provisoria);
    EXPECT_TRUE(inner(in).contains(QStringLiteral(">Provisoria</forma>"))) << inner(in).toStdString();

    // Read back by name; a name the enumeration does not have is refused.
    const QString ns = QStringLiteral("http://schemas.datacontract.org/2004/07/SGT.WebService");
    const QString answer = QStringLiteral("<r xmlns=\"%1\"><Objeto>%2</Objeto></r>");
    WSMDFe::RetornoOfStatusMDFeCgwIm_SdB r;
    // Reading sets both the value and its Specified flag. A name the enumeration lacks throws
    // instead of leaving a default value.
    soap::readElement(answer.arg(ns, QStringLiteral("Encerrado")).toUtf8(), QStringLiteral("r"), ns, r);
    EXPECT_EQ(r.Objeto(), WSMDFe::StatusMDFe::Encerrado);
    EXPECT_TRUE(r.Objeto_Specified());
    WSMDFe::RetornoOfStatusMDFeCgwIm_SdB other;
    EXPECT_THROW(soap::readElement(answer.arg(ns, QStringLiteral("Arquivado")).toUtf8(), QStringLiteral("r"), ns, other),
                 soap::ProtocolError);
}

TEST(ContractPattern, DecimalsAndDateTimesStayExact)
{
    const QString ns = QStringLiteral("http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo");
    ApisulLog::SMPPontoModeloIntegracao p;
    // The date-time is kept as text, so its fractional seconds and its offset come back unchanged.
    soap::readElement(QStringLiteral("<p xmlns=\"%1\"><PrevisaoChegada>2026-12-17T23:59:59.999+00:00</PrevisaoChegada></p>")
                          .arg(ns).toUtf8(), QStringLiteral("p"), ns, p);
    ASSERT_NE(p.PrevisaoChegada(), nullptr);
    EXPECT_EQ(p.PrevisaoChegada()->text(), QStringLiteral("2026-12-17T23:59:59.999+00:00"));

    WSCTe::ICTe_QuitarTituloCTe_In in;
    in.m_valorAcrescimo = std::make_unique<soap::Decimal>(QStringLiteral("0.10"));
    // Twenty integer digits are more than a double holds exactly, so this checks that Decimal
    // keeps the text as given. The empty xmlns shows that these argument members are written in no
    // namespace.
    in.m_valorDesconto = std::make_unique<soap::Decimal>(QStringLiteral("12345678901234567890.01"));
    const QString written = inner(in);
    EXPECT_TRUE(written.contains(QStringLiteral("<valorAcrescimo xmlns=\"\">0.10</valorAcrescimo>"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("<valorDesconto xmlns=\"\">12345678901234567890.01</valorDesconto>")));

    // A decimal may have a sign or a leading dot, but an exponent or a comma is refused. A
    // date-time needs the time part: a date alone or a slashed date is refused.
    const struct { const char *text; bool decimal; bool dateTime; } values[] = {
        {"1.5", true, false}, {"-0.25", true, false}, {".5", true, false}, {"1e3", false, false},
        {"12,50", false, false}, {"2026-12-17T08:00:00", false, true}, {"2026-12-17T08:00:00Z", false, true},
        {"17/12/2026", false, false}, {"2026-12-17", false, false},
    };
    for (const auto &v : values) {
        EXPECT_EQ(soap::Decimal::isValid(QString::fromUtf8(v.text)), v.decimal) << v.text;
        EXPECT_EQ(soap::DateTime::isValid(QString::fromUtf8(v.text)), v.dateTime) << v.text;
    }
}

// A point that counts its destructions: each owned object must go exactly once.
int coordinatesFreed = 0;
// The destructor is declared override, so the base destructor is virtual and deleting through the
// base pointer still reaches the count.
class CountedCoordenada : public ApisulLog::Coordenada
{
public:
    ~CountedCoordenada() override { ++coordinatesFreed; }
};

TEST(ContractOwnership, NestedObjectsAreFreedExactlyOnce)
{
    coordinatesFreed = 0;
    {
        ApisulLog::SMPPontoModeloIntegracao p;
        // The point takes ownership of each coordinate. None is freed while the point lives, and
        // all three go when it is destroyed.
        for (int i = 0; i < 3; ++i)
            p.addCoordenadas(std::make_unique<CountedCoordenada>());
        p.addCargas();
        p.addDocumentos();
        p.setJanelaInicial(soap::DateTime(QStringLiteral("2026-12-17T08:00:00")));
        // Setting a member that already holds a value frees the old value. Under AddressSanitizer
        // a leak or a double free here fails the binary.
        p.setJanelaInicial(soap::DateTime(QStringLiteral("2026-12-17T09:00:00"))); // the first goes now
        p.setJanelaFinal(soap::DateTime(QStringLiteral("2026-12-17T10:00:00")));
        p.setPrevisaoChegada(soap::DateTime(QStringLiteral("2026-12-17T11:00:00")));
        EXPECT_EQ(coordinatesFreed, 0);
    }
    EXPECT_EQ(coordinatesFreed, 3);

    // An answer read into a message: what it held before is replaced, not leaked.
    WSCargas::RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU r;
    const QString sgt = QStringLiteral("http://schemas.datacontract.org/2004/07/SGT.WebService");
    const QByteArray answer = QStringLiteral(
        "<r xmlns=\"%1\"><Objeto><Itens><Protocolos><Remetente/><protocoloIntegracaoCarga>1</protocoloIntegracaoCarga>"
        "</Protocolos><Protocolos/></Itens></Objeto></r>").arg(sgt).toUtf8();
    // The same answer is read twice into r. The second read replaces the first read's objects, so
    // the counts below are 2 items, not 4.
    soap::readElement(answer, QStringLiteral("r"), sgt, r);
    soap::readElement(answer, QStringLiteral("r"), sgt, r);
    ASSERT_NE(r.Objeto(), nullptr);
    ASSERT_EQ(r.Objeto()->Itens().size(), 2);
    EXPECT_EQ(r.Objeto()->Itens().at(0)->protocoloIntegracaoCarga(), 1);
    EXPECT_NE(r.Objeto()->Itens().at(0)->Remetente(), nullptr);
    // The second item is a bare element, so its optional Remetente reads as null.
    EXPECT_EQ(r.Objeto()->Itens().at(1)->Remetente(), nullptr);

    // A contract moved into another is owned by it alone.
    coordinatesFreed = 0;
    {
        auto item = std::make_unique<CountedCoordenada>();
        ApisulLog::SMPPontoModeloIntegracao owner;
        owner.addCoordenadas(std::move(item));
        // The unique_ptr is emptied by the move, so only the owner deletes the coordinate, and the
        // count after the scope is 1.
        EXPECT_EQ(item, nullptr);
    }
    EXPECT_EQ(coordinatesFreed, 1);
}

} // namespace
