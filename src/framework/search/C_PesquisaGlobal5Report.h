#pragma once

// Multi-selection search: rows are marked in the selection column SEL (the
// statement's first column), with buttons to mark all, none or the inverse,
// and an active/inactive filter on the entity's active-flag column. Open
// answers a list of texts, or nothing on cancel.

#include "C_PesquisaGlobal5.h"

#include <optional>

class QCheckBox;

struct TParametrosPesquisa
{
    QString Sql;
    QVariant ResultField;     // 0-based column position of the value answered per marked row
    QVariant DefaultField;    // 1-based
    QVariant DefaultOperator; // 1-based
    QString nomeCampoAtivo;   // the active-flag column; found as "ATIVO" when left empty
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
    bool EscondeCheckAtivoInativo = false;
};

class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    QWidget *pnlAtivo, *pnlMultiplasSelecao;
    QCheckBox *chkAtivos, *chkInativos;
    QPushButton *b_SelecionarTodos, *b_DesmarcarTodos, *b_InverterSelecao;
    static constexpr int colunasDados = 9;

    // The texts chosen; nothing on cancel.
    std::optional<QStringList> Open();

    void SelecionarTodos();
    void DesmarcarTodos();
    void InverterSelecao();

protected:
    void Pesquisa() override;
    void retranslateUi() override;

private:
    enum class Marca { Todos, Nenhum, Inverte };
    void marca(Marca m);
    void montaColunas();
    void marcaLinhaEEscolhe();
    QString m_campoAtivo;
};
