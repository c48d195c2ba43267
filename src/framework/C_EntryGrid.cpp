#include "C_EntryGrid.h"

#include "db/database.h"
#include "db/error.h"
#include "db/sqltext.h"
#include "session/U_KORVA.h"
#include "session/exceptions.h"

#include <QAction>
#include <QCloseEvent>
#include <QPushButton>
#include <QStyle>

using korva::guarded;

namespace {

void printList(QWidget *window, korva::DataGrid *grid, korva::DataGrid *tv, korva::DataGrid *band,
               const QString &title)
{
    korva::DataGrid *g = grid ? grid : (tv ? tv : band);
    if (!g || !korva::listingRunner())
        return;
    korva::listingRunner()(window, g, title);
}

} // namespace

// ---- TF_EntryGrid2 ----------------------------------------------------------

TF_EntryGrid2::FilterRunner TF_EntryGrid2::filterRunner;

TF_EntryGrid2::TF_EntryGrid2(QWidget *parent) : korva::FormBase(parent)
{
    setObjectName(QStringLiteral("F_EntryGrid2"));
    korva::AuditoriaLiberada = true;
    setEnterRule(korva::EnterRule::AlwaysNext);
    B_Novo = addSpeedButton(QStringLiteral("B_Novo"), {}, {}, QStyle::SP_FileIcon);
    B_Altera =
        addSpeedButton(QStringLiteral("B_Altera"), {}, {}, QStyle::SP_FileDialogDetailedView);
    B_Exclui = addSpeedButton(QStringLiteral("B_Exclui"), {}, {}, QStyle::SP_TrashIcon);
    B_Filtro =
        addSpeedButton(QStringLiteral("B_Filtro"), {}, {}, QStyle::SP_FileDialogContentsView);
    B_Print = addSpeedButton(QStringLiteral("B_Print"), {}, {}, QStyle::SP_DialogSaveButton);
    B_Print->setEnabled(false);
    B_Sair = addSpeedButton(QStringLiteral("B_Sair"), {}, {}, QStyle::SP_DialogCloseButton);
    Novo1 = addMenuItem(QStringLiteral("Novo1"), {}, QKeySequence(Qt::Key_Insert), B_Novo);
    Altera1 = addMenuItem(QStringLiteral("Altera1"), {}, QKeySequence(Qt::ALT | Qt::Key_Return),
                          B_Altera);
    Exclui1 = addMenuItem(QStringLiteral("Exclui1"), {}, QKeySequence(Qt::CTRL | Qt::Key_Delete),
                          B_Exclui);
    Filtro1 =
        addMenuItem(QStringLiteral("Filtro1"), {}, QKeySequence(Qt::CTRL | Qt::Key_F), B_Filtro);
    Imprime1 =
        addMenuItem(QStringLiteral("Imprime1"), {}, QKeySequence(Qt::CTRL | Qt::Key_P), B_Print);
    Sair1 = addMenuItem(QStringLiteral("Sair1"), {}, QKeySequence(Qt::ALT | Qt::Key_F4), B_Sair);
    Permisses1 = addMenuItem(QStringLiteral("Permisses1"), {}, {}, nullptr);
    connect(B_Novo, &QPushButton::clicked, this, guarded([this](bool) { B_NovoClick(); }));
    connect(B_Altera, &QPushButton::clicked, this, guarded([this](bool) { B_AlteraClick(); }));
    connect(B_Exclui, &QPushButton::clicked, this, guarded([this](bool) { B_ExcluiClick(); }));
    connect(B_Filtro, &QPushButton::clicked, this, guarded([this](bool) { B_FiltroClick(); }));
    connect(B_Print, &QPushButton::clicked, this, guarded([this](bool) { B_PrintClick(); }));
    connect(B_Sair, &QPushButton::clicked, this, guarded([this](bool) { close(); }));
    OnShow = [this] { FormShow(); };
    TF_EntryGrid2::retranslateUi();
    resize(760, 480);
}

TF_EntryGrid2::~TF_EntryGrid2()
{
    // The derived window's query may be gone already; only a live one is closed.
    if (m_main && m_main.get() == MainTable)
        MainTable->close();
}

