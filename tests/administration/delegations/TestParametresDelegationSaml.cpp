/*
 * Drives TParametresDelegationSaml through its defaults, XML and binary round trips, refused
 * input, copying and contact states. Nouveaux gives an object without a manager, Pleins fills one
 * through its setters, and AttendreMemesChoix compares two of them. In the manager tests a
 * TGestionnaireEssai logs the calls it gets in Appels and exposes the object as Abonne, and the
 * test plays the server by calling SurReponse or SurErreur on it. Order counts there: Fichier is
 * set before the notice that makes the object read it, and Appels is cleared before the step whose
 * calls are compared.
 */
#include "administration/delegations/ParametresDelegationSaml.h"

#include "administration/delegations/MetadataFederation.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "serialization/formatters/BinaryFormatter.h"
#include "tests/administration/delegations/EssaisDelegations.h"
#include "tests/support/Outils.h"
#include "windows/Certificat.h"

#include <gtest/gtest.h>

namespace {

using essais_delegations::AttendreReferencesXml;
using essais_delegations::AttendreTronquesRefuses;
using essais_delegations::Donnee;
using essais_delegations::FluxDe;
using essais_delegations::kId;
using essais_delegations::kIdSource;
using essais_delegations::LireFlux;
using essais_delegations::Lu;
using essais_delegations::ReferenceOctets;
using essais_delegations::TEmplacementEssai;
using essais_delegations::TGestionnaireEssai;
using essais_delegations::XmlDelegation;

// Built without arguments, the object has no manager, so setting a URL on it starts no exchange
// and the contact state stays scs_Inconnu.
Ref<TParametresDelegationSaml> Nouveaux() {
    return Ref<TParametresDelegationSaml>(Creer<TParametresDelegationSaml>());
}

// Every field set, none at its default.
Ref<TParametresDelegationSaml> Pleins() {
    Ref<TParametresDelegationSaml> p = Nouveaux();
    // The Id and the source Id are different GUIDs, so a round trip that swapped them fails the
    // checks made on each.
    p->Initialiser(kId, u"Fédération", kIdSource);
    p->SetUrlMetadataServeur(u"https://idp.essai.invalid/metadata");
    p->SetIdentifiantUnique(u"urn:oid:0.9.2342.19200300.100.1.1");
    // All four flags are true because a new object holds false: a flag lost on the way reads back
    // as false and is noticed.
    p->SetLoginDirect(true);
    p->SetDirectToutLeTemps(true);
    p->SetDirectPasDeReponse(true);
    p->SetAccesInvite(true);
    return p;
}

// Compares the two addresses or identifiers and the four flags, through the getters. The Id, the
// name and the source Id are left to the callers, as is whatever comes from the metadata, because
// those differ from one test to the next. EXPECT rather than ASSERT lets one run report all the
// fields that differ.
void AttendreMemesChoix(TParametresDelegationSaml& AAttendu, TParametresDelegationSaml& ALu) {
    EXPECT_EQ(AAttendu.GetUrlMetadataServeur(), ALu.GetUrlMetadataServeur());
    EXPECT_EQ(AAttendu.GetIdentifiantUnique(), ALu.GetIdentifiantUnique());
    EXPECT_EQ(AAttendu.GetLoginDirect(), ALu.GetLoginDirect());
    EXPECT_EQ(AAttendu.GetDirectToutLeTemps(), ALu.GetDirectToutLeTemps());
    EXPECT_EQ(AAttendu.GetDirectPasDeReponse(), ALu.GetDirectPasDeReponse());
    EXPECT_EQ(AAttendu.GetAccesInvite(), ALu.GetAccesInvite());
}

// Provider of two fixed URLs in a fixed order, which lets the metadata test check both the number
// and the order of the elements written from them.
class TUrlsEssai : public TObjetInterfacable, public virtual IFournisseurUrlSecondaires {
    KT_CLASSE(TUrlsEssai, TObjetInterfacable)
public:
    TUrlsEssai() : TObjetInterfacable(true) {}
    std::vector<String> UrlSecondaires() override {
        return {u"https://sp.invalid/a", u"https://sp.invalid/b"};
    }
};

} // namespace

