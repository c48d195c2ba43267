/*
 * The detail window of one purchase process. Its header fields are bound to the list window's
 * current row. The body shows the requested items on the left, one column of widgets per
 * participant (a Slot) in a horizontal scroll area, and, when the item query computes it, the
 * ideal price on the right. The item dataset Q_Material holds one set of columns per participant
 * position, named with the position as a suffix. Its posts are validated and then written through
 * the quotation desk (mesa) as JSON offers, and the stored values are copied back into the row. A
 * participant's row is written by gravaFornecedor after its post. FormShow runs carregaQuotacao,
 * and done saves what is pending before the window closes.
 */
#include "U_CotacaoCompraDetalhe.h"

#include "CotacaoCompraDetalheSql.h"
#include "DicaGrade.h"
#include "PrecosCotacao.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalheJustificativa.h"
#include "U_Loading.h"

#include "finance/U_CondicaoPagamentoCompra.h"
#include "framework/Dialogs.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "session/U_KORVA.h"
#include "session/exceptions.h"

#include "db/database.h"
#include "db/field.h"
#include "db/query.h"
#include "db/error.h"
#include "db/format.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using korva::guarded;
using korva::quotation::Carregando;
using korva::quotation::SlotFornecedor;
namespace ls = korva::quotation::layoutSlot;
namespace sql = korva::quotation;

namespace {

// Fixed width of the left panel. The proposal labels take their width from it (330 - 128 = 202)
// and so do the two buttons side by side ((330 - 20) / 2 = 155 each).
constexpr int larguraEsquerda = 330;
// Fixed width of the right panel. The ideal-value column is 20 narrower (92), which leaves room
// for the frame.
constexpr int larguraDireita = 112;
// The key that opens the code searches of the header's delivery place and of each participant's
// delivery place and currency, handled in eventFilter.
constexpr int teclaF3 = Qt::Key_F3;

// A code as the key of a look-up: a whole number, or nothing.
QVariant codigo(const db::Field &f)
{
    // A null field becomes an invalid QVariant, not 0, so a look-up with an empty code is asked
    // for no key at all.
    return f.isNull() ? QVariant() : QVariant(f.asInteger());
}

// Writes a looked-up value only when it is another: leaving a code that was
// not changed leaves the row as it was (nothing to save, nothing to ask).
void atribui(db::Field &f, const QVariant &valor)
{
    // The comparison uses korva::sameValue, not QVariant equality, so a value that only differs in
    // its variant type counts as the same and does not put the field into a changed state.
    if (!korva::sameValue(f.value(), valor))
        f.setValue(valor);
}

// The name of a delivery place; nothing when there is no place of that code.
QVariant descricaoLocal(const db::Field &codigoLocal)
{
    // The key goes through codigo, so a null place code reaches the look-up as an invalid variant.
    // Callers pass the result through atribui, which leaves the description alone when it already
    // matches.
    return korva::BuscaValor(QStringLiteral("KORVA_MAT.LOCAL_ENTREGA"), QStringLiteral("DESCRICAO_LOCAL"),
                             QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"), codigo(codigoLocal));
}

// The shared column search of the module, made when the module was loaded.
TF_PesquisaGlobal2 *pesquisaGlobal2()
{
    // Scans the top-level windows and returns the first of that type. pesquisa turns the nullptr
    // of a missing search window into an exception.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<TF_PesquisaGlobal2 *>(w))
            return p;
    return nullptr;
}

// Enables or disables a field and sets both its Base and Button palette roles. An enabled field
// gets white and the application's button colour; a disabled one gets the given colour, so it
// takes the tint its caller passes (the participant panel's colour in estadoCampos).
void pintaCampo(QWidget *w, bool habilitado, const QColor &desabilitado)
{
    w->setEnabled(habilitado);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, habilitado ? QColor(Qt::white) : desabilitado);
    p.setColor(QPalette::Button, habilitado ? QApplication::palette().color(QPalette::Button) : desabilitado);
    w->setPalette(p);
}

} // namespace

// Order matters here. The datasets and their hooks come first, then the toolbar, then the widgets.
// The header binds to the list's DS_Maintable, so the list must already be built. The focus
// handling is connected last, and retranslateUi fills every text once all widgets exist.
TF_CotacaoCompraDetalhe::TF_CotacaoCompraDetalhe(TF_CotacaoCompra *lista)
    : TF_DetailGrid2(lista), m_lista(lista)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalhe"));

    // ---- datasets
    Q_Material.setCachedUpdates(true);
    // DETALHE is a computed column with no database source. onCalcFields gives every row the text
    // "...", which the item grid's ellipsis column shows as a clickable cell.
    Q_Material.addCalculatedField(QStringLiteral("DETALHE"), db::FieldType::Text);
    Q_Material.onCalcFields = [](db::Query &q) { q.field(QStringLiteral("DETALHE")).setValue(QStringLiteral("...")); };
    // FConsultandoMaterial stays true from before the open until the end of Q_MaterialAfterOpen.
    // While it is set, key presses do not re-evaluate editable columns and the mouse shows no
    // hints.
    Q_Material.beforeOpen = [this](db::Query &) { FConsultandoMaterial = true; };
    Q_Material.afterOpen = [this](db::Query &) { Q_MaterialAfterOpen(); };
    // Items come into a quotation only through its purchase requests.
    Q_Material.afterInsert = [](db::Query &q) { q.cancel(); };
    // Every item row post first runs the checks and the desk write in Q_MaterialBeforePost.
    // Q_MaterialAfterPost then copies back what the database stored.
    Q_Material.beforePost = [this](db::Query &) { Q_MaterialBeforePost(); };
    Q_Material.afterPost = [this](db::Query &) { Q_MaterialAfterPost(); };
    // A single-shot timer that hides a hint 5 seconds after cxGridForMouseMove shows it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(5000); // the hint style's hide pause
    connect(Timer1, &QTimer::timeout, this, [this] { korva::runGuarded([this] { Timer1Timer(); }); });
    m_dica = new korva::quotation::DicaGrade(this);
    DS_Material = new korva::DataSource(this, &Q_Material);
    DS_Material->setObjectName(QStringLiteral("DS_Material"));
    // The SQL of these helper queries is set once. Their parameters are set again each time they
    // are opened.
    Q_VerificaConversao.setSql(sql::verificaConversaoSql);
    Q_Parametros.setSql(sql::parametrosSql);
    DS_Parametros = new korva::DataSource(this, &Q_Parametros);
    DS_Parametros->setObjectName(QStringLiteral("DS_Parametros"));
    Q_TotalFornecedores.setSql(sql::totalFornecedoresSql);
    Q_Dados_Empresa.setSql(sql::dadosEmpresaSql);

    // ---- toolbar: the base's Novo and Grava, the quotation's own, Sair last
    B_Localiza = addSpeedButton(QStringLiteral("B_Localiza"), {}, {}, QStyle::SP_BrowserReload);
    // These buttons join the ones the base class put on the toolbar. B_Sair is then taken out and
    // put back just before the last item of the bar's layout, so it stays after the quotation's
    // own buttons.
    b_EnviarConvite = addSpeedButton(QStringLiteral("b_EnviarConvite"), {}, {}, QStyle::SP_ArrowForward);
    b_vencedor = addSpeedButton(QStringLiteral("b_vencedor"), {}, {}, QStyle::SP_DialogApplyButton);
    b_FecharCotacao = addSpeedButton(QStringLiteral("b_FecharCotacao"), {}, {}, QStyle::SP_DialogOkButton);
    if (auto *bar = qobject_cast<QHBoxLayout *>(ToolBar1->layout())) {
        bar->removeWidget(B_Sair);
        bar->insertWidget(bar->count() - 1, B_Sair);
    }
    // Each click goes through guarded, like every other user action of the window.
    connect(B_Localiza, &QPushButton::clicked, this, guarded([this](bool) { B_LocalizaClick(); }));
    connect(b_EnviarConvite, &QPushButton::clicked, this, guarded([this](bool) { b_EnviarConviteClick(); }));
    connect(b_vencedor, &QPushButton::clicked, this, guarded([this](bool) { b_vencedorClick(); }));
    connect(b_FecharCotacao, &QPushButton::clicked, this, guarded([this](bool) { b_FecharCotacaoClick(); }));

    // The client area stacks the header above the body, and the body takes all the spare height
    // (stretch 1).
    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    auto *cabecalho = new QFrame(clientArea());
    cabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    criaCabecalho(cabecalho);
    layout->addWidget(cabecalho);
    auto *corpo = new QWidget(clientArea());
    corpo->setObjectName(QStringLiteral("pnlCorpo"));
    criaCorpo(corpo);
    layout->addWidget(corpo, 1);

    // Leaving a participant's proposal saves it; leaving a grid saves the item row.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *depois) {
        // Another window coming up (a search, a box) or this one going is no
        // leaving: only the focus moving on inside the window is.
        if (!antes || !depois || !isVisible() || depois->window() != this)
            return;
        // gridOf finds the grid that held the old focus. When focus leaves an item grid for a
        // widget outside it, cxGridExit posts the item row, unless the quotation already has a
        // winner.
        if (korva::DataGrid *grade = gridOf(antes); grade && eGradeDeItens(grade) && !grade->isAncestorOf(depois))
            korva::runGuarded([this] { cxGridExit(); });
        // Each participant whose proposal panel lost the focus to a widget outside it has its own
        // row posted. The position is copied into a plain variable because a structured binding
        // cannot be captured by a lambda before C++20.
        for (const auto &[n, s] : m_slots) {
            QWidget *painel = s->componente<QWidget>("PanelFornecedorCotacao");
            if (painel->isAncestorOf(antes) && !painel->isAncestorOf(depois)) {
                const int posicao = n;
                korva::runGuarded([this, posicao] { AtualizaDadosFornecedor(posicao); });
            }
        }
    });

    // FUltimoIndiceFornecedorCriado counts the participant columns built so far. Loops over
    // positions run from 1 up to it and skip numbers without a slot.
    FirstTabField = DBEdit2;
    FUltimoIndiceFornecedorCriado = 0;
    // A qualified call, so this class's texts are filled even though the call is made during
    // construction.
    TF_CotacaoCompraDetalhe::retranslateUi();
}

// The grids and data sources are owned widgets that outlive the member datasets during
// destruction. They are detached first so none of them touches a dataset that is already gone.
TF_CotacaoCompraDetalhe::~TF_CotacaoCompraDetalhe()
{
    // The grids and data sources let go of the datasets before these go.
    cxGridDBTableView5->setQuery(nullptr);
    cxGrid5DBTableView1->setQuery(nullptr);
    for (const auto &[n, s] : m_slots) {
        s->cxGridFor()->setQuery(nullptr);
        s->DS_Fornecedor()->setDataSet(nullptr);
    }
    DS_Material->setDataSet(nullptr);
    DS_Parametros->setDataSet(nullptr);
}

// ---- layout ----------------------------------------------------------------------

void TF_CotacaoCompraDetalhe::criaCabecalho(QWidget *pai)
{
    // The header edits the list window's current row directly: a change typed here is a change to
    // that row of Q_Maintable.
    korva::DataSource *ds = m_lista->DS_Maintable;
    auto *g = new QGridLayout(pai);
    g->setContentsMargins(4, 2, 4, 2);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);

    lblProcesso = new QLabel(pai);
    DBText2 = new korva::DBText(pai, QStringLiteral("DBText2"));
    DBText2->bind(ds, QStringLiteral("PROCESSO_COMPRA"));
    QFont negrito = DBText2->font();
    negrito.setBold(true);
    DBText2->setFont(negrito);
    lblAbertura = new QLabel(pai);
    DBText3 = new korva::DBText(pai, QStringLiteral("DBText3"));
    DBText3->bind(ds, QStringLiteral("DATA_ABERTURA"));
    lblDescricao = new QLabel(pai);
    // The description accepts at most 250 characters and is forced into upper case as it is typed.
    DBEdit2 = new korva::DBEdit(pai, QStringLiteral("DBEdit2"));
    DBEdit2->setMaxLength(250);
    DBEdit2->bind(ds, QStringLiteral("DESCRICAO"));
    // Descriptions are kept in upper case.
    connect(DBEdit2, &QLineEdit::textEdited, this, guarded([this](const QString &text) {
                // Only text that is not already upper case is rewritten. setText on a QLineEdit
                // moves the cursor to the end, so the cursor position is saved and restored, and
                // typing in the middle of the text keeps its place.
                const QString upper = text.toUpper();
                if (upper == text)
                    return;
                const int pos = DBEdit2->cursorPosition();
                DBEdit2->setText(upper);
                DBEdit2->setCursorPosition(pos);
            }));

    lblLocalEntrega = new QLabel(pai);
    // Code of the process's delivery place. Leaving it fills DESCRICAO_LOCAL through DBEdit3Exit,
    // and eventFilter turns F3 into the search of b_Local.
    DBEdit3 = new korva::DBEdit(pai, QStringLiteral("DBEdit3"));
    DBEdit3->setFixedWidth(70);
    DBEdit3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBEdit3->bind(ds, QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
    DBEdit3->onExit = [this](QWidget *) { DBEdit3Exit(); };
    DBEdit3->installEventFilter(this);
    // The search button takes no focus, so pressing it does not fire the exit handler of the code
    // field. escolheCodigo gives the focus back to the field itself.
    b_Local = new QToolButton(pai);
    b_Local->setObjectName(QStringLiteral("b_Local"));
    b_Local->setText(QStringLiteral("..."));
    b_Local->setFocusPolicy(Qt::NoFocus);
    connect(b_Local, &QToolButton::clicked, this, guarded([this](bool) { b_LocalClick(); }));
    DBText1 = new korva::DBText(pai, QStringLiteral("DBText1"));
    DBText1->bind(ds, QStringLiteral("DESCRICAO_LOCAL"));
    DBText1->setMinimumWidth(260);

    // Toggling re-dispatch shows or hides the destination, which mostraDestino takes from the
    // company chosen in the list.
    DBCkB_Redespacho = new korva::DBCheckBox(pai, QStringLiteral("DBCkB_Redespacho"));
    DBCkB_Redespacho->bind(ds, QStringLiteral("REDESPACHO"));
    connect(DBCkB_Redespacho, &QCheckBox::toggled, this, [this] { mostraDestino(); });
    lblDestino = new QLabel(pai);
    lblDestino->setObjectName(QStringLiteral("lblDestino"));
    txtDestino = new QLabel(pai);
    txtDestino->setObjectName(QStringLiteral("txtDestino"));
    txtDestino->setFont(negrito);
    DBCkB_Contrato = new korva::DBCheckBox(pai, QStringLiteral("DBCkB_Contrato"));
    DBCkB_Contrato->bind(ds, QStringLiteral("CONTRATO"));
    // Shown, never changed here: the contract comes from the items.
    DBCkB_Contrato->setAttribute(Qt::WA_TransparentForMouseEvents);
    DBCkB_Contrato->setFocusPolicy(Qt::NoFocus);
    // A seal painted into a pixmap (86 × 24, with a round rectangle of radius 11 and white bold
    // text). It stays hidden until Q_MaterialAfterOpen finds traced items with the rule turned on.
    imgBRCFOOD = new QLabel(pai);
    imgBRCFOOD->setObjectName(QStringLiteral("imgBRCFOOD"));
    {
        // A green seal with the rule's name.
        QPixmap selo(86, 24);
        selo.fill(Qt::transparent);
        QPainter g(&selo);
        g.setRenderHint(QPainter::Antialiasing);
        g.setBrush(QColor(0, 128, 64));
        g.setPen(QColor(0, 90, 45));
        // The half-pixel offset puts the 1-pixel pen on pixel centres, so the outline is drawn
        // crisp inside the 86 × 24 pixmap.
        g.drawRoundedRect(QRectF(0.5, 0.5, 85, 23), 11, 11);
        QFont f = g.font();
        f.setBold(true);
        f.setPixelSize(12);
        g.setFont(f);
        g.setPen(Qt::white);
        g.drawText(selo.rect(), Qt::AlignCenter, QStringLiteral("BRC FOOD"));
        imgBRCFOOD->setPixmap(selo);
    }
    imgBRCFOOD->hide();
    // The purchase order number only shows in the Pedida award state; AplicaEstadoPremiacao
    // toggles it.
    lbOrdemCompra = new QLabel(pai);
    lbOrdemCompra->setObjectName(QStringLiteral("lbOrdemCompra"));
    DBTxtOrdemCompra = new korva::DBText(pai, QStringLiteral("DBTxtOrdemCompra"));
    DBTxtOrdemCompra->bind(ds, QStringLiteral("ORDEM_COMPRA"));
    DBTxtOrdemCompra->setFont(negrito);

    // The delivery place row holds the code, its search button and then the name, and the name
    // takes the remaining width.
    auto *local = new QHBoxLayout;
    local->setSpacing(2);
    local->addWidget(DBEdit3);
    local->addWidget(b_Local);
    local->addSpacing(6);
    local->addWidget(DBText1, 1);

    // Row 0 holds the process, its opening date and the description, which spans columns 5 to 9.
    // Row 1 holds the place (columns 1 to 5), then re-dispatch, destination, contract with seal,
    // and the order number in columns 6 to 9. Columns 5, 7 and 9 share the spare width.
    g->addWidget(lblProcesso, 0, 0, Qt::AlignRight);
    g->addWidget(DBText2, 0, 1);
    g->addWidget(lblAbertura, 0, 2, Qt::AlignRight);
    g->addWidget(DBText3, 0, 3);
    g->addWidget(lblDescricao, 0, 4, Qt::AlignRight);
    g->addWidget(DBEdit2, 0, 5, 1, 5);
    g->addWidget(lblLocalEntrega, 1, 0, Qt::AlignRight);
    g->addLayout(local, 1, 1, 1, 5);
    g->addWidget(DBCkB_Redespacho, 1, 6);
    auto *destino = new QHBoxLayout;
    destino->setSpacing(4);
    destino->addWidget(lblDestino);
    destino->addWidget(txtDestino);
    destino->addStretch(1);
    g->addLayout(destino, 1, 7);
    auto *contrato = new QHBoxLayout;
    contrato->setSpacing(6);
    contrato->addWidget(DBCkB_Contrato);
    contrato->addWidget(imgBRCFOOD);
    g->addLayout(contrato, 1, 8);
    auto *ordem = new QHBoxLayout;
    ordem->setSpacing(4);
    ordem->addWidget(lbOrdemCompra);
    ordem->addWidget(DBTxtOrdemCompra);
    ordem->addStretch(1);
    g->addLayout(ordem, 1, 9);
    g->setColumnStretch(5, 1);
    g->setColumnStretch(7, 1);
    g->setColumnStretch(9, 1);
}

