// The event-journal view over a journal source of the test: pages loaded from the current
// one towards older ones and where each load stops, events known by (date, index in page),
// a refresh that adds exactly the new events, an unreadable date that loses that event
// alone, the labels of categories and levels, the columns, the categories panel and its
// label, sorting, grouping, the classes an event may name, the assistance button, and the
// categories a host asks for with Shift and Ctrl held. Captures of the view and of its modal
// window.

#include "administration/journal/FrameJournalEvenements.h"

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/KtCalendar.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/KtBoiteDeDialogue.h"
#include "administration/journal/Fiche_JournalEvenements.h"
#include "administration/support/CourrierAssistanceUtile.h"
#include "administration/support/PieceJointeJournalEvenement.h"
#include "application/I_AdminJournalEvenement.h"
#include "foundation/declarations/KtPatience.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "lists/grid/AscenseursListe.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/selection/KtListeSelec.h"
#include "lists/selection/KtSelec.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/Themes.h"
#include "serialization/formats/ObjetSerialisable.h"
#include "serialization/options/OptionsLibrairies.h"
#include "serialization/xml/XMLUtils.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/CacheImagesEssai.h"
#include "tests/support/ModaleEssai.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using plateforme::EnUtf8;

namespace {

// Plain description of one event, turned into an EVENT element by GetDocumentJournal. The level is
// kept as text, so a test can write a level with no meaning, such as "3", or leave it empty.
struct TEvenementPage {
    std::vector<String> Categories;
    String Statut;
    String Message;
    TDateTime Date;
    // Written as is in place of the date when set.
    String DateBrute;
    // An object event: its class's meta-info name and its text.
    String MetaInfo;
    // Written as the Texte element only when MetaInfo is set, and read back by
    // TEvenementObjetEssai::LireDepuisNoeud once the view has rebuilt the object.
    String TexteObjet;
};

// A journal of pages held by the test: page 0 the current one, events oldest first; each
// page is filtered by categories as the journal does.
class TSourceEssai : public TObjetInterfacable, public virtual ISourceJournalEvenements {
    KT_CLASSE(TSourceEssai, TObjetInterfacable)
public:
    // How a page answers. grPage is the same as having no entry in Genres; grNil gives a null
    // document, grSansElement a document without a root, grAutreRacine the normal content under
    // PAGE instead of ROOT, and grEchec throws.
    enum TGenreReponse { grPage, grNil, grSansElement, grAutreRacine, grEchec };

    TSourceEssai() : TObjetInterfacable(true) {}

    // Builds the page's XML afresh from Pages at each call, so events added to Pages between two
    // calls appear in the next answer.
    Ref<IDocumentXml> GetDocumentJournal(TypeCategoriesJournal ACategories,
                                         int32_t AIndice) override {
        // Recorded before the answer is chosen, so that requests answered by null, by an exception
        // or by an empty document are counted too.
        Demandes.push_back(AIndice);
        Categories.assign(ACategories.begin(), ACategories.end());
        const auto genre = Genres.find(AIndice);
        if (genre != Genres.end() && genre->second == grNil) return nullptr;
        if (genre != Genres.end() && genre->second == grEchec) throw Exception(u"appel échoué");
        Ref<IDocumentXml> doc = TXMLUtils::NouveauDocument();
        // An index outside Pages answers like grSansElement: a document with no root. With Pages
        // left empty, even page 0 is answered this way.
        if (AIndice < 0 || size_t(AIndice) >= Pages.size() ||
            (genre != Genres.end() && genre->second == grSansElement))
            return doc;
        const bool autre = genre != Genres.end() && genre->second == grAutreRacine;
        Ref<IElementXml> racine = doc->CreerElement(autre ? u"PAGE" : u"ROOT");
        doc->AffecterRacineDocument(racine);
        // Page 0 is the current one, so "previous" points to newer pages and "next" to older ones.
        // With 3 pages, page 1 says true to both and page 2 says false to JOURNALSUIVANT, which
        // tells the view that nothing older remains.
        TXMLUtils::AjouterNoeudTexte(racine, u"JOURNALPRECEDENT", AIndice > 0 ? u"true" : u"false");
        TXMLUtils::AjouterNoeudTexte(racine, u"JOURNALSUIVANT",
                                     size_t(AIndice) + 1 < Pages.size() ? u"true" : u"false");
        Ref<IElementXml> events = TXMLUtils::AjouterNoeudFils(racine, u"EVENTS");
        for (const TEvenementPage& e : Pages[size_t(AIndice)]) {
            // No category asked for keeps every event. Otherwise one match is enough: an event in
            // TRACE and SECURITE is kept when either is asked for, and an event without a category
            // is dropped.
            bool retenu = ACategories.empty();
            for (const String& c : e.Categories)
                for (const String& d : ACategories)
                    retenu = retenu || c == d;
            // Only the event is skipped. A page whose events are all filtered out still has its
            // ROOT, its two flags and an empty EVENTS element, which is not the same answer as a
            // document without a root.
            if (!retenu) continue;
            Ref<IElementXml> ev = TXMLUtils::AjouterNoeudFils(events, u"EVENT");
            // STATUT, MESSAGE and DATE are written below for object events as well, so the view
            // can fall back on the message when it does not rebuild the object.
            if (!e.MetaInfo.empty()) {
                ev->AffecterAttribut(u"metainfo", e.MetaInfo);
                TXMLUtils::AjouterNoeudTexte(ev, u"Texte", e.TexteObjet);
            }
            for (const String& c : e.Categories)
                TXMLUtils::AjouterNoeudTexte(ev, u"CATEGORIE", c);
            TXMLUtils::AjouterNoeudTexte(ev, u"STATUT", e.Statut);
            TXMLUtils::AjouterNoeudTexte(ev, u"MESSAGE", e.Message);
            // An empty DateBrute means "use Date", so an empty date text cannot be written from
            // here; a test that wants a blank date has to give a space.
            if (e.DateBrute.empty())
                TXMLUtils::AjouterNoeudDatetime(ev, u"DATE", e.Date, true);
            else
                TXMLUtils::AjouterNoeudTexte(ev, u"DATE", e.DateBrute);
        }
        return doc;
    }
    Ref<IDocumentXml> GetDocumentExtraction(const TypeDescripteurArticle&) override {
        ++Extractions;
        return nullptr;
    }

