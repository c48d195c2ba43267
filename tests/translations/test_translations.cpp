// The Spanish and English texts of the base windows and the error window: the
// compiled files load, real windows come out in the chosen language (also when
// it changes while they are open) and in Portuguese without a translator, and
// the translation files (the report windows' too) keep what the texts need.

#include "C_DetailGrid.h"
#include "C_EntryGrid.h"
#include "C_Form5.h"
#include "C_Global_Form.h"
#include "Dialogs.h"
#include "erro/U_Erro.h"
#include "report/TF_Preview.h"
#include "report/TF_Print_Form.h"
#include "session/TDataModule_Library.h"

#include "db/query.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <QXmlStreamReader>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// Readable QStrings in failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Pt is the language of the source texts, the one TearDown returns to after every fixture test.
enum class Lang { Pt, Es, En };

// Each area has compiled files ":/i18n/<area>_es.qm" and "_en.qm". This list also sets the least
// number of .ts files expected.
const char *const kAreas[] = {"framework", "report", "erro"};

using Getter = std::function<QString(QWidget &)>;
using Factory = std::function<std::unique_ptr<QWidget>()>;

Getter caption(const char *name)
{
    // A missing button yields a placeholder naming it instead of crashing. The comparison then
    // fails with a readable message.
    return [name](QWidget &w) {
        auto *b = w.findChild<QAbstractButton *>(QLatin1String(name));
        return b ? b->text() : QStringLiteral("<no button %1>").arg(QLatin1String(name));
    };
}

Getter hint(const char *name)
{
    return [name](QWidget &w) {
        auto *b = w.findChild<QAbstractButton *>(QLatin1String(name));
        return b ? b->toolTip() : QStringLiteral("<no button %1>").arg(QLatin1String(name));
    };
}

Getter menuItem(const char *name)
{
    return [name](QWidget &w) {
        auto *a = w.findChild<QAction *>(QLatin1String(name));
        return a ? a->text() : QStringLiteral("<no menu item %1>").arg(QLatin1String(name));
    };
}

QString title(QWidget &w)
{
    return w.windowTitle();
}

// A base window as a derived window gets it; its show handler (which reads
// the user's rights from the database) is left out: only texts are looked at.
template <class W> std::unique_ptr<QWidget> make()
{
    auto w = std::make_unique<W>();
    // Only FormBase-derived windows are given a null OnShow. For the other types, if constexpr
    // keeps the member access from being compiled.
    if constexpr (std::is_base_of_v<korva::FormBase, W>)
        w->OnShow = nullptr;
    return w;
}

struct Expected
{
    const char *what;
    Getter get;
    QString pt, es, en;
    // Any value other than Es or En answers the Portuguese text.
    const QString &in(Lang l) const { return l == Lang::Es ? es : l == Lang::En ? en : pt; }
};

struct WindowCase
{
    const char *name;
    Factory create;
    std::vector<Expected> texts;
};