// The body is three panels side by side: the fixed-width left panel, the scrolling participants,
// and the hidden right panel. The top and bottom heights come from the layoutSlot constants the
// participant columns are built with. The item grids therefore start and end at the same height as
// each participant's price grid, and the labels sit level with the proposal rows.
void TF_CotacaoCompraDetalhe::criaCorpo(QWidget *pai)
{
    auto *h = new QHBoxLayout(pai);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    const int alturaTopo = ls::alturaMovimentacao + ls::alturaCabecalho;
    const int alturaBaixo = ls::alturaCotacao + ls::alturaBotoes;

    // ---- left: the items, the labels of the proposal fields, the buttons
    pnlEsquerda = new QWidget(pai);
    pnlEsquerda->setObjectName(QStringLiteral("pnlEsquerda"));
    pnlEsquerda->setFixedWidth(larguraEsquerda);
    auto *esq = new QVBoxLayout(pnlEsquerda);
    esq->setContentsMargins(0, 0, 2, 0);
    esq->setSpacing(0);
    auto *topo = new QWidget(pnlEsquerda);
    topo->setFixedHeight(alturaTopo);
    auto *topoLayout = new QHBoxLayout(topo);
    topoLayout->setContentsMargins(4, 4, 4, 4);
    lblItens = new QLabel(topo);
    QFont titulo = lblItens->font();
    titulo.setBold(true);
    titulo.setPointSizeF(titulo.pointSizeF() * 1.1);
    lblItens->setFont(titulo);
    topoLayout->addWidget(lblItens, 1);
    // A compact tool button with a 20-pixel standard icon that takes no focus, so pressing it
    // leaves the focus, and any row being edited, where they were.
    auto botao = [this](QWidget *p, const QString &nome, QStyle::StandardPixmap icone) {
        auto *b = new QToolButton(p);
        b->setObjectName(nome);
        b->setIcon(style()->standardIcon(icone));
        b->setIconSize(QSize(20, 20));
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        return b;
    };
    // These two jump the participants' scroll bar to its start and to its end.
    SpeedButton3 = botao(topo, QStringLiteral("SpeedButton3"), QStyle::SP_MediaSkipBackward);
    SpeedButton2 = botao(topo, QStringLiteral("SpeedButton2"), QStyle::SP_MediaSkipForward);
    topoLayout->addWidget(SpeedButton3);
    topoLayout->addWidget(SpeedButton2);
    esq->addWidget(topo);

    // The item grid over Q_Material. Every column is read-only except the unit of measure.
    cxGridDBTableView5 = new korva::DataGrid(pnlEsquerda, QStringLiteral("cxGridDBTableView5"));
    cxGridDBTableView5->setQuery(&Q_Material);
    // Returns a reference into the model's column list so the caller can adjust the column it just
    // added. Each reference is used before the next column is added, and applyColumns then applies
    // them all.
    auto coluna = [this](const QString &nome, const QString &campo, int largura) -> korva::GridColumn & {
        korva::GridColumn c;
        c.name = nome;
        c.fieldName = campo;
        c.width = largura;
        c.readOnly = true;
        return cxGridDBTableView5->model()->column(cxGridDBTableView5->addColumn(c));
    };
    coluna(QStringLiteral("cxGridDBTableView5NOME_MATERIAL"), QStringLiteral("NOME_MATERIAL"), 184);
    coluna(QStringLiteral("cxGridDBTableView5QUANTIDADE_SOLICITACAO"), QStringLiteral("QUANTIDADE_SOLICITACAO"), 58)
        .alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The unit may be typed over: the save writes it into every participant's offer.
    auto &unidade =
        coluna(QStringLiteral("cxGridDBTableView5CODIGO_UNIDADE_MEDIDA"), QStringLiteral("CODIGO_UNIDADE_MEDIDA"), 38);
    unidade.alignment = Qt::AlignCenter;
    unidade.readOnly = false;
    auto &detalhe = coluna(QStringLiteral("cxGridDBTableView5Column4"), QStringLiteral("DETALHE"), 22);
    detalhe.kind = korva::ColumnKind::Ellipsis;
    detalhe.alignment = Qt::AlignCenter;
    // The material code stays in the grid, hidden: the hint and the saves read it from the row.
    coluna(QStringLiteral("cxGridDBTableView5CODIGO_MATERIAL"), QStringLiteral("CODIGO_MATERIAL"), 60).visible =
        false;
    cxGridDBTableView5->applyColumns();
    QTableView *itens = cxGridDBTableView5->view();
    // Mouse tracking makes MouseMove events arrive without a pressed button, so eventFilter can
    // show hints while the pointer hovers. Header and row heights use the same constants as the
    // participants' grids, so the rows line up across the window.
    itens->viewport()->setMouseTracking(true);
    itens->verticalHeader()->hide();
    itens->horizontalHeader()->setFixedHeight(ls::alturaTituloGrade);
    itens->verticalHeader()->setDefaultSectionSize(ls::alturaLinhaGrade);
    itens->verticalHeader()->setMinimumSectionSize(ls::alturaLinhaGrade);
    itens->setSelectionBehavior(QAbstractItemView::SelectRows);
    itens->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    itens->horizontalHeader()->setStretchLastSection(false);
    // No horizontal scrolling: the material name column stretches to take the width the fixed
    // columns leave.
    itens->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    connect(itens, &QAbstractItemView::clicked, this, guarded([this](const QModelIndex &i) {
                // A click on the ellipsis column (the DETALHE cell) only tells the user that item
                // details are not available.
                if (cxGridDBTableView5->model()->column(i.column()).kind == korva::ColumnKind::Ellipsis)
                    naoDisponivel(tr("Detalhes do item"));
            }));
    esq->addWidget(cxGridDBTableView5, 1);

    pnlRotulos = new QWidget(pnlEsquerda);
    pnlRotulos->setObjectName(QStringLiteral("pnlRotulos"));
    // The labels are placed at absolute positions inside a panel as tall as a participant's
    // proposal rows plus its button rows, at the same y offsets the columns use for their fields.
    pnlRotulos->setFixedHeight(alturaBaixo);
    // One label beside each row of the participants' proposal fields.
    const std::pair<int, const char *> rotulos[] = {
        {ls::yLinha(ls::LinhaLocalEntrega), QT_TR_NOOP("Local Entrega")},
        {ls::yLinha(ls::LinhaPrazoEntrega), QT_TR_NOOP("Prazo Entrega")},
        {ls::yLinha(ls::LinhaValidade), QT_TR_NOOP("Validade")},
        {ls::yLinha(ls::LinhaPrazoPagamento), QT_TR_NOOP("Prazo Pagamento")},
        {ls::yLinha(ls::LinhaMoeda), QT_TR_NOOP("Moeda")},
        {ls::yLinha(ls::LinhaFrete), QT_TR_NOOP("Frete por Conta")},
        {ls::yLinha(ls::LinhaValorFrete), QT_TR_NOOP("Valor Frete")},
        {ls::yLinha(ls::LinhaObservacao), QT_TR_NOOP("Observações")},
        {ls::yLinha(ls::LinhaTotal), QT_TR_NOOP("Total")},
        {ls::yLinha(ls::LinhaDesconto), QT_TR_NOOP("Desconto")},
        {ls::yLinha(ls::LinhaAcrescimo), QT_TR_NOOP("Acréscimo")},
        {ls::alturaCotacao + ls::yBotoes(0), QT_TR_NOOP("Formato Envio")},
    };
    // Each label sits at x 120, 202 pixels wide and one row high. m_rotulos keeps the untranslated
    // source text so retranslateUi can translate it again on a language change.
    for (const auto &[y, texto] : rotulos) {
        auto *l = new QLabel(pnlRotulos);
        l->setGeometry(120, y, larguraEsquerda - 128, ls::alturaLinha);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        m_rotulos.emplace_back(l, texto);
    }
    // Below the labels: the requests and the participants of the process.
    b_AdicionaSolicitacao = botao(pnlRotulos, QStringLiteral("b_AdicionaSolicitacao"), QStyle::SP_FileDialogNewFolder);
    b_ExcluiSolicitacao = botao(pnlRotulos, QStringLiteral("b_ExcluiSolicitacao"), QStyle::SP_TrashIcon);
    btnAdicionaFornecedor = botao(pnlRotulos, QStringLiteral("btnAdicionaFornecedor"), QStyle::SP_FileDialogContentsView);
    for (QToolButton *b : {b_AdicionaSolicitacao, b_ExcluiSolicitacao, btnAdicionaFornecedor}) {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(false);
    }
    // Half of the usable width: 155. The two request buttons sit at x 6 and x 165 on the second
    // button row, and the participant button sits at x 6 on the third.
    const int meio = (larguraEsquerda - 20) / 2;
    b_AdicionaSolicitacao->setGeometry(6, ls::alturaCotacao + ls::yBotoes(1), meio, 26);
    b_ExcluiSolicitacao->setGeometry(10 + meio, ls::alturaCotacao + ls::yBotoes(1), meio, 26);
    btnAdicionaFornecedor->setGeometry(6, ls::alturaCotacao + ls::yBotoes(2), meio, 26);
    connect(b_AdicionaSolicitacao, &QToolButton::clicked, this, guarded([this](bool) { b_AdicionaSolicitacaoClick(); }));
    connect(b_ExcluiSolicitacao, &QToolButton::clicked, this, guarded([this](bool) { b_ExcluiSolicitacaoClick(); }));
    connect(btnAdicionaFornecedor, &QToolButton::clicked, this, guarded([this](bool) { IncluiParticipante(); }));
    esq->addWidget(pnlRotulos);
    // A spacer whose height ajustaArea sets to the height of the scroll area's bar, so the left
    // column ends level with the participants' visible area.
    espacoEsquerda = new QWidget(pnlEsquerda);
    esq->addWidget(espacoEsquerda);

    // ---- middle: the participants side by side
    ScrollBox1 = new QScrollArea(pai);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pnlParticipantes = new QWidget;
    pnlParticipantes->setObjectName(QStringLiteral("pnlParticipantes"));
    ScrollBox1->setWidget(pnlParticipantes);
    // The viewport's Resize and Show events let eventFilter call ajustaArea once the visible
    // height is known.
    ScrollBox1->viewport()->installEventFilter(this);
    h->addWidget(pnlEsquerda);
    h->addWidget(ScrollBox1, 1);
    connect(SpeedButton3, &QToolButton::clicked, this,
            [this] { ScrollBox1->horizontalScrollBar()->setValue(0); });
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { ScrollBox1->horizontalScrollBar()->setValue(ScrollBox1->horizontalScrollBar()->maximum()); });

    // ---- right: the ideal value of each item, when the dataset carries it
    pnlDireita = new QWidget(pai);
    pnlDireita->setObjectName(QStringLiteral("pnlDireita"));
    pnlDireita->setFixedWidth(larguraDireita);
    auto *dir = new QVBoxLayout(pnlDireita);
    dir->setContentsMargins(2, 0, 0, 0);
    dir->setSpacing(0);
    lblValorIdeal = new QLabel(pnlDireita);
    lblValorIdeal->setFixedHeight(alturaTopo);
    lblValorIdeal->setAlignment(Qt::AlignCenter);
    lblValorIdeal->setFont(titulo);
    dir->addWidget(lblValorIdeal);
    // A second view over the same dataset, so its rows are the items' rows. Its footer sums the
    // ideal values and shows them with two decimals.
    cxGrid5DBTableView1 = new korva::DataGrid(pnlDireita, QStringLiteral("cxGrid5DBTableView1"));
    cxGrid5DBTableView1->setQuery(&Q_Material);
    korva::GridColumn ideal;
    ideal.name = QStringLiteral("cxGrid5DBTableView1MENOR_VALOR");
    ideal.fieldName = QStringLiteral("MENOR_VALOR");
    ideal.width = larguraDireita - 20;
    ideal.readOnly = true;
    ideal.footer = korva::FooterKind::Sum;
    ideal.footerFormat = QStringLiteral(",0.00");
    cxGrid5DBTableView1->addColumn(ideal);
    cxGrid5DBTableView1->setReadOnly(true);
    QTableView *v = cxGrid5DBTableView1->view();
    v->verticalHeader()->hide();
    v->horizontalHeader()->setFixedHeight(ls::alturaTituloGrade);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->verticalHeader()->setDefaultSectionSize(ls::alturaLinhaGrade);
    v->verticalHeader()->setMinimumSectionSize(ls::alturaLinhaGrade);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setSelectionMode(QAbstractItemView::NoSelection);
    // Every cell of the ideal-value column is painted light green and bold.
    cxGrid5DBTableView1->model()->setCellStyleHook([v](int, const korva::GridColumn &, korva::CellStyle &s) {
        s.background = QColor(225, 255, 225);
        QFont f = v->font();
        f.setBold(true);
        s.font = f;
    });
    dir->addWidget(cxGrid5DBTableView1, 1);
    // Fills the height of the proposal rows and buttons below the grid, so the ideal-value grid
    // stops where the item grid stops.
    espacoDireitaCotacao = new QWidget(pnlDireita);
    espacoDireitaCotacao->setFixedHeight(alturaBaixo);
    dir->addWidget(espacoDireitaCotacao);
    espacoDireita = new QWidget(pnlDireita);
    dir->addWidget(espacoDireita);
    h->addWidget(pnlDireita);
    // Hidden until MontarAbrirQueryMaterial finds the MENOR_VALOR column in the opened dataset.
    pnlDireita->hide();

    // Every grid over the items scrolls with the others.
    for (korva::DataGrid *g : {cxGridDBTableView5, cxGrid5DBTableView1})
        connect(g->view()->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this](int valor) { rolaGrades(valor); });
}

