// The operations journal's files, byte for byte under a fixed time zone: a new journal, an
// event, the archive at the 1000th event and at the file size, the chain of previous
// journals, the numbering of archives (rebuilt, never over an existing file), the names the
// file lists trusted only in their own form, the pages with their flags and category filter,
// and the XPath checked from outside by xmllint.

#include "application/DarudEreraduJournalEvenement.h"

#include "foundation/declarations/I_DossierSpecial.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/DomXml.h"
#include "serialization/formats/ObjetSerialisable.h"
#include "serialization/xml/XMLUtils.h"
#include "tests/support/Outils.h"
#include "tests/support/Xmllint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using plateforme::EnUtf8;

namespace {

// An event object that writes its own content.
class TEvenementJournalEssai : public TObjetSerialisable, public virtual IEvenementJournal {
    KT_CLASSE(TEvenementJournalEssai, TObjetSerialisable)
public:
    explicit TEvenementJournalEssai(bool ALibererAZero = true)
        : TObjetSerialisable(ALibererAZero) {}
    String Version;
    String GetTexteMessage() override { return u"Mise à jour " + Version; }
    void EcrireDansNoeud(const Ref<IElementXml>& ANoeud) override {
        TXMLUtils::AjouterNoeudTexte(ANoeud, u"Version", Version);
    }
    void LireDepuisNoeud(const Ref<IElementXml>& ANoeud) override {
        Version = TXMLUtils::ValeurTexte(ANoeud, u"Version");
    }
};

// Changes the message and notes the element it is shown.
class TObservateurEssai : public TObjetInterfacable, public virtual IObservateurJournalEvenement {
    KT_CLASSE(TObservateurEssai, TObjetInterfacable)
public:
    TObservateurEssai() : TObjetInterfacable(true) {}
    void SurNouvelEvenement(const Ref<IElementXml>& AEvenement) override {
        Elements.push_back(EnUtf8(AEvenement->NomNoeud()));
    }
    void SurMessage(String& AMessage) override { AMessage = u"[" + AMessage + u"]"; }
    std::vector<std::string> Elements;
};

class TExtracteurEssai : public TObjetInterfacable, public virtual IExtracteurJournalEvenement {
    KT_CLASSE(TExtracteurEssai, TObjetInterfacable)
public:
    TExtracteurEssai() : TObjetInterfacable(true) {}
    String Extraire(const String& AChemin, const TypeDescripteurArticle& ADescripteurs) override {
        Chemin = AChemin;
        return u"<ROOT><EVENTS/><N>" + IntToStr(static_cast<int64_t>(ADescripteurs.size())) +
               u"</N></ROOT>";
    }
    String ExtraireDepuisDocument(const Ref<IDocumentXml>&,
                                  const TypeDescripteurArticle&) override {
        return String();
    }
    String Chemin;
};

// The application's data folder, or a refusal while it cannot be made.
class TDossierSpecialEssai : public TObjetInterfacable, public virtual IDossierSpecial {
    KT_CLASSE(TDossierSpecialEssai, TObjetInterfacable)
public:
    TDossierSpecialEssai() : TObjetInterfacable(true) {}
    String GetDossier(int32_t, TypeNiveauDossierSpecial, uint8_t, const String&) override {
        return String();
    }
    String GetDossierNomme(const String&, int32_t, TypeNiveauDossierSpecial, uint8_t,
                           const String&) override {
        return String();
    }
    String GetDossierInstance() override {
        if (Dossier.empty()) throw Exception(u"Impossible de créer le répertoire");
        return Dossier;
    }
    bool SetDossierInstance(const String&) override { return false; }
    String Dossier;
};

} // namespace

KT_DEFINIR_CLASSE(TDossierSpecialEssai, TObjetInterfacable, IDossierSpecial)
KT_DEFINIR_OBJET_SERIALISABLE(TEvenementJournalEssai, TObjetSerialisable, IEvenementJournal,
                              IFSSerialisableXml)
KT_DEFINIR_CLASSE(TObservateurEssai, TObjetInterfacable, IObservateurJournalEvenement)
KT_DEFINIR_CLASSE(TExtracteurEssai, TObjetInterfacable, IExtracteurJournalEvenement)

