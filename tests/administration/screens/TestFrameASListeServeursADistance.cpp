// The remote-server list screen over the console's own remote-server list and its file: the
// lines sorted by name without regard to case and their references kept across reloads, the
// creation row (the default port, the chain of name, host and port), the port's in-cell
// input (forbidden ports, service names, blanks), a port edit that the list turns into a
// removal and an addition, the deletion asked and confirmed, the context menu and the button
// by the number of chosen lines, a name already used; its banner and the entity's answers.

#include "administration/screens/FrameAS_ListeServeursADistance.h"

#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtPanelTitre.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"
#include "administration/mainwindow/GestionMenuConfigurationDarudEreradu.h"
#include "administration/screens/ContenuServeursADistance.h"
#include "administration/screens/FrameBandeauListeServeursADistance.h"
#include "administration/servers/EntiteAdministrableListeServeursADistance.h"
#include "administration/servers/I_GestionServeursAdministres.h"
#include "administration/servers/ImplListeServeursAdministresADistance.h"
#include "application/ImplDossierSpecial.h"
#include "application/ImplGestionTraitementDiffere.h"
#include "communication/InvocateurMultiple.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/selection/KtListeSelec.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Menus.h"
#include "serialization/formats/ExceptionSerialisable.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"
#include "tests/administration/mainwindow/EnsembleServeursEssai.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/support/BoitesNoteesEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/SaisieEnPlaceEssai.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string U8(const String& A) {
    return plateforme::EnUtf8(A);
}

// The list's notices: "ajout|modification|suppression <name>" (the name read at once, "-"
// when the entry is gone).
class TAbonneListe : public TObjetInterfacable,
                     public virtual IAbonneListeServeursAdministresADistance {
    KT_CLASSE(TAbonneListe, TObjetInterfacable)
public:
    explicit TAbonneListe(IListeServeursAdministresADistance* AListe)
        : TObjetInterfacable(true), FListe(AListe) {}
    void SurAjoutServeurAdministreADistance(String AId) override { Noter("ajout", AId); }
    void SurModificationServeurAdministreADistance(String AId) override {
        Noter("modification", AId);
    }
    void SurSuppressionServeurAdministreADistance(String AId) override {
        Noter("suppression", AId);
    }
    std::vector<std::string> Notes;

private:
    void Noter(const std::string& AGenre, const String& AId) {
        std::string nom = "-";
        try {
            nom = U8(FListe->GetServeur(AId).Nom);
        } catch (const Exception&) {
        }
        Notes.push_back(AGenre + " " + nom);
    }
    IListeServeursAdministresADistance* FListe;
};

// Who is asked to switch.
class TAbonneDemande : public TObjetInterfacable,
                       public virtual IAbonneDemandeActionSurEntiteAdministrable {
    KT_CLASSE(TAbonneDemande, TObjetInterfacable)
public:
    TAbonneDemande() : TObjetInterfacable(true) {}
    void BasculerVers(String AId) override { Bascules.push_back(AId); }
    void Actualiser() override {}
    std::vector<String> Bascules;
};

const std::vector<uint16_t> kPortsInterdits{49300, 49400, 49500, 49600};

} // namespace

KT_DEFINIR_CLASSE(TAbonneListe, TObjetInterfacable, IAbonneListeServeursAdministresADistance)
KT_DEFINIR_CLASSE(TAbonneDemande, TObjetInterfacable, IAbonneDemandeActionSurEntiteAdministrable)

