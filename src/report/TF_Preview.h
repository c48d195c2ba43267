#pragma once

#include "Report.h"

#include <QDialog>
#include <QScrollArea>

class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class TNumEdit;

namespace report {

// Shows the pages of a laid-out report at a zoom, one page at a time.
class PageViewer : public QScrollArea
{
    Q_OBJECT
public:
    enum class ZoomMode { PageWidth, WholePage, Percentage };

    explicit PageViewer(QWidget *parent = nullptr);

    void setDocument(const Document *doc);
    const Document *document() const { return m_doc; }
    int pageCount() const { return m_doc ? m_doc->pageCount() : 0; }
    int currentPage() const { return m_page; } // 1-based; 0 without pages
    void gotoPage(int page);

    ZoomMode zoomMode() const { return m_mode; }
    int zoomPercentage() const { return m_percentage; }
    void setZoom(ZoomMode mode, int percentage = 100);
    qreal scale() const { return m_scale; }

    // Vertical scrolling by steps, and to the ends of the page.
    void scrollSteps(int steps);
    void scrollToTop();
    void scrollToBottom();
    bool atTop() const;
    bool atBottom() const;

signals:
    void pageChanged(int page);
    void statusChanged(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Canvas;
    void relayout();
    Canvas *m_canvas;
    const Document *m_doc = nullptr;
    int m_page = 0;
    ZoomMode m_mode = ZoomMode::PageWidth;
    int m_percentage = 100;
    qreal m_scale = 1;
};

} // namespace report

// The report preview ("Visualização"): the pages, a page box, the zoom box, print
// and close. The report is laid out the first time the page box takes the focus.
class TF_Preview : public QDialog
{
    Q_OBJECT
    // What the preview shows, for a host that holds the window only as a widget.
    Q_PROPERTY(bool executed MEMBER Executed)
    Q_PROPERTY(QString documentTitle READ documentTitle)
public:
    explicit TF_Preview(QWidget *parent = nullptr);
    ~TF_Preview() override;

    // Shows `report` modally; it is laid out when the window comes up.
    void Execute(report::Report &report);
    // What Execute does before the window's own loop: attach the report.
    void Prepara(report::Report &report);

    report::PageViewer *ppViewer1;
    QLabel *L_Status;
    QToolButton *B_Sair;
    QToolButton *B_Imprime;
    QToolButton *B_Primeira;
    QToolButton *B_Anterior;
    QToolButton *B_Proxima;
    QToolButton *B_Ultima;
    TNumEdit *NumEdit1;
    QComboBox *AdrockComboBox1;
    QMenu *PopupMenu1;
    bool Executed = false;

    const report::Document &document() const { return m_doc; }
    QString documentTitle() const { return m_doc.title; }
    // The plain texts of page `index` (0-based).
    Q_INVOKABLE QStringList pageTexts(int index) const { return m_doc.pageTexts(index); }

    // Prints the laid-out pages: the print dialog, then the printer.
    void Imprime();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void generate();
    void gotoTypedPage();
    void zoomChosen(int index);
    bool pageBoxKey(QKeyEvent *event);

    report::Report *m_report = nullptr;
    report::Document m_doc;
};