void TF_CotacaoCompraDetalhe::ajustaArea()
{
    // The columns as high as the area shows; the labels and the grids at their
    // side stop where the columns stop, above the area's scroll bar.
    const int altura = ScrollBox1->viewport()->height();
    // Example: viewport 583 high inside a 600-high scroll area. Every participant panel becomes
    // 583 high, the participants' panel becomes as wide as the right edge of the last visible
    // panel (at least 1 pixel), and the margin of 17 goes to both spacers.
    int largura = 0;
    for (const auto &[n, s] : m_slots) {
        QFrame *p = s->pnlFornecedor();
        p->setFixedHeight(altura);
        if (p->isVisibleTo(pnlParticipantes))
            largura = std::max(largura, p->x() + p->width());
    }
    pnlParticipantes->resize(std::max(largura, 1), altura);
    const int margem = ScrollBox1->height() - altura;
    espacoEsquerda->setFixedHeight(margem);
    espacoDireita->setFixedHeight(margem);
}

void TF_CotacaoCompraDetalhe::rolaGrades(int valor)
{
    // Setting the other bars emits valueChanged again, which calls back here. The flag makes those
    // nested calls return at once, so the scrolling does not recurse.
    if (m_rolando)
        return;
    m_rolando = true;
    cxGridDBTableView5->view()->verticalScrollBar()->setValue(valor);
    cxGrid5DBTableView1->view()->verticalScrollBar()->setValue(valor);
    for (const auto &[n, s] : m_slots)
        s->cxGridFor()->view()->verticalScrollBar()->setValue(valor);
    m_rolando = false;
}

bool TF_CotacaoCompraDetalhe::eventFilter(QObject *watched, QEvent *event)
{
    // The window sees every event of the program, from its making on.
    if (!ScrollBox1)
        return TF_DetailGrid2::eventFilter(watched, event);
    // The columns follow the height the area shows (known once its view has its size).
    if (watched == ScrollBox1->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        ajustaArea();
    // F3 in the delivery place searches, while its search button may.
    if (watched == DBEdit3 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == teclaF3) {
        // F3 is always consumed in the place code, even when the search button is disabled, so the
        // key does nothing else there.
        if (b_Local->isEnabled())
            korva::runGuarded([this] { b_LocalClick(); });
        return true;
    }
    // The grids over the items: keys decide which columns may be typed into,
    // the pointer shows the hints.
    if (watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::KeyPress:
            // Before a key reaches an item grid, the editable columns of every participant are
            // worked out again for the current row and column, so typing lands only where the
            // proposal is open. This is skipped while the item dataset is being opened.
            if (korva::DataGrid *g = gridOf(w); g && eGradeDeItens(g) && !FConsultandoMaterial)
                korva::runGuarded([this, g] { HabilitaDesabilitaGrid(g); });
            break;
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            // Only events on the grid's viewport are taken, because the mouse position must be in
            // viewport coordinates for indexAt.
            if (korva::DataGrid *g = gridOf(w); g && w == g->view()->viewport() && eGradeDeItens(g)) {
                const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
                korva::runGuarded([this, g, pos] { cxGridForMouseMove(g, pos); });
            }
            break;
        case QEvent::Leave:
            // Leaving the viewport hides any hint at once and stops its timer.
            if (korva::DataGrid *g = gridOf(w); g && w == g->view()->viewport() && eGradeDeItens(g)) {
                Timer1->stop();
                m_dica->esconde();
                FHintDisplayed = false;
            }
            break;
        case QEvent::FocusIn:
            // When a participant's payment term field takes the focus, prazoPagamentoEnter
            // remembers its current term, so leaving it can tell whether the term changed.
            for (const auto &[n, s] : m_slots)
                if (watched == s->componente("cmbPrazoPagamento"))
                    prazoPagamentoEnter(*s);
            break;
        default:
            break;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        for (const auto &[n, s] : m_slots) {
            // A click on the name of a participant with a row first posts the item row, then opens
            // that participant's supplier data for change. The event is consumed.
            if (watched == s->componente("txtRazaoFornecedor") && !s->Q_Fornecedor().isEmpty()) {
                korva::runGuarded([this, s = s] {
                    AtualizaDadosMateriais();
                    AlteraParticipante(s->Q_Fornecedor(), s->componente<QLabel>("txtRazaoFornecedor"),
                                       s->componente<QLabel>("txtVendedorFornecedor"));
                });
                return true;
            }
            // A click on the credit notice only reports that the function is not available.
            if (watched == s->componente("lblCreditoFornecedor")) {
                korva::runGuarded([this] { naoDisponivel(tr("Créditos do fornecedor")); });
                return true;
            }
        }
    }
    // F3 in a participant's delivery place or currency field opens its search when the matching
    // button is enabled, and is consumed either way.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == teclaF3) {
        for (const auto &[n, s] : m_slots) {
            if (watched == s->componente("edtLocalEntrega")) {
                if (s->componente<QWidget>("btnLocalEntrega")->isEnabled())
                    korva::runGuarded([this, s = s] { localEntregaFornecedorClick(*s); });
                return true;
            }
            if (watched == s->componente("edtMoeda")) {
                if (s->componente<QWidget>("btnMoeda")->isEnabled())
                    korva::runGuarded([this, s = s] { moedaFornecedorClick(*s); });
                return true;
            }
        }
    }
    return TF_DetailGrid2::eventFilter(watched, event);
}

// Also sets the award-dependent button texts from m_estado, as AplicaEstadoPremiacao does. Grid
// captions are changed in the models, and headerDataChanged makes the views redraw their headers.
void TF_CotacaoCompraDetalhe::retranslateUi()
{
    TF_DetailGrid2::retranslateUi();
    setWindowTitle(tr("Detalhes Compra de Suprimentos"));
    B_Localiza->setText(tr("Localiza"));
    B_Localiza->setToolTip(tr("Atualiza Tela"));
    b_EnviarConvite->setText(tr("Enviar Convites"));
    b_EnviarConvite->setToolTip(tr("Enviar convites da orden de compra "));
    b_vencedor->setText(m_estado == EstadoPremiacao::Coletando ? tr("&Obter Vencedor") : tr("Limpar Venced&or"));
    b_FecharCotacao->setText(m_estado == EstadoPremiacao::Pedida ? tr("&Reabrir Compra") : tr("&Fechar Compra"));
    lblProcesso->setText(tr("Processo Compra"));
    lblAbertura->setText(tr("Data Abertura"));
    lblDescricao->setText(tr("Descrição"));
    lblLocalEntrega->setText(tr("Local Entrega"));
    b_Local->setToolTip(tr("Pesquisar local de entrega (F3)"));
    DBCkB_Redespacho->setText(tr("Redespacho"));
    lblDestino->setText(tr("Destino"));
    DBCkB_Contrato->setText(tr("Contrato"));
    lbOrdemCompra->setText(tr("Ordem Compra"));
    SpeedButton3->setToolTip(tr("Inicio dos Fornecedores"));
    SpeedButton2->setToolTip(tr("Final dos Fornecedores"));
    b_AdicionaSolicitacao->setToolTip(tr("Incluir Solicitação"));
    b_AdicionaSolicitacao->setText(b_AdicionaSolicitacao->toolTip());
    b_ExcluiSolicitacao->setToolTip(tr("Excluir Solicitação"));
    b_ExcluiSolicitacao->setText(b_ExcluiSolicitacao->toolTip());
    btnAdicionaFornecedor->setToolTip(tr("Incluir Participante"));
    btnAdicionaFornecedor->setText(btnAdicionaFornecedor->toolTip());
    lblItens->setText(tr("Materiais"));
    lblValorIdeal->setText(tr("Valor Ideal"));
    for (const auto &[l, texto] : m_rotulos)
        l->setText(tr(texto));
    korva::QueryModel *m = cxGridDBTableView5->model();
    m->column(m->columnNamed(QStringLiteral("cxGridDBTableView5NOME_MATERIAL"))).caption = tr("Material");
    m->column(m->columnNamed(QStringLiteral("cxGridDBTableView5QUANTIDADE_SOLICITACAO"))).caption = tr("Qtde");
    m->column(m->columnNamed(QStringLiteral("cxGridDBTableView5CODIGO_UNIDADE_MEDIDA"))).caption = tr("Und");
    m->column(m->columnNamed(QStringLiteral("cxGridDBTableView5Column4"))).caption = QStringLiteral(" ");
    emit m->headerDataChanged(Qt::Horizontal, 0, m->columnCount() - 1);
    cxGrid5DBTableView1->model()->column(0).caption = tr("Valor Ideal");
    emit cxGrid5DBTableView1->model()->headerDataChanged(Qt::Horizontal, 0, 0);
    for (const auto &[n, s] : m_slots) {
        s->retranslateUi();
        // The format lists are only refilled once the parameters are open. ItensFormatoEnvio would
        // otherwise open Q_Parametros itself, with whatever company the main table holds, during
        // the constructor's call. The chosen index is kept and the button texts are refreshed.
        if (auto *combo = s->componente<QComboBox>("ComboProposta"); combo && Q_Parametros.isOpen()) {
            const int i = combo->currentIndex();
            combo->clear();
            combo->addItems(ItensFormatoEnvio().split(u'\n'));
            combo->setCurrentIndex(i);
            ComboPropostaClick(combo);
        }
        // A column that has no participant row gets no status tooltip.
        if (Slot::Situacao st = s->situacao(); st != Slot::Situacao::SemLinha)
            s->componente<QWidget>("imgFornecedor")->setToolTip(Slot::dicaSituacao(st));
        estadoCampos(*s);
    }
    mostraDestino();
}

// ---- participant columns -------------------------------------------------------

TF_CotacaoCompraDetalhe::Slot *TF_CotacaoCompraDetalhe::slot(int n) const
{
    // Null for a position that has no column.
    const auto it = m_slots.find(n);
    return it == m_slots.end() ? nullptr : it->second;
}

TF_CotacaoCompraDetalhe::Slot *TF_CotacaoCompraDetalhe::slotDe(QObject *componente) const
{
    if (!componente)
        return nullptr;
    bool ok = false;
    // Example: "edtMoeda_3" gives the suffix "_3", then "3", then position 3. A name whose suffix
    // is not a number yields null.
    const int n = SufixoNomeComponente(componente->objectName()).mid(1).toInt(&ok);
    return ok ? slot(n) : nullptr;
}

// Runs the count query each time, for the process of the main table's current row. The bool
// argument is not read.
int TF_CotacaoCompraDetalhe::TotalFornecedores(bool)
{
    Q_TotalFornecedores.close();
    Q_TotalFornecedores.setParam(QStringLiteral("ano_processo"), campoMainTable("ano_processo"));
    Q_TotalFornecedores.setParam(QStringLiteral("numero_processo"), campoMainTable("numero_processo"));
    Q_TotalFornecedores.open();
    const int total = int(db::integerOf(Q_TotalFornecedores, u"total_fornecedor"));
    Q_TotalFornecedores.close();
    return total;
}

// Searches every descendant by object name and returns the first match, or null.
QObject *TF_CotacaoCompraDetalhe::BuscaComponenteFornecedor(const QString &ANome) const
{
    return findChild<QObject *>(ANome);
}

QString TF_CotacaoCompraDetalhe::SufixoNomeComponente(const QString &ANome)
{
    // Example: "cmbPrazoPagamento_2" gives "_2". A name without an underscore is returned whole.
    const qsizetype i = ANome.lastIndexOf(u'_');
    return i < 0 ? ANome : ANome.mid(i);
}

void TF_CotacaoCompraDetalhe::CriaComponentesFornecedor(int n)
{
    // A position that already has a column is left as it is, so calling this again for the same
    // number does nothing.
    if (m_slots.count(n))
        return;
    // The new column's price grid is built over Q_Material, so the dataset is closed first.
    // MontarAbrirQueryMaterial reopens it later with the columns of every position.
    Q_Material.close();
    auto *s = new Slot(this, pnlParticipantes, n, &Q_Material, DS_Parametros);
    m_slots[n] = s;
    ligaSlot(*s);
    ++FUltimoIndiceFornecedorCriado;
    // Lets the new widgets be laid out and painted while ignoring user input, so the user cannot
    // act on a half-built column.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TF_CotacaoCompraDetalhe::ligaSlot(Slot &s)
{
    // The hooks capture a pointer to the slot. Slots stay in m_slots for the window's lifetime and
    // are never removed, so the pointer stays valid.
    db::Query &q = s.Q_Fornecedor();
    Slot *p = &s;
    q.afterOpen = [this, p](db::Query &) { Q_FornecedorAfterOpen(*p); };
    q.beforePost = [this, p](db::Query &) { Q_FornecedorBeforePost(*p); };
    q.afterPost = [this, p](db::Query &) { Q_FornecedorAfterPost(*p); };

    // A button that is missing from the slot is skipped instead of failing.
    auto clique = [this, p](const char *nome, auto acao) {
        if (auto *b = p->componente<QAbstractButton>(nome))
            connect(b, &QAbstractButton::clicked, this, guarded([acao](bool) { acao(); }));
    };
    clique("btnExcluiFornecedor", [this, p] { ExcluiParticipante(p->Q_Fornecedor()); });
    clique("btnLocalEntrega", [this, p] { localEntregaFornecedorClick(*p); });
    clique("btnMoeda", [this, p] { moedaFornecedorClick(*p); });
    clique("btnEnviarProposta", [this, p] { EnviarProposta(p->componente("btnEnviarProposta")); });
    clique("btnEncerrarCotacao", [this, p] { EncerrarCotacao(p->componente("btnEncerrarCotacao")); });
    clique("btnVencedor", [this, p] { AlterarVencedor(p->componente("btnVencedor")); });
    clique("btnAlteraVencedor", [this, p] { AdicionarRemoverVencedor(p->componente("btnAlteraVencedor")); });
    clique("btnAdicDocumento", [this] { naoDisponivel(tr("Anexar documento")); });
    clique("btnExcDocumento", [this] { naoDisponivel(tr("Excluir documento")); });
    clique("btnObservacao", [this] { naoDisponivel(tr("Alterar Observações")); });
    clique("btnCadastroPrazoPagamento", [this] {
        AtualizaDadosMateriais();
        korva::AbreCondicaoPagamentoCompra(this);
    });

    // The name opens the supplier's contact data, the credit notice its credits.
    for (const char *rotulo : {"txtRazaoFornecedor", "lblCreditoFornecedor"})
        p->componente<QWidget>(rotulo)->installEventFilter(this);
    // A format chosen is the participant's at once.
    auto *proposta = p->componente<QComboBox>("ComboProposta");
    connect(proposta, &QComboBox::activated, this, guarded([this, p, proposta](int) {
                ComboPropostaClick(proposta);
                // After the buttons follow the chosen format, the row is put into edit and posted
                // at once. Q_FornecedorBeforePost then writes FORMATO_ENVIO from the combo's
                // index. A column without a row only gets its buttons changed.
                db::Query &q = p->Q_Fornecedor();
                if (!q.isOpen() || q.isEmpty())
                    return;
                if (!q.isEditing())
                    q.edit();
                AtualizaDadosFornecedor(p->posicao());
            }));
    auto *anexo = p->componente<QComboBox>("cmbFormatoAnexo");
    connect(anexo, &QComboBox::activated, this, guarded([this, anexo](int) { ComboPropostaClick(anexo); }));
    // After the choice is in the row (the group writes it first).
    auto *frete = p->componente<korva::DBRadioGroup>("rdgFretePorConta");
    // The group's own QButtonGroup is looked up as a child. A group without one simply gets no
    // handler.
    if (auto *grupo = frete->findChild<QButtonGroup *>())
        connect(grupo, &QButtonGroup::idClicked, this, guarded([this, frete](int) { rdgFretePorContaClick(frete); }));

    // Leaving a field of the total puts the total right; codes look their names up.
    for (const char *campo : {"edtValorFrete", "edtDesconto", "edtAcrescimo"})
        if (auto *d = dynamic_cast<korva::DataAware *>(p->componente(campo)))
            d->onExit = [this, p](QWidget *) {
                if (p->Q_Fornecedor().isEditing())
                    ValorTotalFornecedor(p->Q_Fornecedor());
            };
    for (const char *tipo : {"edtTipoDesconto", "edtTipoAcrescimo"})
        if (auto *c = p->componente<QComboBox>(tipo))
            connect(c, &QComboBox::activated, this, guarded([this, p](int) {
                        if (p->Q_Fornecedor().isEditing())
                            ValorTotalFornecedor(p->Q_Fornecedor());
                    }));
    // Leaving these fields fills the names behind their codes, and leaving the payment term checks
    // it against the supplier's terms.
    if (auto *d = dynamic_cast<korva::DataAware *>(p->componente("edtLocalEntrega")))
        d->onExit = [this, p](QWidget *) { localEntregaFornecedorExit(*p); };
    if (auto *d = dynamic_cast<korva::DataAware *>(p->componente("edtMoeda")))
        d->onExit = [this, p](QWidget *) { moedaFornecedorExit(*p); };
    if (auto *d = dynamic_cast<korva::DataAware *>(p->componente("cmbPrazoPagamento")))
        d->onExit = [this, p](QWidget *) { prazoPagamentoExit(*p); };
    for (const char *campo : {"edtLocalEntrega", "edtMoeda"})
        p->componente<QWidget>(campo)->installEventFilter(this);
    // Mouse tracking on the participant's price grid, so its hints follow the pointer like the
    // item grid's.
    s.cxGridFor()->view()->viewport()->setMouseTracking(true);

    connect(s.cxGridFor()->view()->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int valor) { rolaGrades(valor); });
}

