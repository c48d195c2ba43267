/*
 * Builds the texts of an award change: code strings, winner lists and the two audit entries. It
 * also checks a justification's length. Each function only formats or measures its arguments; none
 * reads the database.
 */
#include "Apuracao.h"

#include <QStringList>

namespace korva::award {

QString textoCodigo(const QVariant &v)
{
    // An invalid value and a null value both give the empty string.
    if (!v.isValid() || v.isNull())
        return QString();
    // Decimal codes go through normalized() before toString(); other types use QVariant's own
    // conversion.
    if (v.metaType() == QMetaType::fromType<db::Decimal>())
        return v.value<db::Decimal>().normalized().toString();
    return v.toString();
}

FalhaJustificativa verificaJustificativa(const QString &texto, int minimo)
{
    const QString aparado = texto.trimmed();
    // Checked before the length, so a text of blanks only is Vazia, not Curta; with the minimum
    // 15, "  pedido  " trims to 6 characters and is Curta.
    if (aparado.isEmpty())
        return FalhaJustificativa::Vazia;
    if (aparado.size() < minimo)
        return FalhaJustificativa::Curta;
    return FalhaJustificativa::Nenhuma;
}

QString listaVencedoresAnteriores(const std::vector<QString> &codigoPorPosicao)
{
    QStringList partes;
    // Empty codes are kept, so positions that were not winners still show: {"1001", "", "1003"}
    // gives "1001, , 1003".
    for (const QString &c : codigoPorPosicao)
        partes << c;
    return partes.join(QStringLiteral(", "));
}

QString listaVencedoresAtuais(const std::vector<QString> &codigos)
{
    QString lista;
    // {"1001", "1003"} gives "1001, 1003, ", with the separator after the last code too.
    for (const QString &c : codigos)
        lista += c + QStringLiteral(", ");
    return lista;
}

QString auditoriaMudancaVencedor(const QString &processoCompra, const QString &codigoMaterial,
                                 const QString &vencedorAnterior, const QString &vencedorAtual)
{
    return QStringLiteral("(Alteração) Alterado o Vencedor do Processo de Compra: ") + processoCompra +
           QStringLiteral(" (Material: ") + codigoMaterial + QStringLiteral(" - Vencedor Anterior: ") +
           vencedorAnterior + QStringLiteral(" - Vencedor Atual: ") + vencedorAtual + QStringLiteral(")");
}

QString auditoriaAdicionarRemover(const QString &processoCompra, const QString &codigoMaterial,
                                  const QString &anteriores, const QString &atuais)
{
    return QStringLiteral("(Alteração) Adicionado/Removido Vencedor no Processo de Compra: ") + processoCompra +
           QStringLiteral(" (Material: ") + codigoMaterial + QStringLiteral(" - Vencedor(es) Anterior(es): ") +
           anteriores + QStringLiteral(" - Vencedores Atuais: ") + atuais + QStringLiteral(")");
}

} // namespace korva::award