namespace {

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

std::string U8(const String& A) {
    return EnUtf8(A);
}

// An EVENT element's text.
std::string Evenement(const std::vector<std::string>& ACategories, int AStatut,
                      const std::string& AMessage, const std::string& ADate) {
    std::string r = "<EVENT>";
    for (const std::string& c : ACategories)
        r += "<CATEGORIE>" + c + "</CATEGORIE>";
    return r + "<STATUT>" + std::to_string(AStatut) + "</STATUT><MESSAGE>" + AMessage +
           "</MESSAGE><DATE>" + ADate + "</DATE></EVENT>";
}

// Events "e<first>" to "e<last>", HIST, status 0, with a date of their own.
std::string Evenements(int APremier, int ADernier, const std::string& ABourrage = "") {
    std::string r;
    for (int i = APremier; i <= ADernier; ++i)
        r += Evenement({"HIST"}, 0, "e" + std::to_string(i) + ABourrage,
                       "2025-06-01T08:00:00.000+02:00");
    return r;
}

std::string Liste(const std::string& AIndiceMax, const std::vector<int>& ANumeros) {
    std::string r = "<JOURNAUXPRECEDENTS";
    if (!AIndiceMax.empty()) r += " INDICEMAX=\"" + AIndiceMax + "\"";
    if (ANumeros.empty()) return r + "/>";
    r += ">";
    for (int n : ANumeros)
        r += "<JOURNAL>JournalOperations_" + std::to_string(n) + ".xml</JOURNAL>";
    return r + "</JOURNAUXPRECEDENTS>";
}

std::string TexteCourant(const std::string& AListe, const std::string& AEvenements) {
    return kDeclaration + "<ROOT>" + AListe +
           (AEvenements.empty() ? "<EVENTS/>" : "<EVENTS>" + AEvenements + "</EVENTS>") +
           "</ROOT>\r\n";
}

std::string Archive(const std::string& AEvenements) {
    return kDeclaration + "<ROOT><EVENTS>" + AEvenements + "</EVENTS></ROOT>\r\n";
}

std::vector<int> DeA(int ADe, int AA) {
    std::vector<int> r;
    for (int i = ADe; ADe <= AA ? i <= AA : i >= AA; i += ADe <= AA ? 1 : -1)
        r.push_back(i);
    return r;
}

// Paris's rule: +01:00 in January.
constexpr const char* kFuseauParis = "CET-1CEST,M3.5.0,M10.5.0/3";

class JournalOperations_ : public essais::EssaiAvecFuseau {
protected:
    void SetUp() override {
        DefinirFuseau(kFuseauParis);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        racine = fs::path(essais::SousDossierEssai("journal-operations")) / info->name();
        fs::remove_all(racine);
        // The data folder's parents do not exist yet: the journal makes them.
        donnees = racine / "donnees" / "application";
        dossier = donnees / "Journaux" / "JournalOperations";
    }

    Ref<TDarudEreraduJournalEvenement> Ouvrir() {
        Ref<TDarudEreraduJournalEvenement> j =
            Creer<TDarudEreraduJournalEvenement>(plateforme::DeUtf8(donnees.string()));
        // 10:30:00.000 on 15 January 2026, then one second and 1 ms later for each event.
        j->SetHorloge([this] {
            const int n = tic++;
            return plateforme::DateTimeDepuisElements(2026, 1, 15, 10, 30, n % 60, n % 1000);
        });
        return j;
    }
    std::string Date(int n) const {
        const std::string s = std::to_string(100 + n % 60).substr(1);
        const std::string ms = std::to_string(1000 + n % 1000).substr(1);
        return "2026-01-15T10:30:" + s + "." + ms + "+01:00";
    }
    void Ajouter(IAdminJournalEvenement* AJournal, const std::string& AMessage,
                 std::vector<String> ACategories = {u"HIST"}) {
        AJournal->Ajouter(ACategories, 0, plateforme::DeUtf8(AMessage));
    }
    std::string Fichier(const std::string& ANom) const {
        return essais::LireFichier((dossier / ANom).string());
    }
    void Ecrire(const std::string& ANom, const std::string& ATexte) const {
        essais::EcrireFichier((dossier / ANom).string(), ATexte);
    }
    std::string LireCourant() const { return Fichier("JournalOperations.xml"); }
    bool Existe(const std::string& ANom) const { return fs::exists(dossier / ANom); }

