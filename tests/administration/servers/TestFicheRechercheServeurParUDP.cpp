// The search dialog without the network: the columns asked for, the choose button only for a
// single choosable row, the editing action that closes only then, the port edit's exit, and
// the rows drawn (an unknown server in italics, the version's colours).

#include "administration/servers/Fiche_RechercheServeurParUDP.h"

#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/rtl/Flux.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Libelles.h"
#include "platform/vcl/Saisies.h"
#include "platform/vcl/Themes.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Builds one answer row. The port 8092, the base name and the version 26.1.4 are the same for each
// row, and the drawing test compares the port and the version with what the cells write. With
// AConnu false the product kind is PKT_Aucun, and that is what makes a row count as an unknown
// server.
TypeAffichageServeurUDP Serveur(const char16_t* AHote, const char16_t* AAdresse,
                                TypeCompatibiliteApplications ACompatibilite, bool AConnu = true) {
    TypeAffichageServeurUDP s;
    s.Hote = AHote;
    s.StrAdresseIp = AAdresse;
    s.PortTCP = 8092;
    s.GenreProduit = AConnu ? PKT_Vellary : PKT_Aucun;
    s.NomBase = u"Mediatheque.fdb";
    s.StrVersion = u"26.1.4";
    s.VersionCompatible = ACompatibilite;
    return s;
}

// The bench is a member initializer, so it exists before SetUp makes the application and the
// dialog, and TearDown drops it after both. The tests drive the dialog's handlers directly,
// without a modal loop.
class FicheRechercheServeurParUDP : public ::testing::Test {
protected:
    void SetUp() override {
        app = Creer<TApplication>(nullptr);
        fiche = Creer<TFicheRechercheServeurParUDP>(nullptr);
    }
    void TearDown() override {
        // The dialog goes before the application it was made under. The pointer is still null if
        // SetUp stopped early.
        if (fiche) fiche->Free();
        FreeAndNil(app);
        banc.reset();
    }
    void Preparer(bool AAvecNomBase) {
        // The same settings serve for both parameters. Their port, 4000, is the one the port tests
        // start from.
        TypeParametresRechercheUDPClient p = TypeParametresRechercheUDPClient::Create(4000);
        fiche->PreparerRecherche(p, p, AAvecNomBase, {}, u"Sélectionner", nullptr, nullptr);
    }
    // ALigne is a grid row, so the first server is row 1. The old selection is cleared first
    // because selecting adds to it, and the handler is called by hand so that the button is worked
    // out again from the new selection.
    void Choisir(Cardinal ALigne) {
        fiche->ListeServeursUDP->ViderSelection();
        fiche->ListeServeursUDP->SelectionnerLigne(ALigne);
        fiche->ListeSelection(nullptr);
    }

    std::unique_ptr<essais_serveurs::TBancServeurs> banc =
        std::make_unique<essais_serveurs::TBancServeurs>();
    TApplication* app = nullptr;
    TFicheRechercheServeurParUDP* fiche = nullptr;
};

TEST_F(FicheRechercheServeurParUDP, TextesEtColonnes) {
    EXPECT_EQ(u"Rechercher un serveur sur le réseau", fiche->Caption());
    EXPECT_EQ(u"Fermer", fiche->BoutonFermer->Caption());
    EXPECT_FALSE(fiche->BoutonCreer->Enabled());
    Preparer(false);
    EXPECT_EQ(u"Sélectionner", fiche->BoutonCreer->Caption());
    EXPECT_EQ(u"4000", fiche->EditPortUDP->Text());
    EXPECT_EQ(4, fiche->ListeServeursUDP->Liste()->ColCount());
    // A second preparation of the same dialog has to rebuild the columns: 4 without the base name,
    // 5 with it.
    Preparer(true);
    EXPECT_EQ(5, fiche->ListeServeursUDP->Liste()->ColCount());
    const String titre = u"Choisir", consigne = u"Port :";
    // Port 0 shows as an empty edit rather than as "0".
    TypeParametresRechercheUDPClient p = TypeParametresRechercheUDPClient::Create(0);
    fiche->PreparerRecherche(p, p, true, {}, u"Créer", &titre, &consigne);
    EXPECT_EQ(u"Choisir", fiche->Caption());
    EXPECT_EQ(u"", fiche->EditPortUDP->Text());
    // The edit is placed from the width of the prompt, 5 pixels after its right edge, so another
    // prompt moves it.
    EXPECT_EQ(fiche->LabelConsigne->Left() + fiche->LabelConsigne->Width() + 5,
              fiche->EditPortUDP->Left());
}

