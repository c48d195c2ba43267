/*
 * Builds one participant's column of the quotation window from two static templates: a data-bound
 * panel holding header, proposal fields, attachment and buttons, and a price grid over the items
 * query that every column shares. Every object is named with the slot's sufixo(), so several
 * columns can live in one window. The constructor creates the participant's datasets first, then
 * the template's widgets in template order (parents before children), then the grid, then colours
 * and texts. Lookups by template name go through a cache filled during construction. Column widths
 * are recomputed on each resize of the grid, and retranslateUi re-reads every text from the
 * templates.
 */
#include "SlotFornecedor.h"

#include "CotacaoCompraDetalheSql.h"
#include "quotation/desk/MesaCotacaoSql.h"

#include "framework/QueryModel.h"
#include "session/exceptions.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace korva::quotation {

namespace {

// Texts of the template, translated in this context.
const char *const contexto = "SlotFornecedor";

using layoutSlot::alturaLinha;
using layoutSlot::largura;
using layoutSlot::passoLinha;
using layoutSlot::yBotoes;
using layoutSlot::yLinha;
using namespace layoutSlot;

constexpr int W = largura;

// A field row: x and width as given, y from the row number, and height alturaLinha unless one is
// passed.
QRect linha(int x, int fila, int w, int h = alturaLinha) { return {x, yLinha(fila), w, h}; }
// A button row is one pixel taller than a field row and sits at its own y for that row number.
QRect botoes(int x, int fila, int w) { return {x, yBotoes(fila), w, alturaLinha + 1}; }
// Placed by the column panel's layout, this high (0: takes the height left).
QRect empilhado(int altura) { return {0, 0, 0, altura}; }

// Template entries with no text give an empty string, so widgets without a caption or hint are
// left blank.
QString traduz(const char *texto)
{
    return texto && *texto ? QCoreApplication::translate(contexto, texto) : QString();
}

// The delivery-term texts the purchase parameters give, as the user reads them.
QString traduzPrazo(const QString &texto)
{
    // Only exact matches of these parameter texts are translated. They are marked for extraction
    // in this file's context, and any other text is shown as stored.
    static const char *const conhecidos[] = {
        QT_TRANSLATE_NOOP("SlotFornecedor", "dias a contar da Data Emissão da O.C."),
        QT_TRANSLATE_NOOP("SlotFornecedor", "dias a contar da Data Aprovação da O.C."),
        QT_TRANSLATE_NOOP("SlotFornecedor", "dias a contar da Data Envio da O.C."),
        QT_TRANSLATE_NOOP("SlotFornecedor", "dias"),
    };
    for (const char *k : conhecidos)
        if (texto == QString::fromUtf8(k))
            return traduz(k);
    return texto;
}

} // namespace

// ---- components that are not controls -----------------------------------------

ComponenteConsulta::ComponenteConsulta(QObject *dono, const QString &nome)
    : QObject(dono), query(QStringLiteral("Data_Base"))
{
    // The name lets componente find the dataset in the window by template name plus suffix.
    setObjectName(nome);
}

ComponenteAtualizacao::ComponenteAtualizacao(QObject *dono, const QString &nome) : QObject(dono)
{
    setObjectName(nome);
}

ComboTexto::ComboTexto(QWidget *parent, const QString &objectName) : QComboBox(parent)
{
    if (!objectName.isEmpty())
        setObjectName(objectName);
    // Activation writes the chosen text into the bound field. If the write throws, the combo is
    // reset to the field's value before the exception goes on, so it never keeps a value the field
    // refused.
    connect(this, &QComboBox::activated, this, guarded([this](int i) {
                if (m_refreshing || i < 0)
                    return;
                try {
                    writeValue(itemText(i));
                } catch (...) {
                    refresh();
                    throw;
                }
            }));
}

void ComboTexto::refresh()
{
    // The flag makes the activated handler ignore this programmatic change. With no field, or a
    // text not in the list, the index becomes -1 and the combo shows nothing.
    m_refreshing = true;
    db::Field *f = field();
    setCurrentIndex(f ? findText(f->asString()) : -1);
    m_refreshing = false;
}

void ComboTexto::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // Opening the combo's own popup or switching windows is not counted as leaving the control, so
    // leave() runs only on a real move of focus.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        leave();
}

// ---- the template -----------------------------------------------------------------