    std::vector<std::vector<TEvenementPage>> Pages;
    // Page index to kind of answer; a page not listed answers normally.
    std::map<int32_t, TGenreReponse> Genres;
    // Page indexes in the order they were requested, since the source was created or the test last
    // cleared the list. This is how the tests prove which pages were read, and that none was read
    // twice.
    std::vector<int32_t> Demandes;
    // The categories of the latest request only; each call replaces them.
    std::vector<String> Categories;
    int Extractions = 0;
};
KT_DEFINIR_CLASSE(TSourceEssai, TObjetInterfacable, ISourceJournalEvenements)

// A progress that counts its showings and says it was interrupted from a given check on.
class TProgressionEssai : public TObjetInterfacable,
                          public virtual IFabriqueProgression,
                          public virtual IProgression {
    KT_CLASSE(TProgressionEssai, TObjetInterfacable)
public:
    TProgressionEssai() : TObjetInterfacable(true) {}
    Ref<IFabriqueProgressionAsync> GetFabriqueAsync() override { return nullptr; }
    // The factory hands out itself as the progress. The counters therefore add up over all the
    // loads of a test and can still be read once the view has finished with its progress.
    Ref<IProgression> CreerProgression(uint8_t, String) override { return this; }
    Boolean EstInterrompu() override {
        // With InterrompreAu at 0 the answer is false and the check is not even counted. With 1
        // the first check answers true, with 3 the third, and so do all the later ones, because
        // the counter keeps growing.
        return InterrompreAu > 0 && ++Verifications >= InterrompreAu;
    }
    void NettoyerInterruption() override {}
    void SetTitre(String) override {}
    void SetTexte(String ATexte) override { Texte = ATexte; }
    int32_t GetValeur() override { return 0; }
    void SetValeur(int32_t) override {}
    int32_t GetMin() override { return 0; }
    void SetMin(int32_t) override {}
    int32_t GetMax() override { return 0; }
    void SetMax(int32_t) override {}
    void Avancer(int32_t) override {}
    uint8_t GetOptions() override { return 0; }
    void SetOptions(uint8_t) override {}
    // True while there are more showings than hidings; the tests compare the same two counters to
    // see that each showing was matched by a hiding.
    Boolean EstAffiche() override { return Affichages > Masquages; }
    void GetScreenRect(TRect& ARect) override { ARect = {}; }
    void Afficher() override { ++Affichages; }
    void Masquer() override { ++Masquages; }

    int InterrompreAu = 0;
    int Verifications = 0;
    int Affichages = 0;
    int Masquages = 0;
    String Texte;
};
KT_DEFINIR_CLASSE(TProgressionEssai, TObjetInterfacable, IFabriqueProgression, IProgression)

// An object event of a class the view may be allowed to rebuild.
class TEvenementObjetEssai : public TObjetSerialisable, public virtual IEvenementJournal {
    KT_CLASSE(TEvenementObjetEssai, TObjetSerialisable)
public:
    explicit TEvenementObjetEssai(bool ALibererAZero) : TObjetSerialisable(ALibererAZero) {}
    void EcrireDansNoeud(const Ref<IElementXml>& ANoeud) override {
        TXMLUtils::AjouterNoeudTexte(ANoeud, u"Texte", FTexte);
    }
    void LireDepuisNoeud(const Ref<IElementXml>& ANoeud) override {
        FTexte = TXMLUtils::ValeurTexte(ANoeud, u"Texte");
    }
    // The prefix tells a rebuilt object from the plain text of the MESSAGE element, which never
    // starts this way in these tests.
    String GetTexteMessage() override { return u"objet : " + FTexte; }

private:
    String FTexte;
};

} // namespace

KT_DEFINIR_OBJET_SERIALISABLE(TEvenementObjetEssai, TObjetSerialisable, IFSSerialisableXml,
                              IEvenementJournal)

namespace {

double Aujourdhui() {
    // The whole part of a TDateTime is the day and its fraction the time, so the floor gives today
    // at 00:00. The days expected by the tests are counted from there.
    return std::floor(plateforme::MaintenantLocal().Valeur);
}

// An event of category HIST (or those given) on the day ADecalage days ago, at 08:00 plus
// AMinute minutes.
TEvenementPage Ev(const String& AMessage, int ADecalage, int AMinute,
                  std::vector<String> ACategories = {u"HIST"}, String AStatut = u"0") {
    TEvenementPage e;
    e.Categories = std::move(ACategories);
    e.Statut = std::move(AStatut);
    e.Message = AMessage;
    // Minutes become a fraction of a day: AMinute 30 gives (480 + 30) / 1440 = 0.354, that is
    // 08:30. Events of one day need different minutes for their order by date to be known.
    e.Date = Aujourdhui() - ADecalage + (8 * 60 + AMinute) / 1440.0;
    return e;
}

// APages pages of ANombre events, page n ten days per page back, messages "p<n>e<i>".
std::vector<std::vector<TEvenementPage>> Pages(int APages, int ANombre) {
    std::vector<std::vector<TEvenementPage>> pages(static_cast<size_t>(APages));
    // Within a page the minute grows with i, which keeps the events oldest first as the source's
    // pages must be. Pages(2, 3) puts p0e0 to p0e2 today from 08:00 to 08:02, and p1e0 to p1e2 at
    // the same times ten days ago.
    for (int p = 0; p < APages; ++p)
        for (int i = 0; i < ANombre; ++i)
            pages[size_t(p)].push_back(Ev(u"p" + IntToStr(p) + u"e" + IntToStr(i), 10 * p, i));
    return pages;
}

// Gives each test an application, a form and a view that has not loaded anything yet. A test fills
// source_->Pages, calls Ouvrir, then reads the result through Table() and Lignes().
class JournalEvenements : public TOptionsXiEssai {
protected:
    void SetUp() override {
        TOptionsXiEssai::SetUp();
        // The grid's pictures come from the image cache.
        cache_ = essais::InstallerCacheImages();
        // The application has no owner, so TearDown frees it by hand. It owns the form, which in
        // turn owns the view.
        app_ = Creer<TApplication>(nullptr);
        police_ = InstallerPoliceTessFont();
        fiche_ = Creer<TForm>(app_, CreateNew);
        fiche_->SetBounds(0, 0, 820, 460);
        app_->DefinirFormePrincipale(fiche_);
        vue_ = Creer<TFrameJournalDesEvenements>(fiche_);
        vue_->SetParent(fiche_);
        vue_->SetAlign(alClient);
        // Set before any call to Ouvrir, because the first pages are loaded inside Initialiser and
        // already show a progress.
        vue_->SetFabriqueProgression(progression_.Get());
    }
    void TearDown() override {
        // The form goes before the application that owns it, and both go before the font, the
        // styles and the image cache they draw with.
        fiche_->Free();
        FreeAndNil(app_);
        if (police_) RemoveFontMemResourceEx(police_);
        TCourrierAssistanceUtile::OublierAppels();
        // A static hook: the function a test puts here captures that test's local variables by
        // reference, so it must not outlive the test.
        TFrameJournalDesEvenements::SaisieCategories = nullptr;
        plateforme::ReinitialiserStyles();
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = sombre_;
        essais::RetirerCacheImages(cache_);
        TOptionsXiEssai::TearDown();
    }
    // Can be called again on the same view, which then starts over with the current source and the
    // given categories. An empty list asks for all of them.
    void Ouvrir(const std::vector<String>& ACategories = {u"HIST"}) {
        vue_->Initialiser(source_.Get(), ACategories, std::nullopt, nullptr, nullptr, nullptr);
    }
    TTableAffEvenement& Table() { return *vue_->Table(); }
    // The messages of the lines shown, in order (a category line as "[label]").
    std::vector<std::string> Lignes() {
        std::vector<std::string> r;
        // Lines count from 1 and follow the sort and the filter, whereas Contenu wants an event's
        // number in the table; GetNumeroALaLigne converts one to the other.
        for (Integer l = 1; l <= Table().GetNombreLignes(); ++l) {
            const TypeAffEvenement* e = Table().Contenu(Table().GetNumeroALaLigne(l));
            r.push_back(e->FEstUnCumul ? "[" + EnUtf8(e->Categorie) + "]" : EnUtf8(e->Msg));
        }
        return r;
    }
    std::vector<std::string> Noms(const std::vector<String>& ANoms) {
        std::vector<std::string> r;
        for (const String& n : ANoms)
            r.push_back(EnUtf8(n));
        // Sorted so that two lists can be compared when only their content matters, not their
        // order.
        std::sort(r.begin(), r.end());
        return r;
    }