// Only one selected row whose version can be used enables the button.
TEST_F(FicheRechercheServeurParUDP, ChoixSeulementPourUneLigneChoisissable) {
    Preparer(true);
    const TypeCompatibiliteApplications valeurs[] = {
        CA_MiseAJourInutile,         CA_MiseAJourPossible,
        CA_MiseAJourObligatoire,     CA_InstallationMillesimeObligatoire,
        CA_VersionsCompatibles,      CA_VersionsIncompatibles,
        CA_ApplicationsIncompatibles};
    // Read by index together with valeurs: both arrays need the same order and the same length.
    // Index 3, CA_InstallationMillesimeObligatoire, is grid row 4 and must leave the button
    // disabled, although the three values before it enable it.
    const bool attendu[] = {true, true, true, false, true, false, false};
    std::vector<TypeAffichageServeurUDP> lignes;
    // The rows share host and address, so a difference in the button can come only from the
    // compatibility.
    for (TypeCompatibiliteApplications v : valeurs)
        lignes.push_back(Serveur(u"poste", u"10.0.0.1", v));
    fiche->SetLignes(lignes);
    for (size_t i = 0; i < lignes.size(); ++i) {
        Choisir(Cardinal(i + 1));
        EXPECT_EQ(attendu[i], fiche->BoutonCreer->Enabled()) << i;
    }
    // Two rows, even both choosable: no.
    fiche->ListeServeursUDP->ViderSelection();
    // These two rows are choosable one by one, as the loop has just checked, so only their number
    // can disable the button.
    fiche->ListeServeursUDP->SelectionnerLigne(1);
    fiche->ListeServeursUDP->SelectionnerLigne(2);
    fiche->ListeSelection(nullptr);
    EXPECT_FALSE(fiche->BoutonCreer->Enabled());

    // Only servers of another vintage: never.
    fiche->SetLignes({Serveur(u"a", u"10.0.0.2", CA_InstallationMillesimeObligatoire),
                      Serveur(u"b", u"10.0.0.3", CA_InstallationMillesimeObligatoire)});
    for (Cardinal l : {1u, 2u}) {
        Choisir(l);
        EXPECT_FALSE(fiche->BoutonCreer->Enabled());
        // The editing action is the other way to close the dialog with a choice. It has to follow
        // the same rule as the button, so the modal result stays at mrNone.
        fiche->EditionCellule(int32_t(l));
        EXPECT_EQ(mrNone, fiche->ModalResult());
    }
}

// The rows come again (an answer, an expiry): the same server stays selected.
TEST_F(FicheRechercheServeurParUDP, LaSelectionSuitLeServeur) {
    Preparer(true);
    fiche->SetLignes({Serveur(u"b", u"10.0.0.3", CA_VersionsCompatibles)});
    Choisir(1);
    ASSERT_TRUE(fiche->BoutonCreer->Enabled());
    fiche->SetLignes({Serveur(u"c", u"10.0.0.4", CA_VersionsCompatibles),
                      Serveur(u"b", u"10.0.0.3", CA_VersionsCompatibles)});
    ASSERT_NE(nullptr, fiche->LigneSelectionnee());
    EXPECT_EQ(u"10.0.0.3", fiche->LigneSelectionnee()->StrAdresseIp);
    // The editing action of a cell closes with OK since the button is enabled.
    fiche->EditionCellule(fiche->ListeServeursUDP->Liste()->FixedRows() + 1);
    EXPECT_EQ(mrOk, fiche->ModalResult());
    fiche->SetModalResult(mrNone);
    // The selected server is gone from the new rows. The selection must end up empty instead of
    // passing to the row that took its place, and the button goes off with it.
    fiche->SetLignes({Serveur(u"c", u"10.0.0.4", CA_VersionsCompatibles)});
    EXPECT_EQ(nullptr, fiche->LigneSelectionnee());
    EXPECT_FALSE(fiche->BoutonCreer->Enabled());
}

// Leaving the port edit: a bad text shows its message and the port stays; a new port is
// taken; the edit always shows the current port.
TEST_F(FicheRechercheServeurParUDP, SortieDuPort) {
    Preparer(true);
    struct TCas {
        const char16_t* Texte;
        bool Message;
        uint16_t Port;
    };
    // The cases run in order on one dialog, and the port carries over from one to the next. The
    // two bad texts come first, so they must leave the 4000 given by Preparer; after "4100" they
    // would have to leave 4100.
    const TCas cas[] = {{u"70000", true, 4000},
                        {u"abc-inconnu", true, 4000},
                        {u"4100", false, 4100},
                        {u" 4100", false, 4100},
                        {u"80", false, 80}};
    for (const TCas& c : cas) {
        // The recorded messages add up, so each case starts from an empty list.
        banc->Boites.clear();
        fiche->EditPortUDP->SetText(c.Texte);
        fiche->EditPortUDPExit(nullptr);
        EXPECT_EQ(c.Message, !banc->Boites.empty()) << plateforme::EnUtf8(c.Texte);
        EXPECT_EQ(c.Port, fiche->PortCourant());
        // The text is written again from the port in each case: "70000" goes back to "4000", and "
        // 4100" loses its blank.
        EXPECT_EQ(UIntToStr(c.Port), fiche->EditPortUDP->Text());
    }
}