const std::vector<ModeloComponente> &modeloSlot()
{
    using T = TipoComponente;
    // Built once and shared by all slots. Each entry's parent must appear earlier in the list,
    // because the constructor looks the parent up while creating children in this order. The entry
    // with no parent is the root panel. Entries made with empilhado are stacked by the root's
    // vertical layout, and cxGrid, at height 0, takes the height left over.
    static const std::vector<ModeloComponente> modelo = {
        // The column and its five parts, top to bottom.
        {"pnlFornecedor", T::Painel, "", {}, "", "", ""},
        {"pnlMovimentacao", T::Painel, "pnlFornecedor", empilhado(alturaMovimentacao), "", "", ""},
        {"PanelFornecedor", T::Painel, "pnlFornecedor", empilhado(alturaCabecalho), "", "", ""},
        {"cxGrid", T::Painel, "pnlFornecedor", empilhado(0), "", "", ""},
        {"PanelFornecedorCotacao", T::Painel, "pnlFornecedor", empilhado(alturaCotacao), "", "", ""},
        {"PanelFornecedorBotoes", T::Painel, "pnlFornecedor", empilhado(alturaBotoes), "", "", ""},

        // Header: who the participant is and where its proposal stands.
        {"txtRazaoFornecedor", T::Rotulo, "PanelFornecedor", {6, 3, W - 92, 20}, "", "",
         QT_TRANSLATE_NOOP("SlotFornecedor", "Dados do fornecedor")},
        {"txtVendedorFornecedor", T::Rotulo, "PanelFornecedor", {6, 23, W - 92, 18}, "", "", ""},
        {"pnlBotoesFornecedor", T::Painel, "PanelFornecedor", {W - 82, 0, 82, alturaCabecalho}, "", "", ""},
        {"imgFornecedor", T::Imagem, "pnlBotoesFornecedor", {8, 8, 28, 28}, "", "", ""},
        {"btnExcluiFornecedor", T::BotaoPequeno, "pnlBotoesFornecedor", {44, 8, 30, 28}, "", "",
         QT_TRANSLATE_NOOP("SlotFornecedor", "Excluir Participante")},

        // The proposal.
        {"PanelFornecedorDados", T::Painel, "PanelFornecedorCotacao", {0, 0, W, yLinha(LinhaAnexo)}, "", "",
         ""},
        {"edtLocalEntrega", T::Edicao, "PanelFornecedorDados", linha(4, LinhaLocalEntrega, 60),
         "SEQUENCIAL_LOCAL_ENTREGA", "", ""},
        {"btnLocalEntrega", T::BotaoPequeno, "PanelFornecedorDados", linha(66, LinhaLocalEntrega, 26), "",
         "...", QT_TRANSLATE_NOOP("SlotFornecedor", "Pesquisar local de entrega (F3)")},
        {"txtLocalEntrega", T::Texto, "PanelFornecedorDados", linha(98, LinhaLocalEntrega, W - 102),
         "DESCRICAO_LOCAL", "", ""},
        {"edtPrazoEntrega", T::Edicao, "PanelFornecedorDados", linha(4, LinhaPrazoEntrega, 60),
         "PRAZO_ENTREGA", "", ""},
        {"txtPrazoEntrega", T::Rotulo, "PanelFornecedorDados", linha(70, LinhaPrazoEntrega, W - 74), "", "",
         ""},
        {"edtValidade", T::Data, "PanelFornecedorDados", linha(4, LinhaValidade, 100), "DATA_VALIDADE", "",
         ""},
        {"cmbPrazoPagamento", T::ListaCampo, "PanelFornecedorDados", linha(4, LinhaPrazoPagamento, W - 42),
         "ID_CONDICAO_PAGAMENTO_COMPRA", "", ""},
        {"btnCadastroPrazoPagamento", T::BotaoPequeno, "PanelFornecedorDados",
         linha(W - 34, LinhaPrazoPagamento, 26), "", "+", QT_TRANSLATE_NOOP("SlotFornecedor", "Cadastrar Condições de Pagamento")},
        {"edtMoeda", T::Edicao, "PanelFornecedorDados", linha(4, LinhaMoeda, 60), "CODIGO_MOEDA", "", ""},
        {"btnMoeda", T::BotaoPequeno, "PanelFornecedorDados", linha(66, LinhaMoeda, 26), "", "...",
         QT_TRANSLATE_NOOP("SlotFornecedor", "Pesquisar moeda (F3)")},
        {"txtMoeda", T::Texto, "PanelFornecedorDados", linha(98, LinhaMoeda, W - 102), "DESCRICAO_MOEDA", "",
         ""},
        {"rdgFretePorConta", T::Opcoes, "PanelFornecedorDados", linha(4, LinhaFrete, W - 8), "TIPO_FRETE", "",
         ""},
        {"edtValorFrete", T::Edicao, "PanelFornecedorDados", linha(4, LinhaValorFrete, 100), "VALOR_FRETE",
         "", ""},
        {"edtObservacao", T::Memo, "PanelFornecedorDados",
         linha(4, LinhaObservacao, W - 42, 2 * passoLinha - 2), "OBSERVACAO_FORNECEDOR", "", ""},
        {"btnObservacao", T::BotaoPequeno, "PanelFornecedorDados", linha(W - 34, LinhaObservacao, 26), "",
         "...", QT_TRANSLATE_NOOP("SlotFornecedor", "Alterar Observações")},
        {"txtCifraMoeda", T::Texto, "PanelFornecedorDados", linha(4, LinhaTotal, 40), "CIFRA_MOEDA", "", ""},
        {"txtValorTotal", T::Texto, "PanelFornecedorDados", linha(46, LinhaTotal, 200), "VALOR_TOTAL", "",
         ""},
        {"edtDesconto", T::Edicao, "PanelFornecedorDados", linha(4, LinhaDesconto, 100), "DESCONTO", "", ""},
        {"edtTipoDesconto", T::EscolhaCampo, "PanelFornecedorDados", linha(108, LinhaDesconto, 52),
         "DESCRICAO_TIPO_DESCONTO", "", ""},
        {"edtAcrescimo", T::Edicao, "PanelFornecedorDados", linha(4, LinhaAcrescimo, 100), "ACRESCIMO", "",
         ""},
        {"edtTipoAcrescimo", T::EscolhaCampo, "PanelFornecedorDados", linha(108, LinhaAcrescimo, 52),
         "DESCRICAO_TIPO_ACRESCIMO", "", ""},
        {"pnlAnexoFornecedor", T::Painel, "PanelFornecedorCotacao", {0, yLinha(LinhaAnexo) - 2, W, passoLinha},
         "", "", ""},
        {"lblCaminhoDocumento", T::Rotulo, "pnlAnexoFornecedor", {4, 2, 86, alturaLinha}, "",
         QT_TRANSLATE_NOOP("SlotFornecedor", "Anexo"), ""},
        {"btnAdicDocumento", T::BotaoPequeno, "pnlAnexoFornecedor", {92, 2, 26, alturaLinha}, "", "+",
         QT_TRANSLATE_NOOP("SlotFornecedor", "Anexar documento")},
        {"btnExcDocumento", T::BotaoPequeno, "pnlAnexoFornecedor", {120, 2, 26, alturaLinha}, "", "-",
         QT_TRANSLATE_NOOP("SlotFornecedor", "Excluir documento")},
        {"txtAnexo", T::Texto, "pnlAnexoFornecedor", {152, 2, W - 156, alturaLinha}, "NOME_ANEXO", "", ""},

        // The buttons: how the proposal goes out, its closing, the award.
        {"pnlLinha", T::Painel, "PanelFornecedorBotoes", {0, 0, W, 1}, "", "", ""},
        {"ComboProposta", T::Escolha, "PanelFornecedorBotoes", botoes(4, 0, 120), "", "", ""},
        {"cmbFormatoAnexo", T::Escolha, "PanelFornecedorBotoes", botoes(128, 0, 74), "", "", ""},
        {"btnEnviarProposta", T::Botao, "PanelFornecedorBotoes", botoes(206, 0, W - 210), "",
         QT_TRANSLATE_NOOP("SlotFornecedor", "Enviar Proposta"), QT_TRANSLATE_NOOP("SlotFornecedor", "Enviar por E-mail a Proposta Compra")},
        {"btnEncerrarCotacao", T::Botao, "PanelFornecedorBotoes", botoes(4, 1, 226), "",
         QT_TRANSLATE_NOOP("SlotFornecedor", "Encerrar Cotação"), ""},
        {"lblCreditoFornecedor", T::Rotulo, "PanelFornecedorBotoes", botoes(236, 1, W - 240), "",
         QT_TRANSLATE_NOOP("SlotFornecedor", "Existem Créditos..."), QT_TRANSLATE_NOOP("SlotFornecedor", "O fornecedor tem créditos a identificar")},
        {"btnVencedor", T::Botao, "PanelFornecedorBotoes", botoes(4, 2, 226), "", QT_TRANSLATE_NOOP("SlotFornecedor", "Alterar Vencedor"),
         QT_TRANSLATE_NOOP("SlotFornecedor", "Alterar o vencedor")},
        {"btnAlteraVencedor", T::Botao, "PanelFornecedorBotoes", botoes(234, 2, W - 238), "",
         QT_TRANSLATE_NOOP("SlotFornecedor", "Adicionar Vencedor"), QT_TRANSLATE_NOOP("SlotFornecedor", "Adicionar/Remover Vencedor")},
    };
    return modelo;
}