void TF_EntryGrid2::retranslateUi()
{
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Cria um novo registro"));
    B_Altera->setText(NO_Update ? tr("&Visualiza") : tr("&Altera"));
    B_Altera->setToolTip(tr("Altera o registro corrente"));
    B_Exclui->setText(tr("&Exclui"));
    B_Exclui->setToolTip(tr("Exclui o registro corrente"));
    B_Filtro->setText(tr("&Filtro"));
    B_Filtro->setToolTip(tr("Filtra os dados"));
    B_Print->setText(tr("&Imprime"));
    B_Print->setToolTip(tr("Imprime relatório de conferência"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Novo1->setText(tr("&Novo"));
    Altera1->setText(B_Altera->text());
    Exclui1->setText(tr("&Exclui"));
    Filtro1->setText(tr("&Filtro"));
    Imprime1->setText(tr("&Imprime"));
    Sair1->setText(tr("&Sair"));
    Permisses1->setText(tr("Permissões"));
}

void TF_EntryGrid2::SetMaintableFiltro(db::Query *query)
{
    MainTableFiltro = query;
}

void TF_EntryGrid2::FormShow()
{
    if (!MainTableFiltro)
        MainTableFiltro = MainTable;
    if (MainTableFiltro)
        SQL_INICIAL_Filtro = MainTableFiltro->sql();
    processPendingEvents();
    const korva::AccessRights r = korva::readAccessRights();
    NO_Insert = r.noInsert;
    NO_Update = r.noUpdate;
    NO_Delete = r.noDelete;
    B_Novo->setEnabled(!NO_Insert);
    B_Altera->setText(NO_Update ? tr("&Visualiza") : tr("&Altera"));
    Altera1->setText(B_Altera->text());
    B_Exclui->setEnabled(!NO_Delete);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    if (MainTable) {
        m_main.reset(MainTable);
        if (!MainTable->isOpen())
            MainTable->open();
    }
}

void TF_EntryGrid2::B_FiltroClick()
{
    if (filterRunner)
        filterRunner(*this, false, QString());
}

void TF_EntryGrid2::AplicaFiltro(const QString &Condicao)
{
    // The filter remembers the condition once the statement changed with it.
    if (filterRunner)
        filterRunner(*this, true, Condicao);
}

void TF_EntryGrid2::B_PrintClick()
{
    printList(this, Grid, cxGridTV, cxGridBandTV, tr("Listagem ") + windowTitle());
}

void TF_EntryGrid2::sortByTitle(korva::DataGrid *grid, int column, bool toggle)
{
    db::Query *d = grid ? grid->query() : nullptr;
    db::Field *f = grid ? grid->model()->fieldOf(column) : nullptr;
    if (!d || !f)
        return;
    korva::WaitCursor wait;
    const QString name = f->name();
    const QString sql = korva::orderByTitleGen2(d->sql(), name, toggle);
    d->close();
    d->setSql(sql);
    d->open();
    if (d == MainTableFiltro)
        ULTIMO_ORDER_BY_Filtro = QLatin1Char('"') + name + QLatin1Char('"');
}

void TF_EntryGrid2::OnCliqueTitulo(korva::DataGrid *grid, int column)
{
    sortByTitle(grid, column, true);
}

void TF_EntryGrid2::OrdenaPorColuna(korva::DataGrid *grid, int column)
{
    sortByTitle(grid, column, false);
}

void TF_EntryGrid2::ligaCliqueTitulo(korva::DataGrid *grid)
{
    grid->onTitleClick = [this, grid](int column) { OnCliqueTitulo(grid, column); };
}

void TF_EntryGrid2::AtualizaValueFields(const QString &pChaveUnica)
{
    if (!MainTable || !MainTable->isOpen() || MainTable->isEmpty())
        return;
    const QString key = db::checkedIdentifier(pChaveUnica, false);
    // The refresh marks the row's values as stored; other pending changes
    // would be marked too without being written, so they must not exist.
    if (MainTable->updatesPending())
        throw db::Error(
            QStringLiteral(
                "Há alterações pendentes: grave ou cancele antes de atualizar o registro."),
            db::sqlstate::invalidState);
    db::Query q(db::Database::find(QStringLiteral("Data_Base")));
    q.setSql(QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro +
             QStringLiteral("\n ) X\n WHERE ") + key + QStringLiteral(" = :pChaveUnica"));
    for (db::Param &p : q.params()) {
        if (p.name().compare(QStringLiteral("pChaveUnica"), Qt::CaseInsensitive) == 0) {
            const db::Field &kf = MainTable->field(key);
            p.setValue(kf.value());
        } else if (db::Param *src = MainTable->findParam(p.name())) {
            p.type = src->type;
            p.setValue(src->value());
        }
    }
    q.open();
    if (q.isEmpty())
        return;
    db::UpdateSql *upd = MainTable->updateObject();
    const QString savedModify = upd ? upd->modifySql : QString();
    auto savedHandler = MainTable->onUpdateRecord;
    // The row's new values come from the database itself: nothing is written back.
    if (upd)
        upd->modifySql = QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY");
    else
        MainTable->onUpdateRecord = [](db::Query &, db::UpdateKind) { return true; };
    auto restore = [&] {
        if (upd)
            upd->modifySql = savedModify;
        MainTable->onUpdateRecord = savedHandler;
    };
    try {
        MainTable->edit();
        for (const auto &f : MainTable->fields()) {
            if (f->isCalculated())
                continue;
            db::Field *src = q.findField(f->name());
            if (!src)
                continue;
            const bool ro = f->readOnly;
            f->readOnly = false;
            try {
                f->setValue(src->value());
            } catch (...) {
                f->readOnly = ro;
                throw;
            }
            f->readOnly = ro;
        }
        if (MainTable->cachedUpdates()) {
            db::TransactionGuard tx(*MainTable->database());
            MainTable->applyUpdates();
            tx.commit();
            MainTable->commitUpdates();
        } else {
            MainTable->post();
        }
    } catch (...) {
        MainTable->cancel();
        restore();
        throw;
    }
    restore();
}

// ---- TF_EntryGrid5 ----------------------------------------------------------

TF_EntryGrid5::FilterRunner TF_EntryGrid5::filterRunner;

TF_EntryGrid5::TF_EntryGrid5(QWidget *parent) : korva::FormBase(parent)
{
    setObjectName(QStringLiteral("F_EntryGrid5"));
    korva::AuditoriaLiberada = true;
    setEnterRule(korva::EnterRule::GridColumns);
    MainTable.setCachedUpdates(true);
    MainTable.setUpdateObject(&UPD_MainTable);
    DS_MainTable = new korva::DataSource(this, &MainTable);
    DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));
    // Filter criteria kept between filter runs: rows live only here.
    Q_Criterio_Filtro2.setSql(QStringLiteral("select rpad(' ',2) conector,\n"
                                             "       rpad(' ',30) campo,\n"
                                             "       rpad(' ',15) operador,\n"
                                             "       rpad(' ',40) valor1,\n"
                                             "       rpad(' ',40) valor2\n"
                                             "  from dual\n"
                                             "where 1 = 0"));
    Q_Criterio_Filtro2.setCachedUpdates(true);
    Q_Criterio_Filtro2.onUpdateRecord = [](db::Query &, db::UpdateKind) { return true; };

    B_Novo = addSpeedButton(QStringLiteral("B_Novo"), {}, {}, QStyle::SP_FileIcon);
    B_Altera =
        addSpeedButton(QStringLiteral("B_Altera"), {}, {}, QStyle::SP_FileDialogDetailedView);
    B_Exclui = addSpeedButton(QStringLiteral("B_Exclui"), {}, {}, QStyle::SP_TrashIcon);
    B_Filtro =
        addSpeedButton(QStringLiteral("B_Filtro"), {}, {}, QStyle::SP_FileDialogContentsView);
    B_Localiza =
        addSpeedButton(QStringLiteral("B_Localiza"), {}, {}, QStyle::SP_FileDialogInfoView);
    B_Pesquisa_Principal = addSpeedButton(QStringLiteral("B_Pesquisa_Principal"), {}, {});
    B_Pesquisa_Principal->setVisible(false);
    B_Print = addSpeedButton(QStringLiteral("B_Print"), {}, {}, QStyle::SP_DialogSaveButton);
    B_Print->setEnabled(false);
    B_Sair = addSpeedButton(QStringLiteral("B_Sair"), {}, {}, QStyle::SP_DialogCloseButton);
    Novo1 = addMenuItem(QStringLiteral("Novo1"), {}, QKeySequence(Qt::Key_Insert), B_Novo);
    Altera1 = addMenuItem(QStringLiteral("Altera1"), {}, QKeySequence(Qt::ALT | Qt::Key_Return),
                          B_Altera);
    Exclui1 = addMenuItem(QStringLiteral("Exclui1"), {}, QKeySequence(Qt::CTRL | Qt::Key_Delete),
                          B_Exclui);
    Filtro1 =
        addMenuItem(QStringLiteral("Filtro1"), {}, QKeySequence(Qt::CTRL | Qt::Key_F), B_Filtro);
    Imprime1 =
        addMenuItem(QStringLiteral("Imprime1"), {}, QKeySequence(Qt::CTRL | Qt::Key_P), B_Print);
    Sair1 = addMenuItem(QStringLiteral("Sair1"), {}, QKeySequence(Qt::ALT | Qt::Key_F4), B_Sair);
    connect(B_Novo, &QPushButton::clicked, this, guarded([this](bool) { B_NovoClick(); }));
    connect(B_Altera, &QPushButton::clicked, this, guarded([this](bool) { B_AlteraClick(); }));
    connect(B_Exclui, &QPushButton::clicked, this, guarded([this](bool) { B_ExcluiClick(); }));
    connect(B_Filtro, &QPushButton::clicked, this, guarded([this](bool) { B_FiltroClick(); }));
    connect(B_Localiza, &QPushButton::clicked, this, guarded([this](bool) { B_LocalizaClick(); }));
    connect(B_Print, &QPushButton::clicked, this, guarded([this](bool) { B_PrintClick(); }));
    connect(B_Sair, &QPushButton::clicked, this, guarded([this](bool) { close(); }));
    OnShow = [this] { FormShow(); };
    MainTable.addObserver(this);
    TF_EntryGrid5::retranslateUi();
    resize(760, 480);
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // Closing on the way out needs no buttons set.
    MainTable.removeObserver(this);
    MainTable.close();
}