namespace {

class ListeServeursADistance_ : public essais::SaisieEnPlaceEssai {
protected:
    void SetUp() override {
        SaisieEnPlaceEssai::SetUp();
        // The facade that answers the questions.
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        Ref<IGestionMessageSimple> gestion(boites.Get());
        TSingletonDictionnaireExtensions::AjouterExtensions(
            {IPileGestionMessageSimple::IID},
            Ref<IPileGestionMessageSimple>(Creer<TPileGestionMessageSimple>(gestion.Get())).Get());
        console = essais_serveurs::InformationConsole();
        dossiers = Ref<IDossierSpecial>(Creer<TDossierSpecial>(console.Get()));
        for (const TGUID& iid :
             {IInformationApplication::IID, IDossierSpecial::IID, IGestionServeursAdministres::IID})
            TSingletonDictionnaireExtensions::SupprimerExtension(iid);
        TSingletonDictionnaireExtensions::AjouterExtensions({IInformationApplication::IID},
                                                            console.Get());
        TSingletonDictionnaireExtensions::AjouterExtensions({IDossierSpecial::IID}, dossiers.Get());
        TSingletonDictionnaireExtensions::AjouterExtensions(
            {IGestionServeursAdministres::IID},
            Ref<IGestionServeursAdministres>(ensemble.Get()).Get());
        fichier = essais::DossierEssai() + "/distants-ecran.xcfg";
        std::filesystem::remove(fichier);
        gestionDifferee = Creer<TGestionTraitementDiffere>();
        liste = Charger();
        abonne = Creer<TAbonneListe>(liste.Get());
        liste->GetInvocateurAbonnes()->Abonner(
            Ref<IAbonneListeServeursAdministresADistance>(abonne.Get()), false);
        forme_->SetBounds(0, 0, 760, 420);
    }
    void TearDown() override {
        if (ecran) ecran->Free();
        ecran = nullptr;
        if (entite) entite->Free();
        entite = nullptr;
        liste = nullptr;
        gestionDifferee->Arreter();
        gestionDifferee = nullptr;
        for (const TGUID& iid :
             {IInformationApplication::IID, IDossierSpecial::IID, IGestionServeursAdministres::IID})
            TSingletonDictionnaireExtensions::SupprimerExtension(iid);
        std::filesystem::remove(fichier);
        SaisieEnPlaceEssai::TearDown();
    }
    // The console's list over the test's file.
    Ref<IListeServeursAdministresADistance> Charger() {
        const Ref<IPersistanceParametresApplicatif> p(
            TPersistanceParametresApplicatif::CreateFichier(console.Get(),
                                                            plateforme::DeUtf8(fichier)));
        return Ref<IListeServeursAdministresADistance>(Creer<TListeServeursAdministresADistance>(
            p.Get(), gestionDifferee.Get(), std::span<const uint16_t>(kPortsInterdits)));
    }
    String Ajouter(const char16_t* ANom, const char16_t* AHote, uint16_t APort,
                   const char16_t* ADescription = u"") {
        return liste->AjouterServeur({String(), AHote, APort, ANom, ADescription});
    }
    // The entity and its screen in the form, as the main window makes it.
    void Ouvrir() {
        entite = Creer<TEntiteAdministrableListeServeursADistance>(
            verrou.Get(), gestionDifferee.Get(), String(RS_GestionServeurDistants),
            u"IconeAjouterServeur", u"IconeNet64", liste.Get(), 8092, String(), String(), String());
        auto* onglet = static_cast<TAffichageAS*>(
            entite->CollectionAffichage()->GetItemFromID(KOngletListeServeursADistance));
        ASSERT_NE(nullptr, onglet);
        ecran = dynamic_cast<TFrameASListeServeursADistance*>(
            onglet->Instanciateur()->CreerFrame(forme_));
        ASSERT_NE(nullptr, ecran);
        ecran->SetParent(forme_);
        ecran->SetAlign(alClient);
        Application->ProcessMessages();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forme_->Widget()));
        Grille().SetFocus();
        abonne->Notes.clear();
    }
    TListeSelec* Liste() { return ecran->Liste(); }
    TKorvaListe& Grille() { return *Liste()->ListeChoix->Liste(); }
    // The cells' texts of the lines, "name|host|port|description".
    std::vector<std::string> Lignes() {
        std::vector<std::string> r;
        for (int32_t l = 0; l < Liste()->NombreLignes(); ++l) {
            std::string t;
            for (int32_t c = 1; c <= 4; ++c)
                t += (c > 1 ? "|" : "") + U8(Liste()->Contenu()->GetTexteCellule(Liste(), c, l));
            r.push_back(t);
        }
        return r;
    }
    // The servers of the list, as the file holds them (read anew).
    std::vector<std::string> Fichier() {
        std::vector<std::string> r;
        for (const auto& s : Charger()->GetServeurs())
            r.push_back(U8(s.Nom) + "|" + U8(s.AdresseServeur) + "|" +
                        std::to_string(s.PortServeur) + "|" + U8(s.Description));
        return r;
    }
    QPoint Centre(int32_t ACol, int32_t ARow) {
        const TRect r = Grille().CellRect(ACol, ARow);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // A double click on a content column's cell of a line: its in-cell input.
    void DoubleClic(int32_t AColonne, int32_t ALigne) {
        QWidget* w = Grille().Widget();
        const QPoint p =
            Centre(Liste()->GetColonneGrille(AColonne), Liste()->GetLigneGrille(ALigne));
        QTest::mouseDClick(w->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                           w->mapTo(w->window(), p));
    }
    // The deferred treatments of the main loop, run.
    void Tourner() {
        for (int i = 0; i < 5; ++i) {
            TServicesApplication::Invoquer(dsiBouclePrincApp);
            Application->ProcessMessages();
        }
    }
    std::vector<std::string> TextesBoites() {
        std::vector<std::string> r;
        for (const auto& b : boites->Boites)
            r.push_back(U8(b.Texte));
        return r;
    }
    // Each box's text and title.
    std::vector<std::pair<std::string, std::string>> TextesEtTitres() {
        std::vector<std::pair<std::string, std::string>> r;
        for (const auto& b : boites->Boites)
            r.emplace_back(U8(b.Texte), U8(b.Titre));
        return r;
    }
    static essais::TBoitesNotees* NoteesNon() {
        auto* b = Creer<essais::TBoitesNotees>();
        b->Reponse = 7;
        return b;
    }
    // The context menu's items, "caption" with "(inactif)" / "(caché)" when so.
    std::vector<std::string> Menu(TPopupMenu& AMenu, const TypeTableauLignes& ALignes) {
        ecran->SurMenuContextuel(&AMenu, Liste(), ALignes);
        std::vector<std::string> r;
        for (int32_t i = 0; i < AMenu.Items()->Count(); ++i) {
            TMenuItem* m = AMenu.Items()->Items(i);
            r.push_back(U8(m->Caption) + (m->Enabled ? "" : " (inactif)") +
                        (m->Visible ? "" : " (caché)"));
        }
        return r;
    }

    // Boxes answered No (7) unless a test says Yes (6).
    Ref<essais::TBoitesNotees> boites{NoteesNon()};
    Ref<IInformationApplication> console;
    Ref<IDossierSpecial> dossiers;
    Ref<essais_serveurs::TEnsembleServeursEssai> ensemble{
        Creer<essais_serveurs::TEnsembleServeursEssai>()};
    Ref<essais_serveurs::TVerrouEssai> verrou{Creer<essais_serveurs::TVerrouEssai>()};
    Ref<TGestionTraitementDiffere> gestionDifferee;
    std::string fichier;
    Ref<IListeServeursAdministresADistance> liste;
    Ref<TAbonneListe> abonne;
    TEntiteAdministrableListeServeursADistance* entite = nullptr;
    TFrameASListeServeursADistance* ecran = nullptr;
};