const std::vector<ModeloColunaPreco> &modeloColunasPreco()
{
    // The order here is the order of the grid's columns: ajustaColunasPreco and retranslateUi both
    // index this list by column number, so it must match criaGrade's addColumn order. Widths are
    // relative weights, not pixels. The first of the two hidden VENCEDOR entries becomes the
    // unsuffixed column.
    static const std::vector<ModeloColunaPreco> colunas = {
        {QT_TRANSLATE_NOOP("SlotFornecedor", "Disp."), "QUANTIDADE_COMPRA", 26, true},
        {QT_TRANSLATE_NOOP("SlotFornecedor", "Unitário"), "VALOR_UNITARIO", 50, true},
        {QT_TRANSLATE_NOOP("SlotFornecedor", "%ICMS"), "PERCENTUAL_ICMS", 40, true},
        {QT_TRANSLATE_NOOP("SlotFornecedor", "IPI"), "VALOR_IMPOSTO", 33, true},
        {QT_TRANSLATE_NOOP("SlotFornecedor", "ST"), "VALOR_ICMS_ST", 28, true},
        {QT_TRANSLATE_NOOP("SlotFornecedor", "Tipo"), "TIPO_IMPOSTO", 23, true},
        {QT_TRANSLATE_NOOP("SlotFornecedor", "Acresc"), "VALOR_ACRESCIMO", 36, true},
        {QT_TRANSLATE_NOOP("SlotFornecedor", "Desc"), "VALOR_DESCONTO", 31, true},
        {QT_TRANSLATE_NOOP("SlotFornecedor", "Total"), "VALOR_TOTAL", 62, true},
        {QT_TRANSLATE_NOOP("SlotFornecedor", "Marca"), "MARCA", 34, true},
        {"", "VENCEDOR", 54, false}, // the item's winning position, no suffix
        {"", "VENCEDOR", 54, false}, // whether this participant wins the item
    };
    return colunas;
}