// What each cell writes, where, and in which font: the version's colour by compatibility;
// an unknown server in italics with one text in place of the base name and the version.
TEST_F(FicheRechercheServeurParUDP, DessinDesCellules) {
    for (const bool avecNomBase : {true, false}) {
        Preparer(avecNomBase);
        // Row 2 is the unknown server. It is given a compatible version on purpose here, so its
        // special text can come only from the product kind. The checks below use these row
        // indexes, counted from 0.
        fiche->SetLignes({Serveur(u"poste-cdi", u"192.168.1.21", CA_MiseAJourObligatoire),
                          Serveur(u"poste-vs", u"fe80::1", CA_VersionsIncompatibles),
                          Serveur(u"inconnu", u"192.168.1.40", CA_VersionsCompatibles, false),
                          Serveur(u"poste-a", u"192.168.1.22", CA_MiseAJourPossible)});
        const int32_t r0 = fiche->ListeServeursUDP->Liste()->FixedRows();
        const TRect cellule(100, 40, 280, 58);
        // Draws one cell on a canvas of its own, so the font left by one cell cannot reach the
        // next. The colour is set beforehand, which gives a known start for the row whose version
        // keeps clWindowText.
        auto texte = [&](TypeColListeServeursUDP AColonne, int32_t ALigne) {
            essais::TCanevasEnregistreur c;
            c.Font()->SetColor(clWindowText);
            fiche->DessinerCellule(c, AColonne, r0 + ALigne, cellule);
            // Copies: the log goes with the canvas.
            std::vector<essais::TPrimitive> r;
            for (const essais::TPrimitive* p : c.Textes())
                r.push_back(*p);
            return r;
        };
        auto t = texte(colPortTcp, 0);
        ASSERT_EQ(1u, t.size());
        EXPECT_EQ(u"8092", t[0].Texte);
        // The text starts 5 pixels right of and 2 pixels below the cell's corner: 100 + 5 and 40 +
        // 2.
        EXPECT_EQ(105, t[0].Arguments[0]);
        EXPECT_EQ(42, t[0].Arguments[1]);
        struct TCas {
            int32_t Ligne;
            TColor Couleur;
        };
        // Row 2 is left out because an unknown server shows no version.
        for (const TCas& c : {TCas{0, TColor(0x0080FF)}, TCas{1, clRed}, TCas{3, clWindowText}}) {
            t = texte(colVersion, c.Ligne);
            ASSERT_EQ(1u, t.size());
            EXPECT_EQ(u"26.1.4", t[0].Texte);
            EXPECT_EQ(c.Couleur, t[0].Etat.CouleurPolice) << c.Ligne;
            EXPECT_FALSE(t[0].Etat.StylePolice.Contient(fsItalic));
        }
        t = texte(colNomPoste, 2);
        ASSERT_EQ(1u, t.size());
        EXPECT_TRUE(t[0].Etat.StylePolice.Contient(fsItalic));
        // The unknown server's text once, in the first of the two cells shown.
        const auto base = avecNomBase ? texte(colNomBase, 2) : decltype(t){};
        const auto version = texte(colVersion, 2);
        const auto& porteur = avecNomBase ? base : version;
        ASSERT_EQ(1u, porteur.size());
        EXPECT_EQ(u"Serveur indéterminé ...", porteur[0].Texte);
        if (avecNomBase) {
            // The base name cell already has the text, so the version cell stays blank and the
            // text is not shown twice.
            EXPECT_TRUE(version.empty());
        }
        // No row there: nothing.
        EXPECT_TRUE(texte(colNomPoste, 4).empty());
    }
}

TEST_F(FicheRechercheServeurParUDP, Capture) {
    Preparer(true);
    // Kept in a variable because the dialog is made twice, and both captures must show the same
    // rows.
    const std::vector<TypeAffichageServeurUDP> lignes = {
        Serveur(u"poste-accueil", u"192.168.1.20", CA_VersionsCompatibles),
        Serveur(u"poste-cdi", u"192.168.1.21", CA_MiseAJourObligatoire),
        Serveur(u"poste-vie-scolaire", u"fe80::1", CA_VersionsIncompatibles),
        Serveur(u"inconnu", u"192.168.1.40", CA_ApplicationsIncompatibles, false)};
    fiche->SetLignes(lignes);
    Choisir(1);
    fiche->Show();
    essais::CapturerEcran("liste");
    fiche->Hide();
    // The mode and the style outlive this dialog, so the mode is kept here and put back at the
    // end, for the tests that run next.
    const bool sombre = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
    OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = true;
    TMemoryStream flux;
    const std::string_view style = plateforme::TexteStyleSombre();
    flux.WriteBuffer(style.data(), static_cast<int64_t>(style.size()));
    // Writing leaves the position at the end of the stream, so it goes back to the start before
    // the style is read.
    flux.SetPosition(0);
    TStyleManager::SetStyle(TStyleManager::LoadFromStream(flux));
    // A dialog made under the dark style, as the console makes each one when shown.
    fiche->Free();
    // Stored in the same member, so TearDown frees this dialog in place of the first one.
    fiche = Creer<TFicheRechercheServeurParUDP>(nullptr);
    Preparer(true);
    fiche->SetLignes(lignes);
    Choisir(1);
    fiche->Show();
    essais::CapturerEcran("liste-sombre");
    fiche->Hide();
    plateforme::ReinitialiserStyles();
    OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = sombre;
}

} // namespace