// The lines in order of name without regard to case, the titles and the defaults of an
// empty title and creation caption; a line keeps its reference across reloads, and the
// reference finds the line again through the key.
TEST_F(ListeServeursADistance_, LignesTrieesEtReferencesStables) {
    Ajouter(u"lycée Sud", u"sud.exemple", 8092, u"Bâtiment B");
    const String nord = Ajouter(u"Collège Nord", u"10.0.0.7", 9000);
    Ajouter(u"Annexe", u"annexe.exemple", 8443);
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    EXPECT_EQ(
        (std::vector<std::string>{"Annexe|annexe.exemple|8443|", "Collège Nord|10.0.0.7|9000|",
                                  "lycée Sud|sud.exemple|8092|Bâtiment B"}),
        Lignes());
    std::vector<std::string> titres;
    for (int32_t c = 0; c <= 5; ++c)
        titres.push_back(U8(Liste()->Contenu()->GetTexteTitre(Liste(), c, 0)));
    EXPECT_EQ((std::vector<std::string>{"", "Nom", "Nom domaine", "Port", "Description", ""}),
              titres);
    EXPECT_EQ(u"Liste des serveurs administrés à distance", ecran->PanelTitreListe->Caption());
    EXPECT_EQ(u"Administrer un nouveau serveur", Liste()->LibelleCreationCourt);
    EXPECT_EQ(u"Administrer un nouveau serveur", Liste()->LibelleCreationLong);
    EXPECT_EQ(u"Administrer", ecran->BtnAdministrer->Caption());
    EXPECT_FALSE(ecran->BtnAdministrer->Enabled());

    TTableAffServeurADistance& table = *ecran->Contenu()->GetTableAff();
    auto reference = [&](const String& AId) {
        for (Cardinal n : table.Table().GetNumerosArticles())
            if (table.Table().GetLigne(n).IdentifiantUnique == AId)
                return table.GetRef(table.Table().GetLigne(n));
        return Cardinal(0);
    };
    const Cardinal avant = reference(nord);
    ASSERT_NE(0u, avant);
    Ajouter(u"Bâtiment neuf", u"neuf.exemple", 8092);
    table.RechargerServeurs();
    EXPECT_EQ(avant, reference(nord));
    TypeAffServeurADistance cle;
    table.SetRef(cle, avant);
    const std::vector<Cardinal> numeros = table.GetNumerosDeCle(&cle);
    ASSERT_EQ(1u, numeros.size());
    EXPECT_EQ(u"Collège Nord", table.Table().GetLigne(numeros.front()).Nom);

    // The choice kept by reference follows the line through a reload.
    Liste()->SetNumerosSelectionnes({1});
    ASSERT_EQ(u"Collège Nord", Liste()->Contenu()->GetTexteCellule(Liste(), 1, 1));
    table.RechargerServeurs();
    Liste()->Actualiser(true);
    std::vector<std::string> choisis;
    for (int32_t l : Liste()->GetNumerosSelectionnes())
        choisis.push_back(U8(Liste()->Contenu()->GetTexteCellule(Liste(), 1, l)));
    EXPECT_EQ(std::vector<std::string>{"Collège Nord"}, choisis);
    essais::CapturerEcran("liste");
}