    fs::path racine, donnees, dossier;
    int tic = 0;
};

} // namespace

// A new journal, and one that replaces whatever stands there but is no journal; its path.
TEST_F(JournalOperations_, NouveauJournal) {
    const std::string nouveau =
        kDeclaration + "<ROOT><JOURNAUXPRECEDENTS INDICEMAX=\"0\"/><EVENTS/></ROOT>\r\n";
    const char* existants[] = {
        "", "<ROOT><EVENTS>", "<AUTRE><EVENTS/></AUTRE>",
        "<ROOT><JOURNAUXPRECEDENTS INDICEMAX=\"3\"/></ROOT>",
        "<!DOCTYPE ROOT [<!ENTITY e \"x\">]><ROOT><EVENTS>&e;</EVENTS></ROOT>"};
    for (const char* existant : existants) {
        SCOPED_TRACE(existant);
        fs::remove_all(racine);
        if (*existant) Ecrire("JournalOperations.xml", existant);
        const Ref<TDarudEreraduJournalEvenement> journal = Ouvrir();
        EXPECT_EQ(nouveau, LireCourant());
        EXPECT_EQ((dossier / "JournalOperations.xml").string(), U8(journal->GetCheminFichier()));
    }
    EXPECT_EQ(u"<*x*>", Ouvrir()->EncadrerMarqueurs(u"x"));
}

// An event's form: its categories in order, status, message with its line breaks and the
// characters XML escapes, the local date with its offset; an event without category; an
// event object writes its content and gives its message; the observer sees the element
// and may change the message.
TEST_F(JournalOperations_, FormeDesEvenements) {
    const Ref<TDarudEreraduJournalEvenement> journal = Ouvrir();
    const String categories[] = {u"TRACE", u"HIST"};
    journal->Ajouter(categories, 2, u"Erreur lors de la génération PDF : a < b & c\nligne 2");
    journal->Ajouter({}, 7, u"");
    const Ref<TEvenementJournalEssai> objet = Creer<TEvenementJournalEssai>();
    objet->Version = u"5.2";
    const Ref<TObservateurEssai> observateur = Creer<TObservateurEssai>();
    journal->SetObservateur(observateur.Get());
    const String hist[] = {u"HIST"};
    journal->AjouterEvenement(hist, 0, objet.Get());
    EXPECT_EQ(TexteCourant(Liste("0", {}),
                           Evenement({"TRACE", "HIST"}, 2,
                                     "Erreur lors de la génération PDF : a &lt; b &amp; c\nligne 2",
                                     Date(0)) +
                               "<EVENT><STATUT>7</STATUT><MESSAGE/><DATE>" + Date(1) +
                               "</DATE></EVENT>"
                               "<EVENT metainfo=\"TEVENEMENTJOURNALESSAI\"><Version>5.2</Version>"
                               "<CATEGORIE>HIST</CATEGORIE><STATUT>0</STATUT>"
                               "<MESSAGE>[Mise à jour 5.2]</MESSAGE><DATE>" +
                               Date(2) + "</DATE></EVENT>"),
              LireCourant());
    EXPECT_EQ(std::vector<std::string>{"EVENT"}, observateur->Elements);
    // A journal read back goes on from where it was.
    const Ref<TDarudEreraduJournalEvenement> relu = Ouvrir();
    EXPECT_EQ(3, relu->GetNoeudJournal({}, 0)->SelectionnerNoeuds(u"EVENTS/EVENT")->Nombre());
}

// The date's offset from UTC: east, zero, west with minutes.
TEST_F(JournalOperations_, DateAvecDecalage) {
    struct TCas {
        const char* Fuseau;
        const char* Date;
    };
    const TCas cas[] = {
        {kFuseauParis, "2026-01-15T10:30:00.000+01:00"},
        {"UTC0", "2026-01-15T10:30:00.000Z"},
        {"XST+05:30", "2026-01-15T10:30:00.000-05:30"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Fuseau);
        DefinirFuseau(c.Fuseau);
        fs::remove_all(racine);
        tic = 0;
        Ajouter(Ouvrir().Get(), "m");
        EXPECT_EQ(TexteCourant(Liste("0", {}), Evenement({"HIST"}, 0, "m", c.Date)), LireCourant());
    }
}

