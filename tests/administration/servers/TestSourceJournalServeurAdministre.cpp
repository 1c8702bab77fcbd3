// The journal pages of an administered server as the journal view gets them: asked of the
// simulated server through the HTTP server entity, with the categories and the page index
// passed on, loaded into documents; a malformed date comes as the text the server gave; no
// interlocutor of the role, or one without the service, gives nothing; the text is refused
// beyond the cap or when it is no document.

#include "administration/servers/SourceJournalServeurAdministre.h"

#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"
#include "platform/rtl/DomXml.h"
#include "serialization/xml/XMLUtils.h"
#include "tests/administration/servers/EssaisServeurHttpSimule.h"
#include "tests/peers/PiloteServeurSimule.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string U8(const String& A) {
    return plateforme::EnUtf8(A);
}

// "JOURNALPRECEDENT JOURNALSUIVANT | message@date ..." of a page document.
std::string Resume(const Ref<IDocumentXml>& ADocument) {
    const Ref<INoeudXml> racine = ADocument->RacineDocument();
    if (!racine) return "(vide)";
    std::string r = U8(racine->NomNoeud()) + " " +
                    U8(TXMLUtils::ValeurTexte(racine, u"JOURNALPRECEDENT")) + " " +
                    U8(TXMLUtils::ValeurTexte(racine, u"JOURNALSUIVANT")) + " |";
    const Ref<IListeNoeudsXml> evenements = racine->SelectionnerNoeuds(u"EVENTS/EVENT");
    for (int32_t i = 0; i < evenements->Nombre(); ++i)
        r += " " + U8(TXMLUtils::ValeurTexte(evenements->Noeud(i), u"MESSAGE")) + "@" +
             U8(TXMLUtils::ValeurTexte(evenements->Noeud(i), u"DATE"));
    return r;
}

class SourceJournalServeurAdministre_ : public ::testing::Test {
protected:
    void Demarrer(const std::vector<std::string>& ALignes) {
        ASSERT_NO_FATAL_FAILURE(http.Connecter(essais::TransportSimule::Tube, ALignes));
        source = Creer<TSourceJournalServeurAdministre>(http.Entite);
    }
    void TearDown() override {
        source = nullptr;
        http.Deconnecter();
        banc.reset();
    }
    bool Attendre(const std::function<bool()>& AFonction) { return http.Attendre(AFonction); }

    std::unique_ptr<essais_serveurs::TBancServeurs> banc =
        std::make_unique<essais_serveurs::TBancServeurs>();
    essais_serveurs::TServeurHttpSimuleConnecte http{*banc};
    Ref<TSourceJournalServeurAdministre> source;
};

const std::vector<std::string> kJournalDeuxPages = {
    "journalvide",
    essais::LigneEvenementJournal(0, "2026-03-02T09:00:00.000+01:00", "HIST", 0, "Démarrage"),
    essais::LigneEvenementJournal(0, "2026-03-02T09:05:00.000+01:00", "SECURITE", 1, "Refus"),
    essais::LigneEvenementJournal(0, "2026-03-02T09:10:00.000+01:00", "HIST,TRACE", 2, "Arrêt"),
    essais::LigneEvenementJournal(1, "2026-03-01T18:00:00.000Z", "HIST", 0, "Veille"),
};

} // namespace

// Pages 0 and 1 with the categories asked, all categories, a page past the last one.
TEST_F(SourceJournalServeurAdministre_, PagesEtCategoriesDemandees) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(kJournalDeuxPages));
    const std::vector<String> hist{u"HIST"};
    struct TCas {
        std::vector<String> Categories;
        int32_t Page;
        const char* Attendu;
        const char* Demande;
    };
    const TCas cas[] = {
        {hist, 0,
         "ROOT false true | Démarrage@2026-03-02T09:00:00.000+01:00 "
         "Arrêt@2026-03-02T09:10:00.000+01:00",
         "0:HIST"},
        {hist, 1, "ROOT true false | Veille@2026-03-01T18:00:00.000Z", "1:HIST"},
        {{},
         0,
         "ROOT false true | Démarrage@2026-03-02T09:00:00.000+01:00 "
         "Refus@2026-03-02T09:05:00.000+01:00 Arrêt@2026-03-02T09:10:00.000+01:00",
         "0:"},
        {{u"SECURITE", u"TRACE"},
         0,
         "ROOT false true | Refus@2026-03-02T09:05:00.000+01:00 "
         "Arrêt@2026-03-02T09:10:00.000+01:00",
         "0:SECURITE,TRACE"},
        {hist, 2, "(vide)", "2:HIST"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Demande);
        const Ref<IDocumentXml> page = source->GetDocumentJournal(c.Categories, c.Page);
        ASSERT_TRUE(page);
        EXPECT_EQ(c.Attendu, Resume(page));
        EXPECT_EQ(c.Demande, http.Serveur->Etat()["journal"]);
    }
    EXPECT_EQ("0:HIST;1:HIST;0:;0:SECURITE,TRACE;2:HIST", http.Serveur->Etat()["journaldemandes"]);

    // An event the server adds meanwhile is in the next reading of page 0.
    ASSERT_EQ("ok", http.Serveur->Commander(essais::LigneEvenementJournal(
                        0, "2026-03-02T09:20:00.000+01:00", "HIST", 0, "Reprise")));
    EXPECT_EQ("4,1", http.Serveur->Etat()["journalpages"]);
    EXPECT_EQ("ROOT false true | Démarrage@2026-03-02T09:00:00.000+01:00 "
              "Arrêt@2026-03-02T09:10:00.000+01:00 Reprise@2026-03-02T09:20:00.000+01:00",
              Resume(source->GetDocumentJournal(hist, 0)));

    const TypeDescripteurArticle article{{tjEleve, 12, u"Martin", TDateTime{}}};
    const Ref<IDocumentXml> extraction = source->GetDocumentExtraction(article);
    ASSERT_TRUE(extraction);
    EXPECT_EQ(u"ROOT", extraction->RacineDocument()->NomNoeud());
    EXPECT_EQ("extraction:1", http.Serveur->Etat()["journal"]);
}