// The creation row: the port starts at 8092; name, host and port are asked in turn, the
// description stays empty; the server enters the list (its notice, its file) and the screen.
TEST_F(ListeServeursADistance_, CreationParLaLigneDeCreation) {
    Ajouter(u"Collège Nord", u"10.0.0.7", 9000);
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    std::string portPropose;
    Gestes({Saisie("  Lycee Est ", Qt::Key_Tab), Saisie("est.exemple", Qt::Key_Tab),
            [&](TWinControl* c) {
                portPropose = U8(static_cast<TCustomEdit*>(c)->Text());
                Touche(c, Qt::Key_Return);
            }});
    QTest::mouseClick(Grille().Widget(), Qt::LeftButton, Qt::NoModifier,
                      Centre(1, Grille().FixedRows() - 1));
    EXPECT_EQ(0u, GestesRestants());
    EXPECT_EQ("8092", portPropose);
    EXPECT_EQ((std::vector<std::string>{"ajout Lycee Est"}), abonne->Notes);
    EXPECT_EQ(
        (std::vector<std::string>{"Collège Nord|10.0.0.7|9000|", "Lycee Est|est.exemple|8092|"}),
        Fichier());
    EXPECT_EQ(
        (std::vector<std::string>{"Collège Nord|10.0.0.7|9000|", "Lycee Est|est.exemple|8092|"}),
        Lignes());
    EXPECT_TRUE(boites->Boites.empty());

    // A name or a host of blanks only is none: nothing is created.
    const std::vector<std::vector<TGeste>> refus{
        {Saisie("   ", Qt::Key_Tab)},
        {Saisie("Annexe", Qt::Key_Tab), Saisie("  ", Qt::Key_Tab)},
    };
    for (const auto& gestes : refus) {
        abonne->Notes.clear();
        Gestes(gestes);
        QTest::mouseClick(Grille().Widget(), Qt::LeftButton, Qt::NoModifier,
                          Centre(1, Grille().FixedRows() - 1));
        Application->ProcessMessages();
        EXPECT_EQ(0u, GestesRestants());
        EXPECT_TRUE(abonne->Notes.empty());
        EXPECT_EQ(2u, Fichier().size());
        EXPECT_EQ(2u, Lignes().size());
    }
}