void TF_CotacaoCompraDetalhe::PosicionaPaineisFornecedores(bool esconderTodos)
{
    // Example: total 2 with four columns built. Columns 1 and 2 are placed at x 0 and at the width
    // of column 1 and shown; columns 3 and 4 are hidden. With esconderTodos the total is not read
    // and every column hides.
    const int total = esconderTodos ? 0 : TotalFornecedores();
    int esquerda = 0;
    for (int n = 1; n <= FUltimoIndiceFornecedorCriado; ++n) {
        Slot *s = slot(n);
        if (!s)
            continue;
        QFrame *p = s->pnlFornecedor();
        if (esconderTodos || n > total) {
            p->hide();
            continue;
        }
        p->move(esquerda, 0);
        p->show();
        esquerda += p->width();
    }
    ajustaArea();
}

void TF_CotacaoCompraDetalhe::OpenQueryFornecedor()
{
    // All columns are hidden while the queries reopen. Dispoe's destructor lays them out again
    // when the function ends, also when an open throws.
    PosicionaPaineisFornecedores(true);
    struct Dispoe
    {
        TF_CotacaoCompraDetalhe *w;
        ~Dispoe()
        {
            korva::runGuarded([this] { w->PosicionaPaineisFornecedores(false); });
        }
    } dispoe{this};

    const int total = TotalFornecedores();
    for (int n = 1; n <= FUltimoIndiceFornecedorCriado; ++n) {
        Slot *s = slot(n);
        if (!s)
            continue;
        db::Query &q = s->Q_Fornecedor();
        q.close();
        // Columns past the current participant count are kept for reuse. Their labels, image and
        // payment terms are cleared so nothing of another process shows if the column is shown
        // again.
        if (n > total) {
            // A column past the participants keeps nothing of an earlier process.
            s->Q_PrazoPagamento().close();
            s->componente<QLabel>("txtRazaoFornecedor")->clear();
            s->componente<QLabel>("txtVendedorFornecedor")->clear();
            s->componente<QLabel>("imgFornecedor")->clear();
            s->componente<QLabel>("imgFornecedor")->setToolTip({});
            s->componente<QWidget>("lblCreditoFornecedor")->hide();
            continue;
        }
        q.setParam(QStringLiteral("ano_processo"), campoMainTable("ano_processo"));
        q.setParam(QStringLiteral("numero_processo"), campoMainTable("numero_processo"));
        // Each column opens the participant with its own ordem, so column n always shows the n-th
        // participant of the process.
        q.setParam(QStringLiteral("ordem"), n);
        q.open();
        const bool temLinha = !q.isEmpty();
        s->componente<QLabel>("txtRazaoFornecedor")
            ->setText(temLinha ? q.field(QStringLiteral("razao_social_fornecedor")).asString() : QString());
        s->componente<QLabel>("txtVendedorFornecedor")
            ->setText(temLinha ? q.field(QStringLiteral("vendedor")).asString() : QString());
        // The buttons, the proposal fields and the status image only show for a position that has
        // a row. The send format combo then follows the stored tipo_envio_proposta.
        for (const char *nome : {"PanelFornecedorBotoes", "PanelFornecedorCotacao", "imgFornecedor"})
            s->componente<QWidget>(nome)->setVisible(temLinha);
        if (temLinha) {
            ExibeTipoEnvioFornecedor(q.field(QStringLiteral("tipo_envio_proposta")).asString(),
                                     s->componente<QComboBox>("ComboProposta"));
        }
    }
}

void TF_CotacaoCompraDetalhe::MontarAbrirQueryMaterial()
{
    const int participantes = TotalFornecedores();
    Q_Material.close();
    // The item SQL is built for the current participant count. m_posicoesMaterial records that
    // count, and every positional loop runs from 1 to it, so it must change together with the SQL.
    Q_Material.setSql(korva::quotation::itensCotacaoSql(participantes));
    m_posicoesMaterial = participantes;
    Q_Material.setParam(QStringLiteral("ano_processo"), campoMainTable("ano_processo"));
    Q_Material.setParam(QStringLiteral("numero_processo"), campoMainTable("numero_processo"));
    if (participantes > 0) {
        // Prices compare at the rates of the opening date, converted only
        // when the participants quote in more than one currency.
        Q_VerificaConversao.close();
        Q_VerificaConversao.setParam(QStringLiteral("id_cotacao_compra"), campoMainTable("id_cotacao_compra"));
        Q_VerificaConversao.open();
        // With no conversion row, "N" is used. recalculaComparacao and avisaMoedasSemIndice read
        // this same parameter back from Q_Material. With no participants it is never set, and both
        // treat a missing parameter as no conversion.
        const QString converter =
            Q_VerificaConversao.isEmpty() ? QStringLiteral("N") : Q_VerificaConversao.field(0).asString();
        Q_Material.setParam(QStringLiteral("converter"), converter);
        Q_Material.setParam(QStringLiteral("data_base"), campoMainTable("data_abertura"));
    }
    Q_Material.open();
    // The ideal value shows once the dataset works it out.
    pnlDireita->setVisible(Q_Material.findField(QStringLiteral("MENOR_VALOR")) != nullptr);
    avisaMoedasSemIndice();
}

void TF_CotacaoCompraDetalhe::AtualizaDadosMateriais()
{
    // Posts the item row only while it is being edited. A closed or browsing dataset is left
    // untouched.
    if (Q_Material.isOpen() && Q_Material.isEditing())
        Q_Material.post();
}

void TF_CotacaoCompraDetalhe::AtualizaDadosFornecedor(int AIndiceFornecedor)
{
    // Position 0 means all participants. Any other number posts only that column's row, when it is
    // being edited.
    for (const auto &[n, s] : m_slots) {
        if (AIndiceFornecedor != 0 && n != AIndiceFornecedor)
            continue;
        db::Query &q = s->Q_Fornecedor();
        if (q.isOpen() && q.isEditing())
            q.post();
    }
}

void TF_CotacaoCompraDetalhe::AtualizaGradesFornecedores()
{
    for (const auto &[n, s] : m_slots) {
        // Each participant's price columns are adjusted, then every grid over the items is
        // repainted.
        s->ajustaColunasPreco();
        s->cxGridFor()->view()->viewport()->update();
    }
    cxGridDBTableView5->view()->viewport()->update();
}

// ---- the price grid ----------------------------------------------------------------

namespace {

// The columns of a position the buyer types into (the grid's and the ones
// only the save writes).
const char *const colunasEditaveis[] = {"QUANTIDADE_COMPRA", "UNIDADE_COMPRA", "VALOR_UNITARIO",
                                        "VALOR_IMPOSTO",     "PERCENTUAL_ICMS", "TIPO_IMPOSTO",
                                        "MARCA",             "VALOR_ACRESCIMO", "VALOR_DESCONTO",
                                        "VALOR_ICMS_ST"};
// The delivery term and currency columns are only opened or closed with the dataset open (comPrazo
// true), never on a key press.
const char *const colunasEditaveisComPrazo[] = {"PRAZO_ENTREGA", "CODIGO_MOEDA"};

// The columns of an offer as the item dataset names them (without the
// position) and as the item row stores them, numbers and texts alike.
const char *const colunasOferta[] = {"quantidade_compra", "valor_unitario",  "valor_imposto",
                                     "percentual_icms",   "valor_icms_st",   "valor_desconto",
                                     "valor_acrescimo",   "prazo_entrega",   "marca"};

// A value as grava_item reads it: numbers as exact texts, none as null.
QJsonValue valorOferta(const QVariant &v)
{
    // Decimals go out through their own toString, so the JSON carries the exact digits and not a
    // double. Other values go as their text, and a null as JSON null.
    if (db::isNull(v))
        return QJsonValue(QJsonValue::Null);
    if (v.metaType() == QMetaType::fromType<db::Decimal>())
        return QJsonValue(v.value<db::Decimal>().toString());
    return QJsonValue(v.toString());
}

// Missing or null gives nullopt, so a comparison can tell "no value" from zero. Text goes through
// db::Decimal::parse.
std::optional<db::Decimal> decimalOpcional(const QVariant &v)
{
    if (db::isNull(v))
        return std::nullopt;
    if (v.metaType() == QMetaType::fromType<db::Decimal>())
        return v.value<db::Decimal>();
    return db::Decimal::parse(v.toString());
}

// The item row's name of a column without the position ("VALOR_UNITARIO_3" → "VALOR_UNITARIO").
QString semPosicao(const QString &nome)
{
    // Example: "valor_total_2" gives "VALOR_TOTAL". A name without an underscore is only
    // upper-cased.
    const qsizetype i = nome.lastIndexOf(u'_');
    return (i < 0 ? nome : nome.left(i)).toUpper();
}


} // namespace

