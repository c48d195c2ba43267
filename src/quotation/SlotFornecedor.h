#pragma once

// One participant's column of the quotation window. Every participant
// position n gets its own copy of the components a participant needs: its
// row and update statements, its payment terms, the column panel with the
// header, the price grid, the proposal fields and the buttons. Each copy is
// named after the component of the template with "_" and n appended
// ("Q_Fornecedor_3", "pnlFornecedor_3", "ComboProposta_3"), so that a
// handler finds its position from its own name and its siblings by theirs.
// A slot is made once, the first time its position is needed, and kept,
// hidden when a quotation has fewer participants, for the window's life.

#include "framework/DataControls.h"
#include "framework/DataGrid.h"

#include "db/query.h"
#include "db/updatesql.h"

#include <QColor>
#include <QComboBox>
#include <QHash>
#include <QPointer>
#include <QObject>
#include <QRect>
#include <QString>

#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace korva::quotation {

// A dataset as a component of the window, found by its name like a control.
class ComponenteConsulta : public QObject
{
    Q_OBJECT
public:
    ComponenteConsulta(QObject *dono, const QString &nome);
    db::Query query;
};

// Update statements as a component of the window.
class ComponenteAtualizacao : public QObject
{
    Q_OBJECT
public:
    ComponenteAtualizacao(QObject *dono, const QString &nome);
    db::UpdateSql sql;
};

// A drop-down of fixed texts that writes the chosen text into its field
// ("%" or "$" of a discount).
class ComboTexto : public QComboBox, public korva::DataAware
{
    Q_OBJECT
public:
    explicit ComboTexto(QWidget *parent = nullptr, const QString &objectName = {});
    void updateRecord() override {}
    void refresh() override;
    QWidget *widget() override { return this; }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_refreshing = false;
};

// Sizes the window lines its label column up with.
namespace layoutSlot {
inline constexpr int largura = 452;
inline constexpr int alturaMovimentacao = 4;
inline constexpr int alturaCabecalho = 44;
inline constexpr int passoLinha = 25;
inline constexpr int alturaLinha = 23;
inline constexpr int linhasCotacao = 13;
inline constexpr int alturaCotacao = linhasCotacao * passoLinha + 4;
inline constexpr int passoBotoes = 27;
inline constexpr int alturaBotoes = 3 * passoBotoes + 6;
inline constexpr int alturaLinhaGrade = 19;
inline constexpr int alturaTituloGrade = 22; // every grid over the items, so that their rows line up
// Top of row `linha` of the proposal panel and of the button panel.
constexpr int yLinha(int linha) { return 2 + linha * passoLinha; }
constexpr int yBotoes(int linha) { return 3 + linha * passoBotoes; }
// Rows of the proposal fields, as the labels beside them.
enum Linha {
    LinhaLocalEntrega = 0,
    LinhaPrazoEntrega,
    LinhaValidade,
    LinhaPrazoPagamento,
    LinhaMoeda,
    LinhaFrete,
    LinhaValorFrete,
    LinhaObservacao, // two rows
    LinhaTotal = LinhaObservacao + 2,
    LinhaDesconto,
    LinhaAcrescimo,
    LinhaAnexo,
};
} // namespace layoutSlot

// The kinds of component the template is made of.
enum class TipoComponente {
    Painel,        // a panel holding other components
    Rotulo,        // fixed text
    Texto,         // a field shown as text
    Edicao,        // a field typed into
    Data,          // a date typed into
    Memo,          // a long text typed into
    ListaCampo,    // a field chosen from a list of another dataset
    Opcoes,        // a field chosen among options side by side
    EscolhaCampo,  // a field chosen among fixed texts
    Escolha,       // fixed texts, no field
    Botao,         // a push button with a caption
    BotaoPequeno,  // a small button beside a field
    Imagem,        // a picture with its hint
    Grade,         // the participant's price grid
};

// One component of the template: its name, kind, the panel it sits in, its
// place there, the field of the participant row it shows, its caption and
// its hint (both in Portuguese; shown translated).
struct ModeloComponente
{
    const char *nome;
    TipoComponente tipo;
    const char *pai; // "" for the column panel itself
    QRect geometria; // in the parent; an empty rectangle: the panel's layout places it
    const char *campo;
    const char *texto;
    const char *dica;
};

// The template, in creation order (parents before their children).
const std::vector<ModeloComponente> &modeloSlot();

// The columns of a participant's price grid: caption, field of the item
// dataset without the position, relative width, shown.
struct ModeloColunaPreco
{
    const char *titulo;
    const char *campo;
    int largura;
    bool visivel;
};
const std::vector<ModeloColunaPreco> &modeloColunasPreco();

class SlotFornecedor : public QObject
{
    Q_OBJECT
public:
    // Builds slot `posicao` of `janela`: its datasets owned by the window,
    // its column panel inside `area` (hidden, tag -1), its price grid over
    // `material`; the delivery-term text follows `parametros`.
    SlotFornecedor(QWidget *janela, QWidget *area, int posicao, db::Query *material,
                   korva::DataSource *parametros);

    int posicao() const { return m_posicao; }
    QString sufixo() const { return QStringLiteral("_%1").arg(m_posicao); }
    // The slot's copy of a template component ("btnVencedor" → btnVencedor_3).
    QObject *componente(const char *modelo) const;
    template <typename T> T *componente(const char *modelo) const
    {
        return qobject_cast<T *>(componente(modelo));
    }

    db::Query &Q_Fornecedor() const { return m_fornecedor->query; }
    db::UpdateSql &Upd_Fornecedor() const { return m_atualizacao->sql; }
    db::Query &Q_PrazoPagamento() const { return m_prazoPagamento->query; }
    korva::DataSource *DS_Fornecedor() const { return m_dsFornecedor; }
    korva::DataGrid *cxGridFor() const { return m_grade; }
    QFrame *pnlFornecedor() const { return m_painel; }

    // Colours of odd positions (cyan) and even ones (yellow).
    static QColor corPainel(int posicao);
    static QColor corCabecalho(int posicao);
    // Price grid rows: plain, and the rows the participant wins.
    static QColor corGrade(int posicao);
    static QColor corVencedor(int posicao);

    // The participant's state as its row tells it.
    enum class Situacao { SemLinha, Encerrada, FinalizadaWeb, Convidado, NaoConvidado };
    Situacao situacao() const;
    static QString dicaSituacao(Situacao s);
    // The status picture: blue on odd positions, yellow on even ones.
    static QPixmap imagemSituacao(Situacao s, int posicao);

    // Captions, hints and option texts in the current language.
    void retranslateUi();
    // Fits the price grid's columns to its width by their relative widths.
    void ajustaColunasPreco();

    // Proposal fields a closed proposal locks (the delivery and payment terms
    // are decided apart, by the user's right to prolong them).
    static const std::vector<const char *> &camposTravados();

private:
    QWidget *cria(const ModeloComponente &m, QWidget *pai);
    void criaGrade();
    void pinta();
    bool eventFilter(QObject *watched, QEvent *event) override;

    QWidget *m_janela;
    int m_posicao;
    db::Query *m_material;
    ComponenteAtualizacao *m_atualizacao;
    ComponenteConsulta *m_fornecedor;
    ComponenteConsulta *m_prazoPagamento;
    korva::DataSource *m_dsFornecedor;
    korva::DataSource *m_dsPrazoPagamento;
    korva::DataSource *m_dsParametros;
    QFrame *m_painel = nullptr;
    korva::DataGrid *m_grade = nullptr;
    mutable QHash<QByteArray, QPointer<QObject>> m_componentes; // by template name
};

} // namespace korva::quotation