// The port's in-cell input: the forbidden ports refused with their message, blanks removed
// first; a service name looked up, an unknown one refused; port 0 refused. A refusal keeps
// the line and the list unchanged.
TEST_F(ListeServeursADistance_, SaisieDuPort) {
    Ajouter(u"Collège Nord", u"10.0.0.7", 9000);
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    struct TCas {
        const char* Tape;
        std::string Message; // empty: accepted
        std::string Port;    // the line's port afterwards
    };
    const TCas cas[] = {
        {"49400", "Le port 49400 n'est pas autorisé dans ce contexte", "9000"},
        {"49 300", "Le port 49300 n'est pas autorisé dans ce contexte", "9000"},
        {"4 9 5 0 0", "Le port 49500 n'est pas autorisé dans ce contexte", "9000"},
        {"49600", "Le port 49600 n'est pas autorisé dans ce contexte", "9000"},
        {"pasdeservice",
         "Impossible de trouver le service pasdeservice. Vérifier l'orthographe ou définir le "
         "service.",
         "9000"},
        {"70000", "70000 n'est pas un numéro de port valide.", "9000"},
        {"0", "0 n'est pas un numéro de port valide.", "9000"},
        {"http", "", "80"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Tape);
        boites->Boites.clear();
        abonne->Notes.clear();
        Gestes({Saisie(c.Tape, Qt::Key_Return)});
        DoubleClic(3, 0);
        EXPECT_EQ(0u, GestesRestants());
        EXPECT_EQ(c.Message.empty() ? std::vector<std::string>{}
                                    : std::vector<std::string>{c.Message},
                  TextesBoites());
        EXPECT_EQ("Collège Nord|10.0.0.7|" + c.Port + "|", Lignes().at(0));
        if (c.Message.empty()) continue;
        EXPECT_TRUE(abonne->Notes.empty());
        EXPECT_EQ((std::vector<std::string>{"Collège Nord|10.0.0.7|9000|"}), Fichier());
    }
}

// A new port is queued by the list: once the loop runs, the entry is removed and added back
// with the new port (its notices, its file); the next reload shows it. A new name changes in
// place at once.
TEST_F(ListeServeursADistance_, ModificationDuPortPuisDuNom) {
    const String id = Ajouter(u"Collège Nord", u"10.0.0.7", 9000);
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    Gestes({Saisie("9443", Qt::Key_Return)});
    DoubleClic(3, 0);
    EXPECT_EQ(0u, GestesRestants());
    // The line shows the value at once; the list has not moved yet.
    EXPECT_EQ("Collège Nord|10.0.0.7|9443|", Lignes().at(0));
    EXPECT_EQ(9000, liste->GetServeur(id).PortServeur);
    Tourner();
    EXPECT_EQ((std::vector<std::string>{"suppression -", "ajout Collège Nord"}), abonne->Notes);
    EXPECT_EQ((std::vector<std::string>{"Collège Nord|10.0.0.7|9443|"}), Fichier());
    const String nouveau = liste->GetServeurs().front().Identifiant;
    EXPECT_NE(id, nouveau);

    // Until then the line names the former identifier: a cell edit fails with the list's
    // exception, which the content leaves to the caller.
    TTableAffServeurADistance& table = *ecran->Contenu()->GetTableAff();
    const Cardinal numero = table.GetNumeroALigne(0);
    TypeAffServeurADistance perimee = table.Table().GetLigne(numero);
    perimee.Nom = u"Autre";
    std::string erreur;
    try {
        ecran->Contenu()->ModifierColonne(numero, perimee, 1);
    } catch (const Exception& e) {
        erreur = U8(e.Message);
    }
    EXPECT_EQ("Serveur administre à distance introuvable", erreur);
    EXPECT_EQ((std::vector<std::string>{"Collège Nord|10.0.0.7|9443|"}), Fichier());

    // The screen reads the new identifier at its next reload; a name then changes in place.
    ecran->AfterConstruction();
    abonne->Notes.clear();
    Gestes({Saisie("College Nord-Est", Qt::Key_Return)});
    DoubleClic(1, 0);
    EXPECT_EQ((std::vector<std::string>{"modification College Nord-Est"}), abonne->Notes);
    EXPECT_EQ((std::vector<std::string>{"College Nord-Est|10.0.0.7|9443|"}), Fichier());
    EXPECT_EQ(nouveau, liste->GetServeurs().front().Identifiant);
}