// A DATE the server made malformed reaches the view as the text it is, beside the others:
// dropping that event is the view's rule, not the source's.
TEST_F(SourceJournalServeurAdministre_, DateMalformeeGardeeCommeTexte) {
    std::vector<std::string> lignes = kJournalDeuxPages;
    lignes.push_back("journaldate 0\t1\t2026-13-45T99:00:00<x>");
    ASSERT_NO_FATAL_FAILURE(Demarrer(lignes));
    const Ref<IDocumentXml> page = source->GetDocumentJournal({}, 0);
    ASSERT_TRUE(page);
    EXPECT_EQ("ROOT false true | Démarrage@2026-03-02T09:00:00.000+01:00 "
              "Refus@2026-13-45T99:00:00<x> Arrêt@2026-03-02T09:10:00.000+01:00",
              Resume(page));
    EXPECT_EQ("invalide journaldate 0\t9\tx", http.Serveur->Commander("journaldate 0\t9\tx"));
}

// No interlocutor of the role, then one of the role that lacks the journal service.
TEST_F(SourceJournalServeurAdministre_, SansInterlocuteurNiServiceRienNEstDonne) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(kJournalDeuxPages));
    const Ref<TSourceJournalServeurAdministre> base =
        Creer<TSourceJournalServeurAdministre>(http.Entite, 8);
    EXPECT_FALSE(base->GetDocumentJournal({}, 0));
    ASSERT_EQ("ok", http.Serveur->Commander("utilisateursbase 1"));
    ASSERT_TRUE(Attendre([&] { return http.Entite->GetInterlocuteurDeRole(8) != nullptr; }));
    EXPECT_FALSE(base->GetDocumentJournal({}, 0));
    EXPECT_FALSE(base->GetDocumentExtraction({}));
    const Ref<TSourceJournalServeurAdministre> sansEntite =
        Creer<TSourceJournalServeurAdministre>(nullptr);
    EXPECT_FALSE(sansEntite->GetDocumentJournal({}, 0));
    EXPECT_EQ("", http.Serveur->Etat()["journaldemandes"]);
}

// The text from the network: empty is a page that does not exist, anything that is no plain
// document, or too long, gives nothing.
TEST(SourceJournalServeurAdministre, TexteDuReseau) {
    struct TCas {
        String Texte;
        const char* Attendu; // the root's name, "" for a document without one, "nil"
    };
    const String grand = u"<ROOT>" + String(KTailleMaxPageJournalServeur, u' ') + u"</ROOT>";
    const TCas cas[] = {
        {u"<ROOT><EVENTS/></ROOT>", "ROOT"},
        {u"", ""},
        {u"<ROOT><EVENTS></ROOT>", "nil"},
        {u"<!DOCTYPE ROOT [<!ENTITY e \"x\">]><ROOT>&e;</ROOT>", "nil"},
        {u"<!DOCTYPE ROOT SYSTEM \"http://127.0.0.1:9/x.dtd\"><ROOT/>", "ROOT"},
        {grand, "nil"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(U8(c.Texte.substr(0, 60)));
        const Ref<IDocumentXml> document =
            TSourceJournalServeurAdministre::DocumentDepuisTexte(c.Texte);
        if (std::string(c.Attendu) == "nil") {
            EXPECT_FALSE(document);
            continue;
        }
        ASSERT_TRUE(document);
        const Ref<IElementXml> racine = document->RacineDocument();
        EXPECT_EQ(c.Attendu, racine ? U8(racine->NomNoeud()) : std::string());
    }
}