// The macro stands outside the unnamed namespace, yet finds the class by its plain name: members
// of an unnamed namespace are visible in the enclosing scope of the same source file.
KT_DEFINIR_CLASSE(TUrlsEssai, TObjetInterfacable, IFournisseurUrlSecondaires)

TEST(ParametresDelegationSaml, NeufsVides) {
    Ref<TParametresDelegationSaml> p = Nouveaux();
    EXPECT_EQ(daSAML, p->GetProtocole());
    EXPECT_EQ(scs_Inconnu, p->GetServeurContacte());
    EXPECT_TRUE(p->GetUrlLogin().empty());
    EXPECT_TRUE(p->GetUrlMetadataServeur().empty());
    EXPECT_TRUE(p->GetIdentifiantUnique().empty());
    EXPECT_TRUE(p->FichierMetadata().empty());
    EXPECT_TRUE(p->GetClaims().empty());
    EXPECT_TRUE(p->GetCertificatsSignature().empty());
    // The four flags are joined with "or", so a single one left true is enough to fail the line.
    EXPECT_FALSE(p->GetLoginDirect() || p->GetDirectToutLeTemps() || p->GetDirectPasDeReponse() ||
                 p->GetAccesInvite());
}

TEST(ParametresDelegationSaml, XmlReferencesEtAllerRetour) {
    // Without the full flag, only what the base writes.
    Ref<TParametresDelegationSaml> pleins = Pleins();
    Ref<TParametresDelegationSaml> lu = Nouveaux();
    // The helper has to fill lu from the XML of pleins: nothing else here does, and the comparison
    // that follows expects the same choices in both.
    AttendreReferencesXml("ParametresSaml", *Nouveaux(), *pleins, *lu, u"Fédération");
    AttendreMemesChoix(*pleins, *lu);
    // Nothing of the metadata comes from XML.
    EXPECT_EQ(scs_Inconnu, lu->GetServeurContacte());
}

// Of the spellings tried, just "1" and "true" turn the flag on. "yes", an empty element and a
// missing one read as false without an exception, so unknown text is not an error here.
TEST(ParametresDelegationSaml, XmlBooleens) {
    const struct {
        const char16_t* element; // null: absent
        bool attendu;
    } cas[] = {
        {u"<LoginDirect>1</LoginDirect>", true},
        {u"<LoginDirect>true</LoginDirect>", true},
        {u"<LoginDirect>yes</LoginDirect>", false},
        {u"<LoginDirect>false</LoginDirect>", false},
        {u"<LoginDirect>0</LoginDirect>", false},
        {u"<LoginDirect/>", false},
        {nullptr, false},
    };
    for (const auto& c : cas) {
        // The null pointer must be tested before a String is built from it. The row with null then
        // gives a Delegation element with no child at all.
        const String xml = String(u"<Delegation Protocole=\"daSAML\" Id=\"") + GUIDToString(kId) +
                           u"\" Nom=\"n\">" + (c.element ? String(c.element) : String()) +
                           u"</Delegation>";
        // Starting from Pleins, where LoginDirect is already true, makes the false rows
        // meaningful: reading "0" must overwrite the old value, not merely leave a default in
        // place.
        Ref<TParametresDelegationSaml> p = Pleins();
        p->DeserialiserDepuisXml(Lu(xml).Get(), 3);
        EXPECT_EQ(c.attendu, p->GetLoginDirect()) << plateforme::EnUtf8(xml);
        // Every other element absent reads as its default.
        EXPECT_FALSE(p->GetDirectToutLeTemps());
        // Pleins had set this URL, so an empty result shows that reading replaces the whole object
        // and does not merge with what it held.
        EXPECT_TRUE(p->GetUrlMetadataServeur().empty());
    }
}