    // The toolkit's dark theme, with the platform's dark style.
    void ChargerThemeSombre() {
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = true;
        TMemoryStream flux;
        const std::string_view style = plateforme::TexteStyleSombre();
        flux.WriteBuffer(style.data(), static_cast<int64_t>(style.size()));
        // Writing leaves the position at the end of the stream; without going back to 0 the style
        // would be read from there and nothing would be found.
        flux.SetPosition(0);
        TStyleManager::SetStyle(TStyleManager::LoadFromStream(flux));
    }

    // Read when the fixture is built, before SetUp and before a test can switch to the dark theme,
    // so TearDown can put the original value back.
    bool sombre_ = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
    Ref<IGestionCacheImages> cache_;
    TApplication* app_ = nullptr;
    TForm* fiche_ = nullptr;
    void* police_ = nullptr;
    TFrameJournalDesEvenements* vue_ = nullptr;
    // Some tests replace it for each case, which also empties its recorded requests. Ouvrir must
    // then be called for the view to use the new one.
    Ref<TSourceEssai> source_{Creer<TSourceEssai>()};
    Ref<TProgressionEssai> progression_{Creer<TProgressionEssai>()};
};

// Where the loading of older pages stops, from a fresh view and when the user asks for an
// earlier first day.
TEST_F(JournalEvenements, ChargementParPagesEtArrets) {
    struct TCas {
        const char* Titre;
        int NombrePages;
        std::map<int32_t, TSourceEssai::TGenreReponse> Genres;
        bool PageZeroVide;
        // 0: nothing asked after opening; else the "Du" date that many days back.
        int Du;
        // All the requests since opening, including those caused by the change of date.
        std::vector<int32_t> Demandes;
        int Evenements;
        bool ToutesChargees;
    } cas[] = {
        {"ouverture : pages 0 et 1", 4, {}, false, 0, {0, 1}, 4, false},
        {"une seule page", 1, {}, false, 0, {0}, 2, true},
        {"page 0 sans événement demandé", 4, {}, true, 0, {0}, 0, true},
        // Page 3 covers the day asked for; its events are older than it and stay hidden.
        {"Du avant le premier jour chargé", 5, {}, false, 25, {0, 1, 2, 3}, 6, false},
        {"Du au-delà de la dernière page", 3, {}, false, 90, {0, 1, 2}, 6, true},
        {"pas de document", 4, {{1, TSourceEssai::grNil}}, false, 0, {0, 1}, 2, true},
        {"document sans élément", 4, {{1, TSourceEssai::grSansElement}}, false, 0, {0, 1}, 2, true},
        {"autre racine", 4, {{1, TSourceEssai::grAutreRacine}}, false, 0, {0, 1}, 2, true},
    };
    // One view serves all the cases and is initialised again each time; only the source is new.
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Titre);
        source_ = Creer<TSourceEssai>();
        source_->Pages = Pages(c.NombrePages, 2);
        source_->Genres = c.Genres;
        // Page 0 then has no HIST event although the source announces older pages. The loading is
        // expected to stop there and to count the journal as entirely loaded.
        if (c.PageZeroVide)
            for (TEvenementPage& e : source_->Pages[0])
                e.Categories = {u"TRACE"};
        Ouvrir();
        if (c.Du != 0) {
            // A minimum at day 0 lets the older date be set, whatever lower bound the view has put
            // on the editor. Pages are ten days apart: asking for 25 days back goes past page 2
            // (20 days) and stops at page 3 (30 days). Asking for 90 days stops at page 2 because
            // the source has nothing older.
            vue_->DCDu->SetDateMin(0);
            vue_->DCDu->SetDate(Aujourdhui() - c.Du);
        }
        // No message is processed after SetDate, so the pages must have been read during the
        // change of date itself.
        EXPECT_EQ(c.Demandes, source_->Demandes);
        EXPECT_EQ((std::vector<String>{u"HIST"}), source_->Categories);
        EXPECT_EQ(c.Evenements, Table().GetNombreEvenementsAffiches());
        EXPECT_EQ(c.ToutesChargees, Table().ToutesPagesChargees());
        EXPECT_EQ(IntToStr(c.Evenements), vue_->ListeEvenements->LibelleExtraction()->Caption());
        // Each load shows the progress once, with its text, and hides it.
        EXPECT_EQ(progression_->Affichages, progression_->Masquages);
        EXPECT_EQ(u"Chargement en cours ...", progression_->Texte);
    }
}