const std::vector<const char *> &SlotFornecedor::camposTravados()
{
    // Template names without suffix, the form componente expects.
    static const std::vector<const char *> campos = {
        "edtLocalEntrega",   "btnLocalEntrega",  "edtMoeda",          "btnMoeda",
        "edtObservacao",     "edtValorFrete",    "edtValidade",       "rdgFretePorConta",
        "ComboProposta",     "btnEnviarProposta", "btnExcluiFornecedor", "btnAdicDocumento",
        "btnExcDocumento",
    };
    return campos;
}

// ---- building a slot ----------------------------------------------------------

SlotFornecedor::SlotFornecedor(QWidget *janela, QWidget *area, int posicao, db::Query *material,
                               korva::DataSource *parametros)
    : QObject(janela), m_janela(janela), m_posicao(posicao), m_material(material),
      m_dsParametros(parametros)
{
    setObjectName(QStringLiteral("SlotFornecedor") + sufixo());
    // The datasets first: the controls bind to them.
    m_atualizacao = new ComponenteAtualizacao(janela, QStringLiteral("Upd_Fornecedor") + sufixo());
    // The row is read and written with the desk engine's statements; it
    // leaves the quotation only through MesaCotacao::removerParticipante.
    m_atualizacao->sql.modifySql = korva::desk::sql::participanteModify;
    // The query keeps its edits cached and uses m_atualizacao's statements to apply them. The
    // update object therefore has to exist before it is attached here.
    m_fornecedor = new ComponenteConsulta(janela, QStringLiteral("Q_Fornecedor") + sufixo());
    m_fornecedor->query.setSql(korva::desk::sql::participante);
    m_fornecedor->query.setCachedUpdates(true);
    m_fornecedor->query.setUpdateObject(&m_atualizacao->sql);
    // The data source every data-aware control of the template binds to through cria.
    m_dsFornecedor = new korva::DataSource(janela, &m_fornecedor->query);
    m_dsFornecedor->setObjectName(QStringLiteral("DS_Fornecedor") + sufixo());
    // The list of payment terms behind the cmbPrazoPagamento lookup.
    m_prazoPagamento = new ComponenteConsulta(janela, QStringLiteral("Q_PrazoPagamento") + sufixo());
    m_prazoPagamento->query.setSql(korva::desk::sql::prazosPagamento);
    m_dsPrazoPagamento = new korva::DataSource(janela, &m_prazoPagamento->query);
    m_dsPrazoPagamento->setObjectName(QStringLiteral("DS_PrazoPagamento") + sufixo());

    // The parent is looked up by template name, so it must already have been created. An empty
    // parent name places the root panel in the area.
    for (const ModeloComponente &m : modeloSlot()) {
        QWidget *pai = *m.pai ? componente<QWidget>(m.pai) : area;
        QWidget *w = cria(m, pai);
        // Registering each widget at once lets its children find it in the cache without a search
        // of the window.
        m_componentes.insert(QByteArray(m.nome), w);
        // The root gets a margin-free, gap-free vertical layout so its five parts stack edge to
        // edge.
        if (!*m.pai) {
            m_painel = static_cast<QFrame *>(w);
            new QVBoxLayout(m_painel);
            m_painel->layout()->setContentsMargins(0, 0, 0, 0);
            m_painel->layout()->setSpacing(0);
        } else if (m.geometria.width() == 0 && pai == m_painel) {
            if (m.geometria.height() > 0)
                w->setFixedHeight(m.geometria.height());
            static_cast<QVBoxLayout *>(m_painel->layout())->addWidget(w, m.geometria.height() > 0 ? 0 : 1);
        } else {
            w->setGeometry(m.geometria);
        }
    }
    // The grid comes after the template because it goes inside the cxGrid container.
    criaGrade();

    // The filter on the panel passes its events on unchanged; eventFilter reacts only to the
    // grid's resizes.
    m_painel->setFixedWidth(largura);
    m_painel->setProperty("tag", -1);
    m_painel->hide();
    m_painel->installEventFilter(this);

    // The delivery term reads as the purchase parameters count it.
    auto *prazo = componente<QLabel>("txtPrazoEntrega");
    // The delivery-term label follows every record change of the parameters. A missing field
    // empties it.
    connect(m_dsParametros, &korva::DataSource::recordChanged, prazo, [this, prazo] {
        db::Field *f = m_dsParametros->field(QStringLiteral("DESCRICAO_PRAZO_ENTREGA"));
        prazo->setText(f ? traduzPrazo(f->asString()) : QString());
    });

    // pinta runs before retranslateUi. It hides the credit label and clears the status image, and
    // retranslateUi then fills captions and hints.
    pinta();
    retranslateUi();
}

QObject *SlotFornecedor::componente(const char *modelo) const
{
    // Known by its template name: with fifty columns of sixty components a
    // search of the window for each would cost more than the data.
    const QByteArray chave(modelo);
    // An entry whose stored value is null is looked up again in the window. Only objects actually
    // found are cached, so a miss is searched for each time.
    if (const auto it = m_componentes.constFind(chave); it != m_componentes.constEnd() && it.value())
        return it.value();
    QObject *o = m_janela->findChild<QObject *>(QString::fromLatin1(modelo) + sufixo());
    if (o)
        m_componentes.insert(chave, o);
    return o;
}

