// The skinned simple-message handler: the box by kind, the buttons by bit, the answers, the
// default answers when nothing is shown, the automatic width, the content control given back
// (also on an exception), the queue switch, the HTML option and the delay.

#include "CommunProduits/Affichage/dialogs/ImplGestionMessageSimpleSkin.h"

#include "CommunProduits/Affichage/base/KtFormeReference.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/base/KtUtilitairesAffichage.h"
#include "CommunProduits/Affichage/controls/KtPanelTitre.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/KtMessages.h"
#include "CommunProduits/Affichage/dialogs/KtMessagesAvecDelai.h"
#include "CommunProduits/Affichage/dialogs/KtSkinCadreNCheckBox.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Synchro.h"
#include "platform/rtl/Thread.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Libelles.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Panneaux.h"
#include "platform/vcl/Polices.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

namespace {

using TVu = std::function<void(TKtCustomBoiteDeDialogue*)>;

// Shared by the tests below: one application, one skinned handler and one icon font per test. A
// test hands a visitor to Message, which queues it and then makes the blocking call; the visitor
// inspects the box from inside its modal loop and must end it, or the call would not return.
class GestionMessageSimpleSkin : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        gestion_ = Ref<IGestionMessageSimple>(Creer<TGestionMessageSimpleSkin>(true));
        // The graphical application installs the icon font before it registers this handler.
        police_ = InstallerPoliceTessFont();
    }
    void TearDown() override {
        // The handler's reference is dropped while the application still exists, the reverse of
        // the order in SetUp. The font goes last, and only if its installation returned a handle.
        gestion_ = nullptr;
        FreeAndNil(app_);
        if (police_) RemoveFontMemResourceEx(police_);
    }

    // AVu runs inside the modal loop of the box the handler shows (asked again until the
    // loop runs: building the box may already pump the messages).
    static void PendantLaBoite(TVu AVu, int32_t AEssais = 1000) {
        // The lambda holds its own copies of AVu and AEssais, so they outlive this function, which
        // returns at once. Each failed try posts a new call with one try fewer. At zero the
        // assertion fails and returns from the lambda, so nothing more is posted.
        plateforme::PosterAppelThreadPrincipal([AVu, AEssais] {
            if (TKtCustomBoiteDeDialogue* boite = BoiteModale()) return AVu(boite);
            ASSERT_GT(AEssais, 0) << "no modal box";
            PendantLaBoite(AVu, AEssais - 1);
        });
    }
    // Returns the first form in modal state that turns out to be a dialog box. A modal form of
    // another kind is passed over, and null means that no box is up yet, which makes
    // PendantLaBoite try again.
    static TKtCustomBoiteDeDialogue* BoiteModale() {
        for (int32_t i = 0; i < Screen->CustomFormCount(); ++i) {
            TCustomForm* f = Screen->CustomForms(i);
            if (f->FormState().Contient(fsModal))
                if (auto* b = TKtCustomBoiteDeDialogue::TrouverBoiteDeDialogue(f)) return b;
        }
        return nullptr;
    }
    // Shows a modal box through the handler and returns its answer. The visitor is queued first
    // because AfficherMessage comes back only once the box is closed. For the same reason the
    // visitors may capture the locals of a test by reference.
    int32_t Message(TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons, TVu AVu,
                    TControl* AControle = nullptr, const String& ATexte = u"Texte",
                    bool AAjuster = false, TypeMiseEnAttenteMessage AAttente = 0,
                    TypeOptionsMessageSimple AOptions = 0) {
        essais::TGardeBoucle garde;
        PendantLaBoite(std::move(AVu));
        return gestion_->AfficherMessage(true, ATexte, u"Titre", AGenre, ABoutons, AControle,
                                         AAjuster, true, AAttente, AOptions);
    }
    // The captions of the box's buttons from left to right.
    static std::vector<String> Libelles(TKtCustomBoiteDeDialogue* ABoite) {
        // Every button identifier is asked for; those the box does not have give null and are
        // skipped.
        std::vector<TKtButton*> boutons;
        for (int32_t i = 0; i < KtBoiteDeDialogue::NombreBoutons; ++i)
            if (TKtButton* b = ABoite->ControleBouton(TKtBDBouton(i))) boutons.push_back(b);
        // The identifiers say nothing about the place on screen, so the left edges decide: a mask
        // of 12 reads "&Annuler" then "&Valider".
        std::sort(boutons.begin(), boutons.end(),
                  [](TKtButton* a, TKtButton* b) { return a->Left() < b->Left(); });
        std::vector<String> libelles;
        for (TKtButton* b : boutons)
            libelles.push_back(b->Caption());
        return libelles;
    }

    TApplication* app_ = nullptr;
    // Replaced by nothing during a test; the facade test puts another handler in front of it
    // instead.
    Ref<IGestionMessageSimple> gestion_;
    // Handle from the font installation, needed again to remove the font; null when there is
    // nothing to remove.
    void* police_ = nullptr;
};