// Returns the field of a column for position n. The name is lowercased into a stack buffer and
// looked up as a string_view, so nothing is allocated per call. Example: ("VALOR_TOTAL", 3) is key
// "valor_total", entry 3. It returns null with the dataset closed, for an unknown column, or for a
// position without that column. Several callers dereference the result, so columns such as
// encerrada, tipo_imposto and valor_total must exist for every position from 1 to
// m_posicoesMaterial.
db::Field *TF_CotacaoCompraDetalhe::campoPosicao(const char *nome, int n) const
{
    if (!Q_Material.isOpen())
        return nullptr;
    char minusculo[64];
    size_t tamanho = 0;
    for (; nome[tamanho] != '\0'; ++tamanho) {
        if (tamanho == sizeof minusculo)
            return nullptr; // no column has so long a name
        const char c = nome[tamanho];
        minusculo[tamanho] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    const auto campos = m_camposPosicao.find(std::string_view(minusculo, tamanho));
    if (campos == m_camposPosicao.end() || n < 0 || size_t(n) >= campos->second.size())
        return nullptr;
    return campos->second[size_t(n)];
}

int TF_CotacaoCompraDetalhe::posicaoDoParticipante(const QVariant &idCotacaoCompraFornecedor) const
{
    // Returns 0 when no open participant row carries that id. Q_MaterialBeforePost drops stored
    // offers whose position is 0.
    for (const auto &[n, s] : m_slots) {
        const db::Query &q = s->Q_Fornecedor();
        if (q.isOpen() && !q.isEmpty() &&
            korva::sameValue(q.field(QStringLiteral("id_cotacao_compra_fornecedor")).value(), idCotacaoCompraFornecedor))
            return n;
    }
    return 0;
}

bool TF_CotacaoCompraDetalhe::eGradeDeItens(QWidget *w) const
{
    // True for the item grid and for each participant's price grid, which are the grids whose rows
    // are the item rows.
    if (w == cxGridDBTableView5)
        return true;
    for (const auto &[n, s] : m_slots)
        if (w == s->cxGridFor())
            return true;
    return false;
}

void TF_CotacaoCompraDetalhe::Q_MaterialAfterOpen()
{
    // "VALOR_UNITARIO_3" is position 3's "valor_unitario".
    m_camposPosicao.clear();
    // Example: "VALOR_UNITARIO_3" becomes key "valor_unitario", vector entry 3. Names without a
    // numeric suffix (such as "menor_valor") are left out. Vectors grow to the largest position,
    // and the gaps stay null.
    for (const auto &f : Q_Material.fields()) {
        const QString nome = f->name().toLower();
        const qsizetype sep = nome.lastIndexOf(u'_');
        bool numero = false;
        const int n = sep > 0 ? nome.mid(sep + 1).toInt(&numero) : 0;
        if (!numero || n < 0)
            continue;
        std::vector<db::Field *> &posicoes = m_camposPosicao[nome.left(sep).toStdString()];
        if (posicoes.size() <= size_t(n))
            posicoes.resize(size_t(n) + 1, nullptr);
        posicoes[size_t(n)] = f.get();
    }
    // Display formats: five decimals for unit prices, two for other values, percentages and the
    // ideal values, up to four optional decimals for quantities.
    if (!FInserindoFornecedor) {
        for (const auto &f : Q_Material.fields()) {
            const QString n = f->name().toLower();
            if (n.startsWith(QLatin1String("valor_unitario_")))
                f->displayFormat = QStringLiteral(",0.00000");
            else if (n.startsWith(QLatin1String("valor_")) || n.startsWith(QLatin1String("percentual_")) ||
                     n == QLatin1String("menor_valor") || n == QLatin1String("total_menor_valor"))
                f->displayFormat = QStringLiteral(",0.00");
            else if (n.startsWith(QLatin1String("quantidade")))
                f->displayFormat = QStringLiteral(",0.####");
        }
        // A participant whose proposal is closed has its offers shown, not typed.
        for (int n = 1; n <= m_posicoesMaterial; ++n) {
            // With no rows, encerrada reads as null, and a null position is not editable. A
            // position opens only when its value is 0 or less, so a participant without an offer
            // for the first row gets read-only columns.
            const QVariant encerrada = Q_Material.isEmpty() ? QVariant() : campoPosicao("encerrada", n)->value();
            habilitaColunasPosicao(n, !encerrada.isNull() && db::integerOf(encerrada) <= 0, true);
        }
    }
    // FItensRastreados is -1 when the rule is off or there are no items. Otherwise it holds the
    // ITENS_BRC_RASTREADO count the dataset gives, and ValidaMaterialBRC compares each item
    // against it.
    if (db::integerOf(Q_Parametros, u"UTILIZA_NORMATIVA_BRC") != 1) {
        imgBRCFOOD->hide();
        FItensRastreados = -1;
    } else {
        const qlonglong rastreados = db::integerOf(Q_Material, u"ITENS_BRC_RASTREADO");
        imgBRCFOOD->setVisible(rastreados > 0);
        FItensRastreados = Q_Material.isEmpty() ? -1 : int(rastreados);
    }
    FConsultandoMaterial = false;
}

void TF_CotacaoCompraDetalhe::habilitaColunasPosicao(int n, bool editaveis, bool comPrazo)
{
    // Only sets the fields' readOnly flags. Columns the SQL does not carry for the position are
    // skipped.
    auto aplica = [&](const char *nome) {
        if (db::Field *f = campoPosicao(nome, n))
            f->readOnly = !editaveis;
    };
    for (const char *nome : colunasEditaveis)
        aplica(nome);
    if (comPrazo)
        for (const char *nome : colunasEditaveisComPrazo)
            aplica(nome);
}

void TF_CotacaoCompraDetalhe::HabilitaDesabilitaGrid(QObject *)
{
    // Works on the current item row: the editable state follows the row the grids are on, not the
    // first row Q_MaterialAfterOpen read.
    if (FConsultandoMaterial || !Q_Material.isOpen() || Q_Material.isEmpty())
        return;
    for (int n = 1; n <= m_posicoesMaterial; ++n) {
        Slot *s = slot(n);
        if (!s)
            continue;
        const db::Field *focada = s->cxGridFor()->model()->fieldOf(s->cxGridFor()->currentColumn());
        if (!focada)
            continue;
        // Only acts when the participant grid's current column is one of the typed columns. Other
        // columns keep their state.
        const QString coluna = semPosicao(focada->name());
        if (std::none_of(std::begin(colunasEditaveis), std::end(colunasEditaveis),
                         [&coluna](const char *c) { return coluna == QLatin1String(c); }))
            continue;
        // The proposal as this item shows it: open only when its row says 0.
        habilitaColunasPosicao(n, campoPosicao("encerrada", n)->asString() == QLatin1String("0"), false);
    }
}

void TF_CotacaoCompraDetalhe::Q_MaterialBeforePost()
{
    // Posts made by aplicaOfertasGravadas to copy stored values back skip every check and every
    // write.
    if (m_aplicandoGravadas)
        return;
    // The justifications, the cleared justifications and the stored offers belong to this post
    // only, so they are emptied before the checks fill them again.
    m_justificativas.clear();
    m_limpaJustificativa.clear();
    m_gravadas.clear();

    for (int n = 1; n <= m_posicoesMaterial; ++n) {
        // Each position's tax type is checked. An invalid one shows an error, and Abort cancels
        // the whole post.
        if (!korva::quotation::tipoImpostoValido(campoPosicao("tipo_imposto", n)->asString())) {
            korva::Erro(tr("Tipo imposto inválido. Os valores permitidos são \"%\" e \"$\" !"), this);
            korva::Abort();
        }
    }
    // The unit typed over the item goes into every offer: it must be one the material is bought in.
    const db::Field &unidade = Q_Material.field(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    // The unit is checked only when it is set and differs from the value read. The conversion
    // query must return a row for this material and unit, or the post aborts with the focus on the
    // item grid.
    if (!unidade.isNull() && !korva::sameValue(unidade.value(), unidade.oldValue())) {
        db::Query conversao(Q_Material.database());
        conversao.setSql(sql::conversaoUnidadeSql);
        conversao.setParam(QStringLiteral("CODIGO_MATERIAL"), Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).value());
        conversao.setParam(QStringLiteral("UNIDADE_MEDIDA_CONVERSAO"), unidade.value());
        conversao.open();
        if (conversao.isEmpty()) {
            korva::Erro(tr("A unidade de medida informada não está cadastrada para o material %1!")
                                .arg(Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).asString()) +
                            u'\n' +
                            tr("Por favor informe uma unidade válida ou cadastre-a no Cadastro de Materiais, aba "
                               "Compras , grupo Conversão de Unidades!"),
                        this);
            cxGridDBTableView5->setFocus();
            korva::Abort();
        }
    }
    // Order matters. BRC and unit checks can abort. The quantity and price checks may revert
    // values or collect justifications, and totals are computed last, so they work from the values
    // that will be saved.
    ValidaMaterialBRC();
    ValidaQuantidadeItem();
    ValidaValorItem();
    RecalculaTotalItem();

    // When no offer changed, the post goes on with no desk call.
    const QJsonArray ofertas = ofertasAlteradas();
    if (ofertas.isEmpty())
        return; // no offer changed: nothing to write
    std::vector<korva::desk::OfertaGravada> gravadas;
    const korva::desk::Resultado r =
        mesa().gravaItem(Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).value(),
                         QString::fromUtf8(QJsonDocument(ofertas).toJson(QJsonDocument::Compact)), &gravadas);
    // A closed quotation is shown as information and the post is aborted. Any other refusal is
    // thrown as Recusada.
    if (r.recusa == korva::desk::Recusa::CotacaoEncerrada) {
        korva::Informacao(r.mensagem, this);
        korva::Abort();
    }
    if (!r)
        throw korva::desk::Recusada(r);
    // Each stored offer is matched to its column by id. Offers of participants that no column
    // shows are dropped.
    for (korva::desk::OfertaGravada &g : gravadas) {
        OfertaGravada o;
        o.posicao = posicaoDoParticipante(g.idCotacaoCompraFornecedor);
        o.valores = std::move(g.valores);
        o.totalItens = g.totalItens;
        if (o.posicao > 0)
            m_gravadas.push_back(std::move(o));
    }
}

QJsonArray TF_CotacaoCompraDetalhe::ofertasAlteradas() const
{
    QJsonArray ofertas;
    const db::Field &unidade = Q_Material.field(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    // A changed unit goes into the offer of every participant that has one.
    const bool unidadeMudou = !korva::sameValue(unidade.value(), unidade.oldValue());
    for (int n = 1; n <= m_posicoesMaterial; ++n) {
        Slot *s = slot(n);
        // A participant without an offer for the item has nothing to write.
        if (!s || s->Q_Fornecedor().isEmpty() || campoPosicao("encerrada", n)->isNull())
            continue;
        QJsonObject novo, lido;
        for (const char *coluna : colunasOferta) {
            const db::Field *f = campoPosicao(coluna, n);
            // Only changed columns are sent, each with its new value under "novo" and its read
            // value under "lido". Example: a unit price typed from 12.00 to 12.50 gives {"id": …,
            // "novo": {"valor_unitario": "12.50"}, "lido": {"valor_unitario": "12.00"}}.
            if (!korva::sameValue(f->value(), f->oldValue())) {
                novo.insert(QLatin1String(coluna), valorOferta(f->value()));
                lido.insert(QLatin1String(coluna), valorOferta(f->oldValue()));
            }
        }
        const db::Field *tipo = campoPosicao("tipo_imposto", n);
        // The tax type is compared in its stored form, so two screen forms that store the same
        // code do not count as a change.
        const QString tipoNovo = korva::quotation::tipoImpostoGravado(tipo->asString());
        const QString tipoLido = korva::quotation::tipoImpostoGravado(tipo->oldValue().toString());
        if (tipoNovo != tipoLido) {
            novo.insert(QStringLiteral("tipo_imposto"), tipoNovo);
            lido.insert(QStringLiteral("tipo_imposto"), tipoLido);
        }
        if (unidadeMudou) {
            novo.insert(QStringLiteral("codigo_unidade_medida"), valorOferta(unidade.value()));
            // For the unit, the read value is the participant's own unidade_compra, not the item's
            // old unit.
            lido.insert(QStringLiteral("codigo_unidade_medida"), valorOferta(campoPosicao("unidade_compra", n)->value()));
        }
        if (novo.isEmpty())
            continue;
        QJsonObject oferta{{QStringLiteral("id"),
                            valorOferta(s->Q_Fornecedor().field(QStringLiteral("id_cotacao_compra_fornecedor")).value())},
                           {QStringLiteral("novo"), novo},
                           {QStringLiteral("lido"), lido}};
        // ValidaQuantidadeItem has already run in this post and filled these maps: a typed
        // justification goes along with the offer, and a quantity matching the request asks for
        // the justification to be cleared.
        if (const auto j = m_justificativas.find(n); j != m_justificativas.end())
            oferta.insert(QStringLiteral("justificativa"), j->second);
        else if (m_limpaJustificativa.count(n))
            oferta.insert(QStringLiteral("limpa_justificativa"), true);
        ofertas.append(oferta);
    }
    return ofertas;
}

void TF_CotacaoCompraDetalhe::Q_MaterialAfterPost()
{
    if (m_aplicandoGravadas)
        return;
    // What was written is the row's own now: the next change is measured from it.
    Q_Material.commitUpdates();
    if (m_gravadas.empty())
        return;
    // The stored offers are moved out before they are applied, because aplicaOfertasGravadas posts
    // the row again. m_gravadas is cleared explicitly, so it is empty whatever the move leaves.
    const std::vector<OfertaGravada> gravadas = std::move(m_gravadas);
    m_gravadas.clear();
    aplicaOfertasGravadas(gravadas);
    // The proposal totals follow the item totals just stored.
    for (const OfertaGravada &g : gravadas)
        if (Slot *s = slot(g.posicao); s && !s->Q_Fornecedor().isEmpty())
            ValorTotalFornecedor(s->Q_Fornecedor(), g.totalItens);
}

void TF_CotacaoCompraDetalhe::aplicaOfertasGravadas(const std::vector<OfertaGravada> &gravadas)
{
    // The offers as the database keeps them: its totals (to four places),
    // and what someone else stored in a column the buyer did not touch.
    // Each stored value with the field it goes into; most saves find the
    // screen already showing all of them, and the row is left as posted.
    std::vector<std::pair<db::Field *, QVariant>> diferentes;
    // Only values that differ from the screen are collected. When nothing differs, the row is not
    // put into edit again.
    auto compara = [&diferentes](db::Field *f, const QVariant &gravado) {
        if (f && !korva::sameValue(f->value(), gravado))
            diferentes.emplace_back(f, gravado);
    };
    for (const OfertaGravada &g : gravadas) {
        const int n = g.posicao;
        for (const char *coluna : colunasOferta)
            compara(campoPosicao(coluna, n), g.valores.value(QLatin1String(coluna)));
        compara(campoPosicao("valor_total", n), g.valores.value(QStringLiteral("valor_total")));
        compara(campoPosicao("unidade_compra", n), g.valores.value(QStringLiteral("codigo_unidade_medida")));
        // The stored tax type "P" shows as "%", and any other as "$".
        compara(campoPosicao("tipo_imposto", n),
                g.valores.value(QStringLiteral("tipo_imposto")).toString() == QLatin1String("P")
                    ? QStringLiteral("%")
                    : QStringLiteral("$"));
    }
    if (diferentes.empty())
        return;
    // The flag makes the nested post skip Q_MaterialBeforePost and Q_MaterialAfterPost. Fim's
    // destructor clears it again, also when the post throws.
    m_aplicandoGravadas = true;
    struct Fim
    {
        bool &flag;
        ~Fim() { flag = false; }
    } fim{m_aplicandoGravadas};
    Q_Material.edit();
    {
        // The batch keeps the stored values and the recomputed comparison together as one change
        // of the row.
        const db::Query::FieldBatch lote(Q_Material);
        for (const auto &[f, gravado] : diferentes)
            f->setValueFromProgram(gravado); // also into a column the buyer may not type into
        recalculaComparacao();
    }
    Q_Material.post();
    Q_Material.commitUpdates();
}

void TF_CotacaoCompraDetalhe::ValidaMaterialBRC()
{
    // Only while the BRC rule is on. FItensRastreados of -1 (no items) passes both checks, and a
    // traced item is one whose BRC material type is above 0.
    if (db::integerOf(Q_Parametros, u"UTILIZA_NORMATIVA_BRC") != 1)
        return;
    const qlonglong tipo = db::integerOf(Q_Material.field(QStringLiteral("ID_TIPO_MATERIAL_BRC")).value());
    if (FItensRastreados > 0 && tipo <= 0) {
        korva::Erro(tr("ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não rastreado. "
                       "Por favor verifique."),
                    this);
        korva::Abort();
    }
    if (FItensRastreados == 0 && tipo > 0) {
        korva::Erro(tr("ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item rastreado. "
                       "Por favor verifique."),
                    this);
        korva::Abort();
    }
}

void TF_CotacaoCompraDetalhe::ValidaQuantidadeItem()
{
    const QVariant material = Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).value();
    // The requested quantity of the item, as the dataset counts it.
    const db::Decimal solicitada = db::decimalOf(&Q_Material.field(QStringLiteral("QUANTIDADE_SOLICITACAO")));
    for (int n = 1; n <= m_posicoesMaterial; ++n) {
        Slot *s = slot(n);
        db::Field *quantidade = campoPosicao("quantidade_compra", n);
        // Only participants with a row and an offer for this item whose quantity changed are
        // checked.
        if (!s || s->Q_Fornecedor().isEmpty() || campoPosicao("encerrada", n)->isNull() ||
            korva::sameValue(quantidade->value(), quantidade->oldValue()))
            continue;
        // The offered quantity in the unit the requests count in.
        db::Query convertida(Q_Material.database());
        convertida.setSql(sql::quantidadeConvertidaSql);
        convertida.setParam(QStringLiteral("quantidade"), QVariant::fromValue(db::decimalOf(quantidade)));
        convertida.setParam(QStringLiteral("codigo_material"), material);
        convertida.setParam(QStringLiteral("unidade"), Q_Material.field(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).value());
        convertida.open();
        // A converted quantity equal to the request needs no justification, and any earlier one is
        // cleared. Example: a request of 10 and an offer that converts to 10 opens no dialog.
        if (db::decimalOf(&convertida.field(0)) == solicitada) {
            m_limpaJustificativa[n] = true;
            continue;
        }
        TF_CotacaoCompraDetalheJustificativa dialogo(this, Q_Material.field(QStringLiteral("NOME_MATERIAL")).asString());
        dialogo.setQueryFornecedor(&s->Q_Fornecedor());
        v_informouJustificativa = 0;
        dialogo.exec();
        v_informouJustificativa = dialogo.v_informouJustificativa;
        // A justification given (v_informouJustificativa 1) goes with the offer. Otherwise the
        // quantity goes back to the value read, and the offer sends no quantity change.
        if (v_informouJustificativa == 1)
            m_justificativas[n] = dialogo.justificativa();
        else
            quantidade->setValue(quantidade->oldValue());
    }
}

void TF_CotacaoCompraDetalhe::ValidaValorItem()
{
    if (!Q_Material.isEditing())
        return;
    for (int n = 1; n <= m_posicoesMaterial; ++n) {
        Slot *s = slot(n);
        db::Field *unitario = campoPosicao("valor_unitario", n);
        if (!s || s->Q_Fornecedor().isEmpty() || korva::sameValue(unitario->value(), unitario->oldValue()))
            continue;
        // A price that comes from a contract cannot change. The error is shown and the old price
        // is restored, but the post goes on with the other changes.
        if (db::integerOf(campoPosicao("contrato", n)->value()) == 1) {
            korva::Erro(tr("Não é possível alterar o valor do item, pois o mesmo é de origem de um contrato!"), this);
            unitario->setValue(unitario->oldValue());
        }
    }
}