// Newest first; the dates asked for follow what was loaded; a date of older pages read only
// when every page is loaded bounds the "Du" edit.
TEST_F(JournalEvenements, PremiersEvenementsEtDates) {
    source_->Pages = Pages(2, 3);
    Ouvrir();
    EXPECT_EQ((std::vector<std::string>{"p0e2", "p0e1", "p0e0", "p1e2", "p1e1", "p1e0"}), Lignes());
    // The interval is in whole days: the oldest event, p1e0, is at 08:00 ten days ago, and the
    // start expected is that day at 00:00.
    EXPECT_DOUBLE_EQ(Aujourdhui() - 10, Table().IntervalleCharge().DateDebut.Valeur);
    EXPECT_DOUBLE_EQ(Aujourdhui() - 10, vue_->DCDu->Date().Valeur);
    EXPECT_DOUBLE_EQ(Aujourdhui(), vue_->DCAu->Date().Valeur);
    EXPECT_DOUBLE_EQ(Aujourdhui() - 10, vue_->DCDu->DateMin().Valeur);
    EXPECT_TRUE(vue_->DCDu->Enabled());
    // A narrower interval hides the older page's events without reading anything.
    vue_->DCDu->SetDate(Aujourdhui() - 5);
    EXPECT_EQ((std::vector<std::string>{"p0e2", "p0e1", "p0e0"}), Lignes());
    EXPECT_EQ((std::vector<int32_t>{0, 1}), source_->Demandes);
}

// Pages stays empty here, so page 0 is answered by a document without a root, and no second page
// may be asked for.
TEST_F(JournalEvenements, SansEvenementLesDatesSontInactives) {
    Ouvrir();
    EXPECT_EQ(0, Table().GetNombreLignes());
    EXPECT_FALSE(vue_->DCDu->Enabled());
    EXPECT_FALSE(vue_->DCAu->Enabled());
    EXPECT_EQ((std::vector<int32_t>{0}), source_->Demandes);
}

// A refresh reads page 0 from its newest event and stops at the first one already listed:
// exactly the new ones join, and the older pages stay reachable.
TEST_F(JournalEvenements, RafraichirAjouteExactementLesNouveaux) {
    source_->Pages = Pages(3, 2);
    Ouvrir();
    ASSERT_EQ(4, Table().GetNombreEvenementsAffiches());
    source_->Demandes.clear();
    // Nothing new in the journal: page 0 is read once, its newest event is already listed, and no
    // event is added twice.
    vue_->Rafraichir();
    EXPECT_EQ(4, Table().GetNombreEvenementsAffiches());
    EXPECT_EQ((std::vector<int32_t>{0}), source_->Demandes);

    // 08:30 to 08:32 today, after p0e1 at 08:01, so adding them at the end keeps page 0 oldest
    // first. A refresh relies on that order when it stops at the first known event.
    for (int i = 0; i < 3; ++i)
        source_->Pages[0].push_back(Ev(u"neuf" + IntToStr(i), 0, 30 + i));
    source_->Demandes.clear();
    vue_->Actualiser();
    EXPECT_EQ((std::vector<int32_t>{0}), source_->Demandes);
    EXPECT_EQ((std::vector<std::string>{"neuf2", "neuf1", "neuf0", "p0e1", "p0e0", "p1e1", "p1e0"}),
              Lignes());
    EXPECT_EQ(1, Table().PageMaxChargee());
    EXPECT_FALSE(Table().ToutesPagesChargees());
    // Page 2 is still read when an earlier day is asked for.
    vue_->DCDu->SetDate(Aujourdhui() - 20);
    // The 0 comes from the refresh and the 2 from the new date; page 1 is not read again. The
    // total is 4 events at opening, 3 new ones and 2 from page 2, that is 9.
    EXPECT_EQ((std::vector<int32_t>{0, 2}), source_->Demandes);
    EXPECT_EQ(9, Table().GetNombreEvenementsAffiches());
}

// A view opened on an empty journal gets its first events from a refresh.
TEST_F(JournalEvenements, RafraichirApresUnJournalVide) {
    // One page without events: the answer has a root and an empty EVENTS, unlike a source without
    // any page.
    source_->Pages = {{}};
    Ouvrir();
    source_->Pages[0] = {Ev(u"premier", 2, 0), Ev(u"second", 0, 1)};
    vue_->Rafraichir();
    EXPECT_EQ((std::vector<std::string>{"second", "premier"}), Lignes());
    // The interval asked for must stretch back to the older of the two events, two days ago;
    // otherwise "premier" would be loaded but hidden.
    EXPECT_DOUBLE_EQ(Aujourdhui() - 2, Table().IntervalleDemande().DateDebut.Valeur);
    EXPECT_TRUE(vue_->DCDu->Enabled());
}

// An unreadable date loses that event: the page's other events and the next page load.
TEST_F(JournalEvenements, DateIllisiblePerdSeulementCetEvenement) {
    // Free text, a month 13, a blank, an offset of 25 hours and a stray character after the time:
    // each must be refused as a date without stopping the reading of the page.
    for (const char16_t* brute : {u"pas une date", u"2026-13-01T00:00:00.000Z", u"",
                                  u"2026-12-30T08:00:00.000+25:00", u"2026-12-30T08:00:00x"}) {
        SCOPED_TRACE(EnUtf8(brute));
        source_ = Creer<TSourceEssai>();
        source_->Pages = Pages(2, 3);
        source_->Pages[0][1].DateBrute = brute;
        // An empty DateBrute would make the source write the valid date, so the blank case is sent
        // as a single space.
        if (*brute == 0) source_->Pages[0][1].DateBrute = u" ";
        Ouvrir();
        EXPECT_EQ((std::vector<std::string>{"p0e2", "p0e0", "p1e2", "p1e1", "p1e0"}), Lignes());
        EXPECT_EQ((std::vector<int32_t>{0, 1}), source_->Demandes);
    }
}