QWidget *SlotFornecedor::cria(const ModeloComponente &m, QWidget *pai)
{
    const QString nome = QString::fromLatin1(m.nome) + sufixo();
    const QString campo = QString::fromLatin1(m.campo);
    QWidget *w = nullptr;
    // Binds the data-aware control to the participant's data source under the template's field,
    // and returns the widget so each case can assign it in one line.
    auto liga = [&](korva::DataAware *d, QWidget *widget) {
        d->bind(m_dsFornecedor, campo);
        return widget;
    };
    switch (m.tipo) {
    case TipoComponente::Painel: {
        auto *f = new QFrame(pai);
        f->setAutoFillBackground(true);
        w = f;
        break;
    }
    case TipoComponente::Rotulo:
        w = new QLabel(pai);
        break;
    case TipoComponente::Texto: {
        auto *t = new korva::DBText(pai);
        w = liga(t, t);
        break;
    }
    case TipoComponente::Edicao: {
        auto *e = new korva::DBEdit(pai);
        // The observation memo keeps its left alignment. Every other edit, numbers and codes, is
        // right-aligned.
        if (campo != QLatin1String("OBSERVACAO_FORNECEDOR"))
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        w = liga(e, e);
        break;
    }
    case TipoComponente::Data: {
        auto *d = new korva::DBDateEdit(pai);
        w = liga(d, d);
        break;
    }
    case TipoComponente::Memo: {
        auto *memo = new korva::DBMemo(pai);
        w = liga(memo, memo);
        break;
    }
    case TipoComponente::ListaCampo: {
        auto *l = new korva::DBLookupCombo(pai);
        // The lookup lists the payment-terms query, keyed by id and showing the description.
        l->setListSource(&m_prazoPagamento->query, QStringLiteral("id_condicao_pagamento_compra"),
                         QStringLiteral("descricao"));
        w = liga(l, l);
        break;
    }
    case TipoComponente::Opcoes: {
        auto *r = new korva::DBRadioGroup(pai);
        r->setObjectName(nome);
        // The group's own layout is replaced with a horizontal one, so its three choices sit side
        // by side.
        delete r->layout(); // the three choices side by side
        auto *h = new QHBoxLayout(r);
        h->setContentsMargins(4, 0, 4, 0);
        r->setFlat(true);
        // The captions start empty and retranslateUi fills them. The stored values are C, F and R,
        // in the order of the buttons.
        r->setItems({QString(), QString(), QString()},
                    {QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("R")});
        w = liga(r, r);
        break;
    }
    case TipoComponente::EscolhaCampo: {
        auto *c = new ComboTexto(pai);
        // The same two types that tipoImpostoValido accepts besides none.
        c->addItems({QStringLiteral("%"), QStringLiteral("$")});
        w = liga(c, c);
        break;
    }
    case TipoComponente::Escolha:
        w = new QComboBox(pai);
        break;
    case TipoComponente::Botao: {
        auto *b = new QPushButton(pai);
        // The button never becomes the default button, so pressing Enter in a field does not press
        // it.
        b->setAutoDefault(false);
        w = b;
        break;
    }
    case TipoComponente::BotaoPequeno: {
        auto *b = new QToolButton(pai);
        // A click on a small button leaves keyboard focus in the field being edited.
        b->setFocusPolicy(Qt::NoFocus);
        w = b;
        break;
    }
    case TipoComponente::Imagem: {
        auto *l = new QLabel(pai);
        l->setAlignment(Qt::AlignCenter);
        w = l;
        break;
    }
    case TipoComponente::Grade:
        break;
    }
    w->setObjectName(nome);
    return w;
}