void TF_CotacaoCompraDetalhe::RecalculaTotalItem()
{
    if (!Q_Material.isEditing())
        return;
    // Each position's item total comes from korva::quotation::totalItem over the offer's quantity,
    // price, taxes, discount and surcharge. atribui only writes totals that changed. The
    // comparison is computed from these totals.
    const db::Query::FieldBatch lote(Q_Material);
    for (int n = 1; n <= m_posicoesMaterial; ++n) {
        korva::quotation::OfertaItem o;
        o.quantidade = db::decimalOf(campoPosicao("quantidade_compra", n));
        o.unitario = db::decimalOf(campoPosicao("valor_unitario", n));
        o.tipoImposto = campoPosicao("tipo_imposto", n)->asString();
        o.ipi = db::decimalOf(campoPosicao("valor_imposto", n));
        o.icms = db::decimalOf(campoPosicao("percentual_icms", n));
        o.st = db::decimalOf(campoPosicao("valor_icms_st", n));
        o.desconto = db::decimalOf(campoPosicao("valor_desconto", n));
        o.acrescimo = db::decimalOf(campoPosicao("valor_acrescimo", n));
        atribui(*campoPosicao("valor_total", n), QVariant::fromValue(korva::quotation::totalItem(o)));
    }
    recalculaComparacao();
}

void TF_CotacaoCompraDetalhe::recalculaComparacao()
{
    const db::Query::FieldBatch lote(Q_Material);
    std::vector<std::optional<db::Decimal>> convertidos;
    const db::Param *converter = Q_Material.findParam(QStringLiteral("converter"));
    // Prices are converted unless the item query was opened with "N" or without the parameter.
    const bool converte = converter && converter->value().toString() != QLatin1String("N");
    for (int n = 1; n <= m_posicoesMaterial; ++n) {
        // A position without a rate passes nullopt, so totalConvertido can return no converted
        // total, and that position is left out of the ideal value.
        const auto indice = decimalOpcional(campoPosicao("valor_indice", n)->value());
        const auto convertido =
            korva::quotation::totalConvertido(db::decimalOf(campoPosicao("valor_total", n)), indice, converte);
        atribui(*campoPosicao("valor_total_convertido", n),
                convertido ? QVariant::fromValue(*convertido) : QVariant());
        convertidos.push_back(convertido);
    }
    db::Field &menor = Q_Material.field(QStringLiteral("MENOR_VALOR"));
    db::Field &total = Q_Material.field(QStringLiteral("TOTAL_MENOR_VALOR"));
    const db::Decimal ideal = korva::quotation::valorIdeal(convertidos);
    // The process total of ideal values moves by the difference. Example: total 500, the item's
    // old ideal 120 and new ideal 100 give 480.
    atribui(total, QVariant::fromValue(db::decimalOf(&total) - db::decimalOf(&menor) + ideal));
    atribui(menor, QVariant::fromValue(ideal));
    for (int n = 1; n <= m_posicoesMaterial; ++n) {
        // Each position's percentage above the ideal. A position without a converted total gets
        // null.
        const auto p = korva::quotation::percentualAcimaDoIdeal(convertidos[size_t(n - 1)], ideal);
        atribui(*campoPosicao("percentual_menor_valor", n), p ? QVariant::fromValue(*p) : QVariant());
    }
}

int TF_CotacaoCompraDetalhe::VerificaHologBRCFornecedor(qlonglong codigoFornecedor)
{
    // -1 when there is no supplier, 0 when the query returns no row, otherwise the first column's
    // value.
    if (codigoFornecedor <= 0)
        return -1;
    db::Query q(Q_Material.database());
    q.setSql(sql::homologacaoBrcSql);
    q.setParam(QStringLiteral("codigo_fornecedor"), codigoFornecedor);
    q.open();
    return q.isEmpty() ? 0 : int(db::integerOf(q.field(0).value()));
}

void TF_CotacaoCompraDetalhe::avisaMoedasSemIndice()
{
    const db::Param *converter = Q_Material.findParam(QStringLiteral("converter"));
    // Only with conversion on and with items.
    if (!converter || converter->value().toString() == QLatin1String("N") || Q_Material.isEmpty())
        return;
    std::vector<QVariant> moedas;
    for (int n = 1; n <= m_posicoesMaterial; ++n) {
        const db::Field *moeda = campoPosicao("codigo_moeda", n);
        const db::Field *indice = campoPosicao("valor_indice", n);
        // For each position, the first row where it offers a currency decides. A currency whose
        // rate is missing there is listed once, however many positions use it.
        for (int r = 0; r < Q_Material.recordCount(); ++r) {
            const QVariant m = Q_Material.valueAt(r, moeda->index());
            if (m.isNull())
                continue; // no offer of this participant for this item
            if (Q_Material.valueAt(r, indice->index()).isNull() &&
                std::none_of(moedas.begin(), moedas.end(), [&m](const QVariant &x) { return korva::sameValue(x, m); }))
                moedas.push_back(m);
            break;
        }
    }
    // The rate's own routine says which currency lacks a rate on which date.
    QStringList mensagens;
    db::Database &d = *Q_Material.database();
    for (const QVariant &moeda : moedas) {
        // Each currency's rate is asked in its own transaction. The refusal of a missing rate is
        // collected as a message, and any other database error is thrown on.
        db::TransactionGuard tx(d);
        try {
            db::Query indice(&d);
            indice.setSql(sql::valorIndiceSql);
            indice.setParam(QStringLiteral("codigo_moeda"), moeda);
            indice.setParam(QStringLiteral("data_base"), campoMainTable("data_abertura"));
            indice.open();
            tx.commit();
        } catch (const db::Error &e) {
            if (korva::desk::recusaDe(e) != korva::desk::Recusa::MoedaSemIndice)
                throw;
            mensagens << e.message();
        }
    }
    if (!mensagens.isEmpty())
        korva::Aviso(mensagens.join(u'\n') + u'\n' +
                         tr("Os valores nesta moeda não entram na comparação de preços até que a cotação seja "
                            "cadastrada."),
                     this);
}

void TF_CotacaoCompraDetalhe::cxGridExit()
{
    if (!Q_Material.isOpen() || !Q_Material.isEditing())
        return;
    // While the quotation is still collecting, leaving an item grid posts the item row. Once
    // awarded, the edit stays unposted.
    const bool temVencedor = mesa().estadoPremiacao() != EstadoPremiacao::Coletando;
    if (!temVencedor)
        AtualizaDadosMateriais();
}

void TF_CotacaoCompraDetalhe::cxGridForMouseMove(korva::DataGrid *grid, const QPoint &pos)
{
    if (FConsultandoMaterial || !Q_Material.isOpen())
        return;
    const QModelIndex celula = grid->view()->indexAt(pos);
    if (!celula.isValid()) {
        Timer1->stop();
        m_dica->esconde();
        FHintDisplayed = false;
        return;
    }
    // The pointer still over the cell of the hint on show does nothing, so the hint does not
    // flicker or restart its timer.
    if (FHintDisplayed && grid == m_gradeDica && celula.row() == FGridRecord && celula.column() == FItem)
        return;
    m_dica->esconde();
    Timer1->stop();
    FHintDisplayed = false;
    m_gradeDica = grid;
    FGridRecord = celula.row();
    FItem = celula.column();

    // The hint reads the hovered row where it lies: the current row stays.
    const int linha = celula.row();
    // The hovered row is read by index, without moving the dataset, so the row being edited is not
    // posted or left.
    auto valor = [this, linha](const QString &campo) {
        const db::Field *f = Q_Material.findField(campo);
        return f ? Q_Material.valueAt(linha, f->index()) : QVariant();
    };
    // What the hint tells depends on the grid's current column, and what it reads comes from the
    // hovered row.
    const db::Field *focada = grid->model()->fieldOf(grid->currentColumn());
    QString texto;
    if (grid == cxGridDBTableView5) {
        // What the item is, while the item's name is the focused column;
        // over its quantity or unit there is nothing more to tell.
        if (focada && focada->name().compare(QLatin1String("NOME_MATERIAL"), Qt::CaseInsensitive) == 0) {
            // Over the item grid, and only while the name column is current: the material code and
            // name, the requester from the request query, and the brand asked for.
            const QVariant material = valor(QStringLiteral("CODIGO_MATERIAL"));
            db::Query solicitante(Q_Material.database());
            solicitante.setSql(sql::solicitanteSql);
            solicitante.setParam(QStringLiteral("ano_processo"), campoMainTable("ano_processo"));
            solicitante.setParam(QStringLiteral("numero_processo"), campoMainTable("numero_processo"));
            solicitante.setParam(QStringLiteral("codigo_material"), material);
            solicitante.open();
            texto = tr("Código: ") + db::Field::displayText(material, db::FieldType::Numeric, {}) + u'\n' +
                    tr("Descrição: ") +
                    valor(QStringLiteral("NOME_MATERIAL")).toString() + QStringLiteral("\n\n") + tr("Solicitante: ") +
                    (solicitante.isEmpty() ? QString() : solicitante.field(0).asString()) + u'\n' +
                    tr("Marca Solicitada: ") + valor(QStringLiteral("MARCA_SOLICITACAO")).toString();
        }
    } else if (Slot *s = slotDe(grid)) {
        // Over a participant's grid, with the unit price or total column current: the hint shows
        // how far that position's price is above the ideal. Example: column 3 reads
        // PERCENTUAL_MENOR_VALOR_3.
        const QString coluna = focada ? semPosicao(focada->name()) : QString();
        if (coluna == QLatin1String("VALOR_UNITARIO") || coluna == QLatin1String("VALOR_TOTAL"))
            texto = korva::quotation::dicaPercentual(
                decimalOpcional(valor(QStringLiteral("PERCENTUAL_MENOR_VALOR_%1").arg(s->posicao()))));
    }
    // Nothing to tell means no hint and no timer.
    if (texto.isEmpty())
        return;
    m_dica->mostra(grid->view()->viewport()->mapToGlobal(pos), texto);
    FHintDisplayed = true;
    Timer1->start();
}

void TF_CotacaoCompraDetalhe::Timer1Timer()
{
    // Same reset as leaving the grid: timer off, hint hidden, no cell marked as shown.
    Timer1->stop();
    m_dica->esconde();
    FHintDisplayed = false;
}

// ---- a participant's row ---------------------------------------------------------

void TF_CotacaoCompraDetalhe::Q_FornecedorAfterOpen(Slot &s)
{
    db::Query &q = s.Q_Fornecedor();
    const Slot::Situacao st = s.situacao();
    auto *img = s.componente<QLabel>("imgFornecedor");
    // The status image and tooltip come from the row's situation and the column's position.
    img->setPixmap(Slot::imagemSituacao(st, s.posicao()));
    img->setToolTip(Slot::dicaSituacao(st));

    for (const char *campo : {"desconto", "acrescimo", "valor_frete", "valor_total"})
        if (db::Field *f = q.findField(QString::fromLatin1(campo)))
            f->displayFormat = QStringLiteral(",0.00");
    // The controls show the row again, now in these formats.
    s.DS_Fornecedor()->setDataSet(&q);
    estadoCampos(s);

    // The payment terms offered to this supplier.
    db::Query &prazos = s.Q_PrazoPagamento();
    // The payment terms are reopened for this supplier. An empty column opens them with a null
    // supplier.
    prazos.close();
    prazos.setParam(QStringLiteral("codigo_fornecedor"),
                    q.isEmpty() ? QVariant() : q.field(QStringLiteral("codigo_fornecedor")).value());
    prazos.open();
    s.componente<korva::DBLookupCombo>("cmbPrazoPagamento")->reloadList();

    s.componente<QWidget>("lblCreditoFornecedor")->setVisible(db::integerOf(q, u"tem_credito") > 0);
    // The supplier's BRC homologation in force, where adding requests looks for it.
    s.pnlFornecedor()->setProperty("tag", q.isEmpty() ? -1 : int(db::integerOf(q, u"homologacao_brc")));
    // Several winners per item: each participant may add or remove winners.
    s.componente<QWidget>("btnAlteraVencedor")->setVisible(db::integerOf(Q_Parametros, u"PERMITE_VARIOS_VENCEDORES") != 0);
}

// Which proposal fields the buyer may change: all of an open proposal, the
// delivery and payment terms of a closed one for users allowed to prolong them.
void TF_CotacaoCompraDetalhe::estadoCampos(Slot &s)
{
    const db::Query &q = s.Q_Fornecedor();
    const bool encerrada = s.situacao() == Slot::Situacao::Encerrada;
    const QColor cor = Slot::corPainel(s.posicao());
    // The locked fields follow the open or closed state and take the panel's colour when disabled.
    for (const char *nome : Slot::camposTravados())
        if (auto *w = s.componente<QWidget>(nome))
            pintaCampo(w, !encerrada, cor);
    // Example: a closed proposal with v_permiteAlterar 1 keeps only the delivery term and the
    // payment term enabled. With 0, these two lock as well.
    const bool prorroga = !encerrada || v_permiteAlterar != 0;
    for (const char *nome : {"edtPrazoEntrega", "cmbPrazoPagamento"})
        pintaCampo(s.componente<QWidget>(nome), prorroga, cor);
    // The freight value only for freight paid by the buyer, on an open proposal.
    const QString frete = q.isOpen() && !q.isEmpty() ? q.field(QStringLiteral("tipo_frete")).asString() : QString();
    // The freight value opens only on an open proposal with freight type "F".
    pintaCampo(s.componente<QWidget>("edtValorFrete"), !encerrada && frete == QLatin1String("F"), cor);

    auto *encerrar = s.componente<QAbstractButton>("btnEncerrarCotacao");
    encerrar->setText(encerrada ? QCoreApplication::translate("SlotFornecedor", "Desfazer Encerramento Cotação")
                                : QCoreApplication::translate("SlotFornecedor", "Encerrar Cotação"));
    encerrar->setIcon(style()->standardIcon(encerrada ? QStyle::SP_DialogResetButton : QStyle::SP_DialogApplyButton));

    // A user who may not change processes only looks at the proposals and their prices.
    s.componente<QWidget>("PanelFornecedorCotacao")->setEnabled(!NO_Update);
    s.cxGridFor()->setReadOnly(NO_Update);
    if (NO_Update)
        for (const char *nome : {"ComboProposta", "cmbFormatoAnexo", "btnExcluiFornecedor"})
            s.componente<QWidget>(nome)->setEnabled(false);
}

void TF_CotacaoCompraDetalhe::Q_FornecedorBeforePost(Slot &s)
{
    db::Query &q = s.Q_Fornecedor();
    // How the proposal goes out, as chosen: printed, e-mail, else web.
    const int formato = s.componente<QComboBox>("ComboProposta")->currentIndex();
    // Index 0 stores "I", 1 stores "E", and any later index stores "W". This is the order
    // ItensFormatoEnvio builds the list in.
    atribui(q.field(QStringLiteral("FORMATO_ENVIO")),
            formato == 0 ? QStringLiteral("I") : formato == 1 ? QStringLiteral("E") : QStringLiteral("W"));
    auto tipo = [&q](const char *descricao) {
        // A description starting with '%' stores the type "P"; any other stores "V".
        return q.field(QString::fromLatin1(descricao)).asString().startsWith(u'%') ? QStringLiteral("P")
                                                                                     : QStringLiteral("V");
    };
    atribui(q.field(QStringLiteral("TIPO_DESCONTO")), tipo("DESCRICAO_TIPO_DESCONTO"));
    atribui(q.field(QStringLiteral("TIPO_ACRESCIMO")), tipo("DESCRICAO_TIPO_ACRESCIMO"));

    // A proposal is closed only while it is valid, by the server's date.
    const db::Field &validade = q.field(QStringLiteral("DATA_VALIDADE"));
    // Only a changed row being closed (encerrada 1) with a validity date is checked, against the
    // server's date. Example: validity yesterday means error, ENCERRADA set back to 0, and the
    // post aborted.
    if (korva::DataSetAlterado(&q) && db::integerOf(q, u"encerrada") == 1 && !validade.isNull() &&
        korva::DataServidor().date() > validade.asDate()) {
        korva::Erro(tr("A Data de Validade deve ser maior ou igual a data atual! "), this);
        q.field(QStringLiteral("ENCERRADA")).setValue(0);
        korva::Abort();
    }
    // Discounts larger than what is bought leave nothing to pay: a mistake.
    if (db::decimalOf(q.findField(QStringLiteral("VALOR_TOTAL"))).isNegative()) {
        korva::Erro(tr("O total da proposta de %1 ficou negativo (%2). Confira o desconto, o acréscimo, o frete e os "
                       "valores dos itens; a proposta não foi gravada.")
                        .arg(q.field(QStringLiteral("razao_social_fornecedor")).asString(),
                             q.field(QStringLiteral("VALOR_TOTAL")).displayText()),
                    this);
        korva::Abort();
    }
}

