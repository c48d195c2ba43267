/*
 * Turns a database error raised by the quotation desk's stored routines into a Recusa, picks the
 * sentence the buyer reads for it, and tells which refusals mean the screen is stale. recusaDe
 * first requires the SQLSTATE to be one of the desk's five codes, then lets a known DETAIL key
 * narrow it to a specific refusal. sentenca and telaDesatualizada work only on the resulting enum
 * value, so a caller runs recusaDe first and passes its result to the other two.
 */
#include "Recusa.h"

#include "db/error.h"

#include <QCoreApplication>
#include <QLatin1StringView>

namespace korva::desk {

namespace {

// Pairs a DETAIL key with its refusal; chaves is searched front to back, so if a key were listed
// twice its first entry would win.
struct Chave
{
    // Compared exactly, case included, with the whole text of the error's detail.
    const char *detalhe;
    Recusa recusa;
};

// The keys the routines write in the DETAIL of their refusals.
constexpr Chave chaves[] = {
    {"apurado", Recusa::JaApurado},
    {"cancelado", Recusa::JaCancelado},
    {"fechada", Recusa::JaFechada},
    {"reaberta", Recusa::JaReaberta},
    {"sem_vencedor", Recusa::SemVencedor},
    {"encerrada", Recusa::CotacaoEncerrada},
    {"ja_liberada", Recusa::JaLiberada},
    {"oferta_alterada", Recusa::OfertaAlterada},
    {"proposta_encerrada", Recusa::PropostaJaEncerrada},
    {"proposta_reaberta", Recusa::PropostaJaReaberta},
    {"proposta_sem_valor", Recusa::PropostaSemValor},
    {"solicitacao_ja_incluida", Recusa::SolicitacaoJaIncluida},
    {"solicitacao_nao_pendente", Recusa::SolicitacaoNaoPendente},
    {"solicitacao_ja_excluida", Recusa::SolicitacaoJaExcluida},
    {"sem_participantes", Recusa::SemParticipantes},
    {"propostas_abertas", Recusa::PropostasAbertas},
    {"valor_negativo", Recusa::ValorNegativo},
    {"item_sem_valor", Recusa::ItemSemValor},
    {"minimo_participantes", Recusa::MinimoParticipantes},
    {"brc_sem_vencedor", Recusa::BrcSemVencedor},
    {"brc_sem_homologacao", Recusa::BrcSemHomologacao},
    {"brc_tipo_nao_homologado", Recusa::BrcTipoNaoHomologado},
    {"participante_sem_valor", Recusa::ParticipanteSemValor},
    {"justificativa_vazia", Recusa::JustificativaVazia},
    {"justificativa_curta", Recusa::JustificativaCurta},
    {"sem_vencedor_no_item", Recusa::SemVencedorNoItem},
    {"um_vencedor_por_item", Recusa::UmVencedorPorItem},
    {"vencedor_sem_quantidade", Recusa::VencedorSemQuantidade},
    {"sem_condicao_pagamento", Recusa::SemCondicaoPagamento},
    {"condicao_sem_parcelas", Recusa::CondicaoSemParcelas},
    {"condicao_nao_soma_100", Recusa::CondicaoNaoSoma100},
    {"parcelas_nao_conferem", Recusa::ParcelasNaoConferem},
    {"unidade_nao_cadastrada", Recusa::UnidadeNaoCadastrada},
    {"material_sem_solicitacao", Recusa::MaterialSemSolicitacao},
    {"fornecedor_bloqueado", Recusa::FornecedorBloqueado},
    {"fornecedor_inativo", Recusa::FornecedorInativo},
    {"item_de_contrato", Recusa::ItemDeContrato},
    {"ordem_definitiva", Recusa::OrdemDefinitiva},
    {"moeda_sem_indice", Recusa::MoedaSemIndice},
};

} // namespace

// Errors with any other SQLSTATE return Nenhuma without the detail being read, so a DETAIL key
// alone never makes a refusal. Example: KC002 with detail "valor_negativo" gives ValorNegativo,
// KC002 with an unlisted detail gives Regra, and a lost connection gives Nenhuma.
Recusa recusaDe(const db::Error &e)
{
    const QString &estado = e.sqlState();
    Recusa geral;
    if (estado == QLatin1StringView(sqlstate::telaDesatualizada))
        geral = Recusa::TelaDesatualizada;
    else if (estado == QLatin1StringView(sqlstate::regra))
        geral = Recusa::Regra;
    else if (estado == QLatin1StringView(sqlstate::ordemDefinitiva))
        geral = Recusa::OrdemDefinitiva;
    else if (estado == QLatin1StringView(sqlstate::moedaSemIndice))
        geral = Recusa::MoedaSemIndice;
    else if (estado == QLatin1StringView(sqlstate::chamadaInvalida))
        geral = Recusa::ChamadaInvalida;
    else
        return Recusa::Nenhuma;
    // The key lookup does not check which of the five codes came with it, so KC001 with
    // "valor_negativo" still yields ValorNegativo.
    for (const Chave &c : chaves)
        if (e.detail() == QLatin1StringView(c.detalhe))
            return c.recusa;
    // A detail missing from the table falls back to the generic refusal of its SQLSTATE, such as
    // Regra or TelaDesatualizada, never to Nenhuma.
    return geral;
}

// Only the refusals with a case below get a fixed, translatable sentence; every other value,
// Nenhuma included, returns doServidor unchanged. The three sentences with a %1 fall back to the
// server's text when argumento is empty, rather than show an unfilled %1.
QString sentenca(Recusa r, const QString &doServidor, const QString &argumento)
{
    // The detail window has always said these, in every language: its texts
    // keep saying them. In Portuguese each is the routine's sentence itself.
    auto traduz = [](const char *texto) {
        // The context must match the one given to QT_TRANSLATE_NOOP, or the extracted strings are
        // not found at run time.
        return QCoreApplication::translate("TF_CotacaoCompraDetalhe", texto);
    };
    // Only marked for extraction here; it is translated at each use, so the suffix of JaFechada,
    // JaReaberta and SemVencedor follows the current language.
    const char *atualize = QT_TRANSLATE_NOOP(
        "TF_CotacaoCompraDetalhe",
        "Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! ");
    switch (r) {
    case Recusa::JaApurado:
        // The trailing spaces are part of the translation key: changing any character of these
        // texts makes the lookup miss the existing translations.
        return traduz(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe",
                                        "O Vencedor já foi apurado por outro usuário! Por favor, saia e entre "
                                        "novamente neste Processo de Compra para Atualizar sua tela! "));
    case Recusa::JaCancelado:
        return traduz(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe",
                                        "O processo de cancelamento da Apuração do Vencedor já foi feito por outro "
                                        "usuário! Por favor, saia e entre novamente neste Processo de Compra para "
                                        "Atualizar sua tela! "));
    case Recusa::JaFechada:
        // Two pieces translated on their own and joined; the first piece's trailing space keeps
        // "usuário!" and "Por favor" apart.
        return traduz(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Esta Compra já foi fechada por outro usuário! "))
               + traduz(atualize);
    case Recusa::JaReaberta:
        return traduz(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Esta Compra já foi reaberta por outro usuário! "))
               + traduz(atualize);
    case Recusa::SemVencedor:
        return traduz(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe",
                                        "Não é possível Fechar a Compra sem antes Apurar o Vencedor! "))
               + traduz(atualize);
    case Recusa::CotacaoEncerrada:
        return traduz(
            QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Não é possível alterar os dados, a cotação está encerrada!"));
    case Recusa::PropostaJaEncerrada:
        return traduz(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe",
                                        "Cotação já encerrada por Outro Usuário! Por favor, saia e entre novamente "
                                        "neste Processo de Compra para Atualizar a sua tela! "));
    case Recusa::PropostaJaReaberta:
        return traduz(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe",
                                        "Cotação já Desfeita por Outro Usuário! Por favor, saia e entre novamente "
                                        "neste Processo de Compra para Atualizar a sua tela! "));
    case Recusa::ParticipanteSemValor:
        return traduz(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe",
                                        "Este fornecedor não poderá ser o vencedor, pois não foram digitados os "
                                        "valores para o mesmo !"));
    case Recusa::PropostasAbertas:
        // argumento fills %1 with whatever the routine sent in its hint.
        if (argumento.isEmpty())
            return doServidor;
        return traduz(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Os participantes (%1) ainda não encerraram a cotação !"))
            .arg(argumento);
    case Recusa::ItemSemValor:
        if (argumento.isEmpty())
            return doServidor;
        return traduz(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe",
                                        "ATENÇÃO: Não foi digitado valor em nenhuma cotação para o material %1."))
            .arg(argumento);
    case Recusa::MinimoParticipantes:
        if (argumento.isEmpty())
            return doServidor;
        // With argumento "3" the sentence asks for 3 participating suppliers.
        return traduz(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe",
                                        "ATENÇÃO. De acordo com o valor das cotações deste processo será necessário "
                                        "haver %1 fornecedores participantes. Por favor, adicione mais participantes "
                                        "ao processo para prosseguir"))
            .arg(argumento);
    case Recusa::PropostaSemValor:
        return traduz(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "É necessário digitar os valores dos materiais !"));
    default:
        // Also reached for Nenhuma, which returns the server's text as it is.
        return doServidor;
    }
}

// True for the refusals the header groups under KC001, SemVencedor and CotacaoEncerrada included,
// and for the generic TelaDesatualizada; false for business rules, OrdemDefinitiva,
// MoedaSemIndice, ChamadaInvalida and Nenhuma. It goes by the enum value, not by the SQLSTATE that
// came with it.
bool telaDesatualizada(Recusa r)
{
    switch (r) {
    case Recusa::JaApurado:
    case Recusa::JaCancelado:
    case Recusa::JaFechada:
    case Recusa::JaReaberta:
    case Recusa::SemVencedor:
    case Recusa::CotacaoEncerrada:
    case Recusa::JaLiberada:
    case Recusa::OfertaAlterada:
    case Recusa::PropostaJaEncerrada:
    case Recusa::PropostaJaReaberta:
    case Recusa::SolicitacaoJaIncluida:
    case Recusa::SolicitacaoNaoPendente:
    case Recusa::SolicitacaoJaExcluida:
    case Recusa::TelaDesatualizada:
        return true;
    default:
        return false;
    }
}

} // namespace korva::desk