TEST(ParametresDelegationSaml, XmlMalFormeRefuseSansPerte) {
    Ref<TParametresDelegationSaml> p = Pleins();
    // Only the Id is unreadable; the name, the URL and LoginDirect are valid and differ from those
    // of Pleins. A reader that assigned its fields as it went would leave one of them behind, for
    // instance "autre" as the name.
    const String xml = u"<Delegation Protocole=\"daSAML\" Id=\"pas-un-guid\" Nom=\"autre\">"
                       u"<URLMetadataServeur>https://autre.invalid</URLMetadataServeur>"
                       u"<LoginDirect>false</LoginDirect></Delegation>";
    EXPECT_THROW(p->DeserialiserDepuisXml(Lu(xml).Get(), 3), Exception);
    // The expected values come from a second Pleins, since p itself is the object that may have
    // been altered.
    Ref<TParametresDelegationSaml> attendu = Pleins();
    EXPECT_EQ(kId, p->GetId());
    EXPECT_EQ(u"Fédération", p->GetNom());
    AttendreMemesChoix(*attendu, *p);
}

TEST(ParametresDelegationSaml, FluxTypeAllerRetourEtTronque) {
    Ref<TParametresDelegationSaml> p = Pleins();
    const TBytes octets = FluxDe(*p);
    // Comparing with reference bytes catches a change of field order or encoding that a round trip
    // would miss, because writer and reader could change together. The string is built from
    // iterators, so zero bytes are kept.
    EXPECT_EQ(ReferenceOctets("ParametresSamlPleins.flux"),
              std::string(octets.begin(), octets.end()));

    Ref<TParametresDelegationSaml> lu = Nouveaux();
    LireFlux(*lu, octets);
    EXPECT_EQ(kId, lu->GetId());
    EXPECT_EQ(u"Fédération", lu->GetNom());
    EXPECT_EQ(kIdSource, lu->GetIdSourceIdentifiant());
    AttendreMemesChoix(*p, *lu);
    // The login URL travels; the contact state, claims and certificates do not.
    EXPECT_EQ(p->GetUrlLogin(), lu->GetUrlLogin());
    EXPECT_EQ(scs_Inconnu, lu->GetServeurContacte());

    // The helper takes the bytes, a maker of objects and a check. The maker gives an object with
    // contents of its own, and the check requires these to be intact after a refused read.
    AttendreTronquesRefuses(
        octets,
        [] {
            Ref<TParametresDelegationSaml> garde = Nouveaux();
            // The two GUIDs are swapped compared with the stream, so a read that stopped after
            // storing the Id would be seen at once.
            garde->Initialiser(kIdSource, u"garde", kId);
            garde->SetIdentifiantUnique(u"urn:garde");
            garde->SetLoginDirect(true);
            return garde;
        },
        [](TParametresDelegationSaml& AGarde) {
            EXPECT_EQ(daSAML, AGarde.GetProtocole());
            EXPECT_EQ(kIdSource, AGarde.GetId());
            EXPECT_EQ(u"garde", AGarde.GetNom());
            EXPECT_EQ(u"urn:garde", AGarde.GetIdentifiantUnique());
            EXPECT_TRUE(AGarde.GetLoginDirect());
            // The stream carries a metadata URL and this object never had one, so text here could
            // only come from a partial read.
            EXPECT_TRUE(AGarde.GetUrlMetadataServeur().empty());
        });
}