void TF_CotacaoCompraDetalhe::Q_FornecedorAfterPost(Slot &s)
{
    gravaFornecedor(s.Q_Fornecedor());
}

namespace {

// The participant row's columns its save writes (the modify statement's).
const char *const colunasGravadasFornecedor[] = {
    "CODIGO_MOEDA",  "TIPO_FRETE",     "VALOR_FRETE",   "DESCONTO",        "ACRESCIMO",
    "TIPO_ACRESCIMO", "PRAZO_ENTREGA", "VALOR_TOTAL",   "ENCERRADA",       "TIPO_DESCONTO",
    "DATA_VALIDADE", "OBSERVACAO",     "ENVIOU_PROPOSTA", "SEQUENCIAL_LOCAL_ENTREGA",
    "ID_CONDICAO_PAGAMENTO_COMPRA", "NOME_ANEXO", "FORMATO_ENVIO", "OBSERVACAO_FORNECEDOR"};

} // namespace

// Writes a participant's row in one transaction (the caller's, when one is
// open, which it then leaves to the caller to commit): the database first
// checks, under the quotation's lock, that the proposal may still change
// (only its delivery and payment terms, by a buyer allowed to prolong them,
// once the quotation is awarded), and purchase orders already generated
// take the new terms in the same transaction.
void TF_CotacaoCompraDetalhe::gravaFornecedor(db::Query &q)
{
    // Nothing cached means nothing to write. A user without change rights has the cached row
    // dropped.
    if (!q.updatesPending())
        return;
    if (NO_Update) {
        q.cancelUpdates();
        return;
    }
    bool prazos = false, outros = false, moeda = false;
    std::optional<bool> encerramento;
    // Sorts the changed columns. PRAZO_ENTREGA and ID_CONDICAO_PAGAMENTO_COMPRA are terms;
    // FORMATO_ENVIO is neither; anything else is another change. Example: only the delivery term
    // changed gives prazos true and outros false, a terms-only write. encerramento is set only
    // when ENCERRADA itself changed.
    for (const char *coluna : colunasGravadasFornecedor) {
        const db::Field *f = q.findField(QLatin1String(coluna));
        if (!f || korva::sameValue(f->value(), f->oldValue()))
            continue;
        const QLatin1String nome(coluna);
        if (nome == QLatin1String("ENCERRADA"))
            encerramento = db::integerOf(f->value()) == 1;
        if (nome == QLatin1String("PRAZO_ENTREGA") || nome == QLatin1String("ID_CONDICAO_PAGAMENTO_COMPRA"))
            prazos = true;
        else if (nome != QLatin1String("FORMATO_ENVIO")) // how the invitation went: no term of the proposal
            outros = true;
        moeda = moeda || nome == QLatin1String("CODIGO_MOEDA");
    }
    korva::desk::Resultado r;
    try {
        r = mesa().gravaParticipante(q, prazos && !outros, prazos, encerramento);
    } catch (...) {
        // Back to edit with what was typed, to correct and save again.
        korva::runGuarded([&q] { q.edit(); });
        // The exception goes on to the caller, with the row back in edit.
        throw;
    }
    if (!r) {
        korva::runGuarded([&q] { q.edit(); });
        // The closed quotation as its information, any other refusal as an error.
        if (r.recusa == korva::desk::Recusa::CotacaoEncerrada) {
            korva::Informacao(r.mensagem, this);
            korva::Abort();
        }
        // exigeEscrita throws refusals other than an out-of-date screen, and shows that one as an
        // error before aborting.
        exigeEscrita(r);
    }
    // The cache is committed only after the desk accepted the row.
    q.commitUpdates();
    // Converted totals and percentages follow a participant's new currency.
    if (moeda) {
        AtualizaDadosMateriais();
        MontarAbrirQueryMaterial();
    }
}

// Without a stored total of items, it is read from the database for this participant (zero when
// there is no row). totalProposta then applies freight, discount and surcharge, each with its own
// type. The row is put into edit so the total can be written.
void TF_CotacaoCompraDetalhe::ValorTotalFornecedor(db::Query &DataSet, std::optional<db::Decimal> totalItens)
{
    if (!totalItens) {
        db::Query itens(DataSet.database());
        itens.setSql(sql::totalItensSql);
        itens.setParam(QStringLiteral("id_cotacao_compra_fornecedor"),
                       DataSet.field(QStringLiteral("id_cotacao_compra_fornecedor")).value());
        itens.open();
        totalItens = itens.isEmpty() ? db::Decimal() : db::decimalOf(&itens.field(0));
    }
    auto valor = [&DataSet](const char *campo) { return db::decimalOf(DataSet.findField(QString::fromLatin1(campo))); };
    auto texto = [&DataSet](const char *campo) { return DataSet.field(QString::fromLatin1(campo)).asString(); };
    const db::Decimal total = korva::quotation::totalProposta(*totalItens, valor("valor_frete"), valor("desconto"),
                                                              texto("descricao_tipo_desconto"), valor("acrescimo"),
                                                              texto("descricao_tipo_acrescimo"));
    if (!DataSet.isEditing())
        DataSet.edit();
    atribui(DataSet.field(QStringLiteral("valor_total")), QVariant::fromValue(total));
}

void TF_CotacaoCompraDetalhe::rdgFretePorContaClick(QObject *Sender)
{
    Slot *s = slotDe(Sender);
    if (!s)
        return;
    db::Query &q = s->Q_Fornecedor();
    if (!q.isOpen() || q.isEmpty())
        return;
    auto *valor = s->componente<QWidget>("edtValorFrete");
    const QString tipo = q.field(QStringLiteral("tipo_frete")).asString();
    // Freight type "F" or none opens the value on an open proposal. Any other type zeroes the
    // value while the row is edited and locks it in the window's colour. Both cases recalculate
    // the total while editing.
    if (tipo.isEmpty() || tipo == QLatin1String("F")) {
        if (db::integerOf(q, u"encerrada") == 0)
            pintaCampo(valor, true, Slot::corPainel(s->posicao()));
    } else {
        if (q.isEditing())
            q.field(QStringLiteral("valor_frete")).setValue(0);
        pintaCampo(valor, false, palette().color(QPalette::Window));
    }
    if (q.isEditing())
        ValorTotalFornecedor(q);
}

QVariant TF_CotacaoCompraDetalhe::pesquisa(const QString &texto)
{
    TF_PesquisaGlobal2 *p = pesquisaGlobal2();
    // Without the module's search window there is no search; the exception reaches the caller's
    // guard.
    if (!p)
        throw std::runtime_error("A pesquisa do módulo não está disponível.");
    // Word search on the description, containing what is typed.
    return p->Open(texto, 1, pgWordSearch, 1, 2);
}

bool TF_CotacaoCompraDetalhe::escolheCodigo(QWidget *edicao, db::Query &q, const QString &sqlPesquisa,
                                            const QString &campo)
{
    // The item row is posted first, because the search window takes the focus from the grid. The
    // focus goes to the code field so the result lands where the user asked.
    AtualizaDadosMateriais();
    edicao->setFocus();
    const QVariant codigo = pesquisa(sqlPesquisa);
    // A cancelled search (null) or a closed dataset changes nothing, and false tells the caller
    // not to run the field's exit.
    if (codigo.isNull() || !q.isOpen())
        return false;
    if (!q.isEditing())
        q.edit();
    q.field(campo).setValue(codigo);
    return true;
}

