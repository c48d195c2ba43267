#include "CotacaoCompraDetalheParticipanteSql.h"

#include "framework/SqlMarcado.h"

namespace korva::quotation::participante {

namespace {

// The columns both lists show. Names and fantasy names are never null (a
// blank instead), so a search or an order by them sees every supplier.
const QString colunas = QStringLiteral(
    "       F.codigo_fornecedor AS \"Fornecedor\",\n"
    "       COALESCE(F.razao_social, ' ') AS \"Razão Social\",\n"
    "       COALESCE(F.nome_fantasia, ' ') AS \"Nome Fantasia\",\n"
    "       korva.so_numero(F.cgc) AS \"CNPJ\",\n"
    "       substr(CASE WHEN F.tipo_pessoa = 'J' THEN korva.formata_cnpj(F.cgc)\n"
    "                   ELSE korva.formata_cpf(F.cgc) END, 1, 20) AS \"CNPJ_FORMATADO\"\n");

// Suppliers of a material of the process, or of its group and family.
const QString fornecedorDoProcesso = QStringLiteral(
    "(EXISTS (SELECT 1 FROM korva_mat.material_fornecedor MF\n"
    "           JOIN korva_mat.solicitacao_compra S ON S.codigo_material = MF.codigo_material\n"
    "          WHERE MF.codigo_fornecedor = F.codigo_fornecedor\n"
    "            AND S.ano_processo = :ano_processo\n"
    "            AND S.numero_processo = :numero_processo)\n"
    "     OR EXISTS (SELECT 1 FROM korva_mat.grupo_fornecedor GF\n"
    "           JOIN korva_mat.material M ON M.codigo_grupo = GF.codigo_grupo\n"
    "                                    AND M.codigo_familia = GF.codigo_familia\n"
    "           JOIN korva_mat.solicitacao_compra S ON S.codigo_material = M.codigo_material\n"
    "          WHERE GF.codigo_fornecedor = F.codigo_fornecedor\n"
    "            AND S.ano_processo = :ano_processo\n"
    "            AND S.numero_processo = :numero_processo))");

// Starts with AND because it follows the process test. It drops suppliers whose situation is 'B'
// and those already in this quotation's participant table.
const QString disponivel = QStringLiteral(
    "   AND korva_mat.situacao_fornecedor(F.codigo_fornecedor) <> 'B'\n"
    "   AND NOT EXISTS (SELECT 1 FROM korva_mat.cotacao_compra_fornecedor CF\n"
    "                    WHERE CF.id_cotacao_compra = :id_cotacao_compra\n"
    "                      AND CF.codigo_fornecedor = F.codigo_fornecedor)\n");

QString selecaoFornecedores(bool sugeridos)
{
    return QStringLiteral("  SELECT\n") + colunas
           + QStringLiteral("    FROM korva_mat.fornecedor F\n"
                            "    JOIN korva_ven.v_entidade E ON E.id_entidade = F.id_entidade\n"
                            "   WHERE ")
           + (sugeridos ? QString() : QStringLiteral("NOT ")) + fornecedorDoProcesso + u'\n' + disponivel;
}

// An empty order sorts by company name, with the supplier code breaking ties between equal names.
// The SqlMarcado marker goes before ORDER BY.
QString clausulaOrdem(const QString &ordem)
{
    return marcaOrderBy + QStringLiteral("\nORDER BY ")
           + (ordem.isEmpty() ? QStringLiteral("\"Razão Social\", \"Fornecedor\"") : aspasDuplas(ordem));
}

} // namespace

const QStringList &titulosColunas()
{
    // Built once on first call. Its order matches the Coluna enum, so titulosColunas().at(Cnpj) is
    // "CNPJ".
    static const QStringList t = {QStringLiteral("Fornecedor"), QStringLiteral("Razão Social"),
                                  QStringLiteral("Nome Fantasia"), QStringLiteral("CNPJ")};
    return t;
}

const QStringList &operadores()
{
    // The three LIKE operators must stay first, because eComparacaoDeTexto treats indexes 0 to 2
    // as text comparisons.
    static const QStringList o = {QStringLiteral("Contendo"), QStringLiteral("Iniciado"),
                                  QStringLiteral("Finalizado"), QStringLiteral("="),
                                  QStringLiteral("<"),          QStringLiteral("<="),
                                  QStringLiteral(">"),          QStringLiteral(">="),
                                  QStringLiteral("<>")};
    return o;
}

// The wildcards are joined to the value in SQL with ||, so they wrap the bound value. For example,
// "<" with " :pParametro " gives "< :pParametro".
QString Predicado(const QString &operador, const QString &valor)
{
    const QString p = QStringLiteral("'%'");
    if (operador == QLatin1String("Contendo"))
        return QStringLiteral("LIKE (") + p + QStringLiteral("|| ") + valor + QStringLiteral(" ||") + p + u')';
    if (operador == QLatin1String("Iniciado"))
        return QStringLiteral("LIKE ( ") + valor + QStringLiteral(" ||") + p + u')';
    if (operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE (") + p + QStringLiteral("|| ") + valor + QStringLiteral(" )");
    return operador + u' ' + valor.trimmed();
}

namespace {

// Keeps any operator string not offered by the dialog out of the SQL text.
bool operadorConhecido(const QString &operador)
{
    return operadores().contains(operador);
}

bool eComparacaoDeTexto(const QString &operador)
{
    // indexOf gives -1 for an unknown operator, which is also below 3. The caller checks
    // operadorConhecido first.
    return operadores().indexOf(operador) < 3;
}

} // namespace

QString condicaoSugeridos(int coluna, const QString &operador)
{
    // A column outside 0 to 3 (for example 4 or -1) or an unlisted operator gives an empty
    // condition. The column is cast to text, so the supplier code can be searched with LIKE too.
    if (coluna < 0 || coluna >= titulosColunas().size() || !operadorConhecido(operador))
        return {};
    return QStringLiteral("UPPER(CAST(") + aspasDuplas(titulosColunas().at(coluna)) + QStringLiteral(" AS text)) ")
           + Predicado(operador, QStringLiteral(":pParametro"));
}

QString condicaoTodos(int coluna, const QString &operador)
{
    if (!operadorConhecido(operador))
        return {};
    QString campo;
    switch (coluna) {
    case Fornecedor:
        // A code compared as a number, or searched as the digits it is written with.
        campo = eComparacaoDeTexto(operador) ? QStringLiteral("CAST(F.CODIGO_FORNECEDOR AS text)")
                                             : QStringLiteral("F.CODIGO_FORNECEDOR");
        break;
    // The value is searched in capitals: so are the names, whatever case they were typed in.
    case RazaoSocial: campo = QStringLiteral("UPPER(F.RAZAO_SOCIAL)"); break;
    case NomeFantasia: campo = QStringLiteral("UPPER(F.NOME_FANTASIA)"); break;
    // CNPJ compares the raw F.CGC column, without UPPER.
    case Cnpj: campo = QStringLiteral("F.CGC"); break;
    default: return {};
    }
    // The leading AND joins this condition to the availability filter inside the inner select.
    return QStringLiteral("AND ") + campo + u' ' + Predicado(operador, QStringLiteral(":pParametro"));
}

QString sqlSugeridos(const QString &condicao, const QString &ordem)
{
    // The condition goes in an outer WHERE over X, so it names the inner select's column titles
    // rather than the table columns.
    return QStringLiteral("SELECT /*PRG #7128*/ * FROM (\n") + selecaoFornecedores(true) + QStringLiteral(") X\n")
           + marcaWhere + u'\n' + (condicao.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicao + u'\n')
           + clausulaOrdem(ordem);
}

QString sqlTodos(const QString &condicao, const QString &ordem)
{
    // Here the marker and the condition come before the closing ") X". They therefore extend the
    // inner WHERE and may use F's columns.
    return QStringLiteral("SELECT /*PRG #7128*/ * FROM (\n") + selecaoFornecedores(false) + marcaWhere + u'\n'
           + (condicao.isEmpty() ? QString() : condicao + u'\n') + QStringLiteral(") X\n") + clausulaOrdem(ordem);
}

} // namespace korva::quotation::participante
