#pragma once

// The award of a quotation as the buyer changes it: the texts that record a
// change (the audit entries and the winner lists they name), the check of a
// justification, and what the winners dialogs decided, which the desk engine
// (MesaCotacao) writes.

#include "db/decimal.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace korva::award {

// ---- statements

namespace sql {

// The participants of one item of the quotation who offered a quantity, by
// position, as the winners dialog lists them.
inline const QString participantesItem = QStringLiteral(
    "SELECT /*PRG# 7131*/ CF.ordem, CF.id_cotacao_compra_fornecedor, F.codigo_fornecedor,\n"
    "       COALESCE(F.Nome_Fantasia, F.razao_social) AS nome_fornecedor,\n"
    "       CM.quantidade, CM.codigo_unidade_medida AS unidade_compra, CM.vencedor\n"
    "  FROM korva_mat.cotacao_compra_fornecedor CF\n"
    "  JOIN korva_mat.cotacao_compra_material CM\n"
    "    ON CM.id_cotacao_compra_fornecedor = CF.id_cotacao_compra_fornecedor\n"
    "  JOIN korva_mat.fornecedor F ON F.codigo_fornecedor = CF.codigo_fornecedor\n"
    " WHERE CF.id_cotacao_compra = :id_cotacao_compra\n"
    "   AND CM.codigo_material = :codigo_material\n"
    "   AND CM.Quantidade > 0\n"
    " ORDER BY CF.ordem");

} // namespace sql

// ---- texts

inline constexpr int justificativaMinima = 15;

// A supplier or material code as the audit entries write it ("1001"); empty for none.
QString textoCodigo(const QVariant &codigo);

enum class FalhaJustificativa { Nenhuma, Vazia, Curta };
// Leading and trailing blanks do not count.
FalhaJustificativa verificaJustificativa(const QString &texto, int minimo = justificativaMinima);

// The previous winners of an item: for every participant position, its
// supplier code when it was a winner, else nothing, separated by ", ".
QString listaVencedoresAnteriores(const std::vector<QString> &codigoPorPosicao);
// The winners the buyer marked: each code followed by ", ".
QString listaVencedoresAtuais(const std::vector<QString> &codigos);

QString auditoriaMudancaVencedor(const QString &processoCompra, const QString &codigoMaterial,
                                 const QString &vencedorAnterior, const QString &vencedorAtual);
QString auditoriaAdicionarRemover(const QString &processoCompra, const QString &codigoMaterial,
                                  const QString &anteriores, const QString &atuais);

inline const QString formMudancaVencedor = QStringLiteral("F_CotacaoCompraDetalheJustificativa");
inline const QString formAdicionarRemover = QStringLiteral("F_CotacaoCompraDetalheVencedoresJustificativa");

// ---- what the buyer decided

// One participant's row of the item in the winners dialog.
struct LinhaVencedor
{
    QVariant idCotacaoCompraFornecedor;
    QString codigoFornecedor;
    db::Decimal quantidadeLida; // as the dialog read it
    db::Decimal quantidade;     // as the buyer left it
    QString unidade;
    bool vencedor = false;
};

// What the winners dialog and its justification decided for one item.
struct AlteracaoVencedores
{
    QVariant idCotacaoCompra;
    QVariant codigoMaterial;
    QString versaoLida;     // the winners as the screen read them
    QString processoCompra; // "year/number"
    std::vector<LinhaVencedor> linhas;
    QString justificativaVencedor;
    std::optional<QString> justificativaQuantidade; // above the requested quantity
    QString anteriores, atuais;                     // winner lists for the audit entry
};

// Written by desk::MesaCotacao::gravaVencedores.

// What the change-winner justification decided.
struct MudancaVencedor
{
    QVariant idCotacaoCompra;
    QVariant idCotacaoCompraFornecedor;
    QVariant codigoMaterial;
    QString justificativa; // as typed
    QString versaoLida;
    QString processoCompra;
    QString vencedorAnterior, vencedorAtual; // supplier codes for the audit entry
};

// Written by desk::MesaCotacao::mudarVencedor.

} // namespace korva::award