// The 999th event stays; the 1000th moves the 500 oldest to previous journal 1, listed first.
TEST_F(JournalOperations_, ArchiveAuMilliemeEvenement) {
    Ecrire("JournalOperations.xml", TexteCourant(Liste("0", {}), Evenements(1, 998)));
    const Ref<TDarudEreraduJournalEvenement> journal = Ouvrir();
    Ajouter(journal.Get(), "e999");
    EXPECT_FALSE(Existe("JournalOperations_1.xml"));
    Ajouter(journal.Get(), "e1000");
    const std::string recents = Evenements(501, 998) + Evenement({"HIST"}, 0, "e999", Date(0)) +
                                Evenement({"HIST"}, 0, "e1000", Date(1));
    EXPECT_EQ(Archive(Evenements(1, 500)), Fichier("JournalOperations_1.xml"));
    EXPECT_EQ(TexteCourant(Liste("1", {1}), recents), LireCourant());

    // The same files as xmllint reads them.
    const fs::path courant = dossier / "JournalOperations.xml";
    const fs::path archive = dossier / "JournalOperations_1.xml";
    EXPECT_EQ("500", essais::XPathXmllint(courant, "count(/ROOT/EVENTS/EVENT)"));
    EXPECT_EQ("JournalOperations_1.xml",
              essais::XPathXmllint(courant, "string(/ROOT/JOURNAUXPRECEDENTS/JOURNAL[1])"));
    EXPECT_EQ("1", essais::XPathXmllint(courant, "string(/ROOT/JOURNAUXPRECEDENTS/@INDICEMAX)"));
    EXPECT_EQ("500", essais::XPathXmllint(archive, "count(/ROOT/EVENTS/EVENT)"));
    EXPECT_EQ("0", essais::XPathXmllint(archive, "count(/ROOT/JOURNAUXPRECEDENTS)"));
    EXPECT_EQ("e500", essais::XPathXmllint(archive, "string(/ROOT/EVENTS/EVENT[last()]/MESSAGE)"));
}

// A file of 512000 bytes as last saved halves the journal once the new event is in: of 301
// events the 150 oldest move, 151 stay; one byte less moves nothing. Over the size with a
// single event, nothing moves: no empty previous journal is made.
TEST_F(JournalOperations_, SeuilDeTaille) {
    for (const int64_t taille : {int64_t{512000}, int64_t{511999}}) {
        SCOPED_TRACE(taille);
        fs::remove_all(racine);
        tic = 0;
        const std::string bourrage(1500, 'x');
        std::string texte = TexteCourant(Liste("0", {}), Evenements(1, 300, bourrage));
        ASSERT_LT(static_cast<int64_t>(texte.size()), taille);
        // The first event's message takes what is missing.
        const std::string premier = "e1" + bourrage;
        texte.replace(texte.find(premier), premier.size(),
                      premier + std::string(static_cast<size_t>(taille) - texte.size(), 'y'));
        Ecrire("JournalOperations.xml", texte);
        ASSERT_EQ(taille, static_cast<int64_t>(fs::file_size(dossier / "JournalOperations.xml")));
        Ajouter(Ouvrir().Get(), "e301");
        const std::string dernier = Evenement({"HIST"}, 0, "e301", Date(0));
        if (taille == 512000) {
            const size_t debut = texte.find("<EVENT>");
            const std::string anciens =
                texte.substr(debut, texte.find(Evenements(151, 151, bourrage)) - debut);
            EXPECT_EQ(Archive(anciens), Fichier("JournalOperations_1.xml"));
            EXPECT_EQ("150", essais::XPathXmllint(dossier / "JournalOperations_1.xml",
                                                  "count(/ROOT/EVENTS/EVENT)"));
            EXPECT_EQ(TexteCourant(Liste("1", {1}), Evenements(151, 300, bourrage) + dernier),
                      LireCourant());
        } else {
            EXPECT_FALSE(Existe("JournalOperations_1.xml"));
            EXPECT_EQ("301", essais::XPathXmllint(dossier / "JournalOperations.xml",
                                                  "count(/ROOT/EVENTS/EVENT)"));
        }
    }

    fs::remove_all(racine);
    tic = 0;
    Ecrire("JournalOperations.xml", TexteCourant(Liste("0", {}), "") + std::string(600000, ' '));
    Ajouter(Ouvrir().Get(), "seul");
    EXPECT_FALSE(Existe("JournalOperations_1.xml"));
    EXPECT_EQ(TexteCourant(Liste("0", {}), Evenement({"HIST"}, 0, "seul", Date(0))), LireCourant());
}