// Without a file-update manager, as in the console.
TEST(ParametresDelegationSaml, EtatsSansGestionnaire) {
    const struct {
        const char* nom;
        const char16_t* urlAvant;
        const char16_t* urlSource; // null: SetUrlMetadataServeur, else CopierDepuis
        const char16_t* urlApres;
        TypeStatutContactServeur contacte;
    } cas[] = {
        {"vider une URL vide", u"", u"", u"", scs_Inconnu},
        {"vider une URL", u"https://a.invalid", nullptr, u"", scs_Inconnu},
        {"poser une URL", u"", nullptr, u"https://a.invalid", scs_Inconnu},
        {"copier une URL", u"", u"https://b.invalid", u"https://b.invalid", scs_Erreur},
        {"copier sans URL", u"https://a.invalid", u"", u"", scs_Inconnu},
    };
    for (const auto& c : cas) {
        Ref<TParametresDelegationSaml> p = Nouveaux();
        p->Initialiser(kId, u"n", kIdSource);
        // The pointer is tested, not the text: u"" is not null, so the first and last rows copy
        // from a source that has no URL.
        if (c.urlSource) {
            p->SetUrlMetadataServeur(c.urlAvant);
            Ref<TParametresDelegationSaml> source = Nouveaux();
            source->SetUrlMetadataServeur(c.urlSource);
            // These three values accompany the URL to show that the copy takes the other choices
            // too, even when the URL is empty.
            source->SetIdentifiantUnique(u"urn:copie");
            source->SetDirectPasDeReponse(true);
            source->SetAccesInvite(true);
            p->CopierDepuis(source.Get());
            EXPECT_EQ(u"urn:copie", p->GetIdentifiantUnique()) << c.nom;
            EXPECT_TRUE(p->GetDirectPasDeReponse()) << c.nom;
            EXPECT_TRUE(p->GetAccesInvite()) << c.nom;
        } else {
            p->SetUrlMetadataServeur(c.urlAvant);
            // This second call is the one under test; the first only sets up the earlier URL.
            p->SetUrlMetadataServeur(c.urlApres);
        }
        EXPECT_EQ(String(c.urlApres), p->GetUrlMetadataServeur()) << c.nom;
        EXPECT_EQ(c.contacte, p->GetServeurContacte()) << c.nom;
        // No row gets a file, not even the one that ends in scs_Erreur, so everything drawn from
        // the metadata must stay empty.
        EXPECT_TRUE(p->FichierMetadata().empty()) << c.nom;
        EXPECT_TRUE(p->GetUrlLogin().empty()) << c.nom;
        EXPECT_TRUE(p->GetClaims().empty()) << c.nom;
        EXPECT_TRUE(p->GetCertificatsSignature().empty()) << c.nom;
    }
}

TEST(ParametresDelegationSaml, Instanciateur) {
    Ref<TInstanciateurParametresDelegationSaml> inst(
        Creer<TInstanciateurParametresDelegationSaml>());
    Ref<IParametresDelegationAuthentification> p = inst->Instancier(kId, u"", kIdSource);
    // Stops the test here if nothing was created, since the lines below dereference p.
    ASSERT_TRUE(p);
    EXPECT_EQ(daSAML, p->GetProtocole());
    EXPECT_EQ(kId, p->GetId());
    EXPECT_EQ(kIdSource, p->GetIdSourceIdentifiant());
    // The name stays empty.
    EXPECT_TRUE(p->GetNom().empty());
    EXPECT_TRUE(Supports<IParametresDelegationAuthentificationSaml>(p.Get()));

    // This form takes no parameters, so the object comes out with an all-zero Id and no name, and
    // the caller has to initialise it.
    Ref<IInterface> vide = inst->InstancierInterface();
    Ref<IParametresDelegationAuthentificationSaml> saml;
    ASSERT_TRUE(Supports<IParametresDelegationAuthentificationSaml>(vide.Get(), saml));
    EXPECT_EQ(TGUID{}, saml->GetId());
    EXPECT_TRUE(saml->GetNom().empty());
}

TEST(ParametresDelegationSaml, MetadataServiceAvecUrlsSecondaires) {
    Ref<IFournisseurUrlSecondaires> urls(Creer<TUrlsEssai>());
    Ref<TParametresDelegationSaml> p(Creer<TParametresDelegationSaml>(nullptr, urls.Get()));
    Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
    Ref<IElementXml> racine =
        document->CreerElementNS(MetadataFederation::kNsMetadata, u"EntityDescriptor");
    document->AffecterRacineDocument(racine);
    Interroger<IAlimentationMetadata>(static_cast<IAlimentationMetadata*>(p.Get()))
        ->AlimenterMetadata(racine, nullptr);

    Ref<INoeudXml> descripteur = racine->PremierFils();
    ASSERT_TRUE(descripteur);
    EXPECT_EQ(u"SPSSODescriptor", descripteur->NomLocal());
    std::vector<String> lieux;
    // The walk takes every child of the descriptor, so an extra element, or one without a
    // Location, would also fail the comparison below.
    for (Ref<INoeudXml> f = descripteur->PremierFils(); f; f = f->Suivant())
        lieux.push_back(Interroger<IElementXml>(f)->LireAttribut(u"Location"));
    // Each secondary URL gives two consecutive elements, in the provider's order: two URLs make
    // four locations, a, a, b, b.
    EXPECT_EQ((std::vector<String>{u"https://sp.invalid/a", u"https://sp.invalid/a",
                                   u"https://sp.invalid/b", u"https://sp.invalid/b"}),
              lieux);
}