// The white ink of the box's title icon, as the title bar shows it: its bounding box, and
// whether that box's corners stay clear while its middle is inked, as for a disc (a
// missing-glyph box is a hollow frame: inked corners, clear middle).
struct TEncreIcone {
    // Starts empty and grows by one pixel at a time, so it stays empty with a width of 0 when no
    // white is found.
    QRect Boite;
    bool Disque = false;
};

// Gives an empty result when the box is no message box or has no title bar or icon. A test that
// expects a minimum width then fails on its figures rather than on a null pointer.
TEncreIcone EncreIconeTitre(TKtCustomBoiteDeDialogue* ABoite) {
    auto* message = dynamic_cast<TKtCustomMessage*>(ABoite);
    if (!message || !message->PanelTitre() || !message->PanelTitre()->ImageGauche()) return {};
    TKtPanelTitre* barre = message->PanelTitre();
    const TRect r = barre->ImageGauche()->BoundsRect();
    // The whole bar is painted into the image, not just the icon, so the icon's bounds within the
    // bar serve directly as pixel coordinates.
    const QImage image = barre->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    auto blanc = [&](int32_t x, int32_t y) {
        const QRgb p = image.pixel(x, y);
        // A pixel counts as ink only when all three channels exceed 224 of 255. The half-tones of
        // smoothed edges are mostly left out, which is why the tests allow a margin on the size.
        return qRed(p) > 0xE0 && qGreen(p) > 0xE0 && qBlue(p) > 0xE0;
    };
    TEncreIcone encre;
    // The bounds are also cut to the image size, since reading a pixel beyond its right or bottom
    // edge is invalid.
    for (int32_t y = r.Top; y < r.Bottom && y < image.height(); ++y)
        for (int32_t x = r.Left; x < r.Right && x < image.width(); ++x)
            if (blanc(x, y)) encre.Boite |= QRect(x, y, 1, 1);
    const QRect& b = encre.Boite;
    // Under three pixels a side, corners and middle would be nearly the same points, so Disque
    // stays false.
    if (b.width() < 3 || b.height() < 3) return encre;
    // The sample lies at mid-height, a quarter of the way in: for a width of 18, four pixels from
    // the left edge. A sign drawn in the centre of the disc therefore does not decide the result,
    // while a hollow frame is clear there.
    const QPoint milieuGauche(b.left() + b.width() / 4, b.center().y());
    // All five samples must agree: a filled square fails on its corners, a hollow frame on its
    // corners and on its inside.
    encre.Disque = !blanc(b.left(), b.top()) && !blanc(b.right(), b.top()) &&
                   !blanc(b.left(), b.bottom()) && !blanc(b.right(), b.bottom()) &&
                   blanc(milieuGauche.x(), milieuGauche.y());
    return encre;
}

