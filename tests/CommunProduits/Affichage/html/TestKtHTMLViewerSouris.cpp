// The HTML viewer's mouse: the cursor over the document, the node scripts, the selection by
// drag and its copy, clicks on links and form fields, and the inline editors.

#include "CommunProduits/Affichage/html/KtHTMLViewer.h"

#include "CommunProduits/Affichage/base/KtDrawingZone.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/PressePapiers.h"
#include "platform/vcl/Saisies.h"
#include "platform/vcl/ZonesListe.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The tree debugger as the viewer sees it: the nodes it is asked to select.
class TDebogueurFactice : public TInterfacedObject, public IHtmlTVDebugger {
    KT_CLASSE(TDebogueurFactice, TInterfacedObject)
public:
    std::vector<THtmlContent*> Selectionnes;
    void SelectionnerContenu(THtmlContent* AHtmlContent) override {
        Selectionnes.push_back(AHtmlContent);
    }
    void Actualiser() override {}
    TCustomForm* GetFiche() override { return nullptr; }
};

KT_DEFINIR_CLASSE(TDebogueurFactice, TInterfacedObject, IHtmlTVDebugger)

class TVisionneuseSouris : public TKtHTMLViewer {
public:
    using TKtHTMLViewer::EditeurActif;
    using TKtHTMLViewer::FTVDebugger;
    using TKtHTMLViewer::LienSurvole;
    using TKtHTMLViewer::NoeudEdite;
    using TKtHTMLViewer::TKtHTMLViewer;
};

class SourisVisionneuse : public ::testing::Test {
protected:
    void SetUp() override {
        FApplication = Creer<TApplication>(nullptr);
        FFiche = Creer<TForm>(FApplication, CreateNew);
        FFiche->SetBounds(0, 0, 400, 300);
        FVue = Creer<TVisionneuseSouris>(FFiche);
        FVue->SetParent(FFiche);
        FVue->SetBounds(0, 0, 400, 300);
        FVue->Handle();
    }
    void TearDown() override {
        DefinirOuvreurUrl(nullptr);
        FFiche->Free();
        FreeAndNil(FApplication);
    }
    void Bas(TPoint P) {
        FVue->Zone()->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointVersLParam(P.X, P.Y));
    }
    void Haut(TPoint P) { FVue->Zone()->Perform(WM_LBUTTONUP, 0, PointVersLParam(P.X, P.Y)); }
    void Glisser(TPoint P) {
        FVue->Zone()->Perform(WM_MOUSEMOVE, MK_LBUTTON, PointVersLParam(P.X, P.Y));
    }
    void Survoler(TPoint P) { FVue->Zone()->Perform(WM_MOUSEMOVE, 0, PointVersLParam(P.X, P.Y)); }
    void Cliquer(TPoint P) {
        Bas(P);
        Haut(P);
    }
    // The first inline node of a kind whose text (or name) is ATexte.
    THtmlInLine* Noeud(TypeHtmlInLine AType, const String& ATexte = String()) {
        for (THtmlContent* n : FVue->Document().FlatChildNodes()) {
            THtmlInLine* hi = n->CommeInline();
            if (hi == nullptr || hi->FInLineType != AType) continue;
            if (ATexte.empty() || hi->ClearText() == ATexte || hi->Name() == ATexte) return hi;
        }
        return nullptr;
    }
    static void Touche(TWinControl* AControle, Qt::Key ATouche) {
        QKeyEvent appui(QEvent::KeyPress, ATouche, Qt::NoModifier);
        QCoreApplication::sendEvent(AControle->Widget(), &appui);
    }
    static TPoint Centre(const THtmlContent* AN) { return AN->FRects.at(0).CenterPoint(); }
    TApplication* FApplication = nullptr;
    TForm* FFiche = nullptr;
    TVisionneuseSouris* FVue = nullptr;
};

constexpr const char16_t* kTroisLignes =
    u"<p>un deux trois<br>quatre cinq six<br>sept huit neuf</p>";