TEST_F(JournalEvenements, LibellesNiveauxEtMessages) {
    // Two things are checked with this event: the line break in its message becomes one space, and
    // of its two categories the label shown is that of SECURITE, the second one written.
    TEvenementPage deux = Ev(u"deux\r\ncatégories", 0, 1, {u"TRACE", u"SECURITE"}, u"1");
    source_->Pages = {{Ev(u"info", 0, 0, {u"HIST"}, u"0"), deux,
                       Ev(u"erreur", 0, 2, {u"RlBC"}, u"2"), Ev(u"sans", 0, 3, {u"XYZ"}, u"3"),
                       Ev(u"vide", 0, 4, {u"SNAPSHOT"}, u"")}};
    Ouvrir({});
    struct TAttendu {
        const char* Msg;
        const char16_t* Categorie;
        TypeNiveauEvenement Niveau;
        // Null when the level has no picture. Statuses "0", "1" and "2" give information, warning
        // and error; "3" and an empty status both give neAucun.
        const char16_t* Image;
    } attendus[] = {
        {"vide", u"Snapshot", neAucun, nullptr},
        {"sans", u"XYZ", neAucun, nullptr},
        {"erreur", u"Remplacement base courante", neErreur, u"EvenementErreur"},
        {"deux catégories", u"Sécurité", neAvertissement, u"EvenementAvertissement"},
        {"info", u"Historique", neInformation, u"EvenementInformation"},
    };
    // An assertion that ends the test, because the loop below reads one line for each expected
    // entry.
    ASSERT_EQ(std::size(attendus), size_t(Table().GetNombreLignes()));
    TInfoColonneListeEvenements niveau(colNiveau, &Table());
    for (size_t i = 0; i < std::size(attendus); ++i) {
        SCOPED_TRACE(attendus[i].Msg);
        const Cardinal n = Table().GetNumeroALaLigne(Integer(i + 1));
        const TypeAffEvenement* e = Table().Contenu(n);
        EXPECT_EQ(attendus[i].Msg, EnUtf8(e->Msg));
        EXPECT_EQ(attendus[i].Categorie, e->Categorie);
        EXPECT_EQ(attendus[i].Niveau, e->Niveau);
        TListOrmelDrawState etat{};
        TypeInfosCell cellule;
        // The column is asked directly, without drawing the list: it answers true exactly for the
        // levels that have a picture.
        EXPECT_EQ(attendus[i].Image != nullptr, niveau.GetInfosCell(n, etat, cellule));
    }
    TListOrmelDrawState etat{};
    TypeInfosCell cellule;
    // A number beyond the table's events must be refused with false, not read.
    EXPECT_FALSE(niveau.GetInfosCell(999, etat, cellule));
}

// The columns for the categories asked for; the category panel and the grouping buttons
// only for more than one category met.
TEST_F(JournalEvenements, ColonnesEtPanneauDesCategories) {
    struct TCas {
        std::vector<String> Demandees;
        std::vector<String> Colonnes;
    } cas[] = {
        {{u"HIST"}, {u"colDate", u"colNiveau", u"colMessage"}},
        {{}, {u"colDate", u"colNiveau", u"colCategorie", u"colMessage"}},
        {{u"HIST", u"SECURITE"}, {u"colDate", u"colNiveau", u"colCategorie", u"colMessage"}},
    };
    // A single event, so only one category is met in all the cases. The category column depends on
    // what is asked for (none or several), while the panel and the buttons depend on what is met,
    // and so stay hidden even when two categories are asked for.
    source_->Pages = {{Ev(u"a", 0, 0)}};
    for (const TCas& c : cas) {
        Ouvrir(c.Demandees);
        std::vector<String> colonnes;
        const TTableInfoColonne& creation = vue_->ListeEvenements->Liste()->ColonnesOrdreCreation();
        for (int32_t i = 0; i < creation.Count(); ++i)
            colonnes.push_back(creation[i]->Nom);
        EXPECT_EQ(c.Colonnes, colonnes);
        EXPECT_FALSE(vue_->PanelCat->Visible());
        EXPECT_FALSE(vue_->ListeEvenements->AvecBoutonFamilles());
        EXPECT_FALSE(vue_->ListeEvenements->AvecBoutonDeploiement());
        EXPECT_FALSE(vue_->ListeEvenements->Liste()->ColonnesOrdreCreation()[0]->Editable());
    }
    EXPECT_EQ(u"Catégories (Toutes)", vue_->LabelCat->Caption());
}

// The categories dialog: what it offers and ticks, the label "2/3" after the choice, the
// choice kept across a refresh, and "Toutes" again.
TEST_F(JournalEvenements, ChoixDesCategories) {
    source_->Pages = {
        {Ev(u"h", 0, 0, {u"HIST"}), Ev(u"s", 0, 1, {u"SECURITE"}), Ev(u"t", 0, 2, {u"TRACE"})}};
    Ouvrir({});
    EXPECT_TRUE(vue_->PanelCat->Visible());
    EXPECT_TRUE(vue_->ListeEvenements->AvecBoutonFamilles());
    EXPECT_EQ(u"Catégories (Toutes)", vue_->LabelCat->Caption());
    EXPECT_EQ(u"Historique\r\nSécurité\r\nTrace", vue_->PanelCat->Hint());
    std::vector<String> offerts, cochesEntree;
    // The answer of the replaced dialog: 1 validates the choice, 2 cancels it.
    int32_t reponse = 1;
    std::vector<String> choix = {u"Historique", u"Trace"};
    // Stands in for the dialog: it notes what was offered and what was ticked on entry, then
    // writes its own choice. It writes it even when it answers 2, so the view has to look at the
    // answer before using the ticks.
    TFrameJournalDesEvenements::SaisieCategories = [&](const std::vector<String>& ALibelles,
                                                       std::vector<String>& ACoches) {
        offerts = ALibelles;
        cochesEntree = ACoches;
        ACoches = choix;
        return reponse;
    };
    vue_->BtnCategorieClick(nullptr);
    EXPECT_EQ((std::vector<String>{u"Historique", u"Sécurité", u"Trace"}), offerts);
    // All the categories are ticked on entry, since none had been removed yet. The order of the
    // ticks does not matter, hence the sort.
    EXPECT_EQ(Noms(offerts), Noms(cochesEntree));
    EXPECT_EQ(u"Catégories (2/3)", vue_->LabelCat->Caption());
    EXPECT_EQ(u"Historique\r\nTrace", vue_->PanelCat->Hint());
    EXPECT_EQ((std::vector<std::string>{"t", "h"}), Lignes());
    EXPECT_EQ(u"2", vue_->ListeEvenements->LibelleExtraction()->Caption());

    // A new category met after the choice is not shown.
    source_->Pages[0].push_back(Ev(u"b", 0, 3, {u"BASE"}));
    vue_->Rafraichir();
    EXPECT_EQ((std::vector<std::string>{"t", "h"}), Lignes());
    // The second number counts the categories met and the first those chosen: BASE raises 3 to 4,
    // and as it was not part of the choice the 2 stays.
    EXPECT_EQ(u"Catégories (2/4)", vue_->LabelCat->Caption());

    // Cancelled: nothing changes.
    reponse = 2;
    // Were this empty choice applied in spite of the cancel, the label would change and the list
    // would be empty.
    choix = {};
    vue_->BtnCategorieClick(nullptr);
    EXPECT_EQ(u"Catégories (2/4)", vue_->LabelCat->Caption());
    reponse = 1;
    choix = {u"Historique", u"Trace", u"Sécurité", u"Base"};
    vue_->BtnCategorieClick(nullptr);
    EXPECT_EQ(u"Catégories (Toutes)", vue_->LabelCat->Caption());
}