// One chosen line: "Administrer" enabled and the menu's two items; the removal asked without
// title, No changes nothing, Yes removes the server and its line. Two chosen lines: the
// button disabled, the menu empty, deletion refused.
TEST_F(ListeServeursADistance_, MenuSuppressionEtAdministrer) {
    const String nord = Ajouter(u"Collège Nord", u"10.0.0.7", 9000);
    Ajouter(u"Lycée Sud", u"sud.exemple", 8092);
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    Ref<TAbonneDemande> demande(Creer<TAbonneDemande>());
    entite->AbonnesDemandeAction()->Abonner(
        Ref<IAbonneDemandeActionSurEntiteAdministrable>(demande.Get()), false);
    TPopupMenu menu(forme_);
    menu.Items()->Add(NewItem(u"reste", scNone, false, true, nullptr, String()));

    Liste()->SetNumerosSelectionnes({0, 1});
    EXPECT_FALSE(ecran->BtnAdministrer->Enabled());
    EXPECT_TRUE(Menu(menu, {0, 1}).empty());
    String fantome;
    EXPECT_FALSE(ecran->Contenu()->AutoriserSuppression(Liste(), {0, 1}, fantome));
    ecran->BtnAdministrerClick(nullptr);
    EXPECT_TRUE(demande->Bascules.empty());

    Liste()->SetNumerosSelectionnes({0});
    EXPECT_TRUE(ecran->BtnAdministrer->Enabled());
    EXPECT_TRUE(ecran->Contenu()->AutoriserSuppression(Liste(), {0}, fantome));
    EXPECT_EQ(u"Collège Nord", fantome);
    ASSERT_EQ((std::vector<std::string>{"Administrer", "Supprimer l'administration à distance"}),
              Menu(menu, {0}));
    menu.Items()->Items(0)->Click();
    EXPECT_EQ(std::vector<String>{nord}, demande->Bascules);

    boites->Reponse = 7;
    menu.Items()->Items(1)->Click();
    EXPECT_EQ(
        (std::vector<std::pair<std::string, std::string>>{
            {"Confirmez-vous la suppression de l'administration à distance de ce serveur ?", ""}}),
        TextesEtTitres());
    EXPECT_EQ(2u, Fichier().size());
    EXPECT_EQ(2u, Lignes().size());

    boites->Reponse = 6;
    Menu(menu, {0});
    menu.Items()->Items(1)->Click();
    EXPECT_EQ((std::vector<std::string>{"suppression -"}), abonne->Notes);
    EXPECT_EQ((std::vector<std::string>{"Lycée Sud|sud.exemple|8092|"}), Fichier());
    EXPECT_EQ((std::vector<std::string>{"Lycée Sud|sud.exemple|8092|"}), Lignes());
}

// A name already used, as a request raises it, is shown with its title and handled; any
// other failure is not the content's.
TEST_F(ListeServeursADistance_, NomDejaUtilise) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    EResultatAnnulation annulation(nullptr);
    EXPECT_TRUE(ecran->Contenu()->GererExceptionRequete(GenresRequeteSelec::cCreation, annulation));
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{
                  {"Ce nom est déjà utilisé dans la liste !", "Création impossible !"}}),
              TextesEtTitres());
    Exception autre(u"Serveur administre à distance introuvable");
    EXPECT_FALSE(
        ecran->Contenu()->GererExceptionRequete(GenresRequeteSelec::cEditionCellule, autre));
    EXPECT_EQ(1u, boites->Boites.size());
}