void TF_CotacaoCompraDetalhe::localEntregaFornecedorClick(Slot &s)
{
    if (escolheCodigo(s.componente<QWidget>("edtLocalEntrega"), s.Q_Fornecedor(), sql::pesquisaLocalEntregaSql,
                      QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")))
        localEntregaFornecedorExit(s);
}

void TF_CotacaoCompraDetalhe::localEntregaFornecedorExit(Slot &s)
{
    // Fills the participant's place name only while its row is being edited.
    db::Query &q = s.Q_Fornecedor();
    if (q.isEditing())
        atribui(q.field(QStringLiteral("DESCRICAO_LOCAL")),
                descricaoLocal(q.field(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))));
}

void TF_CotacaoCompraDetalhe::moedaFornecedorClick(Slot &s)
{
    if (escolheCodigo(s.componente<QWidget>("edtMoeda"), s.Q_Fornecedor(), sql::pesquisaMoedaSql,
                      QStringLiteral("CODIGO_MOEDA")))
        moedaFornecedorExit(s);
}

void TF_CotacaoCompraDetalhe::moedaFornecedorExit(Slot &s)
{
    db::Query &q = s.Q_Fornecedor();
    if (!q.isEditing())
        return;
    // Column 0 of the currency query is its description and column 1 its symbol. An unknown code
    // clears both.
    db::Query moeda(q.database());
    moeda.setSql(sql::moedaSql);
    moeda.setParam(QStringLiteral("codigo_moeda"), q.field(QStringLiteral("CODIGO_MOEDA")).value());
    moeda.open();
    atribui(q.field(QStringLiteral("DESCRICAO_MOEDA")), moeda.isEmpty() ? QVariant() : moeda.field(0).value());
    atribui(q.field(QStringLiteral("CIFRA_MOEDA")), moeda.isEmpty() ? QVariant() : moeda.field(1).value());
}

void TF_CotacaoCompraDetalhe::prazoPagamentoEnter(Slot &s)
{
    const db::Query &q = s.Q_Fornecedor();
    // Remembered on entering the field, so prazoPagamentoExit can tell whether the term changed.
    oldCondicaoPagamento = q.isOpen() && !q.isEmpty() ? q.field(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA")).value()
                                                      : QVariant();
}

void TF_CotacaoCompraDetalhe::prazoPagamentoExit(Slot &s)
{
    db::Query &q = s.Q_Fornecedor();
    if (!q.isEditing())
        return;
    db::Query &prazos = s.Q_PrazoPagamento();
    const QVariant id = q.field(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA")).value();
    // A term of 0 or none clears its description and needs no check.
    if (db::integerOf(id) <= 0) {
        atribui(q.field(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO")), QVariant());
        return;
    }
    // Only the terms of no supplier or of this one.
    if (!prazos.isOpen() || !prazos.locate({QStringLiteral("id_condicao_pagamento_compra")}, {id})) {
        korva::Erro(tr("Prazo Pagamento não localizado para o Fornecedor!"), this);
        s.componente<QWidget>("cmbPrazoPagamento")->setFocus();
        korva::Abort();
    }
    atribui(q.field(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO")), prazos.field(QStringLiteral("descricao")).value());
    // Another term brings its own discount, when it has one.
    const db::Decimal desconto = db::decimalOf(prazos.findField(QStringLiteral("desconto")));
    // Only a term different from the one on entry, with a positive discount, brings that discount
    // in as a percentage. Example: switching to a term with 2 sets DESCONTO 2 and "%". Leaving
    // again without a change brings nothing, since the remembered term is updated.
    if (!korva::sameValue(id, oldCondicaoPagamento) && desconto.sign() > 0) {
        atribui(q.field(QStringLiteral("DESCONTO")), QVariant::fromValue(desconto));
        atribui(q.field(QStringLiteral("DESCRICAO_TIPO_DESCONTO")), QStringLiteral("%"));
    }
    oldCondicaoPagamento = id;
    ValorTotalFornecedor(q);
}

// ---- removing a participant --------------------------------------------------------

std::optional<int> TF_CotacaoCompraDetalhe::InsereFornecedor(const QVariant &codigoMaterial,
                                                             const QVariant &codigoFornecedor)
{
    // The quotation row must exist before a participant can point to it.
    if (MainTable && MainTable->isEditing()) {
        // The process is saved and then put back into edit, so the desk finds the quotation row.
        Grava();
        Altera();
    }
    // The desk returns the new participant's ordem. No ordem means nothing was added, and the
    // caller gets nullopt.
    std::optional<int> ordem;
    if (korva::desk::Resultado r = mesa().incluirParticipante(codigoFornecedor, codigoMaterial, &ordem); !r)
        throw korva::desk::Recusada(std::move(r));
    if (!ordem)
        return std::nullopt;
    const int n = *ordem;
    CriaComponentesFornecedor(n);
    Slot *s = slot(n);
    // A column made now offers the send formats as those made when the quotation loaded.
    if (auto *formato = s->componente<QComboBox>("ComboProposta"); formato->count() == 0)
        formato->addItems(ItensFormatoEnvio().split(u'\n'));
    // A new participant cannot be a winner yet, but can close, attach and use its buttons.
    for (const char *nome : {"btnVencedor", "btnAlteraVencedor"})
        s->componente<QWidget>(nome)->setEnabled(false);
    for (const char *nome : {"btnEncerrarCotacao", "btnAdicDocumento", "btnExcDocumento", "PanelFornecedorBotoes"})
        s->componente<QWidget>(nome)->setEnabled(true);
    return n;
}

void TF_CotacaoCompraDetalhe::ExcluiParticipante(db::Query &DataSet)
{
    // A process still being inserted is saved first, so the participant row has a quotation to
    // belong to.
    if (MainTable && MainTable->state() == db::DataSetState::Insert) {
        Grava();
        Altera();
    }
    if (!DataSet.isOpen() || DataSet.isEmpty() || NO_Update)
        return;
    const QString nome = DataSet.field(QStringLiteral("razao_social_fornecedor")).asString();
    if (!korva::ConfirmaSim(tr("Deseja excluir o participante %1 ?").arg(nome), this))
        return;
    // The loading cover stays up until this function returns.
    Carregando cobre(this, tr("Excluindo participante. Por favor aguarde..."));
    FLoading = cobre.tela();
    if (DataSet.isEditing())
        DataSet.cancel();
    // The row leaves through the engine; what the dataset held is dropped,
    // since it is read again below.
    if (korva::desk::Resultado r =
            mesa().removerParticipante(DataSet.field(QStringLiteral("id_cotacao_compra_fornecedor")).value());
        !r)
        throw korva::desk::Recusada(std::move(r));
    // What the dataset still cached for the removed participant is dropped. Items, columns, the
    // winner button and the grids are then rebuilt for the new count.
    DataSet.cancelUpdates();
    for (const auto &[n, s] : m_slots)
        if (&s->Q_Fornecedor() == &DataSet)
            s->pnlFornecedor()->hide();
    MontarAbrirQueryMaterial();
    OpenQueryFornecedor();
    HabilitaDesabilitaBotaoVencedor();
    AtualizaGradesFornecedores();
}

// ---- send format ---------------------------------------------------------------------

QString TF_CotacaoCompraDetalhe::ItensFormatoEnvio()
{
    // Opens the parameters with the main table's company when they are closed. The result is
    // "Impresso\nE-Mail", plus "\nWeb" when the web process is on. Index 0, 1 and 2 match "I", "E"
    // and "W" in Q_FornecedorBeforePost.
    if (!Q_Parametros.isOpen()) {
        Q_Parametros.setParam(QStringLiteral("CODIGO_EMPRESA"), campoMainTable("codigo_empresa"));
        Q_Parametros.open();
    }
    QStringList itens = {tr("Impresso"), tr("E-Mail")};
    if (db::integerOf(Q_Parametros, u"UTILIZA_PROCESSO_WEB") != 0)
        itens << tr("Web");
    return itens.join(u'\n');
}

void TF_CotacaoCompraDetalhe::ExibeTipoEnvioFornecedor(const QString &Tipo, QComboBox *SenderCombo)
{
    if (!SenderCombo)
        return;
    // "E" selects 1 and "I" selects 0. "W" selects 2 with the web process on, else 1 (e-mail). Any
    // other type leaves the combo and its buttons as they are.
    if (Tipo == QLatin1String("E"))
        SenderCombo->setCurrentIndex(1);
    else if (Tipo == QLatin1String("I"))
        SenderCombo->setCurrentIndex(0);
    else if (Tipo == QLatin1String("W"))
        SenderCombo->setCurrentIndex(db::integerOf(Q_Parametros, u"UTILIZA_PROCESSO_WEB") == 1 ? 2 : 1);
    else
        return;
    ComboPropostaClick(SenderCombo);
}

void TF_CotacaoCompraDetalhe::ComboPropostaClick(QObject *Sender)
{
    Slot *s = slotDe(Sender);
    if (!s)
        return;
    // Reads the column's ComboProposta even when the sender is its attachment format combo, which
    // only finds the column.
    const int formato = s->componente<QComboBox>("ComboProposta")->currentIndex();
    auto *enviar = s->componente<QAbstractButton>("btnEnviarProposta");
    auto *prazo = s->componente<QWidget>("btnCadastroPrazoPagamento");
    auto *anexo = s->componente<QWidget>("cmbFormatoAnexo");
    auto traduz = [](const char *t) { return QCoreApplication::translate("SlotFornecedor", t); };
    // Printed: print button, payment terms button shown, no attachment format. E-mail: send button
    // with both shown. Web: invitation button with both hidden.
    if (formato == 0) {
        enviar->setText(traduz(QT_TRANSLATE_NOOP("SlotFornecedor", "Imprimir Proposta")));
        enviar->setToolTip(traduz(QT_TRANSLATE_NOOP("SlotFornecedor", "Imprimir a Proposta Compra")));
        enviar->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
        prazo->show();
        anexo->hide();
    } else if (formato == 1) {
        enviar->setText(traduz(QT_TRANSLATE_NOOP("SlotFornecedor", "Enviar Proposta")));
        enviar->setToolTip(traduz(QT_TRANSLATE_NOOP("SlotFornecedor", "Enviar por E-mail a Proposta Compra")));
        enviar->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
        prazo->show();
        anexo->show();
    } else {
        enviar->setText(traduz(QT_TRANSLATE_NOOP("SlotFornecedor", "Enviar Convite")));
        enviar->setToolTip(traduz(QT_TRANSLATE_NOOP("SlotFornecedor", "Enviar Convite por E-mail da Proposta Compra")));
        enviar->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
        prazo->hide();
        anexo->hide();
    }
}

// ---- award state -------------------------------------------------------------------

bool TF_CotacaoCompraDetalhe::todasEncerradas() const
{
    int comLinha = 0;
    int encerradas = 0;
    for (const auto &[n, s] : m_slots) {
        const db::Query &q = s->Q_Fornecedor();
        if (!q.isOpen() || q.isEmpty())
            continue;
        ++comLinha;
        if (db::integerOf(q, u"encerrada") == 1)
            ++encerradas;
    }
    // False when no participant has a row. Otherwise true only when every participant's proposal
    // is closed.
    return comLinha > 0 && encerradas == comLinha;
}

void TF_CotacaoCompraDetalhe::HabilitaDesabilitaBotaoVencedor()
{
    // The third argument is false here, so this call never takes the reopening of a closed
    // purchase into account.
    const korva::desk::Acoes a = korva::desk::acoesPermitidas(m_estado, todasEncerradas(), false);
    b_vencedor->setEnabled(a.vencedor);
    b_AdicionaSolicitacao->setEnabled(a.adicionarSolicitacao);
    b_ExcluiSolicitacao->setEnabled(a.adicionarSolicitacao);
}

korva::desk::MesaCotacao TF_CotacaoCompraDetalhe::mesa() const
{
    // Built anew at each call from the main table's current row, so it always acts for the process
    // shown, with korva::GravaLogAuditoria as its audit log.
    return korva::desk::MesaCotacao(*Q_Material.database(), campoMainTable("id_cotacao_compra"),
                                    campoMainTable("ano_processo"), campoMainTable("numero_processo"),
                                    &korva::GravaLogAuditoria);
}

void TF_CotacaoCompraDetalhe::exige(const korva::desk::Resultado &r, QWidget *pai)
{
    if (r)
        return;
    // A refusal is shown as an error over the given parent, or this window, and the action is
    // aborted.
    korva::Erro(r.mensagem, pai ? pai : this);
    korva::Abort();
}

void TF_CotacaoCompraDetalhe::exigeEscrita(const korva::desk::Resultado &r, QWidget *pai)
{
    // Only refusals that korva::desk::telaDesatualizada reports as an out-of-date screen are shown
    // and aborted. Any other failure is thrown as Recusada.
    if (!r && !korva::desk::telaDesatualizada(r.recusa))
        throw korva::desk::Recusada(r);
    exige(r, pai);
}

void TF_CotacaoCompraDetalhe::AplicaEstadoPremiacao()
{
    const korva::desk::MesaCotacao m = mesa();
    // The state and the allowed actions are read again from the database, and every button follows
    // them. The reopening of a closed purchase is only offered in the Pedida state, when the desk
    // says it can be undone.
    m_estado = m.estadoPremiacao();
    const bool pedida = m_estado == EstadoPremiacao::Pedida;
    const korva::desk::Acoes a =
        korva::desk::acoesPermitidas(m_estado, todasEncerradas(), pedida && m.podeDesfazerFechamento());
    auto cadaSlot = [this](const char *nome, bool habilitado) {
        for (const auto &[n, s] : m_slots)
            if (auto *w = s->componente<QWidget>(nome))
                w->setEnabled(habilitado);
    };
    b_EnviarConvite->setEnabled(a.enviarConvite);
    btnAdicionaFornecedor->setEnabled(a.adicionarFornecedor);
    b_AdicionaSolicitacao->setEnabled(a.adicionarSolicitacao);
    b_ExcluiSolicitacao->setEnabled(a.adicionarSolicitacao);
    b_vencedor->setEnabled(a.vencedor);
    DBCkB_Redespacho->setEnabled(a.redespacho);
    b_vencedor->setText(m_estado == EstadoPremiacao::Coletando ? tr("&Obter Vencedor") : tr("Limpar Venced&or"));
    b_FecharCotacao->setEnabled(a.fecharCompra);
    b_FecharCotacao->setText(a.reabrir ? tr("&Reabrir Compra") : tr("&Fechar Compra"));
    cadaSlot("PanelFornecedorBotoes", a.botoesParticipante);
    cadaSlot("btnVencedor", a.mudarVencedor);
    cadaSlot("btnAlteraVencedor", a.adicionarRemoverVencedor);
    cadaSlot("btnEncerrarCotacao", a.encerrarProposta);
    lbOrdemCompra->setVisible(pedida);
    DBTxtOrdemCompra->setVisible(pedida);
}

// ---- loading, reloading, closing -----------------------------------------------------

QVariant TF_CotacaoCompraDetalhe::campoMainTable(const char *nome) const
{
    // Null when there is no main table, it is closed, or it lacks the column.
    const db::Field *f = MainTable && MainTable->isOpen() ? MainTable->findField(QString::fromLatin1(nome)) : nullptr;
    return f ? f->value() : QVariant();
}

int TF_CotacaoCompraDetalhe::showModal()
{
    // The quotation takes the whole screen.
    setWindowState(windowState() | Qt::WindowMaximized);
    return TF_DetailGrid2::showModal();
}

void TF_CotacaoCompraDetalhe::FormShow()
{
    // FirstTabField is set again before the base's FormShow, and the cover stays up while
    // carregaQuotacao runs.
    FirstTabField = DBEdit2;
    TF_DetailGrid2::FormShow();
    Carregando cobre(this, tr("Carregando dados. Por favor aguarde..."));
    FLoading = cobre.tela();
    carregaQuotacao();
}

void TF_CotacaoCompraDetalhe::carregaQuotacao()
{
    // Order matters. Unsaved proposals of the last process are dropped first. The parameters open
    // before the format lists and before Q_MaterialAfterOpen reads the BRC rule. Columns are built
    // for the participant count before the items open, the items before the participants, and the
    // award state once the participant rows are known.
    descartaPropostas();
    FInserindoFornecedor = false;
    FItensRastreados = -1;

    db::Query permite(MainTable ? MainTable->database() : nullptr);
    permite.setSql(sql::permiteAlterarSql);
    permite.setParam(QStringLiteral("usuario"), korva::UsuarioAtual());
    permite.open();
    // No permission row means 0: a closed proposal's terms cannot be prolonged.
    v_permiteAlterar = permite.isEmpty() ? 0 : int(db::integerOf(permite.field(0).value()));

    Q_VerificaConversao.close();
    Q_VerificaConversao.setParam(QStringLiteral("id_cotacao_compra"), campoMainTable("id_cotacao_compra"));
    Q_VerificaConversao.open();
    Q_Parametros.close();
    Q_Parametros.setParam(QStringLiteral("CODIGO_EMPRESA"), campoMainTable("codigo_empresa"));
    Q_Parametros.open();

    const int total = TotalFornecedores();
    const QStringList formatos = ItensFormatoEnvio().split(u'\n');
    for (int n = 1; n <= total; ++n) {
        CriaComponentesFornecedor(n);
        auto *combo = slot(n)->componente<QComboBox>("ComboProposta");
        combo->clear();
        combo->addItems(formatos);
    }
    cxGridDBTableView5->setReadOnly(NO_Update);
    MontarAbrirQueryMaterial();
    OpenQueryFornecedor();
    // Each column's freight field is opened or locked once its row is open.
    for (const auto &[n, s] : m_slots)
        rdgFretePorContaClick(s->componente("rdgFretePorConta"));

    AplicaEstadoPremiacao();

    Q_Dados_Empresa.close();
    Q_Dados_Empresa.setParam(QStringLiteral("codigo_empresa"), campoMainTable("codigo_empresa"));
    Q_Dados_Empresa.open();

    AtualizaGradesFornecedores();
    ScrollBox1->horizontalScrollBar()->setValue(0);
    mostraDestino();
}

void TF_CotacaoCompraDetalhe::B_LocalizaClick()
{
    // Reloads the items and the participants of the same process without rebuilding the columns or
    // reading the award state again.
    Carregando cobre(this, tr("Carregando dados. Por favor aguarde..."));
    FLoading = cobre.tela();
    MontarAbrirQueryMaterial();
    OpenQueryFornecedor();
    AtualizaGradesFornecedores();
}

void TF_CotacaoCompraDetalhe::RelocalizaProcesso()
{
    db::Query &lista = m_lista->Q_Maintable;
    // What the buyer changed in the process is saved before the list reopens.
    if (lista.updatesPending())
        Grava();
    const QVariant ano = lista.field(QStringLiteral("ano_processo")).value();
    const QVariant numero = lista.field(QStringLiteral("numero_processo")).value();
    // The list's grid is disabled while its query reopens, and enabled again on both the normal
    // and the exception paths.
    m_lista->DTVMaintable->setEnabled(false);
    bool achou = false;
    try {
        // Fills helper key 99 with the argument 2 before the list reopens, so the reopened list
        // uses that state filter.
        korva::InsereClausulaIn(TF_CotacaoCompra::ChaveSituacao, 2);
        lista.close();
        lista.open();
        achou = lista.locate({QStringLiteral("NUMERO_PROCESSO"), QStringLiteral("ANO_PROCESSO")}, {numero, ano});
    } catch (...) {
        m_lista->DTVMaintable->setEnabled(true);
        throw;
    }
    m_lista->DTVMaintable->setEnabled(true);
    // Found again, the process row goes back into edit, as the window expects of its main table.
    if (achou && !lista.isEditing())
        lista.edit();
}

void TF_CotacaoCompraDetalhe::salvaAoFechar()
{
    // Once the quotation has a winner, its items and proposals stay as awarded.
    const bool temVencedor = mesa().estadoPremiacao() != EstadoPremiacao::Coletando;
    if (temVencedor)
        return;
    // The item row is posted when it changed or has cached changes.
    if (Q_Material.isOpen() && (Q_Material.updatesPending() || korva::DataSetAlterado(&Q_Material)))
        AtualizaDadosMateriais();
    for (const auto &[n, s] : m_slots) {
        db::Query &q = s->Q_Fornecedor();
        if (!q.isOpen())
            continue;
        // A changed row is posted, and its after-post hook writes it. Cached changes already
        // posted are written directly. A row only in edit is cancelled.
        if (korva::DataSetAlterado(&q))
            q.post();
        else if (q.updatesPending())
            gravaFornecedor(q);
        else if (q.isEditing())
            q.cancel();
    }
}

void TF_CotacaoCompraDetalhe::done(int result)
{
    // The proposals typed into the columns are saved first; a refused save
    // keeps the window open on them.
    bool salvo = false;
    korva::runGuarded([&] {
        // What is typed in the control still being edited counts as typed.
        if (korva::DataAware *campo = korva::dataAware(focusWidget()))
            campo->updateRecord();
        salvaAoFechar();
        salvo = true;
    });
    // A failed save leaves salvo false, and the window stays open.
    if (!salvo)
        return;
    Timer1->stop();
    m_dica->esconde();
    FHintDisplayed = false;
    TF_DetailGrid2::done(result);
    // Proposals are dropped only when the window really closed.
    if (!isVisible())
        descartaPropostas();
}

void TF_CotacaoCompraDetalhe::descartaPropostas()
{
    // What was not saved (refused once the quotation was awarded) stays
    // with the process it was typed for.
    for (const auto &[n, s] : m_slots)
        s->Q_Fornecedor().cancelUpdates();
}

void TF_CotacaoCompraDetalhe::Grava()
{
    TF_DetailGrid2::Grava();
    // When the main table is the list's, the list then reads the key of the quotation the save
    // created into its current row.
    if (MainTable == &m_lista->Q_Maintable)
        m_lista->AtribuiIdCotacao();
}

// ---- header ------------------------------------------------------------------------------

void TF_CotacaoCompraDetalhe::b_LocalClick()
{
    // A code chosen in the search fills the place name at once, as leaving the field does.
    if (MainTable && escolheCodigo(DBEdit3, *MainTable, sql::pesquisaLocalEntregaSql,
                                   QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")))
        DBEdit3Exit();
}

void TF_CotacaoCompraDetalhe::DBEdit3Exit()
{
    // Only while the main table is being edited.
    if (MainTable && MainTable->isEditing())
        atribui(MainTable->field(QStringLiteral("DESCRICAO_LOCAL")),
                descricaoLocal(MainTable->field(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))));
}

void TF_CotacaoCompraDetalhe::mostraDestino()
{
    // Re-dispatched goods go on to the company chosen in the list.
    const bool redespacho = DBCkB_Redespacho->isChecked();
    lblDestino->setVisible(redespacho);
    txtDestino->setVisible(redespacho);
    // The destination shows the company chosen in the list's filter.
    txtDestino->setText(m_lista->DBLookupComboBox1->currentText());
}

void TF_CotacaoCompraDetalhe::naoDisponivel(const QString &funcao)
{
    // Accelerator marks are removed and the spaces trimmed, so "&Obter Vencedor" shows as "Obter
    // Vencedor".
    QString nome = funcao;
    nome.remove(u'&');
    korva::Informacao(tr("%1: esta função ainda não está disponível nesta versão.").arg(nome.trimmed()), this);
}