// A few representative texts of each window: captions, hints, menu items and
// the numbered strings the windows ask and print with.
const std::vector<WindowCase> &windows()
{
    // Built once and kept in a fixed order. The open-windows test pairs windows()[i] with the i-th
    // window it created.
    static const std::vector<WindowCase> cases = {
        {"TF_Single_Form",
         make<TF_Single_Form>,
         {{"B_Sair", caption("B_Sair"), "&Sair", "&Salir", "&Close"},
          {"B_Sair hint", hint("B_Sair"), "Cerra la pantalla", "Cierra la pantalla",
           "Close the window"},
          {"Sair1", menuItem("Sair1"), "&Salir", "&Salir", "&Close"}}},
        {"TF_Single_Form5",
         make<TF_Single_Form5>,
         {{"B_Sair hint", hint("B_Sair"), "Fechar a tela", "Cerrar la pantalla",
           "Close the window"}}},
        {"TF_Consult_Form5",
         make<TF_Consult_Form5>,
         {{"b_detalhe", caption("b_detalhe"), "&Detalhes", "&Detalles", "&Details"},
          {"b_imprime hint", hint("b_imprime"), "Imprimir os dados da consulta",
           "Imprimir los datos de la consulta", "Print the query data"},
          {"B_Sair", caption("B_Sair"), "&Sair", "&Salir", "&Close"}}},
        {"TF_EntryGrid2",
         make<TF_EntryGrid2>,
         {{"B_Novo", caption("B_Novo"), "&Novo", "&Nuevo", "&New"},
          {"B_Altera", caption("B_Altera"), "&Altera", "&Modifica", "&Edit"},
          {"Altera1", menuItem("Altera1"), "&Altera", "&Modifica", "&Edit"},
          {"B_Exclui hint", hint("B_Exclui"), "Exclui o registro corrente",
           "Elimina el registro actual", "Deletes the current record"},
          {"B_Sair", caption("B_Sair"), "&Sair", "&Salir", "&Close"},
          {"Permisses1", menuItem("Permisses1"), "Permissões", "Permisos", "Permissions"}}},
        {"TF_EntryGrid5",
         make<TF_EntryGrid5>,
         {{"B_Localiza", caption("B_Localiza"), "&Localiza", "&Localiza", "&Locate"},
          {"B_Sair hint", hint("B_Sair"), "Fechar a janela", "Cerrar la ventana",
           "Close the window"},
          // The first part of a list's printed title.
          {"IDS_0", [](QWidget &w) { return static_cast<TF_EntryGrid5 &>(w).IDS_0(); }, "Listagem ",
           "Listado ", "Listing "}}},
        {"TF_DetailGrid2",
         make<TF_DetailGrid2>,
         {{"B_Novo", caption("B_Novo"), "&Novo", "&Nuevo", "&New"},
          {"B_Grava", caption("B_Grava"), "&Grava", "&Graba", "&Save"},
          {"B_Grava hint", hint("B_Grava"), "Grava e fecha a tela", "Graba y cierra la pantalla",
           "Saves and closes the window"},
          {"Adiciona1", menuItem("Adiciona1"), "&Adiciona", "&Agrega", "&Add"}}},
        {"TF_DetailGrid5",
         make<TF_DetailGrid5>,
         {{"B_Novo hint", hint("B_Novo"), "Gravar e inserir um registro",
           "Grabar e insertar un registro", "Save and insert a record"},
          {"Exclui1", menuItem("Exclui1"), "&Exclui", "&Elimina", "&Delete"},
          {"IDS_1", [](QWidget &w) { return static_cast<TF_DetailGrid5 &>(w).IDS_1(); },
           "Dados alterados. Deseja gravar o registro?",
           "Datos modificados. ¿Desea grabar el registro?",
           "The data has been changed. Do you want to save the record?"}}},
        {"TF_Erro",
         make<TF_Erro>,
         {{"caption", title, "Mensagem", "Mensaje", "Message"},
          {"SpeedButton1", caption("SpeedButton1"), "&OK", "&Aceptar", "&OK"},
          {"Copiarinformaestcnicas1", menuItem("Copiarinformaestcnicas1"),
           "Copiar informações técnicas", "Copiar información técnica", "Copy technical details"},
          {"Fechar1", menuItem("Fechar1"), "Fechar", "Cerrar", "Close"}}},
    };
    return cases;
}

const char *langName(Lang l)
{
    return l == Lang::Es ? "es" : l == Lang::En ? "en" : "pt";
}

// Switches the language as the module does at DBSync (1, 2, 3): the dispatcher
// installs every compiled file of that language found under ":/i18n".
class Translations : public ::testing::Test
{
protected:
    void TearDown() override { use(Lang::Pt); }