// With 49 previous journals listed, the next archive first deletes the oldest: 49 stay. A
// journal read with more than 49 drops the oldest at once, down to 49, and saves; a file that
// cannot be deleted stops the drop there, its entry kept.
TEST_F(JournalOperations_, ChaineDeQuaranteNeuf) {
    for (int n = 1; n <= 49; ++n)
        Ecrire("JournalOperations_" + std::to_string(n) + ".xml", Archive(""));
    Ecrire("JournalOperations.xml", TexteCourant(Liste("49", DeA(49, 1)), Evenements(1, 999)));
    const Ref<TDarudEreraduJournalEvenement> journal = Ouvrir();
    EXPECT_TRUE(Existe("JournalOperations_1.xml"));
    Ajouter(journal.Get(), "e1000");
    EXPECT_FALSE(Existe("JournalOperations_1.xml"));
    EXPECT_TRUE(Existe("JournalOperations_2.xml"));
    EXPECT_EQ(Archive(Evenements(1, 500)), Fichier("JournalOperations_50.xml"));
    EXPECT_EQ("49", essais::XPathXmllint(dossier / "JournalOperations.xml",
                                         "count(/ROOT/JOURNAUXPRECEDENTS/JOURNAL)"));
    EXPECT_EQ(TexteCourant(Liste("50", DeA(50, 2)),
                           Evenements(501, 999) + Evenement({"HIST"}, 0, "e1000", Date(0))),
              LireCourant());

    // 52 listed; number 3 is a folder with content, which cannot go.
    fs::remove_all(racine);
    for (int n = 1; n <= 52; ++n)
        Ecrire("JournalOperations_" + std::to_string(n) + ".xml", Archive(""));
    Ecrire("JournalOperations.xml", TexteCourant(Liste("52", DeA(52, 1)), ""));
    Ouvrir();
    EXPECT_EQ(TexteCourant(Liste("52", DeA(52, 4)), ""), LireCourant());
    EXPECT_FALSE(Existe("JournalOperations_1.xml"));
    EXPECT_TRUE(Existe("JournalOperations_4.xml"));

    fs::remove_all(racine);
    for (int n = 1; n <= 52; ++n)
        Ecrire("JournalOperations_" + std::to_string(n) + ".xml", Archive(""));
    fs::remove(dossier / "JournalOperations_2.xml");
    fs::create_directories(dossier / "JournalOperations_2.xml" / "plein");
    Ecrire("JournalOperations.xml", TexteCourant(Liste("52", DeA(52, 1)), ""));
    Ouvrir();
    EXPECT_EQ(TexteCourant(Liste("52", DeA(52, 2)), ""), LireCourant());
    EXPECT_FALSE(Existe("JournalOperations_1.xml"));
    EXPECT_TRUE(Existe("JournalOperations_3.xml"));
}