// The same through the standard picker: its title, the labels sorted and ticked, one
// unticked and validated.
TEST_F(JournalEvenements, ChoixDesCategoriesParLeSelecteur) {
    source_->Pages = {
        {Ev(u"h", 0, 0, {u"HIST"}), Ev(u"s", 0, 1, {u"SECURITE"}), Ev(u"t", 0, 2, {u"TRACE"})}};
    Ouvrir({});
    String titre;
    std::vector<int32_t> cochees;
    // Shared with the handler, which tests it at each idle pass so as to act on the picker only
    // once, even if the picker is still visible at the next pass.
    auto fait = std::make_shared<bool>(false);
    // The click below does not return until the picker closes, so the test acts from the idle
    // handler, which runs inside the picker's own message loop.
    app_->OnIdle = [&, fait](TObject*, bool& ADone) {
        if (*fait) return;
        for (int32_t i = 0; i < Screen->CustomFormCount(); ++i) {
            auto* d = dynamic_cast<TKtSelec*>(Screen->CustomForms(i));
            if (!d || !d->Visible()) continue;
            *fait = true;
            // As in the VCL, false asks for another idle pass instead of waiting for a message, so
            // the loop goes on and notices that the picker was validated.
            ADone = false;
            titre = d->Caption();
            cochees = d->Liste()->GetNumerosSelectionnes();
            // Rows count from 0, so row 1 is "Sécurité". It was ticked like the others, and
            // toggling it leaves Historique and Trace: "2/3" and the events t and h.
            d->Liste()->BasculerCoche(1, 0);
            d->BoutonValider->Click();
            return;
        }
    };
    vue_->BtnCategorieClick(nullptr);
    // The handler holds references to this test's variables, so it is removed as soon as the
    // picker has closed.
    app_->OnIdle = nullptr;
    EXPECT_TRUE(*fait);
    EXPECT_EQ(u"Sélection des catégories", titre);
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2}), cochees);
    EXPECT_EQ(u"Catégories (2/3)", vue_->LabelCat->Caption());
    EXPECT_EQ((std::vector<std::string>{"t", "h"}), Lignes());
}

// Sorting by level: information first when ascending, the newest first among equals; the
// message column is never a sort column; grouping puts each category's line over its events.
TEST_F(JournalEvenements, TriEtRegroupement) {
    // By time: e1, i1, a1, i2. By level: i1 and i2 are information, a1 a warning, e1 an error.
    // Only i1 is in TRACE. No order expected below is the order of the page, so each one proves a
    // sort.
    source_->Pages = {{Ev(u"e1", 0, 0, {u"HIST"}, u"2"), Ev(u"i1", 0, 1, {u"TRACE"}, u"0"),
                       Ev(u"a1", 0, 2, {u"HIST"}, u"1"), Ev(u"i2", 0, 3, {u"HIST"}, u"0")}};
    Ouvrir({});
    EXPECT_EQ((std::vector<std::string>{"i2", "a1", "i1", "e1"}), Lignes());
    Table().SetColonneTri(colNiveau);
    EXPECT_EQ((std::vector<std::string>{"i2", "i1", "a1", "e1"}), Lignes());
    // The first direction applies to the chosen column and the second to the date among equals.
    // With -1 and 1 the error comes first, but i2 still comes before i1, being the newer.
    Table().Interfaceur()->SetSensTris(TypeSensTris{-1, 1});
    Table().SetColonneTri(colNiveau);
    EXPECT_EQ((std::vector<std::string>{"e1", "a1", "i2", "i1"}), Lignes());
    Table().Interfaceur()->SetSensTris(TypeSensTris{1, 1});
    Table().SetColonneTri(colCategorie);
    EXPECT_EQ((std::vector<std::string>{"i2", "a1", "e1", "i1"}), Lignes());

    bool accepte = true;
    vue_->ListeEvenementsSurAutoriserTri(u"colMessage", accepte);
    EXPECT_FALSE(accepte);
    // accepte is still false from the call before, so the handler must set it to true itself for a
    // column that can be sorted.
    vue_->ListeEvenementsSurAutoriserTri(u"colNiveau", accepte);
    EXPECT_TRUE(accepte);

    Table().SetColonneTri(colDate);
    // The handler reads the button's state, so the button is pressed first; calling the handler
    // alone would not turn the grouping on.
    vue_->ListeEvenements->GetBoutonInterne(bCumulEnListe)->SetEnfonce(true);
    vue_->BoutonFamillesClick(nullptr);
    EXPECT_TRUE(Table().Regroupement());
    EXPECT_EQ((std::vector<std::string>{"[Historique]", "i2", "a1", "e1", "[Trace]", "i1"}),
              Lignes());
    // The list has six lines, but the count leaves out the two category lines.
    EXPECT_EQ(u"4", vue_->ListeEvenements->LibelleExtraction()->Caption());
    EXPECT_FALSE(vue_->ListeEvenements->GetColonneVisibleParNom(u"colCategorie"));
    TypeInfoCumul info;
    ASSERT_TRUE(Table().GetInfoCumul(Table().GetNumeroALaLigne(1), info));
    EXPECT_EQ(u"Historique", info.Texte);
    EXPECT_EQ(dcLigne, info.DessinCumul);
    EXPECT_TRUE(info.FEstDeploye);

    vue_->ListeEvenements->GetBoutonInterne(bCumulEnListe)->SetEnfonce(false);
    vue_->BoutonFamillesClick(nullptr);
    EXPECT_EQ((std::vector<std::string>{"i2", "a1", "i1", "e1"}), Lignes());
    EXPECT_TRUE(vue_->ListeEvenements->GetColonneVisibleParNom(u"colCategorie"));
}