void SlotFornecedor::criaGrade()
{
    auto *recipiente = componente<QWidget>("cxGrid");
    // The grid fills its container through a margin-free layout.
    auto *l = new QVBoxLayout(recipiente);
    l->setContentsMargins(0, 0, 0, 0);
    m_grade = new korva::DataGrid(recipiente, QStringLiteral("cxGridFor") + sufixo());
    l->addWidget(m_grade);
    // All slots show the same items query, each through its own suffixed columns.
    m_grade->setQuery(m_material);
    bool primeiroVencedor = true;
    for (const ModeloColunaPreco &c : modeloColunasPreco()) {
        korva::GridColumn col;
        const QString campo = QString::fromLatin1(c.campo);
        // The item's winning position is the one column without a suffix.
        const bool doItem = !c.visivel && primeiroVencedor;
        if (!c.visivel)
            primeiroVencedor = false;
        col.fieldName = doItem ? campo : campo + sufixo();
        col.name = QStringLiteral("cxGridFor") + sufixo() + col.fieldName;
        col.visible = c.visivel;
        // The total is worked out from the rest of the offer. Whether the others
        // may be typed into follows the participant's proposal (its fields).
        col.readOnly = !c.visivel || campo == QLatin1String("VALOR_TOTAL");
        col.alignment = campo == QLatin1String("TIPO_IMPOSTO") || campo == QLatin1String("MARCA")
                            ? Qt::AlignLeft | Qt::AlignVCenter
                            : Qt::AlignRight | Qt::AlignVCenter;
        // The tax type is chosen from the same "%" and "$" as the proposal's combos.
        if (campo == QLatin1String("TIPO_IMPOSTO")) {
            col.kind = korva::ColumnKind::DropDown;
            col.items = {QStringLiteral("%"), QStringLiteral("$")};
        }
        m_grade->addColumn(col);
    }
    QTableView *v = m_grade->view();
    // The items grid at the left numbers and scrolls the rows for all.
    v->verticalHeader()->hide();
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A fixed row height, the same in every slot, keeps all rows of the window level.
    v->verticalHeader()->setDefaultSectionSize(alturaLinhaGrade);
    v->verticalHeader()->setMinimumSectionSize(alturaLinhaGrade);
    v->horizontalHeader()->setFixedHeight(alturaTituloGrade);
    // Ten columns in one participant's width: a size smaller.
    QFont pequena = v->font();
    // One point smaller, both in the cells and in the titles.
    pequena.setPointSizeF(pequena.pointSizeF() - 1);
    v->setFont(pequena);
    v->horizontalHeader()->setFont(pequena);
    v->setAlternatingRowColors(false);
    // No selection highlight, so the winner colouring is all that shows.
    v->setSelectionMode(QAbstractItemView::NoSelection);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setWordWrap(false);

    // Odd positions cyan, even ones yellow; the rows the participant wins
    // stand out in bold blue on the stronger colour.
    const int n = m_posicao;
    // The hook runs for each painted cell and reads the winner straight from the items query.
    m_grade->model()->setCellStyleHook([this, n](int row, const korva::GridColumn &, korva::CellStyle &s) {
        bool vence = false;
        const db::Query *q = m_material;
        if (q && q->isOpen()) {
            bool varios = false;
            // With several winners allowed, the column VENCEDOR_n holds 1 for each participant
            // that wins. Otherwise VENCEDOR holds the winning position. For example, slot 3 wins
            // when VENCEDOR_3 = 1 in the first mode, or when VENCEDOR = 3 in the second.
            if (db::Field *p = m_dsParametros->field(QStringLiteral("PERMITE_VARIOS_VENCEDORES")))
                varios = !p->isNull() && p->asInteger() != 0;
            const QString nome = varios ? QStringLiteral("VENCEDOR_%1").arg(n) : QStringLiteral("VENCEDOR");
            if (db::Field *f = q->findField(nome)) {
                const QVariant v = q->valueAt(row, f->index());
                const qlonglong valor = db::integerOf(v);
                vence = varios ? valor == 1 : valor == n;
            }
        }
        s.background = vence ? corVencedor(n) : corGrade(n);
        if (vence) {
            QFont f = m_grade->view()->font();
            f.setBold(true);
            s.font = f;
            s.textColor = QColor(Qt::blue);
        }
    });
    // The grid's resizes trigger ajustaColunasPreco through eventFilter.
    m_grade->installEventFilter(this);
}

bool SlotFornecedor::eventFilter(QObject *watched, QEvent *event)
{
    // The widths follow each new size of the grid. The event is then handled as usual.
    if (watched == m_grade && event->type() == QEvent::Resize)
        ajustaColunasPreco();
    return QObject::eventFilter(watched, event);
}

namespace {

// The row whose value of a column is shown widest: the largest number in
// size (its digits, its sign), the longest text. Measuring that one alone
// spares formatting and measuring every value of a thousand items.
int linhaMaisLarga(const korva::QueryModel &m, int coluna)
{
    // Returns -1 when the column has no field, the query is closed, or, for numbers, every value
    // is null.
    const db::Field *f = m.fieldOf(coluna);
    const db::Query *q = m.query();
    if (!f || !q || !q->isOpen())
        return -1;
    int melhor = -1;
    if (f->type() == db::FieldType::Numeric) {
        db::Decimal maior;
        bool negativo = false;
        for (int r = 0; r < q->recordCount(); ++r) {
            const QVariant v = q->valueAt(r, f->index());
            if (v.isNull())
                continue;
            db::Decimal d = v.value<db::Decimal>();
            const bool n = d.isNegative();
            if (n)
                d = -d;
            // Values are compared by absolute size, and on a tie a negative one wins because its
            // sign adds a character. For example, 12.5, -12.5 and 9 give the row of -12.5.
            if (melhor < 0 || d > maior || (d == maior && n && !negativo)) {
                melhor = r;
                maior = d;
                negativo = n;
            }
        }
        return melhor;
    }
    qsizetype maior = -1;
    for (int r = 0; r < q->recordCount(); ++r) {
        const qsizetype t = q->valueAt(r, f->index()).toString().size();
        // The strict comparison keeps the first of equally long texts.
        if (t > maior) {
            maior = t;
            melhor = r;
        }
    }
    return melhor;
}

} // namespace