// The archive's number: INDICEMAX + 1; rebuilt from the listed names when missing or no
// number (7 and 12 give 13); a file already bearing the number is kept whole and the next
// free number taken; a journal without list keeps its events and numbers from 1.
TEST_F(JournalOperations_, NumeroDeLArchive) {
    struct TCas {
        const char* Nom;
        std::string Liste;
        std::vector<int> Existants; // files of someone else's, already there
        int Attendu;
        std::string ListeApres;
    };
    const TCas cas[] = {
        {"indicemax", Liste("4", {4, 2}), {}, 5, Liste("5", {5, 4, 2})},
        {"absent", Liste("", {12, 7}), {}, 13, Liste("13", {13, 12, 7})},
        {"pas un nombre", Liste("x", {7, 12}), {}, 13, Liste("13", {13, 7, 12})},
        {"collision", Liste("3", {3}), {4, 5}, 6, Liste("6", {6, 3})},
        {"hors des noms", Liste("2147483647", {7}), {}, 8, Liste("8", {8, 7})},
        {"sans liste", "", {1}, 2, Liste("2", {2})},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        fs::remove_all(racine);
        tic = 0;
        for (int n : c.Existants)
            Ecrire("JournalOperations_" + std::to_string(n) + ".xml", "à quelqu'un");
        Ecrire("JournalOperations.xml", TexteCourant(c.Liste, Evenements(1, 999)));
        Ajouter(Ouvrir().Get(), "e1000");
        const std::string nom = "JournalOperations_" + std::to_string(c.Attendu) + ".xml";
        EXPECT_EQ(Archive(Evenements(1, 500)), Fichier(nom));
        for (int n : c.Existants)
            EXPECT_EQ("à quelqu'un", Fichier("JournalOperations_" + std::to_string(n) + ".xml"));
        EXPECT_EQ(TexteCourant(c.ListeApres,
                               Evenements(501, 999) + Evenement({"HIST"}, 0, "e1000", Date(0))),
                  LireCourant());
    }
}

// Names of another form in the list are never read nor deleted, and give no number.
TEST_F(JournalOperations_, NomsEtrangersIgnores) {
    const std::vector<std::string> etrangers = {"../victime.xml",
                                                "/tmp/../" + (racine / "victime.xml").string(),
                                                "JournalOperations_2.xml.bak",
                                                "JournalOperations_.xml",
                                                "JournalOperations_-3.xml",
                                                "journaloperations_4.xml",
                                                "JournalOperations_1234567890.xml"};
    essais::EcrireFichier((racine / "victime.xml").string(), "victime");
    essais::EcrireFichier((dossier.parent_path() / "victime.xml").string(), "victime");
    Ecrire("JournalOperations_2.xml.bak", Archive(Evenements(1, 1)));
    // 50 entries: at the load, the oldest goes from the list (L = 50 leaves 49), here a
    // foreign one, whose target stays.
    std::string liste = "<JOURNAUXPRECEDENTS>";
    for (const std::string& e : etrangers)
        liste += "<JOURNAL>" + e + "</JOURNAL>";
    for (int n = 0; n < 50 - static_cast<int>(etrangers.size()) - 1; ++n)
        liste += "<JOURNAL>JournalOperations_" + std::to_string(200 + n) + ".txt</JOURNAL>";
    liste += "<JOURNAL>../victime.xml</JOURNAL></JOURNAUXPRECEDENTS>";
    Ecrire("JournalOperations.xml", TexteCourant(liste, Evenements(1, 999)));
    const Ref<TDarudEreraduJournalEvenement> journal = Ouvrir();
    EXPECT_EQ("victime", essais::LireFichier((racine / "victime.xml").string()));
    EXPECT_EQ("victime", essais::LireFichier((dossier.parent_path() / "victime.xml").string()));
    EXPECT_EQ("49", essais::XPathXmllint(dossier / "JournalOperations.xml",
                                         "count(/ROOT/JOURNAUXPRECEDENTS/JOURNAL)"));
    for (int page = 1; page <= 3; ++page)
        EXPECT_FALSE(journal->GetNoeudJournal({}, page)) << page;
    EXPECT_EQ("false",
              U8(TXMLUtils::ValeurTexte(journal->GetNoeudJournal({}, 0), u"JOURNALSUIVANT")));
    // No trusted name gave a number: the archive is number 1.
    Ajouter(journal.Get(), "e1000");
    EXPECT_TRUE(Existe("JournalOperations_1.xml"));
    EXPECT_EQ("victime", essais::LireFichier((racine / "victime.xml").string()));
    EXPECT_EQ("victime", essais::LireFichier((dossier.parent_path() / "victime.xml").string()));
    EXPECT_EQ(Archive(Evenements(1, 1)), Fichier("JournalOperations_2.xml.bak"));
}