void TF_EntryGrid5::retranslateUi()
{
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Cria um novo registro"));
    B_Altera->setText(NO_Update ? tr("&Visualiza") : tr("&Altera"));
    B_Altera->setToolTip(tr("Altera o registro corrente"));
    B_Exclui->setText(tr("&Exclui"));
    B_Exclui->setToolTip(tr("Exclui o registro corrente"));
    B_Filtro->setText(tr("&Filtro"));
    B_Filtro->setToolTip(tr("Filtra os dados"));
    B_Localiza->setText(tr("&Localiza"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    B_Pesquisa_Principal->setText(tr("&Pesquisa"));
    B_Print->setText(tr("&Imprime"));
    B_Print->setToolTip(tr("Imprime relatório de conferência"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    Novo1->setText(tr("&Novo"));
    Altera1->setText(B_Altera->text());
    Exclui1->setText(tr("&Exclui"));
    Filtro1->setText(tr("&Filtro"));
    Imprime1->setText(tr("&Imprime"));
    Sair1->setText(tr("&Sair"));
}

void TF_EntryGrid5::FormShow()
{
    if (!Q_Criterio_Filtro2.isOpen())
        Q_Criterio_Filtro2.open();
    processPendingEvents();
    const korva::AccessRights r = korva::readAccessRights();
    NO_Insert = r.noInsert;
    NO_Update = r.noUpdate;
    NO_Delete = r.noDelete;
    B_Altera->setText(NO_Update ? tr("&Visualiza") : tr("&Altera"));
    Altera1->setText(B_Altera->text());
    if (!MainTable.isOpen() && !MainTable.sql().isEmpty())
        MainTable.open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    const bool hasRow = MainTable.isOpen() && !MainTable.isEmpty();
    // Hidden buttons keep their state: a derived window that hides one does not want it back.
    if (hasRow) {
        if (!B_Altera->isHidden())
            B_Altera->setEnabled(true);
        if (!B_Print->isHidden())
            B_Print->setEnabled(true);
        if (!B_Exclui->isHidden())
            B_Exclui->setEnabled(!NO_Delete);
        else
            B_Exclui->setEnabled(false);
    } else {
        if (!B_Altera->isHidden())
            B_Altera->setEnabled(false);
        if (!B_Exclui->isHidden())
            B_Exclui->setEnabled(false);
        if (!B_Print->isHidden())
            B_Print->setEnabled(false);
    }
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::closeEvent(QCloseEvent *event)
{
    korva::FormBase::closeEvent(event);
    if (event->isAccepted())
        Q_Criterio_Filtro2.close();
}

void TF_EntryGrid5::B_FiltroClick()
{
    if (filterRunner)
        filterRunner(*this);
}

void TF_EntryGrid5::B_LocalizaClick()
{
    // Leaving the control being edited posts what was typed in it.
    if (QWidget *w = focusWidget())
        w->clearFocus();
}

// Defined here so the translation tools file the text under this class.
QString TF_EntryGrid5::IDS_0() const
{
    return tr("Listagem ");
}

void TF_EntryGrid5::B_PrintClick()
{
    printList(this, Grid, cxGridTV, cxGridBandTV, IDS_0() + windowTitle());
}

void TF_EntryGrid5::CliqueTitulo(korva::DataGrid *grid, int column)
{
    korva::sortByTitleGen5(grid, column, korva::WhereMarkerRule::WhenMissingInText);
}

void TF_EntryGrid5::ligaCliqueTitulo(korva::DataGrid *grid)
{
    grid->onTitleClick = [this, grid](int column) { CliqueTitulo(grid, column); };
}