// Each row gives a mask, the captions expected from left to right, the button to press and the
// answer. Bit value 8 depends on its neighbours: alone or with 1 it shows "&Fermer", with 4 it
// shows "&Valider", and it answers 1 either way.
TEST_F(GestionMessageSimpleSkin, BoutonsParBitLibellesOrdreEtReponses) {
    struct TCas {
        TypeBoutonsMessageSimple Bits;
        std::vector<String> Libelles;
        TKtBDBouton Presse;
        int32_t Reponse;
    };
    const TCas cas[] = {
        {3, {u"&Oui", u"&Non"}, KtBNo, 7},
        {3, {u"&Oui", u"&Non"}, KtBYes, 6},
        {12, {u"&Annuler", u"&Valider"}, KtBCancel, 2},
        {12, {u"&Annuler", u"&Valider"}, KtBOK, 1},
        {8, {u"&Fermer"}, KtBFermer, 1},
        {8 | 4, {u"&Annuler", u"&Valider"}, KtBOK, 1},
        {8 | 1, {u"&Oui", u"&Fermer"}, KtBFermer, 1},
        {16 | 2, {u"&Non", u"&Réessayer"}, KtBRetry, 4},
        {64 | 128, {u"Oui pour tous", u"Non pour tous"}, KtBYesToAll, 14},
        {64 | 128, {u"Oui pour tous", u"Non pour tous"}, KtBNoToAll, 13},
        // Bits 5 and 8 to 15 ask for nothing.
        {0xFF20 | 1, {u"&Oui"}, KtBYes, 6},
        // Closed without a button.
        {3, {u"&Oui", u"&Non"}, KtBAucun, 0},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Bits);
        std::vector<String> vus;
        // Kind 2 is used because its buttons follow the mask. An information box shows "&Fermer"
        // even for mask 3, as BoiteSelonLeGenre checks, so it could not serve here.
        const int32_t reponse = Message(2, c.Bits, [&](TKtCustomBoiteDeDialogue* ABoite) {
            vus = Libelles(ABoite);
            // KtBAucun stands for no button at all, so the box is closed as a window, which must
            // give 0 rather than the answer of either button.
            if (c.Presse == KtBAucun)
                ABoite->Close();
            else
                ABoite->AppuyerBouton(c.Presse);
        });
        EXPECT_EQ(vus, c.Libelles);
        EXPECT_EQ(reponse, c.Reponse);
    }
}