// Page 0 and the previous journals: the flags, a page past the chain, a listed journal whose
// file is gone; the text and the document of a page.
TEST_F(JournalOperations_, PagesEtDrapeaux) {
    Ecrire("JournalOperations_1.xml", Archive(Evenements(1, 2)));
    Ecrire("JournalOperations.xml", TexteCourant(Liste("1", {1}), Evenements(3, 3)));
    const Ref<TDarudEreraduJournalEvenement> journal = Ouvrir();
    EXPECT_EQ("<ROOT><JOURNALPRECEDENT>false</JOURNALPRECEDENT><JOURNALSUIVANT>true"
              "</JOURNALSUIVANT><EVENTS>" +
                  Evenements(3, 3) + "</EVENTS></ROOT>",
              U8(journal->GetJournal({}, 0)));
    EXPECT_EQ("<ROOT><JOURNALPRECEDENT>true</JOURNALPRECEDENT><JOURNALSUIVANT>false"
              "</JOURNALSUIVANT><EVENTS>" +
                  Evenements(1, 2) + "</EVENTS></ROOT>",
              U8(journal->GetJournal({}, 1)));
    EXPECT_FALSE(journal->GetNoeudJournal({}, 2));
    EXPECT_FALSE(journal->GetNoeudJournal({}, -1));
    EXPECT_EQ(u"", journal->GetJournal({}, 2));
    // The page is its own element, attached nowhere.
    EXPECT_FALSE(journal->GetNoeudJournal({}, 0)->Parent());

    const Ref<IDocumentXml> document = journal->GetDocumentJournal({}, 1);
    ASSERT_TRUE(document->RacineDocument());
    EXPECT_EQ(2, document->SelectionnerNoeuds(u"/ROOT/EVENTS/EVENT")->Nombre());
    EXPECT_FALSE(journal->GetDocumentJournal({}, 2)->RacineDocument());

    fs::remove(dossier / "JournalOperations_1.xml");
    EXPECT_EQ("false",
              U8(TXMLUtils::ValeurTexte(journal->GetNoeudJournal({}, 0), u"JOURNALSUIVANT")));
    EXPECT_FALSE(journal->GetNoeudJournal({}, 1));
    // An unreadable previous journal is no page either.
    Ecrire("JournalOperations_1.xml", "<ROOT><EVENTS>");
    EXPECT_FALSE(journal->GetNoeudJournal({}, 1));
}

// The category filter: its XPath, and what it selects (an event without category only for
// no category), over the page and over the file as xmllint reads it.
TEST_F(JournalOperations_, FiltreDesCategories) {
    struct TCas {
        std::vector<String> Categories;
        const char* XPath;
        const char* Messages;
    };
    const TCas cas[] = {
        {{}, "/ROOT/EVENTS/EVENT", "hist securite trace aucune double"},
        {{u"HIST", u"SECURITE"},
         "/ROOT/EVENTS/EVENT/CATEGORIE[.=\"HIST\" or .=\"SECURITE\"]/..",
         "hist securite double"},
        {{u"H/I.S\"T"}, "/ROOT/EVENTS/EVENT/CATEGORIE[.=\"HIST\"]/..", "hist double"},
        {{u"\"] | /ROOT/JOURNAUXPRECEDENTS | /a[\""},
         "/ROOT/EVENTS/EVENT/CATEGORIE[.=\"] | ROOTJOURNAUXPRECEDENTS | a[\"]/..",
         ""},
    };
    const Ref<TDarudEreraduJournalEvenement> journal = Ouvrir();
    Ajouter(journal.Get(), "hist", {u"HIST"});
    Ajouter(journal.Get(), "securite", {u"SECURITE"});
    Ajouter(journal.Get(), "trace", {u"TRACE"});
    Ajouter(journal.Get(), "aucune", {});
    Ajouter(journal.Get(), "double", {u"TRACE", u"HIST"});
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.XPath);
        const String xpath = TDarudEreraduJournalEvenement::XPathEvenements(c.Categories);
        EXPECT_EQ(c.XPath, U8(xpath));
        const Ref<IElementXml> page = journal->GetNoeudJournal(c.Categories, 0);
        ASSERT_TRUE(page);
        std::string messages;
        const Ref<IListeNoeudsXml> evenements = page->SelectionnerNoeuds(u"EVENTS/EVENT");
        for (int32_t i = 0; i < evenements->Nombre(); ++i)
            messages +=
                (i ? " " : "") + U8(TXMLUtils::ValeurTexte(evenements->Noeud(i), u"MESSAGE"));
        EXPECT_EQ(c.Messages, messages);
        const size_t attendus =
            *c.Messages ? std::count(c.Messages, c.Messages + strlen(c.Messages), ' ') + 1 : 0;
        EXPECT_EQ(std::to_string(attendus), essais::XPathXmllint(dossier / "JournalOperations.xml",
                                                                 "count(" + U8(xpath) + ")"));
    }
}