// The entity: kind 1, always reachable, no lock, one tab with the list screen, its title after
// the console's, and its log-in the console's unlock, after which its screen needs none.
TEST_F(ListeServeursADistance_, Entite) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    EXPECT_EQ(1, entite->GetGenreEntite());
    EXPECT_TRUE(entite->EstConnecte());
    EXPECT_TRUE(entite->EstEnCommunication());
    EXPECT_FALSE(entite->AvecVerrouillage());
    EXPECT_EQ(u"Gestion des serveurs distants", entite->Nom());
    String erreur = u"x";
    entite->GetDescriptionErreurConnexion(erreur);
    EXPECT_TRUE(erreur.empty());
    EXPECT_EQ(console->LibelleVersion(4, kOptionLibelleAvecGenre) + u" - Administration à distance",
              entite->GetTitre());
    ASSERT_EQ(1, entite->CollectionAffichage()->Nombre());
    EXPECT_EQ(u"Liste des serveurs", entite->CollectionAffichage()->GetItemFromIndex(0)->Libelle());
    // Locked, its screen waits for the log-in, which the entity answers itself.
    verrou->DefinirVerrouillage(true);
    entite->SetAuthentificationNecessaire(true);
    EXPECT_TRUE(entite->Authentifier());
    EXPECT_FALSE(verrou->EstVerrouille());
    EXPECT_FALSE(entite->AuthentificationNecessaire());
}

// The banner: the default title in 18-point bold, no menu entries, the update action second
// in the about sector, the about action running the kept procedure, no assistance provider.
TEST_F(ListeServeursADistance_, Bandeau) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    int apropos = 0;
    Ref<IInstanciateurFrameDarudEreradu> instanciateur(
        Creer<TInstanciateurFrameBandeauListeServeursADistance>([&] { ++apropos; }, String()));
    auto* menu = Creer<TGestionMenuConfigurationDarudEreradu>(forme_, nullptr, nullptr, nullptr);
    TypeTabInfosMenus menus{{}};
    Ref<IFournisseurActionsAssistance> assistance;
    auto* bandeau = dynamic_cast<TFrameBandeauListeServeursADistance*>(instanciateur->CreerFrame(
        forme_, nullptr, entite, nullptr, clWhite, String(), menu, menus, assistance));
    ASSERT_NE(nullptr, bandeau);
    EXPECT_EQ(u"Gestion des serveurs administrés à distance",
              bandeau->LabelGestionDesPlannings->Caption());
    EXPECT_EQ(18, bandeau->LabelGestionDesPlannings->Font()->Size());
    EXPECT_TRUE(bandeau->LabelGestionDesPlannings->Font()->Style().Contient(fsBold));
    EXPECT_EQ(entite, bandeau->Entite());
    EXPECT_TRUE(menus.empty());
    EXPECT_EQ(nullptr, assistance.Get());
    const int32_t secteur = menu->StructureMenu().ChercherSecteur(KSecteurAPropos);
    std::vector<std::string> apresLeDebut;
    for (const auto& e : menu->StructureMenu().Elements())
        if (e.secteur == secteur && e.position == aLaSuite && e.action)
            apresLeDebut.push_back(U8(static_cast<TAction*>(e.action)->Caption()));
    EXPECT_EQ(std::vector<std::string>{"Mise à jour ..."}, apresLeDebut);
    menu->Action_APropos->Execute();
    EXPECT_EQ(1, apropos);

    // A given title replaces the default.
    Ref<IInstanciateurFrameDarudEreradu> titre(
        Creer<TInstanciateurFrameBandeauListeServeursADistance>(nullptr, u"Serveurs du réseau"));
    auto* autre = dynamic_cast<TFrameBandeauListeServeursADistance*>(titre->CreerFrame(
        forme_, nullptr, entite, nullptr, clWhite, String(), nullptr, menus, assistance));
    ASSERT_NE(nullptr, autre);
    EXPECT_EQ(u"Serveurs du réseau", autre->LabelGestionDesPlannings->Caption());
}

} // namespace
