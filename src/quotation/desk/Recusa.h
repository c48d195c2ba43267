#pragma once

// The refusals of the quotation desk, as the program knows them. The stored
// routines refuse with an SQLSTATE of our own range and name the refusal by
// a key in the error's DETAIL; this header is the one place that maps both
// to the enum below. Nothing else compares a refusal's code or its sentence.

#include <QString>

#include <stdexcept>

namespace db {
class Error;
}

namespace korva::desk {

// The SQLSTATEs the desk's routines refuse with.
namespace sqlstate {
inline constexpr const char *telaDesatualizada = "KC001"; // another user changed what the screen shows
inline constexpr const char *regra = "KC002";             // a business rule refuses the action
inline constexpr const char *ordemDefinitiva = "KC003";   // orders that can no longer be undone
inline constexpr const char *moedaSemIndice = "KC004";    // a currency without a rate up to the date
inline constexpr const char *chamadaInvalida = "KC005";   // arguments that name nothing the caller may change
} // namespace sqlstate

enum class Recusa {
    Nenhuma,
    // The screen is out of date (KC001).
    JaApurado,             // "apurado": winners determined or changed by another user
    JaCancelado,           // "cancelado": determination cancelled by another user
    JaFechada,             // "fechada": purchase closed by another user
    JaReaberta,            // "reaberta": closing undone by another user
    SemVencedor,           // "sem_vencedor": closing without winners
    CotacaoEncerrada,      // "encerrada": the quotation takes no more prices
    JaLiberada,            // orders already released for approval
    OfertaAlterada,        // an offer changed by another user since it was read
    PropostaJaEncerrada,   // a participant's proposal closed by another user
    PropostaJaReaberta,    // a participant's proposal reopened by another user
    SolicitacaoJaIncluida, // a request bound to a process by another user
    SolicitacaoNaoPendente,
    SolicitacaoJaExcluida,
    TelaDesatualizada, // another of KC001
    // Business rules (KC002).
    SemParticipantes,
    PropostasAbertas,
    ValorNegativo,
    ItemSemValor,
    MinimoParticipantes,
    BrcSemVencedor,
    BrcSemHomologacao,
    BrcTipoNaoHomologado,
    ParticipanteSemValor,
    PropostaSemValor,
    JustificativaVazia,
    JustificativaCurta,
    SemVencedorNoItem,
    UmVencedorPorItem,
    VencedorSemQuantidade,
    SemCondicaoPagamento,
    CondicaoSemParcelas,
    CondicaoNaoSoma100,
    ParcelasNaoConferem,
    UnidadeNaoCadastrada,
    MaterialSemSolicitacao,
    FornecedorBloqueado,
    FornecedorInativo,
    ItemDeContrato,
    Regra, // another of KC002
    // The others.
    OrdemDefinitiva, // KC003
    MoedaSemIndice,  // KC004
    ChamadaInvalida, // KC005
};

// The refusal an error of the database is, or Recusa::Nenhuma when it is
// not one of the desk's refusals (a lost connection, a timeout...).
Recusa recusaDe(const db::Error &e);

// The sentence the buyer reads for a refusal: the routine's own (Portuguese,
// the language of the server), or, for the refusals whose sentence is fixed,
// the same sentence in the language the module speaks.
// `argumento` is the variable part the routine sends in its hint.
QString sentenca(Recusa r, const QString &doServidor, const QString &argumento = {});

// Whether the refusal says the screen shows an older state than the database.
bool telaDesatualizada(Recusa r);

// Success, or the refusal with the routine's sentence for the buyer.
struct Resultado
{
    Recusa recusa = Recusa::Nenhuma;
    QString mensagem;

    bool ok() const { return recusa == Recusa::Nenhuma; }
    explicit operator bool() const { return ok(); }
};

// A refusal carried up through callers that answer no Resultado.
class Recusada : public std::runtime_error
{
public:
    explicit Recusada(Resultado r)
        : std::runtime_error(r.mensagem.toStdString()), m_resultado(std::move(r))
    {
    }
    const Resultado &resultado() const { return m_resultado; }

private:
    Resultado m_resultado;
};

} // namespace korva::desk