void SlotFornecedor::ajustaColunasPreco()
{
    // Each column gets at least what its title and its widest value need, and
    // the room left is shared by the columns' relative widths; when even the
    // needs do not fit, what each needs beyond its title shrinks alike.
    QTableView *v = m_grade->view();
    korva::QueryModel *m = m_grade->model();
    const auto &modelo = modeloColunasPreco();
    // Before the viewport has a width, the grid's width less 4 stands in for it.
    const int disponivel = v->viewport()->width() > 0 ? v->viewport()->width() : m_grade->width() - 4;
    const QFontMetrics titulo(v->horizontalHeader()->font());
    const QFontMetrics celula(v->font());
    struct Coluna
    {
        int c, peso, minimo, precisa;
    };
    std::vector<Coluna> colunas;
    int pesos = 0, minimos = 0, precisam = 0;
    int pesoTotal = 0;
    for (const ModeloColunaPreco &c : modelo)
        pesoTotal += c.visivel ? c.largura : 0;
    for (int c = 0; c < m->columnCount() && size_t(c) < modelo.size(); ++c) {
        if (!modelo[size_t(c)].visivel)
            continue;
        // The minimum is the title's width plus 8 pixels of padding.
        Coluna col{c, modelo[size_t(c)].largura, titulo.horizontalAdvance(m->column(c).caption) + 8, 0};
        col.precisa = col.minimo;
        const int linha = linhaMaisLarga(*m, c);
        if (linha >= 0)
            col.precisa = std::max(col.precisa, celula.horizontalAdvance(m->index(linha, c).data().toString()) + 8);
        // A long brand does not take the room of the prices.
        const int parte = disponivel * col.peso / std::max(1, pesoTotal);
        col.precisa = std::max(col.minimo, std::min(col.precisa, parte * 3 / 2));
        pesos += col.peso;
        minimos += col.minimo;
        precisam += col.precisa;
        colunas.push_back(col);
    }
    // With no visible column there is nothing to share, and the widths stay as they are.
    if (colunas.empty() || pesos == 0)
        return;
    const int sobra = disponivel - precisam;
    int usado = 0;
    for (Coluna &col : colunas) {
        int w = col.precisa;
        // When everything fits, the surplus is shared by weight. Otherwise each column keeps its
        // minimum plus the same fraction of its extra need. Once even the minimums do not fit,
        // that fraction is 0.
        if (sobra >= 0)
            w += sobra * col.peso / pesos;
        else if (precisam > minimos)
            w = col.minimo + (col.precisa - col.minimo) * std::max(0, disponivel - minimos) / (precisam - minimos);
        // Each column keeps at least 12 pixels, whatever the sharing gives.
        w = std::max(w, 12);
        // The width is kept in the model's column too, not only in the view.
        m->column(col.c).width = w;
        v->setColumnWidth(col.c, w);
        usado += w;
    }
    // What rounding left goes to the last column.
    const int ultima = colunas.back().c;
    // Integer division can leave a few pixels unused, and only that shortfall goes to the last
    // visible column.
    if (usado < disponivel) {
        v->setColumnWidth(ultima, v->columnWidth(ultima) + disponivel - usado);
        m->column(ultima).width = v->columnWidth(ultima);
    }
}

// ---- colours and state ------------------------------------------------------------

QColor SlotFornecedor::corPainel(int posicao)
{
    // Odd positions get light cyan and even ones light yellow, so neighbouring columns differ.
    return posicao % 2 ? QColor(215, 255, 255) : QColor(255, 255, 206);
}

QColor SlotFornecedor::corCabecalho(int posicao)
{
    return posicao % 2 ? QColor(0, 255, 255) : QColor(255, 255, 0);
}

QColor SlotFornecedor::corGrade(int posicao)
{
    return corPainel(posicao);
}

QColor SlotFornecedor::corVencedor(int posicao)
{
    // Winning rows take a stronger colour: full cyan for odd positions, a deeper yellow for even
    // ones.
    return posicao % 2 ? QColor(0, 255, 255) : QColor(255, 255, 128);
}

void SlotFornecedor::pinta()
{
    // Null widgets are ignored. Auto-fill makes the window colour actually paint.
    auto fundo = [](QWidget *w, const QColor &c) {
        if (!w)
            return;
        QPalette p = w->palette();
        p.setColor(QPalette::Window, c);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    };
    const QColor claro = corPainel(m_posicao);
    for (const char *painel : {"pnlFornecedor", "pnlMovimentacao", "cxGrid", "PanelFornecedorCotacao",
                               "PanelFornecedorDados", "pnlAnexoFornecedor", "PanelFornecedorBotoes"})
        fundo(componente<QWidget>(painel), claro);
    fundo(componente<QWidget>("PanelFornecedor"), corCabecalho(m_posicao));
    fundo(componente<QWidget>("pnlBotoesFornecedor"), corCabecalho(m_posicao));
    // The seam between two columns and the line above the buttons.
    m_painel->setFrameShape(QFrame::Box);
    m_painel->setLineWidth(1);
    fundo(componente<QWidget>("pnlLinha"), QColor(160, 160, 160));

    // One bold font serves the name, the totals and the credit notice.
    QFont negrito = componente<QWidget>("txtRazaoFornecedor")->font();
    negrito.setBold(true);
    componente<QWidget>("txtRazaoFornecedor")->setFont(negrito);
    componente<QWidget>("txtRazaoFornecedor")->setCursor(Qt::PointingHandCursor);
    for (const char *total : {"txtValorTotal", "txtCifraMoeda"}) {
        auto *w = componente<QLabel>(total);
        w->setFont(negrito);
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        w->setPalette(p);
    }
    auto *credito = componente<QLabel>("lblCreditoFornecedor");
    credito->setFont(negrito);
    credito->setCursor(Qt::PointingHandCursor);
    QPalette pc = credito->palette();
    pc.setColor(QPalette::WindowText, QColor(200, 0, 0));
    credito->setPalette(pc);
    // The credit notice starts hidden.
    credito->hide();

    auto *exclui = componente<QToolButton>("btnExcluiFornecedor");
    exclui->setIcon(m_janela->style()->standardIcon(QStyle::SP_TrashIcon));
    exclui->setAutoRaise(true);
    // The status picture starts without a picture.
    componente<QLabel>("imgFornecedor")->clear();
}