// Each row brings a new object to scs_Contacte with its metadata read, applies one gesture, then
// compares the calls made to the manager, the state, and whether the login URL and certificates
// are still there.
TEST(ParametresDelegationSaml, EtatsAvecGestionnaire) {
    const String idp = plateforme::DeUtf8(Donnee("idp-saml.xml"));
    const String absent = plateforme::DeUtf8(Donnee("absent.xml"));
    const String url = u"https://idp.invalid/m";
    const String autre = u"https://autre.invalid/m";
    enum Geste { PoserMeme, Poser, Vider, NoticeInchangee, NoticeChangee, Erreur, Copier };
    const struct {
        const char* nom;
        Geste geste;
        String fichierAvant; // the manager's local file before the gesture
        String fichierApres; // and after
        // The calls expected, in order, one per line. "urls" followed by an address and then "maj"
        // asks for a load; "urls" with nothing after it withdraws the addresses, and no "maj"
        // follows.
        String appels;
        TypeStatutContactServeur contacte;
        bool lu; // the provider's login URL was read
    } cas[] = {
        {"la meme URL ne fait rien", PoserMeme, idp, idp, u"", scs_Contacte, true},
        {"une autre URL se charge", Poser, idp, idp, u"urls " + autre + u"\nmaj\n", scs_EnCours,
         true},
        {"vider retire les URL", Vider, idp, idp, u"urls\n", scs_Inconnu, false},
        {"notice sans changement", NoticeInchangee, idp, idp, u"", scs_Contacte, true},
        {"notice d'un fichier change", NoticeChangee, idp, absent, u"", scs_Erreur, false},
        {"une erreur ne change rien", Erreur, idp, absent, u"", scs_Contacte, true},
        {"copier declare et charge", Copier, idp, idp,
         u"declarer " + GUIDToString(kId) + u" saml_" + GUIDToString(kId) +
             u".xml cache 0001\nurls " + autre + u"\nmaj\n",
         scs_Contacte, true},
    };
    for (const auto& c : cas) {
        Ref<TGestionnaireEssai> g(Creer<TGestionnaireEssai>());
        Ref<IFournisseurEmplacement> e(Creer<TEmplacementEssai>());
        {
            // The inner block ends the life of p while g is still held, so that the calls made by
            // its destruction can be read afterwards.
            Ref<TParametresDelegationSaml> p(Creer<TParametresDelegationSaml>(
                nullptr, kId, u"n", kIdSource, g.Get(), e.Get(), nullptr));
            ASSERT_TRUE(g->Abonne) << c.nom;
            // A first reading through the manager: the file is there and was read.
            g->Fichier = c.fichierAvant;
            // Setting the URL only opens the exchange: the state is scs_EnCours until a notice for
            // kId arrives, and it is this notice that makes the object read Fichier.
            p->SetUrlMetadataServeur(url);
            EXPECT_EQ(scs_EnCours, p->GetServeurContacte()) << c.nom;
            EXPECT_TRUE(g->Abonne->SurReponse(kId, true)) << c.nom;
            ASSERT_EQ(scs_Contacte, p->GetServeurContacte()) << c.nom;
            ASSERT_FALSE(p->GetUrlLogin().empty()) << c.nom;
            g->Appels.clear();
            // Changing the file after the first reading tells the rows apart: a gesture that reads
            // again meets the new path, one that does not keeps the earlier results.
            g->Fichier = c.fichierApres;
            switch (c.geste) {
            case PoserMeme:
                p->SetUrlMetadataServeur(url);
                break;
            case Poser:
                // The state returns to scs_EnCours, but the login URL and certificates already
                // read stay in place until the new file is announced.
                p->SetUrlMetadataServeur(autre);
                break;
            case Vider:
                p->SetUrlMetadataServeur(u"");
                break;
            case NoticeInchangee:
                // The second argument says whether the file changed. With false the notice is
                // still accepted as this object's own, hence the true result, but nothing is read
                // again.
                EXPECT_TRUE(g->Abonne->SurReponse(kId, false));
                break;
            case NoticeChangee:
                // Another file's notice is not this object's.
                EXPECT_FALSE(g->Abonne->SurReponse(kIdSource, true));
                EXPECT_TRUE(g->Abonne->SurReponse(kId, true));
                break;
            case Erreur:
                // An error notice keeps the state and the metadata already read: a failed refresh
                // does not take away a working configuration. The result again tells whether the
                // Id was this object's.
                EXPECT_TRUE(g->Abonne->SurErreur(kId));
                EXPECT_FALSE(g->Abonne->SurErreur(kIdSource));
                break;
            case Copier: {
                Ref<TParametresDelegationSaml> source = Nouveaux();
                source->SetUrlMetadataServeur(autre);
                // The source has neither manager nor Id, yet the calls name kId: p keeps its own
                // manager and Id and takes the URL. The local file is read during the copy, so the
                // state is scs_Contacte without any notice.
                p->CopierDepuis(source.Get());
                EXPECT_EQ(c.fichierApres, p->FichierMetadata()) << c.nom;
                break;
            }
            }
            // The whole log is compared, so one call too many fails as surely as a missing one.
            EXPECT_EQ(c.appels, g->Appels) << c.nom;
            EXPECT_EQ(c.contacte, p->GetServeurContacte()) << c.nom;
            EXPECT_EQ(c.lu, !p->GetUrlLogin().empty()) << c.nom;
            EXPECT_EQ(c.lu, !p->GetCertificatsSignature().empty()) << c.nom;
            g->Appels.clear();
        }
        // The last reference gone, the object leaves the manager.
        EXPECT_EQ(u"desabonner\n", g->Appels) << c.nom;
        EXPECT_EQ(nullptr, g->Abonne) << c.nom;
    }
}

