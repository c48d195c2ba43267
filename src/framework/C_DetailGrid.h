#pragma once

// Detail windows: they edit the current row of the list's query in place and
// save it in one transaction (post, apply the cached updates, the window's
// OnCommit for dependent rows, commit). The list window creates its detail
// window once and reuses it for every new row, change, consultation and delete.

#include "C_Global_Form.h"
#include "DataControls.h"

#include "db/query.h"

#include <QPointer>

#include <array>
#include <functional>

class QKeyEvent;

// One control state saved by view-only mode.
struct TSavedObject
{
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    std::function<void()> OnShow;
    std::function<void(QWidget *)> OnEnter;
    std::function<void(QWidget *)> OnExit;
    std::function<void(QKeyEvent *)> OnKeyDown;
};

namespace korva {

class DetailGridBase : public FormBase
{
    Q_OBJECT
public:
    ~DetailGridBase() override;

    static constexpr int MaxSavedObjects = 512;

    db::Query *MainTable = nullptr;
    QWidget *FirstTabField = nullptr;
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    // Runs inside the save transaction after the row's updates were applied,
    // before the commit; true when deleting.
    std::function<void(bool deleting)> OnCommit;
    std::function<void()> OnCancel;
    bool SaveObjectsNow = false;
    // Entry 0: the window's show handler; entries 1..512: one control each.
    std::array<TSavedObject, MaxSavedObjects + 1> SavedObjects;
    int SavedObjectsCount = 0;

    QPushButton *B_Novo, *B_Grava, *B_Sair;
    QAction *Novo1, *Grava1, *Sair1;
    QMenu *PopupMenu2;
    QAction *Adiciona1, *Modifica1, *Exclui1;

    // Each shows the window modally and answers how it was closed.
    int NovoRegistro(db::Query &query);
    int AlteraRegistro(db::Query &query);
    int ConsultaRegistro(db::Query &query);

    virtual void Novo();
    virtual void Grava();
    void Altera();
    void Cancela();
    void ExecutaOnExit();

    // The second menu's items act (by their shortcuts too) inside this widget.
    void attachPopupMenu2(QWidget *widget);

    int generation() const { return m_generation; }

    // Shows the window modally; tests and windows may replace how.
    virtual int showModal() { return exec(); }

protected:
    DetailGridBase(int generation, QWidget *parent);
    void FormShow() override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

    void readRights();
    void restoreSavedObjects();
    void enterViewOnlyMode();
    // Whether the window may close: asks about unsaved changes.
    bool CloseQuery();
    void removeRow(db::Query &query); // the delete cycle after the user agreed
    void afterModal();

    virtual QString deleteQuestion() const = 0;
    virtual QString closeQuestion() const = 0;

private:
    QAction *popupMenu2Action(QObject *watched, QKeyEvent *key) const;
    int m_generation;
    bool m_shownOnce = false;
};

} // namespace korva

class TF_DetailGrid2 : public korva::DetailGridBase
{
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget *parent = nullptr);
    void ExcluiRegistro(db::Query &query);

protected:
    void retranslateUi() override;
    QString deleteQuestion() const override { return tr("Deseja excluir registro?"); }
    QString closeQuestion() const override
    {
        return tr("Dados alterados. Deseja gravar o registro?");
    }
};

class TF_DetailGrid5 : public korva::DetailGridBase
{
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget *parent = nullptr);
    // `Pergunta` false: no question, `Retorno` is the answer (6 = yes).
    void ExcluiRegistro(db::Query &query, bool Pergunta = true, int Retorno = 6);
    void CliqueTitulo(korva::DataGrid *grid, int column);
    void ligaCliqueTitulo(korva::DataGrid *grid);

    QString IDS_0() const { return tr("Deseja excluir registro?"); }
    QString IDS_1() const { return tr("Dados alterados. Deseja gravar o registro?"); }

protected:
    void retranslateUi() override;
    QString deleteQuestion() const override { return IDS_0(); }
    QString closeQuestion() const override { return IDS_1(); }
};