// A call that fails passes on; the progress does not stay shown, and what was read stays.
TEST_F(JournalEvenements, UnAppelQuiEchoueNeLaissePasLaProgression) {
    source_->Pages = Pages(3, 1);
    source_->Genres = {{1, TSourceEssai::grEchec}};
    EXPECT_THROW(Ouvrir(), Exception);
    EXPECT_EQ(progression_->Affichages, progression_->Masquages);
    // Page 0's event and its category's line.
    EXPECT_EQ(2, Table().GetNombreArticles());
}

// An interrupted progress ends the loading with what was read.
TEST_F(JournalEvenements, InterruptionGardeCeQuiEstLu) {
    source_->Pages = Pages(5, 1);
    Ouvrir();
    // Set only after the opening, which would otherwise be interrupted too. The first check
    // already answers true, yet page 2 is read: the view reads a page before it checks. Pages 3
    // and 4 are left, so the journal does not count as entirely loaded.
    progression_->InterrompreAu = 1;
    vue_->DCDu->SetDate(Aujourdhui() - 40);
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2}), source_->Demandes);
    EXPECT_EQ(3, Table().GetNombreEvenementsAffiches());
    EXPECT_FALSE(Table().ToutesPagesChargees());
}

// An event element's class is made only when it is allowed: any other shows its text.
TEST_F(JournalEvenements, MetaInfoParListeAutorisee) {
    TEvenementPage objet = Ev(u"texte du message", 0, 0);
    // The class name in capitals, as the attribute and the list of allowed classes both use it.
    objet.MetaInfo = u"TEVENEMENTOBJETESSAI";
    objet.TexteObjet = u"mise à jour";
    TEvenementPage inconnu = Ev(u"texte de l'inconnu", 0, 1);
    inconnu.MetaInfo = u"TCLASSEINCONNUE";
    source_->Pages = {{objet, inconnu}};
    // Known to the registry but not allowed: its text.
    TObjetSerialisable::DeclarerMetaInfoClasse(TEvenementObjetEssai::ClassInfo());
    Ouvrir();
    EXPECT_EQ((std::vector<std::string>{"texte de l'inconnu", "texte du message"}), Lignes());

    FrameJournalEvenements::AutoriserMetaInfoEvenement(u"TEVENEMENTOBJETESSAI");
    FrameJournalEvenements::AutoriserMetaInfoEvenement(u"TCLASSEINCONNUE");
    // The same source is read again from the start, so the allowed classes are applied to events
    // already shown once as plain text.
    Ouvrir();
    // The list of allowed classes outlives the view, so it is put back before the check below and
    // the other tests find it unchanged.
    FrameJournalEvenements::RetirerMetaInfoEvenement(u"TEVENEMENTOBJETESSAI");
    FrameJournalEvenements::RetirerMetaInfoEvenement(u"TCLASSEINCONNUE");
    // Allowed but unknown to the registry: the text still.
    EXPECT_EQ((std::vector<std::string>{"texte de l'inconnu", "objet : mise à jour"}), Lignes());
}

TEST_F(JournalEvenements, AssistanceJointLeJournal) {
    // The event is in TRACE while the view asks for HIST: the view shows nothing, and the event
    // can only reach the attachment through a request of its own.
    source_->Pages = {{Ev(u"a", 0, 0, {u"TRACE"})}};
    Ouvrir();
    vue_->BtnAssistanceClick(nullptr);
    const TCourrierAssistanceUtile::TAppel& appel = TCourrierAssistanceUtile::DernierAppel();
    EXPECT_EQ(1, appel.Nombre);
    ASSERT_EQ(1u, appel.PiecesJointes.size());
    const Ref<IPieceJointeAssistance>& piece = appel.PiecesJointes[0];
    EXPECT_EQ(u"JournalEvenements.xml", piece->GetNomFichier());
    EXPECT_EQ(u"Joindre le journal d'évènements", piece->GetLibelle());
    // The current page with every category, whatever the view asks for.
    source_->Demandes.clear();
    // The attachment reads the journal when its content is asked for, not when the button is
    // clicked: the request for page 0 appears after the list was cleared.
    const std::string contenu = EnUtf8(piece->GetContenu());
    EXPECT_EQ((std::vector<int32_t>{0}), source_->Demandes);
    EXPECT_TRUE(source_->Categories.empty());
    EXPECT_NE(std::string::npos, contenu.find("<CATEGORIE>TRACE</CATEGORIE>"));
}

// The state must be exactly Shift and Ctrl. One of them alone, or both with Alt or a mouse button,
// leaves the host's categories as they are.
TEST_F(JournalEvenements, ShiftCtrlDemandeToutesLesCategories) {
    const std::vector<String> hist = {u"HIST"};
    struct TCas {
        TShiftState Etat;
        bool Toutes;
    } cas[] = {
        {{}, false},
        {{ssShift}, false},
        {{ssCtrl}, false},
        {{ssShift, ssCtrl}, true},
        {{ssShift, ssCtrl, ssAlt}, false},
        {{ssShift, ssCtrl, ssLeft}, false},
    };
    for (const TCas& c : cas)
        EXPECT_EQ(c.Toutes ? std::vector<String>{} : hist,
                  FrameJournalEvenements::CategoriesDemandees(hist, c.Etat));
}