TEST(ParametresDelegationSaml, ConstructionEtXmlAvecGestionnaire) {
    Ref<TGestionnaireEssai> g(Creer<TGestionnaireEssai>());
    Ref<IFournisseurEmplacement> e(Creer<TEmplacementEssai>());
    {
        // The empty Id declares nothing.
        Ref<TParametresDelegationSaml> vide(Creer<TParametresDelegationSaml>(
            nullptr, TGUID{}, u"", TGUID{}, g.Get(), e.Get(), nullptr));
    }
    // Subscribing does not depend on the Id, so the object still subscribes and leaves, with no
    // "declarer" between the two.
    EXPECT_EQ(u"abonner\ndesabonner\n", g->Appels);
    g->Appels.clear();
    g->Fichier = plateforme::DeUtf8(Donnee("idp-saml.xml"));
    Ref<TParametresDelegationSaml> p(
        Creer<TParametresDelegationSaml>(nullptr, kId, u"n", kIdSource, g.Get(), e.Get(), nullptr));
    // With a real Id the constructor subscribes first, then declares a file named "saml_", the Id
    // and ".xml", before any URL is known.
    EXPECT_EQ(u"abonner\ndeclarer " + GUIDToString(kId) + u" saml_" + GUIDToString(kId) +
                  u".xml cache 0001\n",
              g->Appels);
    g->Appels.clear();
    p->DeserialiserDepuisXml(Lu(XmlDelegation(*Pleins(), true)).Get(), 3);
    // Reading XML reports the address as "url", with no "maj": it asks for no download. The file
    // already present is read at once, which is why the state is scs_Contacte although no notice
    // was sent.
    EXPECT_EQ(u"url https://idp.essai.invalid/metadata\n", g->Appels);
    EXPECT_EQ(g->Fichier, p->FichierMetadata());
    EXPECT_EQ(scs_Contacte, p->GetServeurContacte());
    EXPECT_FALSE(p->GetUrlLogin().empty());
}

TEST(ParametresDelegationSaml, InstanciateurDeLaClasse) {
    Ref<TParametresDelegationSaml> p = Nouveaux();
    Ref<IMetaInfoClasse> info = p->GetMetaInfoClasse();
    Ref<IInstanciateur> inst;
    // The class information obtained from an instance also serves as an instantiator. ASSERT
    // protects the call through inst below.
    ASSERT_TRUE(Supports<IInstanciateur>(info.Get(), inst));
    Ref<IParametresDelegationAuthentificationSaml> saml;
    EXPECT_TRUE(Supports<IParametresDelegationAuthentificationSaml>(
        inst->InstancierInterface().Get(), saml));
}