    void use(Lang lang)
    {
        // Maps the test's language onto the dispatcher's. Portuguese is the fallback for anything
        // else.
        dispatcher.setActiveLanguage(lang == Lang::Es   ? korva::LanguageDispatcher::Spanish
                                     : lang == Lang::En ? korva::LanguageDispatcher::English
                                                        : korva::LanguageDispatcher::Portuguese);
        // Windows hear of the change through posted events.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }

    static void expectTexts(const WindowCase &c, QWidget &w, Lang lang)
    {
        // Every expected text is compared. A failure names the window, the item and the language.
        for (const Expected &e : c.texts)
            EXPECT_EQ(e.get(w), e.in(lang)) << c.name << " " << e.what << " in " << langName(lang);
    }

    korva::LanguageDispatcher dispatcher;
};

TEST(CompiledTranslations, EveryFileLoadsWithTexts)
{
    // Three areas times two languages give six files. Portuguese needs none, since the source
    // texts are already Portuguese.
    for (const char *area : kAreas) {
        for (const char *lang : {"es", "en"}) {
            const QString file =
                QStringLiteral(":/i18n/%1_%2.qm").arg(QLatin1String(area), QLatin1String(lang));
            QTranslator t;
            EXPECT_TRUE(t.load(file)) << file.toStdString();
            EXPECT_FALSE(t.isEmpty()) << file.toStdString();
        }
    }
}

TEST_F(Translations, OpenWindowsFollowTheLanguageAndComeBackToPortuguese)
{
    std::vector<std::unique_ptr<QWidget>> open;
    for (const WindowCase &c : windows()) {
        open.push_back(c.create());
        // The windows are shown so that they are open while the language changes under them.
        open.back()->show();
    }
    // Switching back to Spanish and then to Portuguese checks that texts follow every change, not
    // only the first one away from Portuguese.
    for (Lang lang : {Lang::Pt, Lang::Es, Lang::En, Lang::Es, Lang::Pt}) {
        use(lang);
        for (size_t i = 0; i < open.size(); ++i)
            expectTexts(windows()[i], *open[i], lang);
    }
}

TEST_F(Translations, WindowsCreatedUnderALanguageStartInIt)
{
    // Each window is created after use(), so its texts must come from construction, not from a
    // later change event.
    for (Lang lang : {Lang::Es, Lang::En}) {
        use(lang);
        for (const WindowCase &c : windows()) {
            std::unique_ptr<QWidget> w = c.create();
            expectTexts(c, *w, lang);
        }
    }
}

// The preview and the print form are built for each use: they open in the
// language the user chose.
TEST_F(Translations, PreviewAndPrintFormOpenInTheUsersLanguage)
{
    struct Case { Lang lang; const char *preview, *sair, *visualiza; };
    // A null text skips that check for that language.
    for (const Case &c : {Case{Lang::Pt, "Visualização", "&Sair", "&Visualiza"},
                          Case{Lang::Es, "Vista previa", "&Salir", nullptr},
                          Case{Lang::En, "Print Preview", nullptr, "Pre&view"}}) {
        use(c.lang);
        // Both windows are constructed inside the loop, after the language was chosen.
        TF_Preview preview;
        EXPECT_EQ(preview.windowTitle(), QString::fromUtf8(c.preview)) << langName(c.lang);
        if (c.sair) {
            EXPECT_EQ(preview.B_Sair->text(), QString::fromUtf8(c.sair)) << langName(c.lang);
        }
        TF_Print_Form print;
        if (c.visualiza) {
            EXPECT_EQ(print.B_Visualiza->text(), QString::fromUtf8(c.visualiza)) << langName(c.lang);
        }
    }
}

TEST_F(Translations, AViewOnlyListKeepsItsViewCaptionWhenTheLanguageChanges)
{
    TF_EntryGrid2 list;
    list.OnShow = nullptr;
    // With NO_Update set, the edit button and its menu item carry the view caption. Each change of
    // language must keep it in the new language.
    list.NO_Update = true;
    const struct
    {
        Lang lang;
        const char *caption;
    } steps[] = {{Lang::Es, "&Visualiza"}, {Lang::En, "&View"}, {Lang::Pt, "&Visualiza"}};
    for (const auto &s : steps) {
        use(s.lang);
        EXPECT_EQ(list.B_Altera->text(), QString::fromUtf8(s.caption)) << langName(s.lang);
        EXPECT_EQ(list.Altera1->text(), QString::fromUtf8(s.caption)) << langName(s.lang);
    }
}

TEST_F(Translations, DetailWindowsAskInTheUsersLanguage)
{
    korva::ScriptedDialogs dialogs;
    dialogs.onUnexpected = [](const QString &why) { ADD_FAILURE() << why.toStdString(); };
    korva::ScopedDialogProvider scope(&dialogs);
    TF_DetailGrid2 detail;
    db::Query query;

    use(Lang::Es);
    // The scripted box answers No and fails the test if the question arrives in other words.
    dialogs.expect(korva::BoxKind::Confirmation, korva::DialogResult::No,
                   QStringLiteral("¿Desea eliminar el registro?"));
    detail.ExcluiRegistro(query);

    use(Lang::En);
    dialogs.expect(korva::BoxKind::Confirmation, korva::DialogResult::No,
                   QStringLiteral("Do you want to delete the record?"));
    detail.ExcluiRegistro(query);
    EXPECT_TRUE(dialogs.allAnswered());
    // One question per call, each in its own language.
    ASSERT_EQ(dialogs.asked().size(), 2u);
}

// The real box (not the scripted one): its title and buttons in the user's
// language; the box is read and answered as soon as it shows.
TEST_F(Translations, MessageBoxesSpeakTheUsersLanguage)
{
    korva::QtDialogProvider provider;
    korva::ScopedDialogProvider scope(&provider);
    struct Case { Lang lang; const char *title; QStringList buttons; };
    for (const Case &c : {Case{Lang::Pt, "Confirmação", {"&Sim", "&Não", "&Cancelar"}},
                          Case{Lang::Es, "Confirmación", {"&Sí", "&No", "&Cancelar"}},
                          Case{Lang::En, "Confirmation", {"&Yes", "&No", "&Cancel"}}}) {
        use(c.lang);
        QString title;
        QStringList buttons;
        // Confirma blocks in the box's own event loop, and this zero timer runs inside that loop.
        // If the active modal window is not a QMessageBox, it returns and leaves title and buttons
        // empty so the checks fail.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            for (QAbstractButton *b : box->buttons())
                buttons << b->text();
            // Rejecting closes the box, so Confirma returns and the loop goes on.
            box->reject();
        });
        korva::Confirma(QStringLiteral("?"), korva::ConfirmButtons::YesNoCancel);
        // Both lists are sorted because the order the box lays out its buttons in is not what is
        // tested.
        buttons.sort();
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(title, QString::fromUtf8(c.title)) << langName(c.lang);
        EXPECT_EQ(buttons, expected) << langName(c.lang);
    }
}