// A drag from the middle of "deux" on the first line to the middle of "huit" on the third
// takes the end of the first line, the whole second and the start of the third; the copy
// (Ctrl+C, through the clipboard) joins the lines with CR LF. The drag beyond the double-click
// distance keeps the selection, runs no click and raises no OnMouseUp.
TEST_F(SourisVisionneuse, UnGlisserSelectionneEtLaCopieSepareLesLignesParCrLf) {
    ASSERT_TRUE(FVue->SetHTMLString(kTroisLignes));
    THtmlInLine* premiere = Noeud(hiText, u"un deux trois");
    THtmlInLine* troisieme = Noeud(hiText, u"sept huit neuf");
    ASSERT_NE(nullptr, premiere);
    ASSERT_NE(nullptr, troisieme);
    const TPoint depart = premiere->FRects.at(1).CenterPoint();
    const TPoint arrivee = troisieme->FRects.at(1).CenterPoint();
    int hauts = 0;
    FVue->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ++hauts; };
    Bas(depart);
    Glisser(arrivee);
    Haut(arrivee);
    EXPECT_EQ(u"deux trois\r\nquatre cinq six\r\nsept huit ", FVue->GetTexteSelection());
    EXPECT_EQ(0, hauts);
    Clipboard()->SetAsText(u"ancien");
    QKeyEvent copie(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
    QCoreApplication::sendEvent(FVue->Widget(), &copie);
    EXPECT_EQ(u"deux trois\r\nquatre cinq six\r\nsept huit ", Clipboard()->AsText());

    // Ctrl+A selects every piece of the document.
    QKeyEvent tout(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(FVue->Widget(), &tout);
    EXPECT_EQ(u"un deux trois\r\nquatre cinq six\r\nsept huit neuf", FVue->GetTexteSelection());

    // A click (up within the double-click distance of the down point, 4 pixels at 96 dpi)
    // clears the selection and goes on to OnMouseUp and OnHitTestClick.
    int clics = 0;
    FVue->OnHitTestClick = [&](TObject*, TShiftState, const std::vector<THtmlBlock*>&,
                               const std::vector<THtmlInLine*>& AInlines) {
        ++clics;
        EXPECT_FALSE(AInlines.empty());
    };
    Bas(depart);
    Haut(TPoint{depart.X + 3, depart.Y - 3});
    EXPECT_EQ(0u, FVue->Selection().Count());
    EXPECT_EQ(1, hauts);
    EXPECT_EQ(1, clics);
}

// The double-click distance is the system's for the viewer's own resolution: 4 pixels at 96 dpi,
// MulDiv(4, 120, 96) = 5 at 120. Within it an up is a click (OnMouseUp follows), past it a drag.
// Ctrl+A and Ctrl+C through the viewer's keys: the clipboard's text after them.
String ToutCopier(TKtHTMLViewer* AVue) {
    Clipboard()->SetAsText(u"ancien");
    QKeyEvent tout(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(AVue->Widget(), &tout);
    QKeyEvent copie(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
    QCoreApplication::sendEvent(AVue->Widget(), &copie);
    return Clipboard()->AsText();
}

// 6 000 lines of 10 characters at 24 points, about 200 000 pixels: the zone shows the first
// 65535 of them, the select-all copies the 60 000 characters, line by line, and the zone keeps
// its own layout afterwards.
TEST_F(SourisVisionneuse, ToutCopierPrendLes60000CaracteresAuDelaDes65535Pixels) {
    String html = u"<div style=\"font-size:24pt\">";
    String attendu;
    for (int i = 0; i < 6000; ++i) {
        String ligne = u"L00000 abc";
        for (int c = 5, v = i; c >= 1; --c, v /= 10)
            ligne[static_cast<size_t>(c)] = static_cast<Char>(u'0' + v % 10);
        html += u"<p>" + ligne + u"</p>";
        if (i > 0) attendu += u"\r\n";
        attendu += ligne;
    }
    ASSERT_TRUE(FVue->SetHTMLString(html + u"</div>"));
    FFiche->Show();
    ASSERT_GE(FVue->Zone()->Height(), 65000);
    const String copie = ToutCopier(FVue);
    EXPECT_EQ(6000u * 10 + 5999 * 2, copie.size()) << "60 000 characters and 5 999 line breaks";
    const auto ecart = std::mismatch(attendu.begin(), attendu.end(), copie.begin(), copie.end());
    EXPECT_TRUE(copie == attendu) << "first difference at " << (ecart.first - attendu.begin());
    EXPECT_LE(FVue->Document().FRects.at(0).Bottom, FVue->Zone()->Height() + 100)
        << "the zone's layout comes back after the select-all";
}

// 100 000 words on 1 000 lines of a viewer 4 000 pixels wide, within 65535 pixels: the
// select-all and its copy take each word once (a lookup of every word among those taken, as
// before, was 100 000 x 100 000 / 2 comparisons of rectangles, some 800 s); the copy holds
// every word.
TEST_F(SourisVisionneuse, ToutCopier100000MotsPrendChaqueMotUneFois) {
    FFiche->SetBounds(0, 0, 4000, 300);
    FVue->SetBounds(0, 0, 4000, 300);
    String paragraphe = u"<p>";
    for (int i = 0; i < 10; ++i)
        paragraphe += u"un deux trois quatre cinq six sept huit neuf dix ";
    paragraphe += u"</p>";
    String html;
    for (int i = 0; i < 1000; ++i)
        html += paragraphe;
    ASSERT_TRUE(FVue->SetHTMLString(html));
    FFiche->Show();
    ASSERT_LT(FVue->Zone()->Height(), 65535) << "all of it laid out in the zone";
    const String copie = ToutCopier(FVue);
    size_t mots = 0;
    for (size_t i = copie.find(u"cinq"); i != String::npos; i = copie.find(u"cinq", i + 1))
        ++mots;
    EXPECT_EQ(10000u, mots);
    EXPECT_EQ(100000u, FVue->Selection().Count());
}

TEST_F(SourisVisionneuse, LaDistanceDuClicSuitLaResolution) {
    ASSERT_TRUE(FVue->SetHTMLString(kTroisLignes));
    FVue->SetCurrentPPI(120);
    const TPoint p = Centre(Noeud(hiText, u"quatre cinq six"));
    int hauts = 0;
    FVue->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ++hauts; };
    Bas(p);
    Haut(TPoint{p.X + 5, p.Y - 5});
    EXPECT_EQ(1, hauts);
    Bas(p);
    Haut(TPoint{p.X + 6, p.Y});
    EXPECT_EQ(1, hauts);
}

// Moving with the button held over the same piece computes nothing new: a selection changed
// behind the viewer's back stays as it is until the mouse enters another piece.
TEST_F(SourisVisionneuse, LeMemeMorceauNeRecalculePas) {
    ASSERT_TRUE(FVue->SetHTMLString(kTroisLignes));
    THtmlInLine* premiere = Noeud(hiText, u"un deux trois");
    const TRect deux = premiere->FRects.at(1);
    Bas(TPoint{deux.Left + 1, deux.Top + 2});
    Glisser(TPoint{deux.Right - 2, deux.Top + 2});
    ASSERT_EQ(u"deux ", FVue->GetTexteSelection());
    FVue->Selection().Entrees = {{u"autre", TRect{0, 0, 5, 5}}};
    Glisser(TPoint{deux.Right - 1, deux.Top + 3});
    EXPECT_EQ(u"autre", FVue->GetTexteSelection());
    Glisser(premiere->FRects.at(2).CenterPoint());
    EXPECT_EQ(u"deux trois", FVue->GetTexteSelection());
}

// A link click hands exactly one address to the opener and is consumed there: no OnMouseUp.
TEST_F(SourisVisionneuse, UnClicSurUnLienUneSeuleAdresse) {
    std::vector<String> ouvertes;
    DefinirOuvreurUrl([&](const String& AUrl) {
        ouvertes.push_back(AUrl);
        return true;
    });
    ASSERT_TRUE(
        FVue->SetHTMLString(u"<p>Voir <a href=\"https://exemple.fr/notes\">les notes</a></p>"));
    THtmlInLine* lien = Noeud(hiText, u"les notes");
    ASSERT_NE(nullptr, lien);
    int hauts = 0;
    FVue->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ++hauts; };
    Cliquer(Centre(lien));
    EXPECT_EQ(std::vector<String>{u"https://exemple.fr/notes"}, ouvertes);
    EXPECT_EQ(0, hauts);
}

// Over text the I-beam (with SelectText), over links and editable fields CursorEdit, else the
// arrow; a disabled field, or a viewer that is not Editable, keeps the arrow over inputs.
// NodeOnCustomCursor has the last word.
TEST_F(SourisVisionneuse, LeCurseurSelonLeNoeudSurvole) {
    ASSERT_TRUE(FVue->SetHTMLString(
        u"<p>Voir <a href=\"https://exemple.fr\">l'aide</a> <input type=\"text\" value=\"x\" "
        u"name=\"actif\"> <input type=\"text\" value=\"y\" name=\"inactif\" disabled></p>"));
    const TPoint texte = Centre(Noeud(hiText, u"Voir "));
    const TPoint lien = Centre(Noeud(hiText, u"l'aide"));
    const TPoint actif = Centre(Noeud(hiInput, u"actif"));
    const TPoint inactif = Centre(Noeud(hiInput, u"inactif"));
    const TPoint dehors{390, 290};
    auto curseur = [&](TPoint P) {
        Survoler(dehors);
        Survoler(P);
        return FVue->Zone()->Cursor();
    };
    EXPECT_EQ(crIBeam, curseur(texte));
    EXPECT_EQ(crHandPoint, curseur(lien));
    EXPECT_NE(nullptr, FVue->LienSurvole());
    EXPECT_EQ(crHandPoint, curseur(actif));
    EXPECT_TRUE(Noeud(hiInput, u"actif")->Over);
    EXPECT_EQ(crDefault, curseur(inactif));
    EXPECT_FALSE(Noeud(hiInput, u"actif")->Over) << "the hovered input is cleared";
    EXPECT_EQ(crDefault, curseur(dehors));
    FVue->SetCursorEdit(crCross);
    EXPECT_EQ(crCross, curseur(lien));
    FVue->SetSelectText(false);
    EXPECT_EQ(crDefault, curseur(texte));
    FVue->SetEditable(false);
    EXPECT_EQ(crDefault, curseur(actif));
    std::vector<size_t> vus;
    FVue->NodeOnCustomCursor = [&](TObject*, TCursor ANew, const std::vector<THtmlBlock*>&,
                                   const std::vector<THtmlInLine*>& AInlines) {
        vus.push_back(AInlines.size());
        return ANew == crDefault ? crHelp : ANew;
    };
    EXPECT_EQ(crHelp, curseur(texte));
    EXPECT_FALSE(vus.empty());
    EXPECT_GT(vus.back(), 0u) << "the inlines under the point";
}

// A roll-over link is underlined only while hovered: a line of the anchor's colour, one
// pixel (RealDPISize(1) at 96 dpi) above the bottom of each rectangle of its text.
TEST_F(SourisVisionneuse, UnLienRollOverSoulignePendantLeSurvol) {
    FVue->Document().SetUrlType(utRollOver);
    ASSERT_TRUE(FVue->SetHTMLString(u"<p>Voir <a href=\"https://exemple.fr\">les notes</a></p>"));
    THtmlInLine* lien = Noeud(hiText, u"les notes");
    const TRect r = lien->FRects.at(0);
    TBitmap ecran;
    ecran.SetPixelFormat(pf32bit);
    ecran.SetSize(400, 300);
    auto soulignes = [&] {
        FVue->Perform(WM_PAINT, reinterpret_cast<WPARAM>(ecran.Canvas()), 0);
        const TColorRef couleur = ColorToRGB(THtmlDocument::GetAHrefParent(lien)->ColorFont());
        int n = 0;
        for (int x = r.Left; x < r.Right; ++x)
            n += ColorToRGB(ecran.Canvas()->Pixel(x, r.Bottom - 1)) == couleur ? 1 : 0;
        return n;
    };
    EXPECT_LT(soulignes(), r.Width() / 2);
    Survoler(Centre(lien));
    EXPECT_GE(soulignes(), r.Width() - 2);
    Survoler(TPoint{390, 290});
    EXPECT_LT(soulignes(), r.Width() / 2);
}

// With a tree debugger open, the node under the mouse is outlined (lime for an inline, 2
// pixels wide, around each rectangle) and, with "Navigation automatique" checked, selected in
// the debugger.
TEST_F(SourisVisionneuse, LeDebogueurOuvertSuitLeNoeudSurvole) {
    ASSERT_TRUE(FVue->SetHTMLString(kTroisLignes));
    auto* debogueur = Creer<TDebogueurFactice>();
    FVue->FTVDebugger = Ref<IHtmlTVDebugger>(debogueur);
    FVue->ElementMenu(8)->SetChecked(true);
    THtmlInLine* texte = Noeud(hiText, u"quatre cinq six");
    Survoler(Centre(texte));
    EXPECT_EQ(std::vector<THtmlContent*>{texte}, debogueur->Selectionnes);
    TBitmap ecran;
    ecran.SetPixelFormat(pf32bit);
    ecran.SetSize(400, 300);
    FVue->Perform(WM_PAINT, reinterpret_cast<WPARAM>(ecran.Canvas()), 0);
    const TRect r = texte->FRects.at(0);
    EXPECT_EQ(clLime, ColorToRGB(ecran.Canvas()->Pixel(r.Left, r.CenterPoint().Y)));
    FVue->ElementMenu(8)->SetChecked(false);
    Survoler(Centre(Noeud(hiText, u"un deux trois")));
    EXPECT_EQ(1u, debogueur->Selectionnes.size());
    FVue->FTVDebugger = nullptr;
}

// The scripts: the carrier of a node is itself or its nearest ancestor with the attribute.
// Entering the paragraph from its bold word raises its onmouseover once; leaving it for
// another paragraph raises its onmouseout; a click on the word raises its onclick.
TEST_F(SourisVisionneuse, LesScriptsDesNoeuds) {
    ASSERT_TRUE(FVue->SetHTMLString(
        u"<p onmouseover=\"survol\" onmouseout=\"sortie\" onclick=\"clic\">Le <b>conseil</b></p>"
        u"<p>autre</p>"));
    std::vector<String> journal;
    THtmlContent* porteur = nullptr;
    FVue->NodeOnMouseOver = [&](TObject*, TShiftState, const String& AProc, THtmlContent* AN,
                                TypeNodeOverEffect&) {
        journal.push_back(AProc);
        porteur = AN;
    };
    FVue->NodeOnMouseOut = [&](TObject*, TShiftState, const String& AProc, THtmlContent*) {
        journal.push_back(AProc);
    };
    FVue->NodeOnMouseClick = [&](TObject*, TShiftState, const String& AProc, THtmlContent*) {
        journal.push_back(AProc);
    };
    const TPoint mot = Centre(Noeud(hiText, u"conseil"));
    Survoler(mot);
    Survoler(TPoint{mot.X + 1, mot.Y});
    Survoler(Centre(Noeud(hiText, u"Le ")));
    ASSERT_EQ(std::vector<String>{u"survol"}, journal);
    ASSERT_NE(nullptr, porteur);
    EXPECT_EQ(u"survol", porteur->OnMouseOver());
    Survoler(Centre(Noeud(hiText, u"autre")));
    EXPECT_EQ((std::vector<String>{u"survol", u"sortie"}), journal);
    Cliquer(mot);
    EXPECT_EQ((std::vector<String>{u"survol", u"sortie", u"clic"}), journal);
}

// The effect a mouse-over handler asks for: the node's zone tinted at 30 of 255 with the
// selection colour by the overlay, while the pointer is over the viewer. Timer 5 watches the
// pointer: 200 ms after it left the viewer the effect is dropped and the owed onmouseout comes.
TEST_F(SourisVisionneuse, LEffetDeSurvolEtLaSortieVueParLeTimer5) {
    essais::THorlogeEssai horloge;
    ASSERT_TRUE(FVue->SetHTMLString(
        u"<p onmouseover=\"survol\" onmouseout=\"sortie\">Le conseil de classe</p>"));
    std::vector<String> journal;
    FVue->NodeOnMouseOver = [&](TObject*, TShiftState, const String& AProc, THtmlContent*,
                                TypeNodeOverEffect& AEffet) {
        journal.push_back(AProc);
        AEffet.Inclure(noeSelection);
    };
    FVue->NodeOnMouseOut = [&](TObject*, TShiftState, const String& AProc, THtmlContent*) {
        journal.push_back(AProc);
    };
    TBitmap ecran;
    ecran.SetPixelFormat(pf32bit);
    ecran.SetSize(400, 300);
    auto peindre = [&] { FVue->Perform(WM_PAINT, reinterpret_cast<WPARAM>(ecran.Canvas()), 0); };
    peindre();
    THtmlInLine* texte = Noeud(hiText, u"Le conseil de classe");
    const TRect zone = texte->FParent->ZoneRect();
    const TPoint vide{zone.Right - 5, zone.Bottom - 2};
    const TColor fond = ecran.Canvas()->Pixel(vide.X, vide.Y);
    const TPoint dessus = FVue->ClientToScreen(Centre(texte));
    ASSERT_TRUE(SetCursorPos(dessus.X, dessus.Y));
    Survoler(Centre(texte));
    peindre();
    EXPECT_NE(fond, ecran.Canvas()->Pixel(vide.X, vide.Y)) << "tinted";
    EXPECT_EQ(fond, ecran.Canvas()->Pixel(vide.X, zone.Bottom + 20)) << "outside the node";
    horloge.Avancer(400);
    EXPECT_EQ(u"survol", journal.back()) << "the pointer is still over the viewer";
    const TPoint loin = FVue->ClientToScreen(TPoint{600, 500});
    ASSERT_TRUE(SetCursorPos(loin.X, loin.Y));
    horloge.Avancer(200);
    EXPECT_EQ(u"sortie", journal.back());
    peindre();
    EXPECT_EQ(fond, ecran.Canvas()->Pixel(vide.X, vide.Y)) << "the effect is gone";
}

constexpr const char16_t* kFormulaire =
    u"<p>Nom <input type=\"text\" value=\"abc\" name=\"nom\"> Classe <select name=\"classe\">"
    u"<option>6e A</option><option>5e B</option></select></p>"
    u"<p><textarea name=\"remarque\" cols=\"30\" rows=\"3\">zz</textarea></p>";

// Each inline editor opens over its field with the field's value; the value typed is stored
// in the node when the editing ends (Enter in the one-line editor, Escape in the memo, a
// choice in the list), and OnInlineChanged tells it.
TEST_F(SourisVisionneuse, LesValeursEditeesRestentDansLeNoeud) {
    FFiche->Show();
    ASSERT_TRUE(FVue->SetHTMLString(kFormulaire));
    std::vector<THtmlInLine*> changes;
    FVue->OnInlineChanged = [&](TObject*, THtmlInLine* AN) { changes.push_back(AN); };

    THtmlInLine* nom = Noeud(hiInput, u"nom");
    Cliquer(Centre(nom));
    auto* edit = dynamic_cast<TEdit*>(FVue->EditeurActif());
    ASSERT_NE(nullptr, edit);
    EXPECT_TRUE(edit->Visible());
    EXPECT_EQ(u"abc", edit->Text());
    EXPECT_EQ(3, edit->SelStart()) << "the caret after the text";
    EXPECT_EQ(nom->FRects.at(1), edit->BoundsRect()) << "over the field's inner rectangle";
    edit->SetText(u"Durand");
    Touche(edit, Qt::Key_Return);
    EXPECT_EQ(u"Durand", nom->Value());
    EXPECT_FALSE(edit->Visible());
    EXPECT_EQ(nullptr, FVue->NoeudEdite());
    EXPECT_EQ(std::vector<THtmlInLine*>{nom}, changes);

    THtmlInLine* classe = Noeud(hiSelect, u"classe");
    Cliquer(Centre(classe));
    auto* liste = dynamic_cast<TListBox*>(FVue->EditeurActif());
    ASSERT_NE(nullptr, liste);
    ASSERT_EQ(2, liste->Items()->Count());
    EXPECT_EQ(u"5e B", liste->Items()->Strings(1));
    EXPECT_EQ(classe->FRects.at(0).Bottom, liste->Top()) << "below the field";
    EXPECT_EQ(3 * liste->ItemHeight(), liste->Height()) << "one line more than the options";
    liste->SetItemIndex(1);
    liste->OnClick(liste);
    EXPECT_EQ(u"5e B", classe->ClearText());
    EXPECT_FALSE(liste->Visible());

    THtmlInLine* remarque = Noeud(hiTextArea, u"remarque");
    Cliquer(TPoint{remarque->FRects.at(0).Right - 5, remarque->FRects.at(0).Bottom - 3});
    auto* memo = dynamic_cast<TMemo*>(FVue->EditeurActif());
    ASSERT_NE(nullptr, memo);
    EXPECT_EQ(u"zz", memo->Text());
    ASSERT_TRUE(memo->Focused());
    // Ctrl+wheel over a focused editor is the editor's: no zoom.
    FVue->Perform(WM_MOUSEWHEEL, MK_CONTROL | (WPARAM{120} << 16), PointVersLParam(10, 10));
    EXPECT_FLOAT_EQ(1.0f, FVue->Document().ZoomFactor);
    memo->SetText(u"Bon travail");
    Touche(memo, Qt::Key_Return);
    EXPECT_TRUE(memo->Visible()) << "Enter makes a new line in the memo";
    memo->SetText(u"Bon travail");
    Touche(memo, Qt::Key_Escape);
    EXPECT_EQ(u"Bon travail", Noeud(hiTextArea, u"remarque")->ClearText()) << "Escape stores";
    EXPECT_FALSE(memo->Visible());
}

// OnCanEdit may refuse the typed text: the node keeps its value and nothing is told. The list
// editor stores nothing when it loses the focus, without OnCanEdit, and still tells it.
TEST_F(SourisVisionneuse, OnCanEditRefuseEtLaListeQuittee) {
    essais::THorlogeEssai horloge;
    FFiche->Show();
    ASSERT_TRUE(FVue->SetHTMLString(kFormulaire));
    int changes = 0, demandes = 0;
    FVue->OnInlineChanged = [&](TObject*, THtmlInLine*) { ++changes; };
    FVue->OnCanEdit = [&](TObject*, THtmlInLine*, bool& AAccept, const String& AText) {
        ++demandes;
        AAccept = AText != u"refusé";
    };
    THtmlInLine* nom = Noeud(hiInput, u"nom");
    Cliquer(Centre(nom));
    FVue->EditeurActif()->SetText(u"refusé");
    FVue->TerminerEdition();
    EXPECT_EQ(u"abc", nom->Value());
    EXPECT_EQ(1, demandes);
    EXPECT_EQ(0, changes);

    THtmlInLine* classe = Noeud(hiSelect, u"classe");
    const String avant = classe->ClearText();
    Cliquer(Centre(classe));
    TWinControl* liste = FVue->EditeurActif();
    ASSERT_NE(nullptr, liste);
    ASSERT_TRUE(liste->Focused());
    FVue->SetFocus();
    horloge.Avancer(50);
    EXPECT_FALSE(liste->Visible()) << "timer 2 saw the focus go";
    EXPECT_EQ(avant, classe->ClearText());
    EXPECT_EQ(1, demandes);
    EXPECT_EQ(1, changes);
}

// Radio buttons of one name: a click checks one and unchecks the others of its name only; a
// checked one clicked again stays checked and is told again.
TEST_F(SourisVisionneuse, LesBoutonsRadioDUnMemeNom) {
    ASSERT_TRUE(FVue->SetHTMLString(
        u"<p><input type=\"radio\" name=\"g\" value=\"1\" checked> <input type=\"radio\" "
        u"name=\"g\" value=\"2\"> <input type=\"radio\" name=\"h\" value=\"3\" checked></p>"));
    std::vector<THtmlInLine*> radios;
    for (THtmlContent* n : FVue->Document().FlatChildNodes())
        if (THtmlInLine* hi = n->CommeInline(); hi != nullptr && hi->FInLineType == hiInput)
            radios.push_back(hi);
    ASSERT_EQ(3u, radios.size());
    int changes = 0;
    FVue->OnInlineChanged = [&](TObject*, THtmlInLine*) { ++changes; };
    auto coches = [&] {
        return std::vector<bool>{radios[0]->Checked(), radios[1]->Checked(), radios[2]->Checked()};
    };
    Cliquer(Centre(radios[1]));
    EXPECT_EQ((std::vector<bool>{false, true, true}), coches());
    Cliquer(Centre(radios[1]));
    EXPECT_EQ((std::vector<bool>{false, true, true}), coches());
    EXPECT_EQ(2, changes);
}

// A check box: OnCanCheck is asked with the new state and may refuse; a disabled box or a
// viewer that is not Editable toggles nothing and asks nothing.
TEST_F(SourisVisionneuse, UneCaseRefuseeParOnCanCheck) {
    for (const char16_t* genre : {u"checkbox", u"toggleswitch"}) {
        SCOPED_TRACE(String(genre).size());
        const String type = String(u"<input type=\"") + genre + u"\" name=";
        ASSERT_TRUE(
            FVue->SetHTMLString(u"<p>" + type + u"\"c\"> " + type + u"\"d\" disabled></p>"));
        FVue->SetEditable(true);
        THtmlInLine* c = Noeud(hiInput, u"c");
        THtmlInLine* d = Noeud(hiInput, u"d");
        std::vector<bool> demandes;
        bool accepter = false;
        int changes = 0;
        FVue->OnCanCheck = [&](TObject*, THtmlInLine*, bool& AAccept, bool AChecked) {
            demandes.push_back(AChecked);
            AAccept = accepter;
        };
        FVue->OnInlineChanged = [&](TObject*, THtmlInLine*) { ++changes; };
        Cliquer(Centre(c));
        EXPECT_FALSE(c->Checked());
        EXPECT_EQ(0, changes);
        accepter = true;
        Cliquer(Centre(c));
        EXPECT_TRUE(c->Checked());
        EXPECT_EQ(1, changes);
        Cliquer(Centre(c));
        EXPECT_FALSE(c->Checked()) << "a second click unchecks";
        EXPECT_EQ((std::vector<bool>{true, true, false}), demandes);
        Cliquer(Centre(d));
        EXPECT_FALSE(d->Checked());
        FVue->SetEditable(false);
        Cliquer(Centre(c));
        EXPECT_FALSE(c->Checked());
        EXPECT_EQ(3u, demandes.size());
        EXPECT_EQ(nullptr, FVue->EditeurActif());
    }
}

// OnPrepareEdit sees the value and chooses what the opened editor does with it; the editor's
// font is the viewer's (the node sets none) at the document's zoom.
TEST_F(SourisVisionneuse, LaPreparationDeLEditeur) {
    FFiche->Show();
    const struct {
        TypePrepareEdit Preparation;
        const char16_t* Texte;
        int32_t Debut, Longueur;
    } cas[] = {{peEraseAll, u"", 0, 0}, {peSelectAll, u"abc", 0, 3}, {peSelectEnd, u"abc", 3, 0}};
    for (const auto& c : cas) {
        ASSERT_TRUE(FVue->SetHTMLString(kFormulaire));
        FVue->Document().SetZoomFactor(2.0f);
        String vu;
        FVue->OnPrepareEdit = [&](TObject*, THtmlInLine*, const String& AText,
                                  TypePrepareEdit& APrepare) {
            vu = AText;
            APrepare = c.Preparation;
        };
        Cliquer(Centre(Noeud(hiInput, u"nom")));
        auto* edit = dynamic_cast<TEdit*>(FVue->EditeurActif());
        ASSERT_NE(nullptr, edit);
        EXPECT_EQ(u"abc", vu);
        EXPECT_EQ(String(c.Texte), edit->Text()) << c.Preparation;
        EXPECT_EQ(c.Debut, edit->SelStart()) << c.Preparation;
        EXPECT_EQ(c.Longueur, edit->SelLength()) << c.Preparation;
        EXPECT_EQ(2 * FVue->Font()->Size(), edit->Font()->Size());
        FVue->TerminerEdition();
        FVue->Document().SetZoomFactor(1.0f);
    }
}

// A button input is held down between the press and the release, then OnButtonClick.
TEST_F(SourisVisionneuse, UnBoutonEnfonceJusquAuRelachement) {
    ASSERT_TRUE(FVue->SetHTMLString(u"<p><input type=\"button\" value=\"Valider\"></p>"));
    THtmlInLine* bouton = Noeud(hiInput);
    std::vector<THtmlInLine*> clics;
    FVue->OnButtonClick = [&](TObject*, THtmlInLine* AN) { clics.push_back(AN); };
    Bas(Centre(bouton));
    EXPECT_TRUE(bouton->Down());
    Haut(Centre(bouton));
    EXPECT_FALSE(bouton->Down());
    EXPECT_EQ(std::vector<THtmlInLine*>{bouton}, clics);
}

// The mouse-down events come even when ending the former editing failed.
TEST_F(SourisVisionneuse, LesEvenementsDuBoutonBasMalgreUneErreur) {
    FFiche->Show();
    ASSERT_TRUE(FVue->SetHTMLString(kFormulaire));
    Cliquer(Centre(Noeud(hiInput, u"nom")));
    ASSERT_NE(nullptr, FVue->EditeurActif());
    FVue->EditeurActif()->SetText(u"autre");
    FVue->OnCanEdit = [](TObject*, THtmlInLine*, bool&, const String&) {
        throw Exception(u"refus");
    };
    int bas = 0, hitTests = 0;
    FVue->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ++bas; };
    FVue->OnHitTestMouseDown = [&](TObject*, TShiftState, const std::vector<THtmlBlock*>&,
                                   const std::vector<THtmlInLine*>&) { ++hitTests; };
    EXPECT_THROW(FVue->Zone()->OnMouseDown(FVue->Zone(), mbLeft, TShiftState{ssLeft}, 390, 290),
                 Exception);
    EXPECT_EQ(1, bas);
    EXPECT_EQ(1, hitTests);
    FVue->OnCanEdit = nullptr;
}

TEST_F(SourisVisionneuse, SelectionEtEditeurAffiches) {
    FVue->SetAlign(alClient);
    ASSERT_TRUE(FVue->SetHTMLString(String(kTroisLignes) + kFormulaire));
    FFiche->Show();
    Bas(Centre(Noeud(hiText, u"un deux trois")));
    Glisser(Noeud(hiText, u"sept huit neuf")->FRects.at(1).CenterPoint());
    Haut(Noeud(hiText, u"sept huit neuf")->FRects.at(1).CenterPoint());
    essais::CapturerEcran("selection");
    Cliquer(Centre(Noeud(hiInput, u"nom")));
    ASSERT_NE(nullptr, FVue->EditeurActif());
    FVue->EditeurActif()->SetText(u"Durand");
    essais::CapturerEcran("editeur");
    Cliquer(Centre(Noeud(hiSelect, u"classe")));
    essais::CapturerEcran("liste");
}

} // namespace