TEST_F(JournalEvenements, CaptureDeLaVue) {
    source_->Pages = {{Ev(u"Démarrage du service", 0, 0, {u"HIST"}, u"0"),
                       Ev(u"Sauvegarde incomplète", 0, 5, {u"SAUVEGARDE"}, u"1"),
                       Ev(u"Connexion refusée pour l'adresse 10.0.0.7", 0, 9, {u"SECURITE"}, u"2"),
                       Ev(u"Trace sans niveau", 0, 12, {u"TRACE"}, u"3")},
                      {Ev(u"Mise à jour installée", 10, 0, {u"HIST"}, u"0")}};
    Ouvrir({});
    fiche_->Show();
    // Lets the form lay itself out and paint before the column widths are measured and the picture
    // is taken.
    app_->ProcessMessages();
    EXPECT_EQ(5, Table().GetNombreEvenementsAffiches());
    // The message column took the free width: the columns fill the list.
    EXPECT_LE(std::abs(vue_->ListeEvenements->Width() - vue_->ListeEvenements->GetLargeurIdeale()),
              2);
    essais::CapturerEcran("vue");
    vue_->ListeEvenements->GetBoutonInterne(bCumulEnListe)->SetEnfonce(true);
    vue_->BoutonFamillesClick(nullptr);
    app_->ProcessMessages();
    essais::CapturerEcran("regroupee");
}

TEST_F(JournalEvenements, CaptureDeLaVueSombre) {
    // The theme is loaded before the second form and its view are created, so that they take the
    // dark colours from the start; those made by SetUp date from before the change.
    ChargerThemeSombre();
    auto* fiche = Creer<TForm>(app_, CreateNew);
    fiche->SetBounds(0, 0, 820, 300);
    fiche->SetColor(KtJeuxCouleurs::CouleurFond());
    auto* vue = Creer<TFrameJournalDesEvenements>(fiche);
    vue->SetParent(fiche);
    vue->SetAlign(alClient);
    vue->SetFabriqueProgression(progression_.Get());
    source_->Pages = {{Ev(u"Démarrage du service", 0, 0, {u"HIST"}, u"0"),
                       Ev(u"Sauvegarde incomplète", 0, 5, {u"SAUVEGARDE"}, u"1"),
                       Ev(u"Connexion refusée", 0, 9, {u"SECURITE"}, u"2")}};
    vue->Initialiser(source_.Get(), {}, std::nullopt, nullptr, nullptr, nullptr);
    fiche->Show();
    app_->ProcessMessages();
    EXPECT_EQ(3, vue->Table()->GetNombreEvenementsAffiches());
    essais::CapturerEcran("sombre");
    fiche->Free();
}

TEST_F(JournalEvenements, FenetreModale) {
    source_->Pages = {{Ev(u"Téléchargement de la mise à jour", 0, 0, {u"HIST"}, u"0"),
                       Ev(u"Échec de la vérification", 0, 3, {u"HIST"}, u"2")}};
    // A setting shared by all the lists. Creating the window must leave it as it was found, so it
    // is set to true first, checked, then put back to false for the other tests.
    TKtCustomSkinListe::BoutonsExportMasques = true;
    auto* fenetre = Creer<TFicheModaleJournalEvenements>(fiche_);
    EXPECT_TRUE(TKtCustomSkinListe::BoutonsExportMasques);
    TKtCustomSkinListe::BoutonsExportMasques = false;
    EXPECT_EQ(u"Journal des événements", fenetre->Caption());
    EXPECT_EQ(u"Fermer", fenetre->BtnFermer->Caption());
    ASSERT_NE(nullptr, fenetre->Vue);
    // Given before Preparer, which loads the journal and so needs the progress.
    fenetre->Vue->SetFabriqueProgression(progression_.Get());
    fenetre->Preparer(source_.Get(), {u"HIST"}, std::nullopt, nullptr, nullptr, nullptr);
    // Preparer fits the window to its list: the inner width must be exactly the width the columns
    // need.
    EXPECT_EQ(fenetre->Vue->ListeEvenements->GetLargeurIdeale(), fenetre->ClientWidth());
    // The function runs while the window is shown modally; its click on the close button is what
    // ends the call and gives the result.
    const int32_t resultat = essais::MontrerModale(*app_, *fenetre, [&] {
        essais::CapturerEcran("modale");
        fenetre->BtnFermer->Click();
    });
    EXPECT_EQ(1, resultat);
    EXPECT_EQ(2, fenetre->Vue->Table()->GetNombreEvenementsAffiches());
    fenetre->Free();
}

// The mail settings' host: a general dialog box with the title given and the view filling it,
// freed once closed.
TEST_F(JournalEvenements, BoiteDeDialogueDesEmails) {
    source_->Pages = {{Ev(u"Courriel envoyé", 0, 0, {u"HIST"}, u"0"),
                       Ev(u"Adresse refusée", 0, 1, {u"SECURITE"}, u"2"),
                       Ev(u"Trace", 0, 2, {u"TRACE"}, u"0")}};
    String titre;
    // Stays at -1 if the view is not found in the box, which sets that apart from a view without
    // events.
    int32_t evenements = -1;
    auto fait = std::make_shared<bool>(false);
    app_->OnIdle = [&, fait](TObject*, bool& ADone) {
        if (*fait) return;
        for (int32_t i = 0; i < Screen->CustomFormCount(); ++i) {
            auto* d = dynamic_cast<TKtBoiteDeDialogueGenerale*>(Screen->CustomForms(i));
            if (!d || !d->Visible()) continue;
            *fait = true;
            ADone = false;
            titre = d->Caption();
            // Looks only at the controls placed directly in the box, so the view has to be one of
            // them and not nested in a panel.
            for (int32_t c = 0; c < d->ControlCount(); ++c)
                if (auto* v = dynamic_cast<TFrameJournalDesEvenements*>(d->Controls(c)))
                    evenements = v->Table()->GetNombreEvenementsAffiches();
            essais::CapturerEcran("boite");
            // Closes the box without a click; AfficherJournalEvenements returns only after that.
            d->SetModalResult(mrOk);
            return;
        }
    };
    AfficherJournalEvenements(Format(RS_JournalEnvoiEmails_S, {String(u"Essai")}), source_.Get(),
                              {u"HIST", u"SECURITE"}, std::nullopt, nullptr, nullptr, nullptr);
    app_->OnIdle = nullptr;
    EXPECT_TRUE(*fait);
    EXPECT_EQ(u"Journal d'envoi d'emails par le serveur Essai", titre);
    // The TRACE event is left out by the two categories given, so 2 of the 3 are shown.
    EXPECT_EQ(2, evenements);
    EXPECT_EQ((std::vector<String>{u"HIST", u"SECURITE"}), source_->Categories);
}

} // namespace