// The letter after '&' in a caption, lower case; none for "&&" or no '&'.
QChar mnemonic(const QString &text)
{
    // For example, "&&Save &Close" skips the doubled ampersand and answers 'c'. A trailing "&" has
    // no letter after it, so the loop stops before it.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// Alt+letter must reach one button of a toolbar and one item of a menu, in
// every language; a caption that has a letter in Portuguese keeps one.
TEST_F(Translations, NoTwoButtonsOrMenuItemsOfAWindowShareTheirLetter)
{
    for (const WindowCase &c : windows()) {
        std::unique_ptr<QWidget> w = c.create();
        // The Portuguese pass comes first and records which buttons have a letter, so the later
        // passes can check that none is lost.
        QHash<QString, bool> hadLetter; // by object name, in Portuguese
        for (Lang lang : {Lang::Pt, Lang::Es, Lang::En}) {
            use(lang);
            QHash<QChar, QString> taken;
            for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
                // Hidden buttons and buttons without text cannot be reached by Alt+letter, so they
                // take no part.
                if (b->isHidden() || b->text().isEmpty())
                    continue;
                const QChar m = mnemonic(b->text());
                if (lang == Lang::Pt) {
                    hadLetter[b->objectName()] = !m.isNull();
                } else if (hadLetter.value(b->objectName())) {
                    EXPECT_FALSE(m.isNull()) << c.name << " " << b->objectName().toStdString()
                                             << " lost its letter in " << langName(lang);
                }
                if (m.isNull())
                    continue;
                // Letters are compared across all of the window's visible buttons in the same
                // language.
                EXPECT_FALSE(taken.contains(m))
                    << c.name << " in " << langName(lang) << ": " << b->text().toStdString()
                    << " and " << taken.value(m).toStdString();
                taken.insert(m, b->text());
            }
            // Menu items only have to differ from the other items of the same menu.
            for (QMenu *menu : w->findChildren<QMenu *>()) {
                QHash<QChar, QString> items;
                for (QAction *a : menu->actions()) {
                    const QChar m = mnemonic(a->text());
                    if (m.isNull())
                        continue;
                    EXPECT_FALSE(items.contains(m))
                        << c.name << " " << menu->objectName().toStdString() << " in "
                        << langName(lang) << ": " << a->text().toStdString() << " and "
                        << items.value(m).toStdString();
                    items.insert(m, a->text());
                }
            }
        }
    }
}