void SlotFornecedor::retranslateUi()
{
    for (const ModeloComponente &m : modeloSlot()) {
        QObject *o = componente(m.nome);
        // A tooltip is set only where the template gives a hint.
        if (auto *w = qobject_cast<QWidget *>(o); w && *m.dica)
            w->setToolTip(traduz(m.dica));
        if (!*m.texto)
            continue;
        // Texts starting with '.', '+' or '-' are symbols and shown as written. Every other button
        // text and every label text is translated.
        if (auto *b = qobject_cast<QAbstractButton *>(o))
            b->setText(*m.texto == '.' || *m.texto == '+' || *m.texto == '-' ? QString::fromLatin1(m.texto)
                                                                             : traduz(m.texto));
        else if (auto *l = qobject_cast<QLabel *>(o))
            l->setText(traduz(m.texto));
    }
    auto *frete = componente<korva::DBRadioGroup>("rdgFretePorConta");
    const QStringList opcoes = {traduz(QT_TRANSLATE_NOOP("SlotFornecedor", "Emitente")), traduz(QT_TRANSLATE_NOOP("SlotFornecedor", "Destinatário")),
                                traduz(QT_TRANSLATE_NOOP("SlotFornecedor", "A Retirar"))};
    const auto botoesFrete = frete->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : botoesFrete) {
        // Each freight button's caption is chosen by the number after the last underscore in its
        // object name. Only 0 to 2 get a caption.
        const int i = b->objectName().section(u'_', -1).toInt();
        if (i >= 0 && i < opcoes.size())
            b->setText(opcoes.at(i));
    }
    auto *formato = componente<QComboBox>("cmbFormatoAnexo");
    // The chosen format survives the clear, and no choice (-1) becomes the first item.
    const int atual = std::max(formato->currentIndex(), 0);
    formato->clear();
    formato->addItems({QStringLiteral("PDF"), QStringLiteral("Excel")});
    formato->setCurrentIndex(atual);
    int c = 0;
    // Captions are assigned by column number, so this list and the grid must keep the same order.
    // Hidden columns get an empty title.
    for (const ModeloColunaPreco &col : modeloColunasPreco())
        m_grade->model()->column(c++).caption = traduz(col.titulo);
    // The header repaints with the new titles.
    m_grade->model()->headerDataChanged(Qt::Horizontal, 0, m_grade->model()->columnCount() - 1);
    if (db::Field *f = m_dsParametros->field(QStringLiteral("DESCRICAO_PRAZO_ENTREGA")))
        componente<QLabel>("txtPrazoEntrega")->setText(traduzPrazo(f->asString()));
}

SlotFornecedor::Situacao SlotFornecedor::situacao() const
{
    const db::Query &q = m_fornecedor->query;
    if (!q.isOpen() || q.isEmpty())
        return Situacao::SemLinha;
    auto um = [&q](const char16_t *campo) { return db::integerOf(q, campo) == 1; };
    // The flags are checked in order of precedence. A row with both encerrada and enviou_proposta
    // set is Encerrada.
    if (um(u"encerrada"))
        return Situacao::Encerrada;
    if (um(u"encerrada_web"))
        return Situacao::FinalizadaWeb;
    if (um(u"enviou_proposta"))
        return Situacao::Convidado;
    return Situacao::NaoConvidado;
}

QString SlotFornecedor::dicaSituacao(Situacao s)
{
    // No row and a participant not invited both give no hint.
    switch (s) {
    case Situacao::Encerrada: return traduz(QT_TRANSLATE_NOOP("SlotFornecedor", "Cotação encerrada"));
    case Situacao::FinalizadaWeb: return traduz(QT_TRANSLATE_NOOP("SlotFornecedor", "Fornecedor finalizou digitação"));
    case Situacao::Convidado: return traduz(QT_TRANSLATE_NOOP("SlotFornecedor", "Liberado para digitação de preços"));
    case Situacao::SemLinha:
    case Situacao::NaoConvidado: break;
    }
    return {};
}

QPixmap SlotFornecedor::imagemSituacao(Situacao s, int posicao)
{
    QString simbolo;
    switch (s) {
    case Situacao::Encerrada: simbolo = QStringLiteral("\u2714"); break;      // check mark
    case Situacao::FinalizadaWeb: simbolo = QStringLiteral("@"); break;
    case Situacao::Convidado: simbolo = QStringLiteral("\u2709"); break;      // envelope
    case Situacao::SemLinha:
    case Situacao::NaoConvidado: return {};
    }
    // A 26-pixel badge: a rounded square in the position's colour with a white symbol. No row and
    // not invited give a null pixmap.
    QPixmap p(26, 26);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor cor = posicao % 2 ? QColor(0, 90, 200) : QColor(215, 150, 0);
    g.setBrush(cor);
    g.setPen(cor.darker(130));
    g.drawRoundedRect(QRectF(1, 1, 24, 24), 6, 6);
    QFont f = QApplication::font();
    f.setBold(true);
    f.setPixelSize(15);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRect(0, 0, 26, 26), Qt::AlignCenter, simbolo);
    return p;
}

} // namespace korva::quotation