// Adding never raises: a journal folder that cannot be made keeps the event in memory, and
// the next event once it can writes both.
TEST_F(JournalOperations_, SauvegardeImpossible) {
    const Ref<TDarudEreraduJournalEvenement> journal = Ouvrir();
    fs::remove_all(dossier.parent_path());
    essais::EcrireFichier(dossier.parent_path().string(), "un fichier à la place du dossier");
    EXPECT_NO_THROW(Ajouter(journal.Get(), "premier"));
    fs::remove(dossier.parent_path());
    Ajouter(journal.Get(), "second");
    EXPECT_EQ(TexteCourant(Liste("0", {}), Evenement({"HIST"}, 0, "premier", Date(0)) +
                                               Evenement({"HIST"}, 0, "second", Date(1))),
              LireCourant());
}

// The extraction goes to the extractor with the current file; none without it.
TEST_F(JournalOperations_, Extraction) {
    const Ref<TDarudEreraduJournalEvenement> journal = Ouvrir();
    const TypeDescripteurArticle article{{tjEleve, 12, u"Martin", TDateTime{}},
                                         {tjLaDate, 0, u"", TDateTime{46000.5}}};
    EXPECT_EQ(u"", journal->GetExtractionJournal(article));
    EXPECT_FALSE(journal->GetDocumentExtraction(article)->RacineDocument());
    const Ref<TExtracteurEssai> extracteur = Creer<TExtracteurEssai>();
    journal->SetExtracteur(extracteur.Get());
    const Ref<IDocumentXml> document = journal->GetDocumentExtraction(article);
    ASSERT_TRUE(document->RacineDocument());
    EXPECT_EQ(u"2", TXMLUtils::ValeurTexte(document, u"/ROOT/N"));
    EXPECT_EQ(journal->GetCheminFichier(), extracteur->Chemin);
}

// The application's data folder from the special-folder service; while it cannot be had, the
// journal is closed without failing anyone, and opens at the first use once it can.
TEST_F(JournalOperations_, DossierDeDonneesPasEncoreDisponible) {
    const Ref<TDossierSpecialEssai> dossiers = Creer<TDossierSpecialEssai>();
    const Ref<TDarudEreraduJournalEvenement> journal =
        Creer<TDarudEreraduJournalEvenement>(dossiers.Get(), u"Démarrage");
    EXPECT_EQ(u"", journal->GetCheminFichier());
    EXPECT_NO_THROW(Ajouter(journal.Get(), "perdu"));
    EXPECT_FALSE(journal->GetNoeudJournal({}, 0));
    EXPECT_FALSE(fs::exists(racine));

    dossiers->Dossier = plateforme::DeUtf8(donnees.string() + "/");
    journal->SetHorloge(
        [] { return plateforme::DateTimeDepuisElements(2026, 1, 15, 10, 30, 5, 0); });
    EXPECT_EQ((dossier / "JournalOperations.xml").string(), U8(journal->GetCheminFichier()));
    Ajouter(journal.Get(), "ouvert");
    const std::string date = "2026-01-15T10:30:05.000+01:00";
    EXPECT_EQ(TexteCourant(Liste("0", {}), Evenement({"HIST"}, 0, "Démarrage", date) +
                                               Evenement({"HIST"}, 0, "ouvert", date)),
              LireCourant());
}