// ---- the translation files themselves ---------------------------------------

struct Message
{
    QString context, source, translation, type;
};

std::vector<Message> readTs(const QString &path)
{
    std::vector<Message> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return out;
    }
    QXmlStreamReader xml(&f);
    QString context;
    Message m;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // Each <context> element clears the name, so the first <name> inside it becomes the
        // context of all its messages.
        if (xml.name() == u"context")
            context.clear();
        else if (xml.name() == u"name" && context.isEmpty())
            context = xml.readElementText();
        else if (xml.name() == u"message")
            m = Message{context, {}, {}, {}};
        else if (xml.name() == u"source")
            m.source = xml.readElementText();
        else if (xml.name() == u"translation") {
            // Qt Linguist marks pending or dropped texts with a "type" such as "unfinished" or
            // "obsolete". Finished ones have no such attribute.
            m.type = xml.attributes().value(QLatin1String("type")).toString();
            m.translation = xml.readElementText();
            // A message is collected when its translation is read. The source comes before the
            // translation in the file, so it is already set.
            out.push_back(m);
        }
    }
    if (xml.hasError())
        ADD_FAILURE() << path.toStdString() << ": " << xml.errorString().toStdString();
    return out;
}

QSet<QString> placeholders(const QString &text)
{
    // Matches "%1" and "%L2". Sets compare which placeholders appear, ignoring their order and
    // repetition, so "%2 de %1" matches "%1 of %2".
    static const QRegularExpression re(QStringLiteral("%L?\\d+"));
    QSet<QString> found;
    for (const auto &match : re.globalMatch(text))
        found.insert(match.captured());
    return found;
}

TEST(TranslationFiles, EveryMessageIsFinishedAndKeepsPlaceholdersLettersAndSpaces)
{
    // Every area's files, so that a new area is checked the day it comes.
    const QDir pasta(QStringLiteral(KORVA_TRANSLATIONS_DIR));
    const QStringList arquivos =
        pasta.entryList({QStringLiteral("*_es.ts"), QStringLiteral("*_en.ts")}, QDir::Files, QDir::Name);
    // At least one Spanish and one English file per area, that is six.
    EXPECT_GE(arquivos.size(), 2 * qsizetype(std::size(kAreas)));
    for (const QString &arquivo : arquivos) {
        const QString path = pasta.filePath(arquivo);
        const std::vector<Message> messages = readTs(path);
        EXPECT_FALSE(messages.empty()) << path.toStdString();
        for (const Message &m : messages) {
            const std::string where =
                path.toStdString() + " [" + m.context.toStdString() + "] " + m.source.toStdString();
            // An empty type means the translation was marked finished.
            EXPECT_TRUE(m.type.isEmpty()) << where << " is " << m.type.toStdString();
            EXPECT_FALSE(m.translation.trimmed().isEmpty()) << where;
            EXPECT_EQ(placeholders(m.translation), placeholders(m.source)) << where;
            // Only whether a letter exists is compared; the translation may pick another letter.
            EXPECT_EQ(mnemonic(m.translation).isNull(), mnemonic(m.source).isNull())
                << where << " -> " << m.translation.toStdString();
            // "Listagem " is followed by the window's caption.
            EXPECT_EQ(m.translation.endsWith(QLatin1Char(' ')), m.source.endsWith(QLatin1Char(' '))) << where;
        }
    }
}

} // namespace