// The box by kind, without a content control.
TEST_F(GestionMessageSimpleSkin, BoiteSelonLeGenre) {
    struct TCas {
        TypeMessageSimple Genre;
        TClass Classe;
        const char16_t* Caption;
        std::vector<String> Libelles;
    };
    // The mask is 3 in all rows, so differences come from the kind alone. Kinds 0 and 3 ignore the
    // mask and offer only "&Fermer"; 4 without a control and 9 end in the same general box as 2.
    const TCas cas[] = {
        {0, TKtInformationNCheckBox::ClassInfo(), u"Information - ", {u"&Fermer"}},
        {1, TKtConfirmationNCheckBox::ClassInfo(), u"Confirmation - ", {u"&Oui", u"&Non"}},
        {2, TKtSkinBoiteDeDialogueNCheckBox::ClassInfo(), u"Titre", {u"&Oui", u"&Non"}},
        {3, TKtInformationNCheckBox::ClassInfo(), u"Information - ", {u"&Fermer"}},
        {4, TKtSkinBoiteDeDialogueNCheckBox::ClassInfo(), u"Titre", {u"&Oui", u"&Non"}},
        {9, TKtSkinBoiteDeDialogueNCheckBox::ClassInfo(), u"Titre", {u"&Oui", u"&Non"}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(int(c.Genre));
        TClass classe = nullptr;
        String caption, titreMessage;
        std::vector<String> libelles;
        // Everything is copied into locals while the box is open, because the box pointer is not
        // to be used once Message has returned.
        Message(c.Genre, 3, [&](TKtCustomBoiteDeDialogue* ABoite) {
            classe = ABoite->ClassType();
            caption = ABoite->Caption();
            libelles = Libelles(ABoite);
            titreMessage = dynamic_cast<INCheckBoxable*>(ABoite)->GetTitreMessage();
            // The button is chosen from those present: the information kinds have no "&Oui" to
            // press, and the others here have no "&Fermer".
            ABoite->AppuyerBouton(ABoite->Boutons().Contient(KtBFermer) ? KtBFermer : KtBYes);
        });
        EXPECT_EQ(classe, c.Classe);
        // Only the start is compared, cut to the expected length, because the text that follows
        // "Information - " or "Confirmation - " is not part of this check.
        EXPECT_EQ(caption.substr(0, String(c.Caption).size()), String(c.Caption));
        EXPECT_EQ(libelles, c.Libelles);
        // Kinds 0, 1 and 3 put the title in the message; the others took it as caption.
        const bool avecTitre = c.Genre == 0 || c.Genre == 1 || c.Genre == 3;
        EXPECT_EQ(titreMessage, avecTitre ? String(u"Titre") : String());
    }
}

// With AAfficher false the call returns at once, so no visitor is queued: it would look for a box
// that never comes. The kind alone picks the answer, since the mask is 3 throughout: 1 for kinds 3
// and 4, 6 for the others, including the unlisted 200.
TEST_F(GestionMessageSimpleSkin, SansAffichageLaReponseParDefautSansFenetre) {
    const int32_t fenetres = Screen->CustomFormCount();
    const std::pair<TypeMessageSimple, int32_t> cas[] = {{0, 6}, {1, 6}, {2, 6},
                                                         {3, 1}, {4, 1}, {200, 6}};
    for (auto [genre, reponse] : cas) {
        EXPECT_EQ(gestion_->AfficherMessage(false, u"t", u"T", genre, 3, nullptr, true, true, 0, 0),
                  reponse);
        // The count is compared after each call, so a form left behind is blamed on the kind that
        // created it.
        EXPECT_EQ(Screen->CustomFormCount(), fenetres);
    }
    EXPECT_EQ(gestion_->GetModeGestion(), 1);
}

// The expected widths are measured with the same fonts as the code under test, not written as
// fixed numbers, so the test holds whatever font the machine supplies.
TEST_F(GestionMessageSimpleSkin, LargeurAutomatique) {
    TFont police;
    KtJeuxCouleurs::InitialiserPoliceMoyenne(&police);
    String ligne;
    // Adds letters until the line measures at least 500 pixels. With the margin of 30 it then
    // needs at least 530, well above the minimum of 300, so the text and not the minimum decides.
    while (TKtRetaillageObjet::LargeurTexteSelonPolice(&police, ligne) < 500)
        ligne += u'm';
    const int32_t largeurLigne = TKtRetaillageObjet::LargeurTexteSelonPolice(&police, ligne);
    TFont gras;
    KtJeuxCouleurs::InitialiserPoliceMoyenne(&gras);
    gras.SetStyle(TFontStyles{fsBold});
    // A title far wider than the text "Mot", so that the title sets the width. It is measured in
    // bold, unlike the text.
    const String titreLong(60, u'W');

    struct TCas {
        String Texte, Titre;
        int32_t Largeur;
    };
    // The rows are the minimum, the widest line and the title. In the second row the text breaks
    // at both "\r\n" and a lone "\r"; if either break were missed, "court" would be added to the
    // long line and the result would exceed its width plus 30.
    const TCas cas[] = {
        {u"Mot", u"", 300},
        {u"court\r\n" + ligne + u"\rcourt", u"Titre", largeurLigne + 30},
        {u"Mot", titreLong,
         std::max(300, TKtRetaillageObjet::LargeurTexteSelonPolice(&gras, titreLong) + 30)},
    };
    for (const TCas& c : cas)
        EXPECT_EQ(ImplGestionMessageSimpleSkin::LargeurContenu(c.Texte, c.Titre), c.Largeur);

    // The box's content gets it.
    int32_t contenu = 0;
    // The same long line now goes through a real confirmation box with AAjuster on. The width is
    // read in the visitor, while the box still has its content.
    Message(
        1, 3,
        [&](TKtCustomBoiteDeDialogue* ABoite) {
            contenu = ABoite->Contenu()->Width();
            ABoite->AppuyerBouton(KtBYes);
        },
        nullptr, ligne, true);
    EXPECT_EQ(contenu, largeurLigne + 30);
}

// A control lent to the box must come back to its own form with its own alignment, whichever box
// took it and whichever button ended it.
TEST_F(GestionMessageSimpleSkin, ControleDeContenuRenduApresLaBoite) {
    auto* fiche = Creer<TForm>(app_, CreateNew);
    auto* controle = Creer<TPanel>(fiche);
    controle->SetParent(fiche);
    controle->SetAlign(alClient);
    // Counted after the host form is created, so the form itself is included and only a box that
    // was not freed can change the number.
    const int32_t fenetres = Screen->CustomFormCount();
    struct TCas {
        TypeMessageSimple Genre;
        TClass Classe;
        TKtBDBouton Presse;
        int32_t Reponse;
    };
    // With a control the handler picks other box classes than in BoiteSelonLeGenre. Kind 4 changes
    // most: instead of "&Oui" and "&Non" it gives a form box closed by "&Fermer" with answer 1,
    // though the mask is still 3.
    const TCas cas[] = {
        {4, TKtMrFiche::ClassInfo(), KtBFermer, 1},
        {0, TKtInformation::ClassInfo(), KtBFermer, 1},
        {1, TKtConfirmation::ClassInfo(), KtBNo, 7},
        {2, TKtBoiteDeDialogueGenerale::ClassInfo(), KtBYes, 6},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(int(c.Genre));
        TClass classe = nullptr;
        TWinControl* parentPendant = nullptr;
        const int32_t reponse = Message(
            c.Genre, 3,
            [&](TKtCustomBoiteDeDialogue* ABoite) {
                classe = ABoite->ClassType();
                // Read during the display, because afterwards the parent is the host form again
                // and would not show that the control had moved.
                parentPendant = controle->Parent();
                ABoite->AppuyerBouton(c.Presse);
            },
            controle);
        EXPECT_EQ(reponse, c.Reponse);
        // Also proves that the visitor ran: classe starts null, whereas the null parentPendant
        // would pass the next check by itself.
        EXPECT_EQ(classe, c.Classe);
        EXPECT_NE(parentPendant, fiche);
        EXPECT_EQ(controle->Parent(), fiche);
        EXPECT_EQ(controle->Align(), alClient);
        EXPECT_EQ(Screen->CustomFormCount(), fenetres);
    }
    fiche->Free();
}

// A control that fails when it comes to be shown in the box.
class TPanneauDefaillant : public TPanel {
    KT_CLASSE(TPanneauDefaillant, TPanel)
public:
    using TPanel::TPanel;
    // Off at first, so the control can be created and placed in its host without failing; the test
    // arms it just before the display.
    bool Armer = false;

protected:
    void WndProc(TMessage& AMessage) override {
        TPanel::WndProc(AMessage);
        // The base class handles the message first, so the failure comes from a control already
        // told of its new state. The message is sent for hiding as well as showing; the Showing
        // test keeps the hiding during clean-up from throwing a second time.
        if (Armer && AMessage.Msg == CM_SHOWINGCHANGED && Showing())
            throw Exception(u"échec d'affichage");
    }
};
KT_DEFINIR_CLASSE(TPanneauDefaillant, TPanel)

TEST_F(GestionMessageSimpleSkin, ExceptionPendantLAffichageRendLeControleEtLibereLaBoite) {
    auto* fiche = Creer<TForm>(app_, CreateNew);
    auto* controle = Creer<TPanneauDefaillant>(fiche);
    controle->SetParent(fiche);
    controle->SetAlign(alRight);
    // Armed only after the parent and the alignment are set, so the exception can come from the
    // display in the box alone.
    controle->Armer = true;
    const int32_t fenetres = Screen->CustomFormCount();
    essais::TGardeBoucle garde;
    // No visitor is queued, since the exception leaves the call before there is a box to press.
    // Kind 4 is the one that takes the control into a form box.
    EXPECT_THROW(gestion_->AfficherMessage(true, u"", u"Fiche", 4, 8, controle, false, true, 0, 0),
                 Exception);
    // The three checks cover what the exception could have skipped: the parent, the alignment and
    // the freeing of the box.
    EXPECT_EQ(controle->Parent(), fiche);
    EXPECT_EQ(controle->Align(), alRight);
    EXPECT_EQ(Screen->CustomFormCount(), fenetres);
    fiche->Free();
}

// In the rows below, an AAttente of 0 keeps the default of the kind, 1 turns the queue off and 2
// turns it on. Each kind is tried with its default and with the value that reverses it.
TEST_F(GestionMessageSimpleSkin, MiseEnAttenteEtTexteHtml) {
    struct TCas {
        TypeMessageSimple Genre;
        TypeMiseEnAttenteMessage Attente;
        bool AttenduMiseEnAttente;
    };
    // Information boxes queue by default, the others do not.
    const TCas cas[] = {{0, 0, true}, {0, 1, false}, {1, 0, false}, {1, 2, true}};
    for (const TCas& c : cas) {
        // Starts as the opposite of the expected value, so the check fails if the visitor never
        // sets it.
        bool attente = !c.AttenduMiseEnAttente;
        Message(
            c.Genre, 3,
            [&](TKtCustomBoiteDeDialogue* ABoite) {
                // This cast is not checked at run time: a row added here must use a kind whose box
                // derives from TKtCustomMessage.
                attente = static_cast<TKtCustomMessage*>(ABoite)->MiseEnAttente();
                ABoite->AppuyerBouton(c.Genre == 0 ? KtBFermer : KtBYes);
            },
            nullptr, u"Texte", false, c.Attente);
        EXPECT_EQ(attente, c.AttenduMiseEnAttente);
    }
    // Option 1 turns HTML on and 0 leaves it off. In both cases the spaces around the text are cut
    // and the tags stay as they are: "  <b>gras</b> " becomes "<b>gras</b>".
    for (TypeOptionsMessageSimple options : {0, 1}) {
        bool html = false;
        String texte;
        Message(
            1, 3,
            [&](TKtCustomBoiteDeDialogue* ABoite) {
                auto* check = dynamic_cast<INCheckBoxable*>(ABoite);
                html = check->GetDisplayHTML();
                texte = check->GetTexteMessage();
                ABoite->AppuyerBouton(KtBYes);
            },
            nullptr, u"  <b>gras</b> ", false, 0, options);
        EXPECT_EQ(html, options == 1);
        EXPECT_EQ(texte, u"<b>gras</b>");
    }
}

// The delay reaches the box; a box closed by its timer answers 0.
TEST_F(GestionMessageSimpleSkin, MessageAvecDelai) {
    struct TCas {
        TypeMessageSimple Genre;
        TClass Classe;
    };
    const TCas cas[] = {{3, TKtInformationNCheckBoxAvecDelai::ClassInfo()},
                        {1, TKtConfirmationNCheckBoxAvecDelai::ClassInfo()},
                        {2, TKtSkinBoiteDeDialogueNCheckBoxAvecDelai::ClassInfo()}};
    for (const TCas& c : cas) {
        essais::TGardeBoucle garde;
        TClass classe = nullptr;
        int32_t delai = 0;
        // The guard and the visitor are set up by hand because Message only calls AfficherMessage,
        // not the version with a delay.
        PendantLaBoite([&](TKtCustomBoiteDeDialogue* ABoite) {
            classe = ABoite->ClassType();
            auto* d = dynamic_cast<IDelai*>(ABoite);
            delai = d->GetDelai();
            // The closing by the timer is called directly, so the test need not wait for the
            // delay; the value of 10000 is only read back.
            d->FermerSurDelai();
        });
        EXPECT_EQ(
            gestion_->AfficherMessageAvecDelai(u"Texte", u"Titre", 10000, c.Genre, 8, true, 0, 0),
            0);
        EXPECT_EQ(classe, c.Classe);
        EXPECT_EQ(delai, 10000);
    }
    // Pressed before the delay: the button's answer.
    essais::TGardeBoucle garde;
    // Same kind and mask as the first row above. Only the way of closing differs, so 1 against 0
    // tells a button from the timer.
    PendantLaBoite([](TKtCustomBoiteDeDialogue* ABoite) { ABoite->AppuyerBouton(KtBFermer); });
    EXPECT_EQ(gestion_->AfficherMessageAvecDelai(u"Texte", u"", 10000, 3, 8, true, 0, 0), 1);
}

// The title bar shows the exclamation sign of the icon font, a white disc some 18 pixels
// across, not the hollow box of a glyph the drawing font lacks.
TEST_F(GestionMessageSimpleSkin, CaptureDUneConfirmation) {
    TEncreIcone encre;
    Message(
        1, 3,
        [&](TKtCustomBoiteDeDialogue* ABoite) {
            essais::CapturerEcran("confirmation");
            // Measured while the box is open, because the title bar has to be painted to be
            // examined.
            encre = EncreIconeTitre(ABoite);
            ABoite->AppuyerBouton(KtBNo);
        },
        nullptr, u"Voulez-vous vraiment supprimer ce serveur de la liste ?");
    // An icon of 18 by 18 passes. A missing one measures 0 and fails here; one that is 18 by 15
    // fails on the difference between its sides, for which one pixel is allowed.
    EXPECT_GE(encre.Boite.width(), 14);
    EXPECT_LE(encre.Boite.width(), 19);
    EXPECT_LE(std::abs(encre.Boite.width() - encre.Boite.height()), 1);
    EXPECT_TRUE(encre.Disque);
}

// A handler on top of the stack that starts looking for the box on the main thread, once the
// facade's call got there, then lets the skinned handler show it.
class TGestionGuettee : public TObjetInterfacable, public virtual IGestionMessageSimple {
    KT_CLASSE(TGestionGuettee, TObjetInterfacable)
public:
    // Keeps a reference to the handler underneath for as long as this one lives, and takes over
    // the function to run before each display.
    TGestionGuettee(IGestionMessageSimple* ADessous, std::function<void()> AAvant)
        : TObjetInterfacable(true), FDessous(ADessous), FAvant(std::move(AAvant)) {}
    int32_t AfficherMessage(bool AAfficher, const String& ATexte, const String& ATitre,
                            TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons,
                            TControl* AControle, bool AAjuster, bool AModal,
                            TypeMiseEnAttenteMessage AAttente,
                            TypeOptionsMessageSimple AOptions) override {
        // Must come before the call below, which blocks until the box is closed; the visitor that
        // closes it would otherwise never be queued.
        FAvant();
        return FDessous->AfficherMessage(AAfficher, ATexte, ATitre, AGenre, ABoutons, AControle,
                                         AAjuster, AModal, AAttente, AOptions);
    }
    int32_t AfficherMessageAvecDelai(const String&, const String&, int32_t, TypeMessageSimple,
                                     TypeBoutonsMessageSimple, bool, TypeMiseEnAttenteMessage,
                                     TypeOptionsMessageSimple) override {
        // The test does not go through the version with a delay, so nothing is passed on to the
        // handler underneath.
        return 0;
    }
    int32_t GetModeGestion() override { return 0; }

private:
    Ref<IGestionMessageSimple> FDessous;
    std::function<void()> FAvant;
};

KT_DEFINIR_CLASSE(TGestionGuettee, TObjetInterfacable, IGestionMessageSimple)

// Through the registered stack from a worker thread: the skinned box shows on the main
// thread and the worker gets the button pressed there.
TEST_F(GestionMessageSimpleSkin, ConfirmationDUnAutreThreadParLaFacade) {
    // The stack is registered first, since the lookup on the next line and the facade both go
    // through the registry.
    ImplGestionMessageSimpleSkin::RecenserPile();
    const Ref<IPileGestionMessageSimple> pile =
        TSingletonDictionnaireExtensions::Get<IPileGestionMessageSimple>();
    EXPECT_EQ(0, pile->GetModeGestion());
    struct TCas {
        TKtBDBouton Presse;
        int32_t Reponse;
    };
    for (const TCas c : {TCas{KtBYes, 6}, TCas{KtBNo, 7}}) {
        essais::TGardeBoucle garde;
        std::vector<String> vus;
        bool surPrincipal = false;
        // The function notes which thread it runs on and queues the visitor. It captures locals of
        // this round by reference, so the handler must be off the stack before the round ends.
        Ref<IGestionMessageSimple> guettee(Creer<TGestionGuettee>(gestion_.Get(), [&] {
            surPrincipal = plateforme::EstThreadPrincipal();
            PendantLaBoite([&](TKtCustomBoiteDeDialogue* ABoite) {
                vus = Libelles(ABoite);
                if (c.Presse == KtBNo) essais::CapturerEcran("confirmation-autre-thread");
                ABoite->AppuyerBouton(c.Presse);
            });
        }));
        // On top of the stack, it receives the facade's call first and passes it to the skinned
        // handler.
        pile->Empiler(guettee.Get());
        // No button gives -1, so a worker that never stored an answer cannot pass for one that
        // did.
        int32_t reponse = -1;
        std::atomic<bool> fini{false};
        // The worker waits inside the facade until the main thread has shown the box and a button
        // is pressed. The flag is set before the wake-up is queued: the other way round, the main
        // thread could wake, find it still false and wait up to another 5000.
        std::thread autre([&] {
            reponse = I_MessageSimple::MessageConfirmation(
                u"Voulez-vous vraiment supprimer ce serveur de la liste ?", u"Suppression");
            fini = true;
            TThread::Queue(nullptr, [] {}); // wakes the main thread
        });
        // Runs the worker's call, hence the box and its modal loop.
        while (!fini)
            TThread::CheckSynchronize(5000);
        // Only after the loop: joining earlier would block the main thread while the worker waits
        // for that same thread to run its call.
        autre.join();
        pile->Depiler();
        EXPECT_TRUE(surPrincipal);
        EXPECT_EQ(vus, (std::vector<String>{u"&Oui", u"&Non"}));
        EXPECT_EQ(reponse, c.Reponse);
    }
    // The registry outlives this test, so the stack is taken out again and its absence checked.
    ImplGestionMessageSimpleSkin::RetirerPile();
    EXPECT_FALSE(TSingletonDictionnaireExtensions::Connait(IPileGestionMessageSimple::IID));
}

} // namespace
